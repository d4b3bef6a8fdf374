/*
 * Carries a confirmation window through one opening. Before the show it takes the handler from the
 * parameters, lays out the reminder row and loads the mark from the preference, if the window has
 * one. It listens for changes of video availability from after the show until the hide or the
 * destruction. A press of watch runs the handler, saves the mark and hides, in that order; close
 * only hides. The click handlers are virtual, so a derived window can replace a single step.
 */
#include "paint_ui/windows/OfferTipWindow.h"

#include <utility>

#include "ads_analytics/LV_AdMgr.h"
#include "app_shell/UILogicController.h"
#include "engine/canvas/image.h"
#include "engine/canvas/layout_group.h"
#include "engine/canvas/text.h"
#include "engine/core/scene_object.h"
#include "framework/GamePrefs.h"
#include "framework/GameUtil.h"
#include "ui/LV_TweenTool.h"

namespace {

bool Is(const engine::Handle<engine::Button>& button, const engine::SceneObject* clicked) {
  const engine::Button* b = button.Get();
  // An unset button matches nothing, not even a null click.
  return b && b->sceneObject() == clicked;
}

}  // namespace

void OfferTipWindow::OnInitProperty(UIWindowProperty& property) {
  property.windowType = UIWindowType::Popup;
  property.bgMaskMode = UIWindowBgMaskMode::Black;
}

void OfferTipWindow::OnBeforeShow(const LV_WindowParamPtr& showData) {
  // What an earlier opener bought must never be bought again by this opening: the handler comes with the bag (the
  // flow controller's way) or is set by the opener right after the show.
  watchBtnHandler = showData && showData->ContainsActionKey(UILogicController::kWatchBtnHandlerKey)
                        ? showData->GetAction(UILogicController::kWatchBtnHandlerKey)
                        : nullptr;
  LayoutRemindRow();
  if (const std::optional<RemindPreference> pref = remindPreference()) {
    // A fresh install has no key: the mark starts set, so one press of watch is enough to stop the reminders.
    const bool stored = GamePrefs::GetBool(pref->key, pref->inverted ? false : true);
    __SetRemind(pref->inverted ? !stored : stored);
  }
}

void OfferTipWindow::LayoutRemindRow() {
  engine::Button* row = btn_remind.Get();
  engine::Text* label = lb_remind.Get();
  if (!row || !label) return;
  // A label of exactly 400 still stays on one line; only a wider one is switched to wrapping.
  if (label->preferred_width() <= kRemindLabelMaxWidth) {
    GameUtil::LayoutAllChildPos(row->transform(), true, true, kRemindRowSpacing, 0.f);
    return;
  }
  // The fitter must let go of the width before it is fixed at kRemindLabelMaxWidth below, or it
  // would stretch the label back to a single line.
  if (auto* fitter = label->sceneObject()->GetComponent<engine::ContentSizeFitter>()) {
    fitter->horizontal_fit = engine::ContentSizeFitter::FitMode::Unconstrained;
    fitter->vertical_fit = engine::ContentSizeFitter::FitMode::PreferredSize;
  }
  label->set_horizontal_overflow(engine::HorizontalWrapMode::Wrap);
  if (auto* rect = label->sceneObject()->GetComponent<engine::RectTransform>()) {
    engine::Vector2 size = rect->size_delta();
    size.x = kRemindLabelMaxWidth;
    size.y = label->preferred_height();
    rect->set_size_delta(size);
  }
  GameUtil::LayoutAllChildPos(row->transform(), true, false, kRemindRowSpacing, 0.f);
}

void OfferTipWindow::OnAfterShow(const LV_WindowParamPtr&) {
  // Drops a registration left by an earlier show, so that showing twice without a hide does not
  // leave two listeners.
  StopListeningToVideoState();
  // The callback holds a bare this, so it must be removed before the window goes away; hiding and
  // destroying both do so.
  LV_AdMgr::AddVideoStateChangedListener(this, [this](bool canWatch) { __OnVideoStateChanged(canWatch); });
  m_isListeningToVideoState = true;
  // The listener hears only of later changes, so the present state is asked for once here.
  __SetWatchBtnStatus(LV_AdMgr::CanWatchVideoAD());
}

void OfferTipWindow::OnBeforeHide(const LV_WindowParamPtr&) { StopListeningToVideoState(); }

void OfferTipWindow::OnDestroyWindow() { StopListeningToVideoState(); }

void OfferTipWindow::StopListeningToVideoState() {
  // Makes repeated calls harmless: a hide followed by the destruction removes the listener once.
  if (!m_isListeningToVideoState) return;
  LV_AdMgr::RemoveVideoStateChangedListener(this);
  m_isListeningToVideoState = false;
}

void OfferTipWindow::OnClickButton(engine::SceneObject* button) {
  if (Is(btn_close, button)) __OnCloseBtnClick();
  else if (Is(btn_watchVideo, button)) __OnWatchVideoBtnClick();
  else if (Is(btn_remind, button)) __OnRemindBtnClick();
}

void OfferTipWindow::__OnCloseBtnClick() { Hide(); }

void OfferTipWindow::__OnWatchVideoBtnClick() {
  // Copied first: the handler may open another window, or set a new handler on this one.
  if (std::function<void()> handler = watchBtnHandler) handler();
  // Reached with or without a handler, and after it, so the mark is written once the handler has
  // returned.
  __SaveStatus();
  Hide();
}

void OfferTipWindow::__OnRemindBtnClick() { __SetRemind(!m_isHideTip); }

void OfferTipWindow::__SetRemind(bool isHideTip) {
  // The mark is kept even when the template has no tick image to show it.
  m_isHideTip = isHideTip;
  if (engine::Image* tick = img_remind_gou.Get()) tick->sceneObject()->SetActive(isHideTip);
}

void OfferTipWindow::__OnVideoStateChanged(bool canWatch) { __SetWatchBtnStatus(canWatch); }

// Mirrors the reading in OnBeforeShow: with an inverted key a set mark is written as false, and
// the next show turns that false back into a set mark.
void OfferTipWindow::__SaveStatus() {
  if (const std::optional<RemindPreference> pref = remindPreference())
    GamePrefs::SetBool(pref->key, pref->inverted ? !m_isHideTip : m_isHideTip);
}

void OfferTipWindow::EnterAnimation(const LV_WindowParamPtr&, std::function<void()> onComplete) {
  engine::RectTransform* p = panel.Get();
  LV_TweenTool::PopupOpen2(p ? p->transform() : nullptr, BgMaskImage(), std::move(onComplete));
}

void OfferTipWindow::ExitAnimation(const LV_WindowParamPtr&, std::function<void()> onComplete) {
  engine::RectTransform* p = panel.Get();
  // The window's own completion callback travels with the tween; it is not called here.
  LV_TweenTool::PopupClose2(p ? p->transform() : nullptr, BgMaskImage(), std::move(onComplete));
}
