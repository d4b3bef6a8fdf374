#include "app_shell/windows/Panel_loadFaild.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "framework/hubs/UIAction.h"
#include "ui/LV_TweenTool.h"
#include "ui/UIManager.h"

void Panel_loadFaild::OnInitProperty(UIWindowProperty& property) {
  property.windowType = UIWindowType::Popup2;
  property.bgMaskMode = UIWindowBgMaskMode::Black;
}

void Panel_loadFaild::OnClickButton(engine::SceneObject* button) {
  if (!button) return;
  if (tryAgainBtn.Get() && button == tryAgainBtn->sceneObject()) {
    OnTryAgainBtnClick();
  } else if (cancelBtn.Get() && button == cancelBtn->sceneObject()) {
    OnCancelBtnClick();
  }
}

void Panel_loadFaild::OnTryAgainBtnClick() {
  LOG_INFO("try--again---");
  // The flow controller answers it: the picture whose load failed is entered again through a new loading window.
  // The game-entry request is not raised as well: it would start the picture a second time.
  // The popup goes first, without its exit animation: a retry that fails at once shows it again, which a popup still
  // on its way out would refuse, and the player would be left without the failure.
  if (UIManager* mgr = UIManager::InstanceNotAutoCreate()) mgr->HideWindow(this, false, nullptr);
  RaiseEvent(UIAction::onClickRetryBtn,
             [](ClickRetryBtnArgs& a) { a.clickRetryBtnName = ClickRetryBtnName::tryAgain; });
}

void Panel_loadFaild::OnCancelBtnClick() {
  LOG_INFO("cancel-----------");
  Cancel();
}

void Panel_loadFaild::OnAndroidBackDown() { Cancel(); }

void Panel_loadFaild::Cancel() {
  RaiseEvent(UIAction::onClickRetryBtn, [](ClickRetryBtnArgs& a) { a.clickRetryBtnName = ClickRetryBtnName::cancel; });
  if (UIManager* mgr = UIManager::InstanceNotAutoCreate()) mgr->HideWindow(this, true, nullptr);
}

void Panel_loadFaild::EnterAnimation(const LV_WindowParamPtr&, std::function<void()> onComplete) {
  LV_TweenTool::PopupOpen2(bg.Get(), BgMaskImage(), std::move(onComplete));
}

void Panel_loadFaild::ExitAnimation(const LV_WindowParamPtr&, std::function<void()> onComplete) {
  LV_TweenTool::PopupClose2(bg.Get(), BgMaskImage(), std::move(onComplete));
}
