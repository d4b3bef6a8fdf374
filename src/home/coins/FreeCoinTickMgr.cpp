/*
 * Drives the countdown in two stages. CheckIsOpenFreeCoinTick reads the player save, decides
 * whether today's countdown starts, resumes or is already over, and arms Update through
 * tickEnable. Update then paints the first value and takes its clock base on the first pass, and
 * steps about once a second until the time is up. The ad events only show or hide the button of an
 * armed countdown. A label must be registered before the check can arm anything, and registering
 * also lifts an earlier StopFeature.
 */
#include "home/coins/FreeCoinTickMgr.h"

#include <charconv>

#include "ads_analytics/LV_AdMgr.h"
#include "content/agents/LV_PlayerConfigAgent.h"
#include "content/agents/LoadedPlayerSave.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "framework/hubs/LorviResponse.h"
#include "framework/time/LocalTime.h"
#include "storage/StorageName.h"

void FreeCoinTickMgr::OnInit() {
  LorviResponse::OnWatchVideoEnd.Add(this, &FreeCoinTickMgr::OnWatchVideoEnd);
  LorviResponse::OnVideoLoad.Add(this, &FreeCoinTickMgr::OnVideoLoad);
}

void FreeCoinTickMgr::OnDestroy() {
  SceneSingleton<FreeCoinTickMgr>::OnDestroy();
  LorviResponse::OnWatchVideoEnd.Remove(this, &FreeCoinTickMgr::OnWatchVideoEnd);
  LorviResponse::OnVideoLoad.Remove(this, &FreeCoinTickMgr::OnVideoLoad);
}

void FreeCoinTickMgr::RegisterTextComp(engine::Text* m_text, engine::SceneObject* parent) {
  m_targetText = engine::Handle<engine::Text>(m_text);
  m_freeCoinObj = engine::Handle<engine::SceneObject>(parent);
  stop_feature = false;
}

void FreeCoinTickMgr::ShowFreeCoin() {
  if (engine::SceneObject* o = m_freeCoinObj.Get()) o->SetActive(true);
}

void FreeCoinTickMgr::HideFreeCoin() {
  if (engine::SceneObject* o = m_freeCoinObj.Get()) o->SetActive(false);
}

// currentSeconds and beginTime can stay as they are: the next start assigns the first, and
// clearing tickInit makes Update take the second anew.
void FreeCoinTickMgr::Reset() {
  tickEnable = false;
  tickInit = false;
  deltaTimeSecond = 0.f;
}

// Hiding does not stop the countdown: tickEnable stays set, so Update keeps counting and saving
// behind the hidden button.
void FreeCoinTickMgr::OnWatchVideoEnd() {
  if (stop_feature || !tickEnable) return;
  if (LV_AdMgr::CanWatchVideoAD()) ShowFreeCoin();
  else HideFreeCoin();
}

void FreeCoinTickMgr::OnVideoLoad() {
  if (!stop_feature && tickEnable && LV_AdMgr::CanWatchVideoAD()) ShowFreeCoin();
}

bool FreeCoinTickMgr::IsSameDay(engine::DateTime a, engine::DateTime b) {
  return a.Year() == b.Year() && a.Month() == b.Month() && a.Day() == b.Day();
}

// Minutes are not folded into hours, so 3600 gives "60:00".
std::string FreeCoinTickMgr::ConvertSecondsToMinutesAndSeconds(int seconds) {
  const int minutes = seconds / 60;
  const int rest = seconds % 60;
  auto two = [](int v) { return (v <= 9 ? "0" : "") + std::to_string(v); };
  return two(minutes) + ":" + two(rest);
}

// The whole text has to be one number: "12x" stops at the x, so ptr is not end and the result is
// none. A value too large for long long also gives none, through ec.
std::optional<long long> FreeCoinTickMgr::ParseTick(std::string_view text) {
  if (text.empty()) return std::nullopt;
  long long value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

void FreeCoinTickMgr::CheckIsOpenFreeCoinTick() {
  if (stop_feature) return;
  // A running countdown is left alone, so repeated checks neither restart it nor touch the save;
  // they can only bring the button back.
  if (tickEnable) {
    if (LV_AdMgr::CanWatchVideoAD()) ShowFreeCoin();
    return;
  }
  LV_PlayerConfigAgent* player = LoadedPlayerSave();
  if (!player || !m_targetText.Get() || !LV_AdMgr::CanWatchVideoAD()) return;
  const SaveText stored = player->OpenFreeCoinTick();
  std::optional<long long> tick = stored ? ParseTick(*stored) : std::nullopt;
  // A damaged stamp must not lock the button away for good: it counts as no countdown yet, so today's starts.
  if (stored && !stored->empty() && !tick)
    engine::WriteLog(engine::LogType::Warning, "FreeCoinTickMgr: the saved start of the countdown is not a number (" +
                                                   StorageName::Printable(*stored) + "); a fresh countdown starts");
  const engine::DateTime now = LocalTime::Now();
  // Calendar days are compared, not 24 hours: a stamp from 23:59 yesterday no longer counts at
  // 00:01.
  const bool startedToday = tick && IsSameDay(LocalTime::FromWallSeconds(*tick), now);
  if (startedToday) {
    // Today's stamp with no seconds left means the countdown has already run out today, so it must
    // not start again.
    if (player->OpenFreeCoinSecons() <= 0) {
      Reset();
      HideFreeCoin();
      return;
    }
    currentSeconds = player->OpenFreeCoinSecons();
  } else {
    currentSeconds = kDailySeconds;
    player->OpenFreeCoinTick(std::to_string(LocalTime::WallSeconds(now)));
  }
  tickEnable = true;
}

void FreeCoinTickMgr::ShowSeconds(int seconds) {
  if (engine::Text* t = m_targetText.Get()) t->set_text(ConvertSecondsToMinutesAndSeconds(seconds));
}

void FreeCoinTickMgr::Update() {
  if (stop_feature || !tickEnable) return;
  if (!tickInit) {
    tickInit = true;
    ShowSeconds(currentSeconds);
    ShowFreeCoin();
    beginTime = engine::Time::Real();
  }
  deltaTimeSecond += static_cast<float>(engine::Time::Delta());
  if (deltaTimeSecond <= 1.f) return;
  // The fraction is carried over instead of zeroed, so steps don't drift: 1.25 leaves 0.25 for the
  // next one.
  deltaTimeSecond -= 1.f;
  // Taken from the starting value each time, not decremented: 1800 at the start and 12.7 seconds
  // elapsed give 1788. currentSeconds must therefore stay unchanged while the countdown runs.
  const int remaining = currentSeconds - static_cast<int>(engine::Time::Real() - beginTime);
  if (LV_PlayerConfigAgent* player = LoadedPlayerSaveToChange("the free-coin seconds left"))
    player->OpenFreeCoinSecons(remaining);
  // Zero is still shown as "00:00"; the first negative value ends the countdown. It has been saved
  // by then, so a later check on the same day finds it finished.
  if (remaining >= 0) {
    ShowSeconds(remaining);
  } else {
    HideFreeCoin();
    Reset();
  }
}

void FreeCoinTickMgr::OnApplicationPause(bool paused) {
  if (paused) return;
  if (!stop_feature && tickEnable) ShowSeconds(currentSeconds);
}
