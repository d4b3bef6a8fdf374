/*
 * Unfolds a share panel for one picture, folds it away again, and shares the picture or its video.
 * OpenTween stores the picture name, which both tap handlers read when they report the tap, start
 * the button's bounce and call GameHelper. The bounce ends in CloseTween, which deactivates the
 * object once it has shrunk. Heights are measured from m_yPos, which InitShareRoot reads on its
 * first call, before these tweens have moved the object.
 */
#include "paint_ui/share/ShareRoot.h"

#include "ads_analytics/LV_SDKMgrr.h"
#include "ads_analytics/StatisticsHelper.h"
#include "ads_analytics/statistics.h"
#include "app_shell/GameHelper.h"
#include "content/catalogue/DataHelper.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_shortcuts.h"
#include "ui/MessageBox.h"
#include "ui/UIManager.h"

// Does its work once: a second pass would add the click listeners again and could take a height in
// mid-tween for the resting one.
void ShareRoot::InitShareRoot() {
  if (m_isInit) return;
  m_isInit = true;
  engine::Handle<ShareRoot> self(this);
  if (engine::Button* b = sharePictureBtn.Get())
    b->on_click.Add([self] {
      if (ShareRoot* r = self.Get()) r->OnSharePictureBtnClick();
    });
  if (engine::Button* b = shareRecordBtn.Get())
    b->on_click.Add([self] {
      if (ShareRoot* r = self.Get()) r->OnShareRecordBtnClick();
    });
  m_canvasGroup = GetComponent<engine::CanvasGroup>();
  m_yPos = transform()->localPosition().y;
}

void ShareRoot::SetY(float y) {
  engine::Vector3 p = transform()->localPosition();
  p.y = y;
  transform()->SetLocalPosition(p);
}

// Opening and closing drive the same scale, height and alpha, so both are stopped before either
// starts.
void ShareRoot::CheckTween() {
  m_openTween.kill();
  m_closeTween.kill();
}

void ShareRoot::OpenTween(const std::string& pic) {
  if (pic.empty()) return;
  InitShareRoot();
  m_picName = pic;
  CheckTween();
  transform()->SetLocalScale({0, 0, 0});
  // The panel starts moveDis below its resting height and rises to it: with 55, from m_yPos - 55
  // to m_yPos, while it grows from scale 0.
  SetY(m_yPos - moveDis);
  sceneObject()->SetActive(true);
  namespace tw = engine::tweens;
  engine::Tween seq = engine::TweenManager::sequence();
  seq.insert(0.f, tw::scale(transform(), 1.f, kOpenTime).set_ease(engine::Ease::OutBack));
  seq.insert(0.f, tw::local_move_y(transform(), m_yPos, kOpenTime));
  if (engine::CanvasGroup* g = m_canvasGroup.Get()) {
    g->alpha = 0.f;
    seq.insert(0.f, tw::fade(g, 1.f, kOpenTime));
  }
  seq.set_target(tw::TargetOf(this));
  m_openTween = seq;
}

void ShareRoot::CloseTween() {
  InitShareRoot();
  CheckTween();
  namespace tw = engine::tweens;
  engine::Tween seq = engine::TweenManager::sequence();
  seq.insert(0.f, tw::scale(transform(), 0.f, kCloseTime));
  if (engine::CanvasGroup* g = m_canvasGroup.Get()) seq.insert(0.f, tw::fade(g, 0.f, kCloseTime));
  // Sinks by twice moveDis, 110 at the default 55. The offset does not build up, because OpenTween
  // sets its own start height from m_yPos.
  seq.insert(0.f, tw::local_move_y(transform(), m_yPos - 2.f * moveDis, kCloseTime));
  engine::Handle<ShareRoot> self(this);
  seq.on_complete([self] {
    if (ShareRoot* r = self.Get()) r->sceneObject()->SetActive(false);
  });
  seq.set_target(tw::TargetOf(this));
  m_closeTween = seq;
}

// Dips the button to 0.8 for kButtonTime, brings it back to 1 in the same time, then folds the
// panel.
void ShareRoot::ButtonTween(engine::Button* button) {
  m_buttonTween.kill();
  engine::Handle<ShareRoot> self(this);
  const auto fold = [self] {
    if (ShareRoot* r = self.Get()) r->CloseTween();
  };
  // With no button to animate, the fold still waits the 0.2 s that the bounce would take.
  if (!button) {
    m_buttonTween = engine::TweenManager::delayed_call(2.f * kButtonTime, fold);
    return;
  }
  namespace tw = engine::tweens;
  engine::Tween seq = engine::TweenManager::sequence();
  seq.insert(0.f, tw::scale(button->transform(), 0.8f, kButtonTime));
  seq.insert(kButtonTime, tw::scale(button->transform(), 1.f, kButtonTime));
  seq.on_complete(fold);
  m_buttonTween = seq;
}

void ShareRoot::OnSharePictureBtnClick() {
  statistics::SendImageFunnelNormalEvent(m_picName, StatisticsImageFunnelOperationNormalType::share);
  ButtonTween(sharePictureBtn.Get());
  // The callback keeps its own copy of the name, since m_picName may hold another picture by the
  // time the share ends.
  const std::string pic = m_picName;
  GameHelper::SharePicToSocial(pic, false, [pic](bool success) {
    if (success)
      StatisticsHelper::Send_PicDetailPanel_BtnClick(pic, StatisticsHelper::PicDetailPanelBtnType::share_pic_success);
  });
  LOG_INFO("sharePicture");
}

void ShareRoot::OnShareRecordBtnClick() {
  StatisticsHelper::Send_PicDetailPanel_BtnClick(m_picName, StatisticsHelper::PicDetailPanelBtnType::tapshare_video);
  statistics::SendImageFunnelNormalEvent(m_picName, StatisticsImageFunnelOperationNormalType::share);
  ButtonTween(shareRecordBtn.Get());
  const std::string pic = m_picName;
  // An existing video is shared directly, and success is reported only from the callback.
  // Otherwise the recording window opens with the picture name as its parameter; without a
  // UIManager nothing opens, though the panel still folds.
  if (GameHelper::IsVideoExist(pic)) {
    GameHelper::ShareVideoToSocial(pic, [pic](bool success) {
      if (success)
        StatisticsHelper::Send_PicDetailPanel_BtnClick(pic,
                                                       StatisticsHelper::PicDetailPanelBtnType::share_video_success);
      else engine::WriteLog(engine::LogType::Error, "分享视频失败");
    });
  } else if (UIManager* windows = UIManager::InstanceNotAutoCreate()) {
    auto bag = std::make_shared<LV_WindowParam>();
    bag->Set(LV_WindowParam::KeyPicName, pic);
    windows->ShowWindow("Panel_RecordLoading", true, bag);
  }
  LOG_INFO("shareRecord");
}

// A missing SDK instance counts as not installed, so the message box is shown in that case too.
bool ShareRoot::CheckIsInstallFaceBook() {
  SDK::LV_SDKMgrr* sdk = SDK::LV_SDKMgrr::Instance();
  if (sdk && sdk->IsInstallApp(SDK::AppType::Facebook)) return true;
  MessageBox::ShowWith1Button(DataHelper::GetLocalizationText("Error") + "\n" +
                                  DataHelper::GetLocalizationText("Please Install FaceBook client first."),
                              nullptr, true);
  return false;
}

void ShareRoot::Show() { sceneObject()->SetActive(true); }
void ShareRoot::Hide() { sceneObject()->SetActive(false); }

// Stops the button tween as well, since its end would start a new close.
void ShareRoot::OnDestroy() {
  CheckTween();
  m_buttonTween.kill();
}
