/*
 * Counts painting activity and raises analytics reports about it. Init hooks the handlers to the
 * event hubs; Load reads or creates the record, restarts expired day counters and runs the
 * one-time patch. The counting handlers raise their counters first and then report the new values,
 * while Tick adds painting time between the start of a picture and its finish or exit. They share
 * m_SaveData and m_IsInPainting, and count nothing until Load has made a record.
 */
#include "content/agents/LV_StatisticsAgent.h"

#include "framework/GameUtil.h"
#include "framework/GlobalData.h"
#include "framework/time/LocalTime.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "framework/hubs/GameResponse.h"
#include "framework/hubs/StatisticsRequest.h"
#include "framework/hubs/UIEventAction.h"
#include "storage/FileUtil.h"
#include "framework/GamePrefs.h"
#include "storage/PathDefine.h"
#include "storage/SerializeUtil.h"

namespace {

void GatedEvent(const std::string& value, const std::string& configKey) {
  RaiseEvent(StatisticsRequest::onGatedEvent, [&](GatedEventReportArgs& a) {
    a.value = value;
    a.configKey = configKey;
  });
}

// The counter's new value, sent as the gated "<name>_<value>" when the remote list holds it.
void ThresholdEvent(const std::string& listKey, int count, const std::string& name, const std::string& gateKey) {
  RaiseEvent(StatisticsRequest::onCounterReached, [&](CounterReachedReportArgs& a) {
    a.listKey = listKey;
    a.count = count;
    a.name = name;
    a.configKey = gateKey;
  });
}

}  // namespace

// Each day counter has its own start date, so the four windows can begin and end at different
// times. An empty date also starts a window. Totals are left alone, and the per-picture hint count
// returns to zero on every call.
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

// Measures elapsed time against a full day of ticks, not a change of calendar date: a difference
// of 23 hours gives false, 24 hours gives true.
bool LV_StatisticsConfig::IsOverDay(const std::string& dateStr) {
  engine::DateTime date = GameUtil::ParseToDateTime(dateStr, engine::DateTime::Of(1980, 1, 1));
  return (LocalTime::Now() - date).ticks >= engine::TimeSpan::kTicksPerDay;
}

std::string LV_StatisticsConfig::GetNowDateTimeStr() { return GameUtil::DateText(LocalTime::Now()); }

std::vector<uint8_t> LV_StatisticsAgent::Encode(const LV_StatisticsConfig& config) {
  return SerializeUtil::ToToggledEncodedBytes(config);
}

std::unique_ptr<LV_StatisticsConfig> LV_StatisticsAgent::Decode(std::vector<uint8_t> bytes) {
  auto config = SerializeUtil::FromToggledEncodedBytes<LV_StatisticsConfig>(std::move(bytes));
  return config ? std::make_unique<LV_StatisticsConfig>(*config) : nullptr;
}

void LV_StatisticsAgent::Init() {
  // The lambdas capture this, so the scoped connections are kept as a member and end with the
  // agent. A second Init would connect every handler again and count each event twice.
  connections_.push_back(GameResponse::Paint::onPaintInitFinish.Connect(
      [this](const std::shared_ptr<PaintInitFinishArgs>&) { OnPaintInitFinish(); }));
  connections_.push_back(
      GameResponse::Paint::onExitPaint.Connect([this](const std::shared_ptr<ExitPaintArgs>&) { OnExitPaint(); }));
  connections_.push_back(GameResponse::Paint::onFinishAllPaint.Connect(
      [this](const std::shared_ptr<FinishAllPaintArgs>& a) { OnFinishAllPaint(a ? a->picNameID : std::string()); }));
  // Other hint results and null arguments stop here, so the handler counts only free hints that
  // succeeded.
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
  // On a first load, an empty path, a missing file and bytes that do not decode all end here with
  // a new record, so the reset below has one to work on. Tick waits for m_IsDone, which is set
  // last.
  if (!m_SaveData) m_SaveData = std::make_unique<LV_StatisticsConfig>();
  m_SaveData->CheckAndReset();
  StatisticsPatch::Patch();
  m_IsDone = true;
}

void LV_StatisticsAgent::WriteToFile() {
  if (!m_SaveData) return;
  std::vector<uint8_t> bytes = Encode(*m_SaveData);
  if (bytes.empty()) return;
  // A failure is logged by the write; the record stays in memory for the next save point.
  static_cast<void>(FileUtil::WriteAllBytes(PathDefine::GetStatisticsDataPath(), bytes));
}

void LV_StatisticsAgent::OnPaintInitFinish() {
  if (!m_SaveData) return;
  auto& d = *m_SaveData;
  ++d.enterPaintCount_total;
  ++d.enterPaintCount_day;
  // A new picture starts its own hint count while the day and total counts run on. After two hints
  // in one picture and one in the next, the per-picture count is 1 and the total has grown by 3.
  d.useHintCount_once = 0;
  m_IsInPainting = true;
  GatedEvent("image_paint_start", "image_paint_start_hours");
  ThresholdEvent("image_paint_start", d.enterPaintCount_total, "image_paint_start", "image_paint_start_hours");
  ThresholdEvent("image_paint_start_oneday", d.enterPaintCount_day, "image_paint_start_oneday",
                 "image_paint_start_oneday_hours");
}

void LV_StatisticsAgent::OnExitPaint() {
  if (m_SaveData) m_SaveData->useHintCount_once = 0;
  m_IsInPainting = false;
  GatedEvent("image_paint_quit", "image_paint_quit_hours");
}

void LV_StatisticsAgent::OnFinishAllPaint(const std::string& picNameID) {
  if (!m_SaveData) return;
  auto& d = *m_SaveData;
  ++d.finishPaintCount_total;
  ++d.finishPaintCount_day;
  // Stops the painting clock at the finish, so the time between finishing and leaving the picture
  // is not added.
  m_IsInPainting = false;
  GatedEvent("image_paint_finish", "image_paint_finish_hours");
  ThresholdEvent("image_paint_finish", d.finishPaintCount_total, "image_paint_finish", "image_paint_finish_hours");
  ThresholdEvent("image_paint_finish_oneday", d.finishPaintCount_day, "image_paint_finish_oneday",
                 "image_paint_finish_oneday_hours");
  RaiseEvent(StatisticsRequest::onPictureFinished, [&](PictureFinishedReportArgs& a) { a.picNameID = picNameID; });
}

void LV_StatisticsAgent::OnPaintHintFree() {
  if (!m_SaveData) return;
  auto& d = *m_SaveData;
  ++d.useHintCount_total;
  ++d.useHintCount_once;
  ++d.useHintCount_day;
  GatedEvent("use_item_position", "item_use_position_hours");
  ThresholdEvent("item_use_position", d.useHintCount_total, "use_item_position", "item_use_position_hours");
  ThresholdEvent("item_use_position_oneday", d.useHintCount_day, "use_item_position_oneday",
                 "item_use_position_oneday_hours");
  ThresholdEvent("item_use_position_pic", d.useHintCount_once, "use_item_position_pic", "item_use_position_pic_hours");
}

void LV_StatisticsAgent::OnCollectedEventPics() {
  if (!m_SaveData) return;
  ++m_SaveData->fbEventGetCount_total;
  // The counter is checked against the bonus_show list but named bonus_get; the plain bonus_show
  // event belongs to OnShowRewardPanel.
  ThresholdEvent("bonus_show", m_SaveData->fbEventGetCount_total, "bonus_get", "bonus_show_hours");
}

void LV_StatisticsAgent::OnShowRewardPanel() { GatedEvent("bonus_show", "bonus_show_hours"); }

void LV_StatisticsAgent::OnActivityRewardGetBtnClick() { GatedEvent("bonus_click", "bonus_click_hours"); }

void LV_StatisticsAgent::Tick(float deltaTime) {
  if (!m_IsDone || !GlobalData::isInApp || !m_IsInPainting || !m_SaveData) return;
  // Both ends of the step are reported, so a receiver can tell which marks were crossed: from 59.5
  // with a delta of 1.0 it gets 59.5 and 60.5 and can see that 60 was passed.
  float before = m_SaveData->paintTime_day;
  m_SaveData->paintTime_day += deltaTime;
  float after = m_SaveData->paintTime_day;
  RaiseEvent(StatisticsRequest::onPaintTimeAdvanced, [&](PaintTimeAdvancedReportArgs& a) {
    a.secondsBefore = before;
    a.secondsAfter = after;
  });
}

void LV_StatisticsAgent::StatisticsPatch::Patch() {
  if (GamePrefs::GetBool(kPrefKey, false)) return;
  // The services count the finished pictures. Without a player save there is nothing to count yet: the flag stays
  // unused, so a later load sends the totals.
  auto report = std::make_shared<FinishedPicturesPatchReportArgs>();
  // Raised with a shared object that stays in hand, because the receiver's answer in counted is
  // read right afterwards; a receiver has to set it before Raise returns.
  StatisticsRequest::onFinishedPicturesPatch.Raise(report);
  if (!report->counted) {
    LOG_INFO("statistics patch: no player save yet; the finished totals are sent at a later load");
    return;
  }
  // Set only after a counted report; from then on the check at the top ends the patch at once.
  GamePrefs::SetBool(kPrefKey, true);
}
