/*
 * Runs a popup that offers a video in exchange for removing a watermark, and remembers whether the
 * player wants to skip it in future. The tick lives in a member while the window is open and
 * reaches the stored preferences only when the video button is accepted, so closing the popup
 * discards it. Whether a video can be watched is asked at each opening and then followed through a
 * listener, which stays registered from OnInit until the window is destroyed. The video itself is
 * left to whoever handles the remove-mark event.
 */
#include "paint_ui/windows/Panel_RemoveMark.h"

#include "ads_analytics/LV_AdMgr.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#include "framework/GamePrefs.h"
#include "framework/GamePrefsKey.h"
#include "framework/LVMETHODExt.h"
#include "framework/hubs/UIAction.h"
#include "ui/UIWindowClassRegistry.h"

namespace {

constexpr const char* kTickSprite = "勾";
constexpr const char* kAtlas = "ui_main";

// Turns channels of 0 to 255 into the engine's 0 to 1 range with full opacity: 51 becomes 0.2.
engine::Color Rgb(int r, int g, int b) { return {r / 255.f, g / 255.f, b / 255.f, 1.f}; }

}  // namespace

void Panel_RemoveMark::OnInitProperty(UIWindowProperty& property) {
  property.windowType = UIWindowType::Popup;
  property.bgMaskMode = UIWindowBgMaskMode::Black;
}

void Panel_RemoveMark::ShowTick(bool ticked) {
  engine::Image* tick = remindImg.Get();
  if (!tick) return;
  if (ticked) (void)LVMETHODExt::SetSprite(tick, kTickSprite, kAtlas);
  else tick->set_sprite(nullptr);
  tick->sceneObject()->SetActive(ticked);
}

void Panel_RemoveMark::OnInit() {
  IsHideWatchAdRemoveMark = GamePrefs::GetBool(GamePrefsKey::IsHideWatchAdRemoveMark, false);
  const auto bind = [this](const engine::Handle<engine::Button>& b, void (Panel_RemoveMark::*handler)()) {
    if (engine::Button* button = b.Get()) button->on_click.Add([this, handler] { (this->*handler)(); });
  };
  bind(closeBtn, &Panel_RemoveMark::CloseWindow);
  bind(watchVideoBtn, &Panel_RemoveMark::watchVideoClick);
  bind(remindBtn, &Panel_RemoveMark::RemindClick);
  // The listener is registered under this window's address and its callback holds a bare this, so
  // it must be removed before the window goes away. m_videoListening records that a removal is
  // due.
  LV_AdMgr::AddVideoStateChangedListener(this, [this](bool canWatch) { OnVideoChanged(canWatch); });
  m_videoListening = true;
  ShowTick(IsHideWatchAdRemoveMark);
  // The first popup ever shown starts ticked.
  if (GamePrefs::GetBool(GamePrefsKey::IsFirstShowRemoveMarkPanel, false)) {
    ShowTick(IsHideWatchAdRemoveMark);
  } else {
    // Only the member is set. If the player closes this first popup without accepting, the stored
    // preference is unchanged, and a window built later starts from that stored value.
    IsHideWatchAdRemoveMark = true;
    ShowTick(true);
  }
  // Written at once and not on acceptance, so the preset tick is given a single time even if the
  // popup is dismissed.
  GamePrefs::SetBool(GamePrefsKey::IsFirstShowRemoveMarkPanel, true);
}

void Panel_RemoveMark::OnBeforeShow(const LV_WindowParamPtr&) {
  isHaveAd = LV_AdMgr::CanWatchVideoAD();
  // Without a video at opening the button is hidden altogether. A change while the popup is open
  // only enables or greys it, so a button hidden here stays hidden until the next opening.
  if (engine::Button* b = watchVideoBtn.Get()) b->sceneObject()->SetActive(isHaveAd);
}

void Panel_RemoveMark::OnVideoChanged(bool isCanWatch) {
  // Changes that arrive while the window is closed can be skipped for the button's visibility,
  // since OnBeforeShow asks again.
  if (!IsShown()) return;
  engine::Button* b = watchVideoBtn.Get();
  if (!b) return;
  b->set_interactable(isCanWatch);
  if (engine::Image* image = b->sceneObject()->GetComponent<engine::Image>())
    image->set_color(isCanWatch ? Rgb(254, 227, 65) : Rgb(222, 225, 236));
  if (engine::Text* label = watchVideoText.Get()) label->set_color(isCanWatch ? Rgb(192, 100, 1) : Rgb(145, 151, 174));
}

void Panel_RemoveMark::watchVideoClick() {
  // With nobody listening the click has no effect: the choice is not stored and the popup stays
  // open.
  if (!UIAction::onRemoveMarkEvent.HasHandlers()) return;
  // Stored before the event is raised, so a handler that reads the preference already finds the
  // new choice.
  GamePrefs::SetBool(GamePrefsKey::IsHideWatchAdRemoveMark, IsHideWatchAdRemoveMark);
  RaiseEvent(UIAction::onRemoveMarkEvent, [](RemoveMarkArgs& a) { a.picName = UIAction::_gamePic; });
  Hide();
}

void Panel_RemoveMark::RemindClick() {
  IsHideWatchAdRemoveMark = !IsHideWatchAdRemoveMark;
  ShowTick(IsHideWatchAdRemoveMark);
}

void Panel_RemoveMark::OnDestroyWindow() {
  // The flag makes a second call harmless and skips the removal if OnInit never registered the
  // listener.
  if (m_videoListening) LV_AdMgr::RemoveVideoStateChangedListener(this);
  m_videoListening = false;
}

void Panel_RemoveMark::Register() {
  if (!engine::TypeRegistry::Find("Panel_RemoveMark")) {
    engine::TypeRegistry::Register<Panel_RemoveMark>("Panel_RemoveMark")
        .Field("remindImg", &Panel_RemoveMark::remindImg)
        .Field("remindBtn", &Panel_RemoveMark::remindBtn)
        .Field("closeBtn", &Panel_RemoveMark::closeBtn)
        .Field("watchVideoBtn", &Panel_RemoveMark::watchVideoBtn)
        .Field("watchVideoText", &Panel_RemoveMark::watchVideoText);
  }
  UIWindowClassRegistry::Register<Panel_RemoveMark>("Panel_RemoveMark");
}
