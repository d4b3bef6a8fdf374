/*
 * Runs the start-up wait as a percentage label, then leaves for the main window or for a resumed
 * picture. Hub events set targets, flags or a label tween; Update reads them each frame, moves the
 * label and decides when to leave. Without a recovery the run goes to 100 and waits for the data.
 * With one it asks for the picture at 70, follows its load to 90, and a short tween covers the
 * rest. A failed picture load tweens to 100 and opens the main window instead.
 */
#include "app_shell/windows/Panel_PreLoading.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app_shell/JudgementClass.h"
#include "app_shell/windows/LoadingProgressStep.h"
#include "app_shell/windows/WindowByName.h"
#include "content/catalogue/DataHelper.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "framework/hubs/GameResponse.h"
#include "framework/hubs/UIAction.h"
#include "framework/hubs/UIBridge.h"
#include "ui/LV_LocalizationExtends.h"
#include "ui/UIManager.h"

void Panel_PreLoading::OnInitProperty(UIWindowProperty& property) {
  property.windowType = UIWindowType::Top2;
  property.bgMaskMode = UIWindowBgMaskMode::Black;
}

void Panel_PreLoading::OnInit() {
  // Pairs this block with OnDestroyWindow, which removes the same handlers only if they were
  // added; a new Add here needs its Remove there.
  m_isSubscribed = true;
  GameResponse::Common::onDataInitFinish.Add(this, &Panel_PreLoading::OnDataInitFinish);
  GameResponse::Load::onInitDataLoadProgress.Add(this, &Panel_PreLoading::OnInitDataLoadProgress);
  GameResponse::Paint::onPaintInitProcess.Add(this, &Panel_PreLoading::OnPaintInitProcess);
  GameResponse::Load::onImageDataLoadProgress.Add(this, &Panel_PreLoading::OnImageDataLoadProgress);
  GameResponse::Paint::onPaintInitFinish.Add(this, &Panel_PreLoading::OnPaintInitFinish);
  LV_LocalizationExtends::SetLocalizationText(loadingText.Get(), "Slow connection !");
  recoveryPicName = DataHelper::GetLastPaintingPicNameID_OnQuit().value_or("");
  // 70 becomes the point where Update asks for the picture; otherwise firstProgress_ keeps 100 and
  // the run is one stretch.
  if (JudgementClass::IsCanRecovery()) {
    firstProgress_ = 70.f;
    isCanRecovery = true;
  }
}

void Panel_PreLoading::OnBeforeShow(const LV_WindowParamPtr&) { SetPercentLabel(0.f); }

// The tip routine needs an active window, which it is from here on.
void Panel_PreLoading::OnShow(const LV_WindowParamPtr&) {
  if (m_tipRoutine) StopRoutine(m_tipRoutine);
  m_tipRoutine = StartRoutine(ShowNetworkSlowTip());
}

void Panel_PreLoading::OnDestroyWindow() {
  if (m_isSubscribed) {
    m_isSubscribed = false;
    GameResponse::Common::onDataInitFinish.Remove(this, &Panel_PreLoading::OnDataInitFinish);
    GameResponse::Load::onInitDataLoadProgress.Remove(this, &Panel_PreLoading::OnInitDataLoadProgress);
    GameResponse::Paint::onPaintInitProcess.Remove(this, &Panel_PreLoading::OnPaintInitProcess);
    GameResponse::Load::onImageDataLoadProgress.Remove(this, &Panel_PreLoading::OnImageDataLoadProgress);
    GameResponse::Paint::onPaintInitFinish.Remove(this, &Panel_PreLoading::OnPaintInitFinish);
  }
  isfirst = false;
  isfirst1 = false;
  m_isPicDataInitFinish = false;
  m_currentProgress = 0.f;
  m_tragetProgress = 0.f;
}

void Panel_PreLoading::OnDataInitFinish(std::shared_ptr<DataInitFinishArgs>) {
  LOG_INFO("数据初始化完成-------------------------");
  m_isDataInitFinish = true;
}

void Panel_PreLoading::OnInitDataLoadProgress(InitDataLoadProgressArgs args) {
  // Scales the load to the first stretch: 0.5 gives 35 when a recovery is due and 50 otherwise.
  // The clamp keeps an out-of-range report from passing the stretch's end.
  m_tragetProgress = (isCanRecovery ? 70.f : 100.f) * std::clamp(args.progress, 0.f, 1.f);
}

void Panel_PreLoading::OnImageDataLoadProgress(ImageDataLoadProgressArgs args) {
  // 0.5 gives 80 and 1 gives 90, the mark Update waits for before the closing tween.
  m_tragetProgress = 70.f + 20.f * std::clamp(args.progress, 0.f, 1.f);
}

void Panel_PreLoading::OnPaintInitFinish(std::shared_ptr<PaintInitFinishArgs> args) {
  _paintInitFinishArgs = std::move(args);
  m_isPicDataInitFinish = true;
}

void Panel_PreLoading::OnPaintInitProcess(std::shared_ptr<PaintInitProcessArgs> args) {
  if (!args) return;
  using Phase = PaintInitProcessArgs::ProcessPhase;
  switch (args->phase) {
    case Phase::LoadImageData: LOG_INFO("开始加载---------"); break;
    case Phase::ProcessTexture: LOG_INFO("开始处理图片数据---------"); break;
    case Phase::LoadImageDataFailed:
      LOG_INFO("处理图片失败-------------");
      // Stepping stops first, or Update would write its own percentage over the tween's. The
      // callback just raises a flag; Update opens the main window once the start-up data is in as
      // well.
      m_progressStart = false;
      StartLabelTween(70.f, 100.f, kLabelTweenSeconds, [this] {
        LOG_INFO("进度条完成------------");
        isFirstFaild = true;
      });
      break;
  }
}

void Panel_PreLoading::Update() {
  LV_AUITween::Update();
  if (m_isLeaving) return;
  // Runs ahead of the failure check, so a tween that ends in this frame is acted on in this frame.
  StepLabelTween();
  if (isFirstFaild) {
    if (m_isDataInitFinish && isFirstFaildEnter) {
      isFirstFaildEnter = false;
      EnterMainAndLeave();
    }
    return;
  }
  // A target at or below the current value leaves the label where it is until a later one passes
  // it.
  if (m_progressStart && m_currentProgress < m_tragetProgress) {
    m_currentProgress =
        std::min(100.f, loading_progress::Step(m_currentProgress, m_tragetProgress,
                                               static_cast<float>(engine::Time::Delta()), m_progressSpeed));
    SetPercentLabel(m_currentProgress);
  }
  if (m_currentProgress < firstProgress_) return;
  if (!isCanRecovery) {
    if (m_isDataInitFinish) EnterMainAndLeave();
    return;
  }
  // The flag drops before the event goes out, so no later frame repeats the request.
  if (isfirst && m_isDataInitFinish) {
    isfirst = false;
    const std::string picName = recoveryPicName;
    RaiseEvent(UIAction::onEnterGameByRecovery, [&](EnterGameByRecoveryArgs& a) { a.picName = picName; });
  }
  if (isfirst1 && m_currentProgress >= 90.f && m_isPicDataInitFinish) {
    isfirst1 = false;
    m_progressStart = false;
    StartLabelTween(90.f, 100.f, kLabelTweenSeconds, [this] { HandOverResumedPicture(); });
  }
}

void Panel_PreLoading::HandOverResumedPicture() {
  (void)window_by_name::PreLoad("GameMainWindow");
  // The local shared_ptr holds the result through the event. With no result the event still goes
  // out, with an empty name and null data.
  const std::shared_ptr<PaintInitFinishArgs> kept = _paintInitFinishArgs;
  RaiseEvent(UIBridge::onLoadPaintPictureFinished, [&](LoadPaintPictureFinishedArgs& a) {
    a.picName = kept ? kept->picNameID : std::string();
    a.runtimeData = kept ? kept->runtimeData : nullptr;
  });
  Leave();
}

void Panel_PreLoading::EnterMainAndLeave() {
  (void)window_by_name::Show("GameMainWindow");
  Leave();
}

void Panel_PreLoading::Leave() {
  // Set before the destroy request, so Update returns early in any frame the window still gets.
  m_isLeaving = true;
  if (m_tipRoutine) StopRoutine(m_tipRoutine);
  m_tipRoutine = {};
  if (UIManager* mgr = UIManager::InstanceNotAutoCreate()) mgr->DestroyWindow(this);
}

void Panel_PreLoading::PlayPercentTween(float percent, float time) {
  StartLabelTween(percent, 100.f, time, [] { LOG_INFO("可以进入游戏了-------"); });
}

void Panel_PreLoading::StartLabelTween(float from, float to, float seconds, std::function<void()> onDone) {
  // Replaces a running tween together with its callback, which is then dropped. The 0.0001 floor
  // keeps StepLabelTween from dividing by zero.
  m_labelTween = {true, from, to, std::max(seconds, 0.0001f), 0.f, std::move(onDone)};
  SetPercentLabel(from);
}

void Panel_PreLoading::StepLabelTween() {
  if (!m_labelTween.running) return;
  // A run from 70 to 100 over 0.3 s shows 85 after 0.15 s; the cap on t makes a long frame stop at
  // the end value.
  m_labelTween.elapsed += static_cast<float>(engine::Time::Delta());
  const float t = std::min(1.f, m_labelTween.elapsed / m_labelTween.seconds);
  SetPercentLabel(m_labelTween.from + (m_labelTween.to - m_labelTween.from) * t);
  if (t < 1.f) return;
  m_labelTween.running = false;
  // The callback is moved out and the tween marked as stopped before the call, so a callback that
  // starts another tween does not have it cleared afterwards.
  if (auto done = std::exchange(m_labelTween.onDone, nullptr)) done();
}

void Panel_PreLoading::SetPercentLabel(float percent) {
  if (engine::Text* label = petcentText.Get()) label->set_text(std::to_string(static_cast<int>(percent)) + "%");
}

engine::Routine Panel_PreLoading::ShowNetworkSlowTip() {
  if (engine::Text* tip = loadingText.Get()) tip->sceneObject()->SetActive(false);
  co_yield engine::WaitSeconds{kNetworkTipDelaySeconds};
  // Looked up again because the text may have gone during the wait.
  if (engine::Text* tip = loadingText.Get()) tip->sceneObject()->SetActive(true);
}
