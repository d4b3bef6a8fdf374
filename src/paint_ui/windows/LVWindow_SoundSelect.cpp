/*
 * Runs the music choice from opening to confirm or close. Before each show the current index is
 * read from GameSoundCtr and kept twice, as the running choice and as the value to compare with on
 * confirm. Clicks are told apart by object name: an item moves the frame and starts a preview,
 * while the two closing buttons settle that preview and hide the window. The sound controller may
 * be absent; the choice then still works, without playback.
 */
#include "paint_ui/windows/LVWindow_SoundSelect.h"

#include <string>

#include "ads_analytics/StatisticsHelper.h"
#include "app_shell/GameSoundCtr.h"
#include "engine/canvas/graphic.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "framework/hubs/UIAction.h"
#include "ui/LV_TweenTool.h"

void LVWindow_SoundSelect::OnInitProperty(UIWindowProperty& property) {
  property.windowType = UIWindowType::Top;
  property.bgMaskMode = UIWindowBgMaskMode::Black;
}

void LVWindow_SoundSelect::OnAddBgMask(engine::SceneObject* mask) { m_bgMask = mask; }

engine::Graphic* LVWindow_SoundSelect::MaskGraphic() const {
  engine::SceneObject* mask = m_bgMask.Get();
  // Both animations pass this result on, so it is null when no mask was added or the mask has no
  // Graphic.
  return mask ? mask->GetComponent<engine::Graphic>() : nullptr;
}

void LVWindow_SoundSelect::OnBeforeShow(const LV_WindowParamPtr&) {
  const GameSoundCtr* sound = GameSoundCtr::InstanceNotAutoCreate();
  m_choosingIndex = m_beforeShowChoosingIndex = sound ? sound->GetChoosingBGMusicIndex() : 0;
  ChooseItem(m_choosingIndex);
  // Cleared at each show, so that a preview from an earlier opening is not confirmed or cancelled
  // again.
  m_isHasTryListenMusic = false;
  StatisticsHelper::SendPaintSetting(StatisticsHelper::SettingOp::On,
                                     StatisticsHelper::PaintSettingViewType::music_menu);
}

void LVWindow_SoundSelect::OnAfterHide(const LV_WindowParamPtr&) {
  StatisticsHelper::SendPaintSetting(StatisticsHelper::SettingOp::Off,
                                     StatisticsHelper::PaintSettingViewType::music_menu);
}

void LVWindow_SoundSelect::ChooseItem(int index) {
  // The choice is recorded before the checks below: a missing frame or item row stops only the
  // frame from moving.
  m_choosingIndex = index;
  engine::RectTransform* frame = itemsSelectFrame.Get();
  engine::RectTransform* root = itemsRoot.Get();
  if (!frame || !root || index < 0 || index >= root->transform()->childCount()) return;
  engine::Transform* item = root->transform()->GetChild(index);
  (void)frame->transform()->SetParent(item, engine::Keep::Local);
  // As first child the frame is drawn behind the item's other children. Position and scale are set
  // afterwards because the frame now lives in the new item's local space.
  frame->transform()->SetSiblingIndex(0);
  frame->transform()->SetLocalPosition({0.f, 2.f, 0.f});
  frame->transform()->SetLocalScale(engine::Vector3::One());
}

void LVWindow_SoundSelect::OnClickButton(engine::SceneObject* button) {
  if (!button) return;
  const std::string& name = button->name();
  GameSoundCtr* sound = GameSoundCtr::InstanceNotAutoCreate();
  for (int i = 0; i < kItemCount; ++i) {
    if (name != "Item" + std::to_string(i)) continue;
    ChooseItem(i);
    if (sound) sound->TryListenMusic(i);
    m_isHasTryListenMusic = true;
    return;
  }
  if (name == "ConfirmBtn") {
    // Only a real difference is announced. Opening on 2, trying 3 and going back to 2 raises no
    // event, yet the preview is still confirmed below because something was played.
    if (m_choosingIndex != m_beforeShowChoosingIndex) {
      const int choice = m_choosingIndex;
      RaiseEvent(UIAction::onMusicChange, [choice](MusicChangedArgs& a) {
        a.choosingMusicIndex = choice;
        // Item 0 is the silent choice: picking it reports the game music as muted, and any other
        // index reports it as not muted.
        a.isGameMusicMute = choice == 0;
      });
    }
    if (m_isHasTryListenMusic && sound) sound->ConfirmChooseMusic();
    Hide();
  } else if (name == "CloseBtn") {
    if (m_isHasTryListenMusic && sound) sound->CancelTryListenMusic();
    Hide();
  }
}

void LVWindow_SoundSelect::EnterAnimation(const LV_WindowParamPtr&, std::function<void()> onComplete) {
  engine::RectTransform* p = panel.Get();
  LV_TweenTool::PopupOpen2(p ? p->transform() : nullptr, MaskGraphic(), std::move(onComplete));
}

void LVWindow_SoundSelect::ExitAnimation(const LV_WindowParamPtr&, std::function<void()> onComplete) {
  engine::RectTransform* p = panel.Get();
  LV_TweenTool::PopupClose2(p ? p->transform() : nullptr, MaskGraphic(), std::move(onComplete));
}
