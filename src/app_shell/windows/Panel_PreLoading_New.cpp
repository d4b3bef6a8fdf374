/*
 * Drives a percentage bar over the start-up load, then leaves for the main window or a resumed
 * picture. Event handlers store a target and completion flags; Update moves the bar towards that
 * target and picks the exit once both bar and data are done. A resume takes two passes: the first
 * ends at 70 and requests the picture, the second runs to 100 and waits for its result. A failed
 * picture load turns the second pass into an ordinary start. OnBeforeShow sets the limit that the
 * handlers registered in OnAfterShow scale by.
 */
#include "app_shell/windows/Panel_PreLoading_New.h"

#include <algorithm>
#include <string>

#include "app_shell/windows/LoadingProgressStep.h"
#include "app_shell/windows/WindowByName.h"
#include "content/catalogue/DataHelper.h"
#include "content/configuration/ServerConfigHelper.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "framework/hubs/GameResponse.h"
#include "framework/hubs/UIAction.h"
#include "framework/hubs/UIBridge.h"
#include "ui/LV_LocalizationExtends.h"
#include "ui/UIManager.h"

void Panel_PreLoading_New::OnInitProperty(UIWindowProperty& property) {
  property.windowType = UIWindowType::Top2;
  property.bgMaskMode = UIWindowBgMaskMode::Black;
}

void Panel_PreLoading_New::OnInitEnd() {
  LV_LocalizationExtends::SetLocalizationText(lb_networkTip.Get(), "Slow connection !");
}

void Panel_PreLoading_New::OnBeforeShow(const LV_WindowParamPtr&) {
  // The literal 0 picks the int overload, which touches the label only; the bar gets its own Start
  // below.
  __SetPercent(0);
  m_isFinishInitData = false;
  m_isFinishInitPaint = false;
  m_isFinishProgress = false;
  __CheckIsResumeGame();
  m_maxTargetProgress = m_isResume ? kResumeDataMax : 100.f;
  if (LoadingCtr* bar = m_loadingCtr.Get()) bar->Start();
}

void Panel_PreLoading_New::OnAfterShow(const LV_WindowParamPtr&) {
  __RegisterEvent();
  StartNetworkTip();
  m_isStartProgress = true;
  // Gives the bar something to run to before the first load report arrives.
  m_targetProgress = kFirstTarget;
}

void Panel_PreLoading_New::OnDestroyWindow() {
  __RemoveEvent();
  StopNetworkTip();
}

void Panel_PreLoading_New::Update() {
  LV_AUITween::Update();
  if (m_isLeaving) return;
  // The bar does not move back: if it stands at 20 and a report of 0.1 on a plain start sets the
  // target to 10, it holds until a later target exceeds 20.
  if (m_isStartProgress && m_progress < m_targetProgress) {
    m_progress = loading_progress::Step(m_progress, m_targetProgress, static_cast<float>(engine::Time::Delta()));
    __SetPercent(m_progress);
    if (m_progress >= m_maxTargetProgress) {
      m_isStartProgress = false;
      m_isFinishProgress = true;
    }
  }
  // Bar and data may finish in either order. A successful resume passes this point twice: at 70 it
  // sends the request, and at 100, with the picture ready, it enters the paint screen.
  if (!m_isFinishProgress || !m_isFinishInitData) return;
  if (!m_isResume) {
    __EnterMainView();
  } else if (m_isFinishInitPaint) {
    __EnterPaintView();
  } else if (!m_isRecoveryRequested) {
    __StartLoadPaintImage();
  }
}

// Reopens the bar for the stretch from 70 to 100. Clearing m_isFinishProgress makes Update wait
// for the new limit, and the fields are set before the request so that picture events find them in
// place.
void Panel_PreLoading_New::__StartLoadPaintImage() {
  m_isStartProgress = true;
  m_isFinishProgress = false;
  m_maxTargetProgress = 100.f;
  __SendResumePaintMsg();
}

void Panel_PreLoading_New::__SetPercent(float percent) {
  // Without the cast this would call itself without end. The bar takes a fraction: 45.5 reads 45%
  // on the label and fills 0.455.
  __SetPercent(static_cast<int>(percent));
  if (LoadingCtr* bar = m_loadingCtr.Get()) bar->SetPercent(percent * 0.01f);
}

void Panel_PreLoading_New::__SetPercent(int percent) {
  if (engine::Text* label = lb_percent.Get()) label->set_text(std::to_string(percent) + "%");
}

void Panel_PreLoading_New::__CheckIsResumeGame() {
  if (!ServerConfigHelper::GetResumeSwitch()) {
    m_isResume = false;
    return;
  }
  m_picName = DataHelper::GetLastPaintingPicNameID_OnQuit().value_or("");
  m_isResume = !m_picName.empty();
}

void Panel_PreLoading_New::__RegisterEvent() {
  if (m_isSubscribed) return;
  m_isSubscribed = true;
  GameResponse::Common::onDataInitFinish.Add(this, &Panel_PreLoading_New::__OnDataInitFinish);
  GameResponse::Load::onInitDataLoadProgress.Add(this, &Panel_PreLoading_New::__OnInitDataLoadProgress);
  GameResponse::Load::onImageDataLoadProgress.Add(this, &Panel_PreLoading_New::__OnImageDataLoadProgress);
  GameResponse::Paint::onPaintInitProcess.Add(this, &Panel_PreLoading_New::__OnPaintInitProcess);
  GameResponse::Paint::onPaintInitFinish.Add(this, &Panel_PreLoading_New::__OnPaintInitFinish);
}

// The flag makes a repeated call harmless, which matters because Leave and OnDestroyWindow both
// come here. The pairs must match those in __RegisterEvent.
void Panel_PreLoading_New::__RemoveEvent() {
  if (!m_isSubscribed) return;
  m_isSubscribed = false;
  GameResponse::Common::onDataInitFinish.Remove(this, &Panel_PreLoading_New::__OnDataInitFinish);
  GameResponse::Load::onInitDataLoadProgress.Remove(this, &Panel_PreLoading_New::__OnInitDataLoadProgress);
  GameResponse::Load::onImageDataLoadProgress.Remove(this, &Panel_PreLoading_New::__OnImageDataLoadProgress);
  GameResponse::Paint::onPaintInitProcess.Remove(this, &Panel_PreLoading_New::__OnPaintInitProcess);
  GameResponse::Paint::onPaintInitFinish.Remove(this, &Panel_PreLoading_New::__OnPaintInitFinish);
}

void Panel_PreLoading_New::__OnDataInitFinish(std::shared_ptr<DataInitFinishArgs>) {
  (void)window_by_name::PreLoad("Panel_DailyCoin");
  (void)window_by_name::PreLoad("GameMainWindow");
  // Set after the preloads, since this flag is what lets Update show the main window.
  m_isFinishInitData = true;
}

void Panel_PreLoading_New::__OnInitDataLoadProgress(InitDataLoadProgressArgs args) {
  m_targetProgress = std::clamp(args.progress, 0.f, 1.f) * m_maxTargetProgress;
}

void Panel_PreLoading_New::__OnImageDataLoadProgress(ImageDataLoadProgressArgs args) {
  // 0.5 gives 80 and 1 gives 90; the last 10 points wait for __OnPaintInitFinish.
  m_targetProgress = kResumeDataMax + kPictureLoadSpan * std::clamp(args.progress, 0.f, 1.f);
}

void Panel_PreLoading_New::__OnPaintInitProcess(std::shared_ptr<PaintInitProcessArgs> args) {
  if (!args) return;
  using Phase = PaintInitProcessArgs::ProcessPhase;
  switch (args->phase) {
    case Phase::LoadImageData: LOG_INFO("开始加载图片---------"); break;
    case Phase::ProcessTexture: LOG_INFO("开始处理图片数据---------"); break;
    case Phase::LoadImageDataFailed:
      LOG_WARNING("处理图片失败-------------");
      // Falls back to an ordinary start: the bar runs on to 100, and with m_isResume off Update
      // then opens the main window.
      m_picName.clear();
      m_targetProgress = 100.f;
      m_isResume = false;
      break;
  }
}

void Panel_PreLoading_New::__OnPaintInitFinish(std::shared_ptr<PaintInitFinishArgs> args) {
  m_runtimeData = args ? args->runtimeData : nullptr;
  m_targetProgress = 100.f;
  m_isFinishInitPaint = true;
}

void Panel_PreLoading_New::__SendResumePaintMsg() {
  m_isRecoveryRequested = true;
  const std::string picName = m_picName;
  RaiseEvent(UIAction::onEnterGameByRecovery, [&](EnterGameByRecoveryArgs& a) { a.picName = picName; });
}

void Panel_PreLoading_New::__EnterMainView() {
  (void)window_by_name::Show("GameMainWindow");
  Leave();
}

void Panel_PreLoading_New::__EnterPaintView() {
  if (m_picName.empty()) {
    __EnterMainView();
    return;
  }
  // The event is filled from locals, and the shared_ptr copy holds the picture data until this
  // method returns.
  const std::string picName = m_picName;
  std::shared_ptr<const IPaintRuntimeData> runtimeData = m_runtimeData;
  RaiseEvent(UIBridge::onLoadPaintPictureFinished, [&](LoadPaintPictureFinishedArgs& a) {
    a.picName = picName;
    a.runtimeData = runtimeData;
  });
  Leave();
}

// Destroyed objects are freed at the frame's end: until then no later frame may leave a second time.
void Panel_PreLoading_New::Leave() {
  m_isLeaving = true;
  // Done here rather than left to OnDestroyWindow, so that hub events stop reaching a window on
  // its way out.
  __RemoveEvent();
  StopNetworkTip();
  if (UIManager* mgr = UIManager::InstanceNotAutoCreate()) mgr->DestroyWindow(this);
}

void Panel_PreLoading_New::StartNetworkTip() {
  StopNetworkTip();
  m_tipRoutine = StartRoutine(ShowNetworkSlowTip());
}

void Panel_PreLoading_New::StopNetworkTip() {
  if (m_tipRoutine) StopRoutine(m_tipRoutine);
  m_tipRoutine = {};
}

// Hides the tip at once and shows it after the delay, unless StopNetworkTip ends the routine
// first.
engine::Routine Panel_PreLoading_New::ShowNetworkSlowTip() {
  if (engine::Text* tip = lb_networkTip.Get()) tip->sceneObject()->SetActive(false);
  co_yield engine::WaitSeconds{kNetworkTipDelaySeconds};
  if (engine::Text* tip = lb_networkTip.Get()) tip->sceneObject()->SetActive(true);
}
