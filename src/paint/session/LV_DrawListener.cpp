/*
 * Follows one painting from onPaintInitFinish to onExitPaint and turns it into analytics and a
 * timed hint offer. The start event records name, progress and time, hint events raise the
 * counters, and the exit event fills in the end values and sends the report. Meanwhile each
 * successfully painted room restarts an idle timer that Update advances; once it passes the limit,
 * DoHintAward may raise the offer and a delayed call arms the timer again. Two flags steer this:
 * one for the running count, one for a painting in progress.
 */
#include "paint/session/LV_DrawListener.h"

#include <cmath>

#include "framework/IExtraConfig.h"
#include "framework/StaticConfig.h"
#include "content/catalogue/DataHelper.h"
#include "content/configuration/ServerConfigHelper.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/tween/tween.h"
#include "framework/hubs/GameResponse.h"
#include "framework/hubs/HubEvent.h"
#include "framework/hubs/StatisticsRequest.h"
#include "framework/hubs/UIEventAction.h"
#include "paint/model/IPaintRuntimeData.h"
#include "paint/session/LV_DrawMgr.h"
#include "paint/session/PaintAdGate.h"

namespace {
constexpr int kAwardHintCount = 2;

float RealNow() { return static_cast<float>(engine::Time::Real()); }

// An unknown picture gives an empty class name, so the report still goes out.
std::string ClassNameOf(const std::string& picNameID) {
  const IPicData* record = DataHelper::GetGenericPicData(picNameID);
  return record ? record->GetClassName() : std::string();
}

void ReportImageClick(StatisticsKinds::FeatureType type, const std::string& picNameID) {
  RaiseEvent(StatisticsRequest::onImageClick, [&](ImageClickReportArgs& a) {
    a.type = type;
    a.picNameID = picNameID;
  });
}
}  // namespace

std::optional<float> LV_DrawListener::CurrentPaintSeconds() {
  LV_DrawMgr* mgr = LV_DrawMgr::InstanceNotAutoCreate();
  // Uses the lookup that does not create a manager, so merely asking for the time cannot bring one
  // into being. Outside the Ready state the answer is none, not zero.
  if (!mgr || mgr->CurrentState() != LV_DrawMgr::State::Ready) return std::nullopt;
  const LV_DrawListener* listener = mgr->sceneObject()->GetComponent<LV_DrawListener>();
  if (!listener) return std::nullopt;
  return listener->GetDurationFromPaintStart();
}

void LV_DrawListener::Awake() {
  // The remote switches ask how long the current picture has been painted (the app's start-up connects the same
  // reader before any listener exists; a listener made on its own road connects it here).
  ServerConfigHelper::Sources::Get().paintSecondsSinceStart = &LV_DrawListener::CurrentPaintSeconds;
}

void LV_DrawListener::Start() {
  RefreshConfig();
  // Kept apart from m_Connections, which OnDisable clears, so the settings still refresh while the
  // component is disabled; OnDestroy ends it.
  m_RefreshConnection = GameResponse::Common::onRefreshExtraConfig.Connect(
      [this](std::shared_ptr<RefreshExtraConfigArgs>) { RefreshConfig(); });
}

void LV_DrawListener::OnDestroy() { m_RefreshConnection.Disconnect(); }

void LV_DrawListener::RefreshConfig() {
  const IExtraConfig& cfg = IExtraConfig::Current();
  // Only the exact text "1" switches it on and any other value switches it off; with no value the
  // current setting stays.
  if (auto on = cfg.GetConfigStr("PopupAdControl", "Switch")) m_PopupSwitch = *on == "1";
  cfg.GetFloat("PopupAdControl", "OnTime", m_PopupOnTime);
  cfg.GetFloat("PopupAdControl", "PaintTime", m_PopupPaintTime);
  cfg.GetInt("PopupAdControl", "Times", m_PopupTimes);
  cfg.GetFloat_NoSubKey("noClick_Time", m_NoClickTime);
  cfg.GetFloat_NoSubKey("increaseTime_PopupAd", m_IncreaseTime_PopupAd);
  cfg.GetFloat_NoSubKey("timeLimitmax_PopupAd", m_TimeLimitMax_PopupAd);
  cfg.GetInt_NoSubKey("popupAd_Switch", m_popupAd_Switch);
}

void LV_DrawListener::OnEnable() {
  using P = GameResponse::Paint;
  m_Connections.push_back(P::onPaintInitFinish.Connect([this](std::shared_ptr<PaintInitFinishArgs> a) {
    if (!a) return;
    m_PicNameID = a->picNameID;
    // Missing runtime data counts as progress 0, so the start is still reported.
    m_StartProgress = a->runtimeData ? a->runtimeData->CalculateTotalPaintProgress() : 0.0f;
    m_StartTime = RealNow();
    m_HintSuccessCount = m_HintFailedCount = 0;
    RaiseEvent(StatisticsRequest::onPaintStart, [&](PaintStartReportArgs& r) {
      r.picNameID = m_PicNameID;
      r.picClassName = ClassNameOf(m_PicNameID);
      r.startProgress = m_StartProgress;
    });
  }));
  m_Connections.push_back(P::onFinishRoomGroup.Connect([](std::shared_ptr<FinishRoomGroupArgs>) {}));
  m_Connections.push_back(P::onFinishAllPaint.Connect([this](std::shared_ptr<FinishAllPaintArgs>) { StopChecks(); }));
  m_Connections.push_back(P::onExitPaint.Connect([this](std::shared_ptr<ExitPaintArgs> a) {
    // Comes before the null check so that an exit without data still stops the idle count, even
    // though no report is sent for it.
    StopChecks();
    if (!a || !a->runtimeData) return;
    m_EndProgress = a->runtimeData->CalculateTotalPaintProgress();
    m_EndTime = RealNow();
    // Must come last: SendEvent reads the end progress and end time from the fields set just
    // above.
    SendEvent();
  }));
  m_Connections.push_back(P::onPaintRoom.Connect([this](std::shared_ptr<PaintRoomArgs> a) {
    if (!a || a->result != PaintResultType::Success) return;
    // Each painted room sets the idle time back to 0, so the offer appears only after a real
    // pause. Failed attempts do not count as activity.
    StartHintAwardCheck();
    m_StartCheckPaintInterval = true;
  }));
  m_Connections.push_back(P::onPaintHint.Connect([this](std::shared_ptr<PaintHintArgs> a) {
    if (!a) return;
    switch (a->result) {
      case PaintHintArgs::HintResult::HintSuccess_Free:
        ++m_HintSuccessCount;
        RaiseEvent(StatisticsRequest::onItemUse, [&](ItemUseReportArgs& r) {
          r.itemType = StatisticsKinds::ItemUseType::position;
          r.picNameID = m_PicNameID;
          r.roomID = a->roomID;
        });
        break;
      // A watched video is reported as a click but enters neither counter; those cover free hints
      // and failed videos only.
      case PaintHintArgs::HintResult::HintSuccess_WatchAdSuccess:
        ReportImageClick(StatisticsKinds::FeatureType::pos, m_PicNameID);
        break;
      case PaintHintArgs::HintResult::HintFailed_WatchAdFailed: ++m_HintFailedCount; break;
    }
  }));
  m_Connections.push_back(UIEventAction::onPopVideoClick.Connect([](std::shared_ptr<PopVideoClickArgs>) {}));
  m_Connections.push_back(UIEventAction::onPopVideoTimerEnd.Connect([](std::shared_ptr<PopVideoTimerEndArgs>) {}));
}

void LV_DrawListener::OnDisable() { m_Connections.clear(); }

// Ends the idle count and also marks the painting as over, which keeps a delayed call still
// waiting from starting the count again.
void LV_DrawListener::StopChecks() {
  m_StartCheckHintAward = m_StartCheckPaintInterval = false;
  m_HintAwardTimer_PaintInterval = 0;
}

float LV_DrawListener::GetDurationFromPaintStart() const { return RealNow() - m_StartTime; }

void LV_DrawListener::StartHintAwardCheck() {
  m_StartCheckHintAward = true;
  m_HintAwardTimer_PaintInterval = 0;
}

// Unlike StopChecks, this leaves m_StartCheckPaintInterval set, which the delayed call in Update
// needs to see before it resumes counting.
void LV_DrawListener::StopHintAwardCheck() {
  m_StartCheckHintAward = false;
  m_HintAwardTimer_PaintInterval = 0;
}

void LV_DrawListener::Update() {
  if (!m_StartCheckHintAward || !m_StartCheckPaintInterval) return;
  m_HintAwardTimer_PaintInterval += static_cast<float>(engine::Time::Delta());
  // The limit itself is still too early; the offer comes on the first frame whose total exceeds
  // it.
  if (m_HintAwardTimer_PaintInterval <= StaticConfig::HintPintedTime) return;
  // Disarmed before the offer, so that the following frames do not raise it again.
  StopHintAwardCheck();
  DoHintAward(false);
  // The offer stays up for a while: the idle count starts again only after it.
  engine::Handle<LV_DrawListener> self(this);
  // The handle is resolved when the delay ends, because the listener may have been destroyed by
  // then. If the painting was finished or left meanwhile and no room has been painted since, the
  // flag is off and the count stays stopped.
  engine::TweenManager::delayed_call(StaticConfig::HintPintedTime + StaticConfig::HintTipCD, [self] {
    LV_DrawListener* listener = self.Get();
    if (listener && listener->m_StartCheckPaintInterval) listener->StartHintAwardCheck();
  });
}

void LV_DrawListener::DoHintAward(bool triggerbyPaintInterval) {
  // Without a ready video or a handler to show the offer, neither the event nor its report is
  // sent. The timer is reset either way.
  if (PaintAdGate::Get().canWatchVideo() && GameResponse::Paint::onADAwardHintShow.HasHandlers()) {
    // Needs both the argument and the remote switch at 1; Update passes false, so its offers never
    // ask to stay.
    const bool keepStay = triggerbyPaintInterval && m_popupAd_Switch == 1;
    RaiseEvent(GameResponse::Paint::onADAwardHintShow, [&](ADAwardHintShowArgs& a) {
      a.awardCount = kAwardHintCount;
      a.shouldKeepStay = keepStay;
    });
    ReportImageClick(StatisticsKinds::FeatureType::pos2_pop, m_PicNameID);
  }
  ResetHintAwardTime();
}

void LV_DrawListener::SendEvent() {
  // Whole seconds, rounded down: 125.9 is reported as 125.
  const int seconds = static_cast<int>(std::floor(m_EndTime - m_StartTime));
  RaiseEvent(StatisticsRequest::onPaintExit, [&](PaintExitReportArgs& r) {
    r.picNameID = m_PicNameID;
    r.picClassName = ClassNameOf(m_PicNameID);
    r.startProgress = m_StartProgress;
    r.endProgress = m_EndProgress;
    r.diffProgress = m_EndProgress - m_StartProgress;
    r.hintSuccessCount = m_HintSuccessCount;
    // The total is the two counters together: 3 free hints and 1 failed video give 3 successes out
    // of 4.
    r.hintTotalCount = m_HintSuccessCount + m_HintFailedCount;
    r.paintTime = seconds;
  });
}
