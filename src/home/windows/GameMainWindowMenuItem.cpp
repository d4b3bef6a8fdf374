/*
 * Drives one bottom-menu button: SetItem gives it the icons, label and tap width of its tab type,
 * and SetClickAction connects the tap. The four state methods pass through PlayState, which keeps
 * the animation, the label colour and the selected flag in step.
 */
#include "home/windows/GameMainWindowMenuItem.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "framework/LVMETHODExt.h"
#include "ui/LV_LocalizationExtends.h"
#include "ui/UiPalette.h"

const std::map<GameMainPanelType, GameMainWindowMenuItem::ItemsContent>& GameMainWindowMenuItem::menuItemDic() {
  using T = GameMainPanelType;
  // Built on the first call and kept for the rest of the run, so the references and iterators
  // taken from it stay valid. A new tab type needs a row here, or SetItem refuses it.
  static const std::map<T, ItemsContent> table = {
      {T::Gallery, {"Gallerly_icon", "Gallerly_icon_L", "Gallery"}},
      {T::Daily, {"Daily_icon", "Daily_icon_L", "Daily"}},
      {T::Mine, {"my3Dgallery", "my3Dgallery_L", "My Painting"}},
      {T::Activity, {"JingXuan_icon", "JingXuan_icon_L", "Explore"}},
      {T::Story, {"Chat_icon", "Chat_icon_L", "Comic"}},
      {T::Discovery, {"JingXuan_icon", "JingXuan_icon_L", "Explore"}},
      {T::FaceBookAct, {"Chat_icon", "Chat_icon_L", "Activity"}},
  };
  return table;
}

bool GameMainWindowMenuItem::SetItem(int itemIndex, GameMainPanelType type, float clickAreaSize) {
  const auto it = menuItemDic().find(type);
  if (it == menuItemDic().end()) {
    LOG_ERROR("GameMainWindowMenuItem: no menu look for panel type " + std::to_string(static_cast<int>(type)));
    return false;
  }
  index = itemIndex;
  menuType = type;
  if (engine::Image* icon = selectingIcon.Get()) {
    // Resized only when the sprite was set; otherwise the icon keeps its present size.
    if (LVMETHODExt::SetSprite(icon, it->second.selectingName, kAtlas)) icon->set_native_size();
  }
  if (engine::Image* icon = unSelectingIcon.Get()) {
    if (LVMETHODExt::SetSprite(icon, it->second.unselectingName, kAtlas)) icon->set_native_size();
  }
  LV_LocalizationExtends::SetLocalizationText(itemNameText.Get(), it->second.itemNameKey);
  SetItemClickAreaSize(clickAreaSize);
  return true;
}

void GameMainWindowMenuItem::SetItemClickAreaSize(float width) {
  engine::Button* button = clickBtn.Get();
  auto* rt = button ? button->sceneObject()->GetComponent<engine::RectTransform>() : nullptr;
  // Changes the width alone; the height stays as the template has it.
  if (rt) rt->set_size_with_current_anchors(engine::Axis::Horizontal, width);
}

void GameMainWindowMenuItem::SetClickAction(std::function<void()> action) {
  engine::Button* button = clickBtn.Get();
  if (!button) return;
  // Removes whatever was connected before, so setting an action twice does not run two on one tap.
  // An empty action leaves the button with none.
  button->on_click.Clear();
  m_hasClickToken = false;
  if (!action) return;
  m_clickToken = button->on_click.Add(std::move(action));
  m_hasClickToken = true;
}

// The icons show through the state's tracks; the label's colour follows the selection here, since tracks key no
// colours.
void GameMainWindowMenuItem::PlayState(const char* state, bool selected) {
  if (engine::Animator* animator = menuItemAnimator.Get()) (void)animator->Play(state, 0, 0);
  // Recorded even when the button has no animator, so showsSelected follows the last state asked
  // for.
  m_showsSelected = selected;
  if (engine::Text* label = itemNameText.Get())
    label->set_color(selected ? UiPalette::ToColor(UiPalette::kPrimary)
                              : UiPalette::ToColor(UiPalette::kTextSecondary));
}

// The first two methods give the resting looks, used at set-up and after the window shows; the
// last two play the change when the selection moves.
void GameMainWindowMenuItem::SetAsSelectingState() { PlayState("BottomMenuSelecting", true); }
void GameMainWindowMenuItem::SetAsUnSelectedState() { PlayState("BottomMenuUnselecting", false); }
void GameMainWindowMenuItem::PlaySelectTween() { PlayState("BottomMenuSelect", true); }
void GameMainWindowMenuItem::PlayUnSelectTween() { PlayState("BottomMenuUnselect", false); }

void GameMainWindowMenuItem::HideRedPoint() {
  if (engine::SceneObject* dot = redPoint.Get(); dot && dot->ActiveSelf()) dot->SetActive(false);
  // The animator is switched off separately, since it is held through its own handle and may be on
  // while the dot is already hidden.
  if (engine::Animator* animator = redPointAnimator.Get(); animator && animator->enabled()) animator->SetEnabled(false);
}

void GameMainWindowMenuItem::KillTweens() {
  if (selectTween.is_active()) selectTween.kill();
  if (unSelectTween.is_active()) unSelectTween.kill();
  selectTween = {};
  unSelectTween = {};
}
