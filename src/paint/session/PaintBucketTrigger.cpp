/*
 * Turns paint events and three timed waits into bucket offers. The waits all end in Trigger, which
 * raises an offer only when its checks pass and then holds the state at WaitForUseBucket, so
 * offers cannot stack. Painting a whole group or closing the tool unused returns the state to
 * Normal and starts the cooldown. When a picture is ready, everything is reset and the remote
 * values are read before the timers start; finishing or leaving the picture resets again.
 */
#include "paint/session/PaintBucketTrigger.h"

#include <string_view>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "framework/CoroutineCtr.h"
#include "framework/hubs/GameResponse.h"
#include "framework/hubs/HubEvent.h"
#include "framework/IExtraConfig.h"
#include "framework/LVMETHODExt.h"
#include "framework/hubs/UIEventAction.h"
#include "paint/session/LV_DrawMgr.h"
#include "paint/session/PaintAdGate.h"

namespace {
LV_DrawMgr* PaintManagerOf(const engine::Component& c) { return c.sceneObject()->GetComponent<LV_DrawMgr>(); }
}  // namespace

float PaintBucketTrigger::Now() { return static_cast<float>(engine::Time::Game()); }

// "50&10" gives count 50 and 10 seconds. Empty pieces are dropped and pieces after the second are
// ignored, so "&50&&10&7" reads the same. Both numbers are parsed before either is stored.
bool PaintBucketTrigger::ParseOverRoomCount(const std::string& text, int& count, float& waitSeconds) {
  std::vector<std::string_view> parts;
  std::string_view rest = text;
  while (true) {
    const size_t amp = rest.find('&');
    const std::string_view part = rest.substr(0, amp);
    if (!part.empty()) parts.push_back(part);
    // Must come before the trimming: npos + 1 wraps to 0, which would remove nothing and loop
    // forever.
    if (amp == std::string_view::npos) break;
    rest.remove_prefix(amp + 1);
  }
  if (parts.size() < 2) return false;
  const std::optional<int> c = LVMETHODExt::ParseIntQuiet(parts[0]);
  const std::optional<float> s = LVMETHODExt::ParseFloatQuiet(parts[1]);
  if (!c || !s) return false;
  count = *c;
  waitSeconds = *s;
  return true;
}

void PaintBucketTrigger::InitParams() {
  const IExtraConfig& cfg = IExtraConfig::Current();
  NetConfigParams& p = m_NetConfigParams;
  int on = p.bSwitch ? 1 : 0;
  cfg.GetInt_NoSubKey("bucket_switch", on);
  // Only 1 means on; 0, 2 or another number turns the offers off.
  p.bSwitch = on == 1;
  cfg.GetFloat_NoSubKey("bucket_duration", p.duration);
  cfg.GetFloat_NoSubKey("bucket_startTime", p.time_EnterGame);
  cfg.GetFloat_NoSubKey("bucket_paintTime", p.time_Interval);
  if (auto color = cfg.GetConfigStr_NoSubKey("bucket_color"))
    ParseOverRoomCount(*color, p.overRoomCount, p.overRoomCount_WaitTime);
  cfg.GetFloat_NoSubKey("bucket_gap", p.triggerCooldown);
  cfg.GetFloat_NoSubKey("bucket_waitTime", p.noInteractionTime_dontCountdown);
}

// Takes the member by reference to leave it null, which the room-group handler reads as "no wait
// is running".
void PaintBucketTrigger::StopCoroutine(std::shared_ptr<CoroutineInfo>& routine) {
  if (routine) routine->Stop(false);
  routine.reset();
}

void PaintBucketTrigger::ResetAll() {
  StopCoroutine(m_Coroutine_EnterGame);
  StopCoroutine(m_Coroutine_Interval);
  StopCoroutine(m_Coroutine_ChooseOverCountRoom);
  m_CurrentState = State::Normal;
  // A negative time fails the > 0 test in Trigger, so a fresh picture starts without a cooldown.
  m_LastUseBucketTime = -1;
  m_LastInteractionTime = 0;
}

std::shared_ptr<CoroutineInfo> PaintBucketTrigger::Run(engine::Routine routine) {
  std::shared_ptr<CoroutineInfo> info = CoroutineCtr::CreateCoroutine(std::move(routine));
  if (info) info->Start();
  return info;
}

engine::Routine PaintBucketTrigger::EnterGameRoutine() {
  co_yield engine::WaitSeconds{m_NetConfigParams.time_EnterGame};
  Trigger();
}

engine::Routine PaintBucketTrigger::IntervalRoutine() {
  for (;;) {
    co_yield engine::WaitSeconds{m_NetConfigParams.time_Interval};
    Trigger();
  }
}

engine::Routine PaintBucketTrigger::ChooseOverCountRoomRoutine() {
  co_yield engine::WaitSeconds{m_NetConfigParams.overRoomCount_WaitTime};
  Trigger();
  // Frees the slot for the next large colour; while it is set, further picks neither restart nor
  // add a wait.
  m_Coroutine_ChooseOverCountRoom.reset();
}

void PaintBucketTrigger::Trigger() {
  LV_DrawMgr* mgr = PaintManagerOf(*this);
  if (!m_NetConfigParams.bSwitch || !mgr || mgr->CurrentState() != LV_DrawMgr::State::Ready ||
      m_CurrentState == State::WaitForUseBucket)
    return;
  const float now = Now();
  // With a use at 100 s and a cooldown of 30 s, attempts before 130 s are dropped, not postponed.
  if (m_LastUseBucketTime > 0 && now - m_LastUseBucketTime < m_NetConfigParams.triggerCooldown) return;
  if (!PaintAdGate::Get().canWatchVideo()) return;
  // Checked before the state changes: with nobody to show the offer, the waiting state would block
  // later attempts.
  if (!GameResponse::Paint::onTriggerPaintBucket.HasHandlers()) return;
  // Set before the event is raised, so a handler that closes the tool at once has its Normal state
  // kept.
  m_CurrentState = State::WaitForUseBucket;
  // Last paint at 100 s, now 140 s, limit 30 s: 40 > 30, so the offer comes without a countdown.
  const bool dontCountdown = now - m_LastInteractionTime > m_NetConfigParams.noInteractionTime_dontCountdown;
  RaiseEvent(GameResponse::Paint::onTriggerPaintBucket, [&](TriggerPaintBucketArgs& a) {
    a.duration = m_NetConfigParams.duration;
    a.dontCountdown = dontCountdown;
    a.shouldShowAD = true;
  });
}

void PaintBucketTrigger::OnEnable() {
  using P = GameResponse::Paint;
  m_Connections.push_back(P::onPaintInitFinish.Connect([this](std::shared_ptr<PaintInitFinishArgs> a) {
    ResetAll();
    InitParams();
    if (!a || a->isFinishPaint) return;
    m_Coroutine_EnterGame = Run(EnterGameRoutine());
    m_Coroutine_Interval = Run(IntervalRoutine());
  }));
  m_Connections.push_back(P::onSelectedRoomGroup.Connect([this](std::shared_ptr<SelectedRoomGroupArgs> a) {
    if (!a || a->type == SelectedRoomGroupArgs::TriggerType::FirstAutoSelected || !a->runtimeData) return;
    RuntimeRoomGroupPtr group = a->runtimeData->GetRoomGroup(a->groupID);
    if (!group || group->remainRooms.empty()) return;
    // Strictly more is needed: with a limit of 50, 50 rooms do nothing and 51 start the wait. The
    // cast keeps the comparison signed, so a negative limit is not read as a huge one.
    if (static_cast<long>(group->remainRooms.size()) <= m_NetConfigParams.overRoomCount) return;
    if (!m_Coroutine_ChooseOverCountRoom) m_Coroutine_ChooseOverCountRoom = Run(ChooseOverCountRoomRoutine());
  }));
  m_Connections.push_back(P::onPaintRoom.Connect([this](std::shared_ptr<PaintRoomArgs> a) {
    if (!a || a->result != PaintResultType::Success) return;
    m_LastInteractionTime = Now();
    if (a->isPaintAllGroup && m_CurrentState == State::WaitForUseBucket) {
      m_CurrentState = State::Normal;
      m_LastUseBucketTime = Now();
    }
  }));
  m_Connections.push_back(
      P::onPreFinishAllPaint.Connect([this](std::shared_ptr<PreFinishAllPaintArgs>) { ResetAll(); }));
  m_Connections.push_back(P::onExitPaint.Connect([this](std::shared_ptr<ExitPaintArgs>) { ResetAll(); }));
  using ToolClose = PaintRoomToolCloseArgs;
  m_Connections.push_back(UIEventAction::onPaintRoomToolClose.Connect([this](std::shared_ptr<ToolClose> a) {
    LV_DrawMgr* mgr = PaintManagerOf(*this);
    if (!a || !mgr || mgr->CurrentState() != LV_DrawMgr::State::Ready) return;
    if (a->closeReason == ToolClose::PaintToolCloseReason::UnUse) {
      m_CurrentState = State::Normal;
      m_LastUseBucketTime = Now();
    } else {
      // The state stays WaitForUseBucket here; it returns to Normal, and the cooldown starts, when
      // the whole group has been painted.
      mgr->SetPaintMode(LV_DrawMgr::PaintMode::PaintAllGroupOnce);
    }
  }));
}

// Dropping the connections keeps a later OnEnable from handling each event twice.
void PaintBucketTrigger::OnDisable() { m_Connections.clear(); }

// The routines run on the shared runner and call back into this component: they end with it.
void PaintBucketTrigger::OnDestroy() { ResetAll(); }
