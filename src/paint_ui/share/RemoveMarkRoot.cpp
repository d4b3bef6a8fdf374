/*
 * Drives a button that offers to take the watermark off the picture named by UIAction::_gamePic,
 * by switching its own scene object on and off. Awake joins the clicks, the removal event and the
 * ad listener, and OnDestroy lets go of the last two. One check of the remote switch, ad
 * availability and the picture's removal record decides visibility; Show and PlayShowTween skip
 * it. A click opens the notice window or raises the remove event, and the button hides when the
 * removal is reported.
 */
#include "paint_ui/share/RemoveMarkRoot.h"

#include "ads_analytics/LV_AdMgr.h"
#include "app_shell/JudgementClass.h"
#include "content/catalogue/DataHelper.h"
#include "content/configuration/ServerConfigHelper.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_shortcuts.h"
#include "framework/hubs/GameResponse.h"
#include "framework/hubs/UIAction.h"
#include "ui/shared/MarkWiggle.h"
#include "ui/UIManager.h"

void RemoveMarkRoot::Awake() {
  // The callbacks hold a handle instead of this and resolve it on each call, so one whose handle
  // gives null does nothing.
  engine::Handle<RemoveMarkRoot> self(this);
  const auto click = [self] {
    if (RemoveMarkRoot* r = self.Get()) r->__OnBtnClick();
  };
  if (engine::Button* b = btn.Get()) b->on_click.Add(click);
  if (engine::Button* b = closeBtn.Get()) b->on_click.Add(click);
  m_watermarkConnection =
      GameResponse::Data::onPicWatermarkRemoved.Connect([self](const std::shared_ptr<PicWatermarkRemovedArgs>& a) {
        if (RemoveMarkRoot* r = self.Get(); r && a) r->__OnPicWatermarkRemoved(*a);
      });
  LV_AdMgr::AddVideoStateChangedListener(this, [self](bool canWatch) {
    if (RemoveMarkRoot* r = self.Get()) r->__OnVideoChanged(canWatch);
  });
  m_videoListening = true;
  isRemovedMark = false;
}

void RemoveMarkRoot::OnEnable() {
  // The old wiggle is ended first, so enabling again does not leave two running on the same image.
  m_sequence.kill();
  engine::Image* mark = img_mark.Get();
  m_sequence = PlayMarkWiggle(mark ? mark->transform() : nullptr);
}

void RemoveMarkRoot::OnDisable() { m_sequence.kill(); }

void RemoveMarkRoot::OnDestroy() {
  m_sequence.kill();
  m_showTween.kill();
  m_watermarkConnection = engine::ScopedConnection();
  if (m_videoListening) LV_AdMgr::RemoveVideoStateChangedListener(this);
  m_videoListening = false;
}

bool RemoveMarkRoot::isShown() const { return sceneObject()->ActiveSelf(); }

bool RemoveMarkRoot::__IsCanShowRemoveWaterMark() {
  isRemovedMark = false;
  if (!ServerConfigHelper::GetRemovemarkSwitch()) return false;
  // Reads the hub's picture, which is why SetRemoveMarkRootActive stores the new id before it
  // asks.
  return LV_AdMgr::CanWatchVideoAD() && !DataHelper::IsPictureHasRemoveWatermark(UIAction::_gamePic);
}

void RemoveMarkRoot::SetRemoveMarkRootActive(bool isActive, const std::string& picName) {
  // The hub's picture is what the popup and the remove event act on; the screen that places this root names it.
  if (!picName.empty()) UIAction::_gamePic = picName;
  if (isActive && __IsCanShowRemoveWaterMark()) {
    sceneObject()->SetActive(true);
    // PlayHideTween leaves the scale at 0; without this reset the root would be active but
    // invisible.
    transform()->SetLocalScale({1, 1, 1});
  } else {
    sceneObject()->SetActive(false);
  }
}

void RemoveMarkRoot::Show() {
  sceneObject()->SetActive(true);
  transform()->SetLocalScale({1, 1, 1});
}

void RemoveMarkRoot::Hide() { sceneObject()->SetActive(false); }

void RemoveMarkRoot::PlayShowTween(float time) {
  // A hide tween still running would otherwise reach its end and switch the object off again.
  m_showTween.kill();
  sceneObject()->SetActive(true);
  transform()->SetLocalScale({0, 0, 0});
  m_showTween = engine::tweens::scale(transform(), 1.f, time);
}

void RemoveMarkRoot::PlayHideTween(float time) {
  m_showTween.kill();
  engine::Handle<RemoveMarkRoot> self(this);
  // The object stays active while it shrinks, so isShown() remains true until the tween completes.
  m_showTween = engine::tweens::scale(transform(), 0.f, time).on_complete([self] {
    if (RemoveMarkRoot* r = self.Get()) r->sceneObject()->SetActive(false);
  });
}

void RemoveMarkRoot::__OnBtnClick() {
  // The stored choice is "skip the notice": without it the popup asks first.
  if (!JudgementClass::ChargeIsShowRemoveMarkNotice()) {
    if (UIManager* windows = UIManager::InstanceNotAutoCreate()) windows->ShowWindow("Panel_RemoveMark");
    return;
  }
  RaiseEvent(UIAction::onRemoveMarkEvent, [](RemoveMarkArgs& a) { a.picName = UIAction::_gamePic; });
}

void RemoveMarkRoot::__OnPicWatermarkRemoved(const PicWatermarkRemovedArgs& args) {
  if (args.picNameID == UIAction::_gamePic) sceneObject()->SetActive(false);
}

void RemoveMarkRoot::__OnVideoChanged(bool isCanWatch) {
  // Losing the ad hides the button at once, but an ad coming back is not enough to show it: the
  // switch and the picture's record are asked again.
  if (!isCanWatch) sceneObject()->SetActive(false);
  else if (__IsCanShowRemoveWaterMark()) sceneObject()->SetActive(true);
}
