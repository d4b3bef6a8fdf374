#include "app_shell/windows/Panel_loadFaild.h"

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "framework/hubs/UIAction.h"
#include "ui/LV_TweenTool.h"
#include "ui/UIManager.h"

void Panel_loadFaild::OnInitProperty(UIWindowProperty& property) {
  property.windowType = UIWindowType::Popup2;
  property.bgMaskMode = UIWindowBgMaskMode::Black;
}

void Panel_loadFaild::OnBeforeShow(const LV_WindowParamPtr& showData) {
  const std::string* picName = showData ? showData->Get<std::string>(LV_WindowParam::KeyPicName) : nullptr;
  m_retryPicName = picName && !picName->empty() ? *picName : UIAction::_gamePic;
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
  RaiseEvent(UIAction::onClickRetryBtn,
             [](ClickRetryBtnArgs& a) { a.clickRetryBtnName = ClickRetryBtnName::tryAgain; });
  // The loading window listens from its show on, so it opens before the entry request that starts the load.
  const std::string picName = m_retryPicName;
  if (picName.empty()) {
    LOG_WARNING("Panel_loadFaild: no picture to try again");
  } else if (UIManager* mgr = UIManager::InstanceNotAutoCreate()) {
    auto param = std::make_shared<LV_WindowParam>();
    param->Set(LV_WindowParam::KeyPicName, picName);
    (void)mgr->ShowWindow("Panel_Loading", true, param);
    RaiseEvent(UIAction::onClickEnterGame, [&](ClickEnterGameArgs& a) { a.nameId = picName; });
  }
  if (UIManager* mgr = UIManager::InstanceNotAutoCreate()) mgr->HideWindow(this, true, nullptr);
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
