/*
 * Follows one picture from its download to the paint screen by listening to three game events and
 * stepping a bar in Update. Download reports move the target, and the paint-init result starts a
 * skeleton preload whose callback grants the full target and keeps the result. When the bar is
 * full, the result is sent on and the window hides. On a slow network a routine offers a back
 * button, which asks for permission to leave, and a failed load leaves at once. m_hasLeft marks
 * the show as ended on each of these ways out.
 */
#include "app_shell/windows/Panel_Loading.h"

#include <algorithm>
#include <string>

#include "app_shell/windows/LoadingProgressStep.h"
#include "app_shell/windows/LoadingSkeletonPreload.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "framework/GameStatus.h"
#include "framework/hubs/GameResponse.h"
#include "framework/hubs/UIBridge.h"
#include "ui/LV_LocalizationExtends.h"
#include "ui/UIManager.h"

void Panel_Loading::OnInitProperty(UIWindowProperty& property) {
  property.windowType = UIWindowType::Top2;
  property.bgMaskMode = UIWindowBgMaskMode::Black;
}

void Panel_Loading::OnInitEnd() {
  LV_LocalizationExtends::SetLocalizationText(lb_networkTip.Get(), "Slow connection !");
}

void Panel_Loading::OnClickButton(engine::SceneObject* button) {
  if (button && btn_back.Get() && button == btn_back->sceneObject()) __OnBackBtnClick();
}

void Panel_Loading::OnBeforeShow(const LV_WindowParamPtr& showData) {
  // Raised before the early returns below, so callbacks of an earlier show are dropped even when
  // this show stops for lack of a picture name.
  ++m_showSerial;
  // A show that stops here leaves nothing of the last picture running.
  m_isProgressStart = false;
  m_isPicDataInitFinish = false;
  m_isProcessing = false;
  m_hasLeft = false;
  if (!showData) {
    LOG_ERROR("Panel_Loading => OnBeforeShow, showData is null");
    return;
  }
  const std::string* picName = showData->Get<std::string>(LV_WindowParam::KeyPicName);
  m_picName = picName ? *picName : std::string();
  if (m_picName.empty()) {
    LOG_ERROR("Panel_Loading => OnBeforeShow, m_picName is nullOrEmpty");
    return;
  }
  if (engine::Text* label = lb_percent.Get()) label->set_text("0%");
  m_currentProgress = 0.f;
  m_tragetProgress = 0.f;
  m_isNetworkSlow = false;
  SetShown(btn_back.Get(), false);
  SetShown(lb_networkTip.Get(), false);
  SetShown(lb_percent.Get(), false);
  // Comes after the reset, so the first report finds a clean state and cannot be overwritten by
  // it.
  __RegisterEvent();
  if (LoadingCtr* bar = m_loadingCtr.Get()) bar->Start();
}

void Panel_Loading::OnAfterHide(const LV_WindowParamPtr&) {
  // Lets go of the picture's result, which would otherwise stay in memory with the window until
  // another show replaced it.
  m_paintInitFinishArgs.reset();
  __RemoveEvent();
  StopNetworkSlowTip();
}

void Panel_Loading::OnDestroyWindow() { __RemoveEvent(); }

void Panel_Loading::Update() {
  LV_AUITween::Update();
  if (m_isTipPending) {
    m_isTipPending = false;
    m_tipRoutine = StartRoutine(ShowNetworkSlowTip());
  }
  // The bar moves upward only. If a report lowers the target below the current value, the bar
  // waits there until the target passes it again.
  if (m_isProgressStart && m_currentProgress < m_tragetProgress) {
    m_currentProgress = loading_progress::Step(m_currentProgress, m_tragetProgress,
                                               static_cast<float>(engine::Time::Delta()), m_progressSpeed);
    __SetPercentText(m_currentProgress);
  }
  if (m_isPicDataInitFinish && m_currentProgress >= 100.f && !m_hasLeft) {
    // Set before the message goes out, so a back reply or a failure report that arrives while
    // handlers run cannot end the show a second time.
    m_hasLeft = true;
    // Has to precede Hide, because OnAfterHide releases the result that the message carries.
    __SendLoadFinishMsg();
    Hide();
  }
}

void Panel_Loading::__SetPercentText(float percent) {
  // The cast cuts off the fraction: at 99.6 the label reads 99% while the bar gets 0.996, so 100%
  // appears only when the bar is really full.
  if (engine::Text* label = lb_percent.Get()) label->set_text(std::to_string(static_cast<int>(percent)) + "%");
  if (LoadingCtr* bar = m_loadingCtr.Get()) bar->SetPercent(percent * 0.01f);
}

void Panel_Loading::__RegisterEvent() {
  // The flag keeps a repeated show from subscribing twice, and lets both hide and destroy call
  // __RemoveEvent.
  if (m_isSubscribed) return;
  m_isSubscribed = true;
  GameResponse::Load::onImageDataLoadProgress.Add(this, &Panel_Loading::__OnImageDataLoadProgress);
  GameResponse::Paint::onPaintInitProcess.Add(this, &Panel_Loading::__OnPaintInitProcess);
  GameResponse::Paint::onPaintInitFinish.Add(this, &Panel_Loading::__OnPaintInitFinish);
}

void Panel_Loading::__RemoveEvent() {
  if (!m_isSubscribed) return;
  m_isSubscribed = false;
  GameResponse::Load::onImageDataLoadProgress.Remove(this, &Panel_Loading::__OnImageDataLoadProgress);
  GameResponse::Paint::onPaintInitProcess.Remove(this, &Panel_Loading::__OnPaintInitProcess);
  GameResponse::Paint::onPaintInitFinish.Remove(this, &Panel_Loading::__OnPaintInitFinish);
}

void Panel_Loading::__OnImageDataLoadProgress(ImageDataLoadProgressArgs args) {
  if (args.isOnStart) {
    m_isProgressStart = true;
    SetShown(lb_percent.Get(), true);
    // A second start report cancels the earlier wait first, so two routines never run side by side
    // and the delay counts from the latest start.
    StopNetworkSlowTip();
    // A report between the show's start and the window's activation starts the timers at the first frame shown.
    if (IsActiveAndEnabled()) {
      m_tipRoutine = StartRoutine(ShowNetworkSlowTip());
    } else {
      m_isTipPending = true;
    }
    return;
  }
  // Half a download gives 100 * 0.9 * 0.5 = 45. The clamp holds a report of 1.2 at 90, which
  // leaves the last ten points for the preparation.
  m_tragetProgress = 100.f * kDownloadShare * std::clamp(args.progress, 0.f, 1.f);
}

void Panel_Loading::__OnPaintInitProcess(std::shared_ptr<PaintInitProcessArgs> args) {
  if (!args) return;
  using Phase = PaintInitProcessArgs::ProcessPhase;
  switch (args->phase) {
    case Phase::LoadImageData: LOG_INFO("开始加载---------"); break;
    case Phase::LoadImageDataFailed:
      if (m_hasLeft) break;  // a late report for a show that already ended
      LOG_INFO("加载图片失败-------------");
      if (UIManager* mgr = UIManager::InstanceNotAutoCreate()) (void)mgr->ShowWindow("Panel_loadFaild");
      __Exit(LoadingViewExitArgs::ExitReason::LoadingFailed);
      break;
    case Phase::ProcessTexture:
      LOG_INFO("开始解析图片数据---------");
      m_isProcessing = true;
      // Going back is refused from this phase on. A timer left running would bring the button back
      // after the next lines hide it.
      StopNetworkSlowTip();
      SetShown(btn_back.Get(), false);
      SetShown(lb_networkTip.Get(), false);
      break;
  }
}

void Panel_Loading::__OnPaintInitFinish(std::shared_ptr<PaintInitFinishArgs> args) {
  if (!args) return;
  m_isProcessing = true;
  const int serial = m_showSerial;
  engine::Handle<Panel_Loading> self(this);
  // The preload may answer after this show has ended or another picture was opened. The handle,
  // the serial and m_hasLeft filter out such answers, and the captured pointer keeps the result
  // alive until then.
  loading_skeleton::PreLoad(args->picNameID, [self, serial, args] {
    Panel_Loading* w = self.Get();
    if (!w || w->m_showSerial != serial || w->m_hasLeft) return;
    w->m_tragetProgress = 100.f;
    w->m_paintInitFinishArgs = args;
    w->m_isPicDataInitFinish = true;
  });
}

// Either source is enough: the window's own flag covers what this show was told, and the global
// state covers preparation or painting that it was not told about.
bool Panel_Loading::IsPreparing() const {
  return m_isProcessing || GameStatus::state == GameState::ProcessingImageData ||
         GameStatus::state == GameState::Painting;
}

void Panel_Loading::OnAndroidBackDown() {
  // The back key works only after the routine has offered the button. The flag stays true into the
  // processing phase, so __OnBackBtnClick still has to check IsPreparing.
  if (m_isNetworkSlow) __OnBackBtnClick();
}

void Panel_Loading::__OnBackBtnClick() {
  // Without a handler nobody could answer the request, so it is not sent.
  if (m_hasLeft || !UIBridge::onRequestExitLoadingView.HasHandlers()) return;
  if (IsPreparing()) {
    LOG_INFO("Panel_Loading: back refused, '" + m_picName + "' is already being prepared for painting");
    return;
  }
  const int serial = m_showSerial;
  engine::Handle<Panel_Loading> self(this);
  const std::string picName = m_picName;
  RaiseEvent(UIBridge::onRequestExitLoadingView, [&](RequestExitLoadingViewArgs& a) {
    a.picName = picName;
    // The window only asks here and stays open until the reply is true. A reply may come late, so
    // it is tested against the show that asked.
    a.onResultReply = [self, serial](bool exitAllowed) {
      Panel_Loading* w = self.Get();
      if (!exitAllowed || !w || w->m_showSerial != serial || w->m_hasLeft) return;
      w->__Exit(LoadingViewExitArgs::ExitReason::ClickBack);
    };
  });
}

void Panel_Loading::__SendLoadFinishMsg() {
  if (!m_paintInitFinishArgs) return;
  // This second owner keeps the result alive while handlers run, even if one of them hides the
  // window and OnAfterHide resets the member.
  const std::shared_ptr<PaintInitFinishArgs> kept = m_paintInitFinishArgs;
  RaiseEvent(UIBridge::onLoadPaintPictureFinished, [&](LoadPaintPictureFinishedArgs& a) {
    a.picName = kept->picNameID;
    a.runtimeData = kept->runtimeData;
  });
}

void Panel_Loading::__Exit(LoadingViewExitArgs::ExitReason exitReason) {
  m_hasLeft = true;
  // Listeners learn the reason while the window has not yet been told to hide.
  RaiseEvent(UIBridge::onLoadingViewExit, [&](LoadingViewExitArgs& a) { a.exitReason = exitReason; });
  Hide();
}

void Panel_Loading::__Exit() {
  m_hasLeft = true;
  Hide();
}

void Panel_Loading::StopNetworkSlowTip() {
  // Cancels both forms of the wait: one still pending for the first frame and one already running.
  m_isTipPending = false;
  if (m_tipRoutine) StopRoutine(m_tipRoutine);
  m_tipRoutine = {};
}

// Counted from its start, the button appears after 5 seconds and the text after 5 + 3 = 8.
// Stopping it during either wait leaves the later parts hidden.
engine::Routine Panel_Loading::ShowNetworkSlowTip() {
  co_yield engine::WaitSeconds{kBackButtonDelaySeconds};
  m_isNetworkSlow = true;
  SetShown(btn_back.Get(), true);
  co_yield engine::WaitSeconds{kTipAfterBackSeconds};
  SetShown(lb_networkTip.Get(), true);
}

void Panel_Loading::SetShown(engine::Component* part, bool shown) {
  if (part) part->sceneObject()->SetActive(shown);
}
