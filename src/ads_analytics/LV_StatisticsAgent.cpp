/*
 * Counts painting starts, finishes, free hints, collected event pictures and painting time, and
 * sends analytics events when a count reaches a value from a remote list. Load fills m_SaveData
 * from the file or with a fresh record, and the handlers that count do nothing while it is null.
 * Init connects the handlers to game events, while Tick adds frame time between a painting's start
 * and its finish or exit. Changes stay in memory until WriteToFile is called. Load also starts a
 * one-time report of the pictures finished earlier.
 */
#include "ads_analytics/LV_StatisticsAgent.h"

#include "ads_analytics/AnalyticsEnvironment.h"
#include "ads_analytics/StatisticsHelper.h"
#include "framework/GameUtil.h"
#include "framework/GlobalData.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/io/files.h"
#include "framework/CoroutineCtr.h"
#include "framework/hubs/GameResponse.h"
#include "framework/hubs/UIEventAction.h"
#include "storage/FileUtil.h"
#include "framework/GamePrefs.h"
#include "storage/PathDefine.h"
#include "storage/SerializeUtil.h"

namespace {

using SH = StatisticsHelper;

// The first value of the remote list equal to `count`, sent as the gated "<name>_<value>".
void ThresholdEvent(const std::string& listKey, int count, const std::string& name, const std::string& gateKey) {
  // The match is exact, so a threshold fires only on the call where the count equals it: with 3, 5
  // and 10 in the list, count 5 sends the name with "_5" and count 6 sends nothing. A value listed
  // twice is still sent once, and a missing list sends nothing.
  auto values = AnalyticsEnvironment::Get().firebaseInts(listKey);
  if (!values) return;
  for (int v : *values) {
    if (v == count) {
      SH::Send_FirebaseWithCheckConfig(name + "_" + std::to_string(v), gateKey);
      return;
    }
  }
}

}  // namespace

// Each daily counter has its own start date, so one can restart while another runs on. An empty
// date counts as expired, which gives the counter a start date on its first check. The per-picture
// hint count is cleared on every call, whatever the dates say.
void LV_StatisticsConfig::CheckAndReset() {
  auto reset = [](auto& counter, std::string& date) {
    if (date.empty() || IsOverDay(date)) {
      counter = 0;
      date = GetNowDateTimeStr();
    }
  };
  reset(paintTime_day, paintTime_day_startDate);
  reset(enterPaintCount_day, enterPaintCount_day_startDate);
  reset(finishPaintCount_day, finishPaintCount_day_startDate);
  reset(useHintCount_day, useHintCount_day_startDate);
  useHintCount_once = 0;
}

// True once at least 24 hours lie between the parsed date and now: a date parsed as Monday 10:00
// is not over on Tuesday at 09:59 but is at 10:00. A date later than now gives a negative span, so
// the counter is kept.
bool LV_StatisticsConfig::IsOverDay(const std::string& dateStr) {
  engine::DateTime date = GameUtil::ParseToDateTime(dateStr, engine::DateTime::Of(1980, 1, 1));
  return (LocalTime::Now() - date).ticks >= engine::TimeSpan::kTicksPerDay;
}

std::string LV_StatisticsConfig::GetNowDateTimeStr() { return GameUtil::DateText(LocalTime::Now()); }

std::vector<uint8_t> LV_StatisticsAgent::Encode(const LV_StatisticsConfig& config) {
  return SerializeUtil::ToToggledEncodedBytes(config);
}

// Gives null when the bytes do not decode, which Load answers with a fresh record.
std::unique_ptr<LV_StatisticsConfig> LV_StatisticsAgent::Decode(std::vector<uint8_t> bytes) {
  auto config = SerializeUtil::FromToggledEncodedBytes<LV_StatisticsConfig>(std::move(bytes));
  return config ? std::make_unique<LV_StatisticsConfig>(*config) : nullptr;
}

void LV_StatisticsAgent::Init() {
  // The callbacks capture this, so the agent has to outlive the connections. A second Init would
  // connect them again and count each event twice.
  connections_.push_back(GameResponse::Paint::onPaintInitFinish.Connect(
      [this](const std::shared_ptr<PaintInitFinishArgs>&) { OnPaintInitFinish(); }));
  connections_.push_back(
      GameResponse::Paint::onExitPaint.Connect([this](const std::shared_ptr<ExitPaintArgs>&) { OnExitPaint(); }));
  // Missing arguments still count as a finish; only the picture lookup then gets an empty id.
  connections_.push_back(GameResponse::Paint::onFinishAllPaint.Connect(
      [this](const std::shared_ptr<FinishAllPaintArgs>& a) { OnFinishAllPaint(a ? a->picNameID : std::string()); }));
  connections_.push_back(GameResponse::Paint::onPaintHint.Connect([this](const std::shared_ptr<PaintHintArgs>& a) {
    if (a && a->result == PaintHintArgs::HintResult::HintSuccess_Free) OnPaintHintFree();
  }));
  connections_.push_back(GameResponse::Data::onCollectedEventPics.Connect(
      [this](const std::shared_ptr<CollectedEventPicsArgs>&) { OnCollectedEventPics(); }));
  connections_.push_back(UIEventAction::onShowRewardPanel.Connect(
      [this](const std::shared_ptr<ShowRewardPanelArgs>&) { OnShowRewardPanel(); }));
  connections_.push_back(UIEventAction::onActivityRewardGetBtnClick.Connect(
      [this](const std::shared_ptr<ActivityRewardGetBtnClickArgs>&) { OnActivityRewardGetBtnClick(); }));
}

void LV_StatisticsAgent::Load() {
  const std::string path = PathDefine::GetStatisticsDataPath();
  if (!path.empty())
    if (auto bytes = engine::files::ReadAllBytes(path)) m_SaveData = Decode(std::move(*bytes));
  if (!m_SaveData) m_SaveData = std::make_unique<LV_StatisticsConfig>();
  // Expired daily counters restart before m_IsDone lets Tick run, so new painting time is not
  // added to an old day.
  m_SaveData->CheckAndReset();
  StatisticsPatch::Patch();
  m_IsDone = true;
}

void LV_StatisticsAgent::WriteToFile() {
  if (!m_SaveData) return;
  std::vector<uint8_t> bytes = Encode(*m_SaveData);
  // An empty encoding leaves the previous file untouched.
  if (bytes.empty()) return;
  FileUtil::WriteAllBytes(PathDefine::GetStatisticsDataPath(), bytes);
}

void LV_StatisticsAgent::OnPaintInitFinish() {
  if (!m_SaveData) return;
  auto& d = *m_SaveData;
  ++d.enterPaintCount_total;
  ++d.enterPaintCount_day;
  d.useHintCount_once = 0;
  m_IsInPainting = true;
  // Every start sends the plain event. The two calls after it add a numbered one only on a list
  // match, and they see the counts after the increment, so the very first start is number 1.
  SH::Send_FirebaseWithCheckConfig("image_paint_start", "image_paint_start_hours");
  ThresholdEvent("image_paint_start", d.enterPaintCount_total, "image_paint_start", "image_paint_start_hours");
  ThresholdEvent("image_paint_start_oneday", d.enterPaintCount_day, "image_paint_start_oneday",
                 "image_paint_start_oneday_hours");
}

void LV_StatisticsAgent::OnExitPaint() {
  if (m_SaveData) m_SaveData->useHintCount_once = 0;
  m_IsInPainting = false;
  SH::Send_FirebaseWithCheckConfig("image_paint_quit", "image_paint_quit_hours");
}

void LV_StatisticsAgent::OnFinishAllPaint(const std::string& picNameID) {
  if (!m_SaveData) return;
  auto& d = *m_SaveData;
  ++d.finishPaintCount_total;
  ++d.finishPaintCount_day;
  // Painting time stops at the finish, even when the exit event comes later.
  m_IsInPainting = false;
  SH::Send_FirebaseWithCheckConfig("image_paint_finish", "image_paint_finish_hours");
  ThresholdEvent("image_paint_finish", d.finishPaintCount_total, "image_paint_finish", "image_paint_finish_hours");
  ThresholdEvent("image_paint_finish_oneday", d.finishPaintCount_day, "image_paint_finish_oneday",
                 "image_paint_finish_oneday_hours");
  // Without a record for the id, the counts and events above still stand and only the added
  // properties are skipped.
  if (auto record = AnalyticsEnvironment::Get().picRecord(picNameID)) {
    SH::SendAddProperty_FinishPic(1);
    SH::SendAddProperty_FinishPicInPicClass(record->className, 1);
    SH::SendAddProperty_FinisnRoomCount(record->finishedRoomCount);
  }
}

void LV_StatisticsAgent::OnPaintHintFree() {
  if (!m_SaveData) return;
  auto& d = *m_SaveData;
  // The three counts differ in lifetime: the total runs on, the daily one restarts in
  // CheckAndReset, and the "once" count returns to zero at each picture's start and exit.
  ++d.useHintCount_total;
  ++d.useHintCount_once;
  ++d.useHintCount_day;
  SH::Send_FirebaseWithCheckConfig("use_item_position", "item_use_position_hours");
  ThresholdEvent("item_use_position", d.useHintCount_total, "use_item_position", "item_use_position_hours");
  ThresholdEvent("item_use_position_oneday", d.useHintCount_day, "use_item_position_oneday",
                 "item_use_position_oneday_hours");
  ThresholdEvent("item_use_position_pic", d.useHintCount_once, "use_item_position_pic", "item_use_position_pic_hours");
}

void LV_StatisticsAgent::OnCollectedEventPics() {
  if (!m_SaveData) return;
  ++m_SaveData->fbEventGetCount_total;
  // The list is read under "bonus_show" but the event is named "bonus_get", so a match on 3 sends
  // "bonus_get_3".
  ThresholdEvent("bonus_show", m_SaveData->fbEventGetCount_total, "bonus_get", "bonus_show_hours");
}

void LV_StatisticsAgent::OnShowRewardPanel() { SH::Send_FirebaseWithCheckConfig("bonus_show", "bonus_show_hours"); }

void LV_StatisticsAgent::OnActivityRewardGetBtnClick() {
  SH::Send_FirebaseWithCheckConfig("bonus_click", "bonus_click_hours");
}

void LV_StatisticsAgent::Tick(float deltaTime) {
  if (!m_IsDone || !GlobalData::isInApp || !m_IsInPainting || !m_SaveData) return;
  float before = m_SaveData->paintTime_day;
  // Time is added before the list is read, so it accumulates even while no list is available.
  m_SaveData->paintTime_day += deltaTime;
  float after = m_SaveData->paintTime_day;
  auto minutes = AnalyticsEnvironment::Get().firebaseInts("image_paint_time");
  if (!minutes) return;
  for (int v : *minutes) {
    float mark = static_cast<float>(v) * 60.f;
    // Frame times rarely land on a mark, so the crossing is tested instead of equality: for value
    // 5 the mark is 300 seconds, and a step from 299.98 to 300.01 sends it. The next tick starts
    // above 300 and does not repeat it.
    if (before < mark && after >= mark) {
      SH::Send_FirebaseWithCheckConfig("image_paint_time_" + std::to_string(v), "image_paint_time_hours");
      return;  // at most one threshold per tick
    }
  }
}

namespace {

// The list is taken by value because the routine is suspended between sends and must own what it
// holds. Pictures of classes A, B, A with 3, 2 and 4 rooms give 3 pictures, 9 rooms, then A with 2
// and B with 1.
engine::Routine PatchRoutine(std::vector<PicStatInfo> finished) {
  int pictures = 0, rooms = 0;
  std::vector<std::pair<std::string, int>> perClass;
  for (const auto& pic : finished) {
    rooms += pic.finishedRoomCount;
    ++pictures;
    auto it = std::find_if(perClass.begin(), perClass.end(), [&](const auto& c) { return c.first == pic.className; });
    if (it == perClass.end()) perClass.emplace_back(pic.className, 1);
    else ++it->second;
  }
  if (pictures > 0) SH::SendAddProperty_FinishPic(pictures);
  if (rooms > 0) SH::SendAddProperty_FinisnRoomCount(rooms);
  for (const auto& [name, count] : perClass) {
    SH::SendAddProperty_FinishPicInPicClass(name, count);
    // The pause after each class spreads the sends out instead of issuing them in one burst.
    co_yield engine::WaitSeconds{0.5};
  }
}

}  // namespace

void LV_StatisticsAgent::StatisticsPatch::Patch() {
  if (GamePrefs::GetBool(kPrefKey, false)) return;
  // Without a player save there is nothing to count yet: the flag stays unused, so a later load sends the totals.
  std::optional<std::vector<PicStatInfo>> finished = AnalyticsEnvironment::Get().finishedPictures();
  if (!finished) {
    LOG_INFO("statistics patch: no player save yet; the finished totals are sent at a later load");
    return;
  }
  // Set before the routine starts, so a later load cannot add the same totals again. An empty list
  // sets it too, since later finishes are reported singly by OnFinishAllPaint.
  GamePrefs::SetBool(kPrefKey, true);
  if (finished->empty()) return;
  CoroutineCtr::DoCoroutine(PatchRoutine(std::move(*finished)));
}
