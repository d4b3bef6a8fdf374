/*
 * Keeps one UTC value that only moves forward and feeds it from web servers' Date headers.
 * GetCurTime and the refresh both go through StartFetch, which sends the first request; Update
 * then steps the fetches until a date is read or the endpoints run out. SendNext moves on to the
 * next endpoint, and Answer hands the caller the current value with a success flag. Callbacks run
 * inside these calls and may start new fetches, so a fetch is marked as answered before its
 * callback is invoked.
 */
#include "framework/time/LV_ClockMgr.h"

#include <array>
#include <regex>

#include "framework/time/LocalTime.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/net/reachability.h"
#include "engine/net/web_request.h"

namespace {

int64_t EngineRealMs() { return engine::Time::RealNs() / 1'000'000; }
int64_t EngineGameMs() { return engine::Time::GameNs() / 1'000'000; }

std::function<int64_t()>& RealMs() {
  static std::function<int64_t()> clock = EngineRealMs;
  return clock;
}

std::function<int64_t()>& GameMs() {
  static std::function<int64_t()> clock = EngineGameMs;
  return clock;
}

std::vector<std::string>& Configured() {
  static std::vector<std::string> urls;
  return urls;
}

constexpr std::array<const char*, 7> kDays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Takes exactly count ASCII digits, so a sign or a space fails. After a failure out may hold part
// of a number.
bool Digits(std::string_view text, size_t at, size_t count, int& out) {
  if (at + count > text.size()) return false;
  out = 0;
  for (size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    out = out * 10 + (text[i] - '0');
  }
  return true;
}

engine::DateTime UtcToLocal(engine::DateTime utc) {
  const int64_t utcSeconds = (utc.Ticks() - engine::DateTime::kUnixEpochTicks) / 10'000'000;
  return utc.AddSeconds(static_cast<double>(LocalTime::OffsetAt(utcSeconds)));
}

engine::DateTime LocalToUtc(engine::DateTime local) {
  const int64_t utcSeconds = LocalTime::UtcSecondsFromLocal(local);
  // The conversion above works in whole seconds, so the fraction is added back: 08:12:31.25 in a
  // zone one hour east gives 07:12:31 plus 2,500,000 ticks.
  const int64_t subSecond = local.Ticks() % 10'000'000;
  return engine::DateTime::FromTicks(engine::DateTime::kUnixEpochTicks + utcSeconds * 10'000'000 + subSecond);
}

// "ddd, dd MMM yyyy HH:mm:ss 'GMT'" with English names, read as UTC; none when it does not match exactly.
std::optional<engine::DateTime> ParseHttpDateUtc(std::string_view t) {
  // "Tue, 15 Nov 1994 08:12:31 GMT" is 29 characters.
  if (t.size() != 29 || t.substr(3, 2) != ", " || t[7] != ' ' || t[11] != ' ' || t[16] != ' ' || t[19] != ':' ||
      t[22] != ':' || t.substr(25) != " GMT") {
    return std::nullopt;
  }
  int day = 0, year = 0, hour = 0, minute = 0, second = 0;
  if (!Digits(t, 5, 2, day) || !Digits(t, 12, 4, year) || !Digits(t, 17, 2, hour) || !Digits(t, 20, 2, minute) ||
      !Digits(t, 23, 2, second)) {
    return std::nullopt;
  }
  int month = 0;
  for (size_t i = 0; i < kMonths.size(); ++i) {
    if (t.substr(8, 3) == kMonths[i]) month = static_cast<int>(i) + 1;
  }
  std::optional<engine::DateTime> utc = engine::DateTime::FromParts(year, month, day, hour, minute, second);
  // The weekday has to agree with the date: 15 November 1994 was a Tuesday, so the same text
  // starting with "Mon" gives none.
  if (!utc || t.substr(0, 3) != kDays[static_cast<size_t>(utc->DayOfWeek())]) return std::nullopt;
  return utc;
}

}  // namespace

// One walk through the endpoints for one caller or for the refresh. Being answered (action empty),
// being ended and having no watchdog left are separate states, and Update drops the fetch only
// when all three hold.
struct LV_ClockMgr::Fetch {
  Action action;  // cleared once answered
  int timeOutMs = kDefaultTimeOutMs;
  bool isRefresh = false;
  size_t nextEndpoint = 0;
  std::unique_ptr<engine::net::WebRequest> request;
  int64_t watchdogAtRealMs = -1;  // -1: no watchdog (refresh fetches) or it has fired
  bool ended = false;             // the fetch has run out of endpoints or got a date
};

LV_ClockMgr::LV_ClockMgr() : mURLs(ConfiguredURLs()) {}

// Defined here because destroying mFetches needs the full Fetch and WebRequest types, which the
// header only declares.
LV_ClockMgr::~LV_ClockMgr() = default;

std::vector<std::string> LV_ClockMgr::DefaultURLs() {
  // A public time service's page and a large public web site; only their "Date" header is read.
  return {"https://www.timeanddate.com/", "https://www.wikipedia.org/"};
}

void LV_ClockMgr::SetConfiguredURLs(std::vector<std::string> urls) { Configured() = std::move(urls); }

std::vector<std::string> LV_ClockMgr::ConfiguredURLs() { return Configured().empty() ? DefaultURLs() : Configured(); }

// Deadlines already set are readings of the old clock and would be compared with the new one, so
// set the clocks before a fetch or the refresh starts.
void LV_ClockMgr::SetClocks(std::function<int64_t()> real_ms, std::function<int64_t()> game_ms) {
  RealMs() = real_ms ? std::move(real_ms) : EngineRealMs;
  GameMs() = game_ms ? std::move(game_ms) : EngineGameMs;
}

engine::DateTime LV_ClockMgr::LocalNowUtc() const { return engine::DateTime::FromUnixMs(LocalTime::NowUtcMs()); }

engine::DateTime LV_ClockMgr::TimeValue() {
  if (mTimeValueUtc == engine::DateTime()) mTimeValueUtc = LocalNowUtc();
  return UtcToLocal(mTimeValueUtc);
}

void LV_ClockMgr::SetTimeValue(engine::DateTime local) { WriteUtc(LocalToUtc(local)); }

void LV_ClockMgr::WriteUtc(engine::DateTime utc) {
  if (utc > mTimeValueUtc) mTimeValueUtc = utc;
}

void LV_ClockMgr::GetCurTime(Action action, int timeOutMs) {
  if (engine::net::Reachability() == engine::net::NetworkReachability::NotReachable) {
    // Offline the answer comes before this call returns, with IsSuc still false; without an action
    // the value is not touched.
    if (!action) return;
    WriteUtc(LocalNowUtc());
    TimeResult result(TimeValue());
    action(result);
    return;
  }
  // Kept for the refresh, whose requests use the timeout of the last call made with a network.
  mCurTimeOut = timeOutMs;
  StartFetch(std::move(action), timeOutMs, false);
}

void LV_ClockMgr::StartRefreshTime(float refreshRate) {
  if (mRefreshRunning) return;
  mRefreshRunning = true;
  mRefreshRateMs = static_cast<int64_t>(refreshRate * 1000.f);
  RunRefresh();
}

void LV_ClockMgr::RunRefresh() {
  // A new refresh replaces the last one still asking; fetches of GetCurTime keep running for their callers.
  mFetches.remove_if([](const std::unique_ptr<Fetch>& f) { return f->isRefresh; });
  // Counted from now, so a long frame does not cause a run of catch-up refreshes. The minimum of 1
  // ms keeps a zero or negative rate from falling due again at the same clock reading.
  mNextRefreshGameMs = GameMs()() + std::max<int64_t>(mRefreshRateMs, 1);
  if (engine::net::Reachability() != engine::net::NetworkReachability::NotReachable) {
    StartFetch(nullptr, mCurTimeOut, true);
  }
}

void LV_ClockMgr::StartFetch(Action action, int timeOutMs, bool isRefresh) {
  auto fetch = std::make_unique<Fetch>();
  fetch->action = std::move(action);
  fetch->timeOutMs = timeOutMs;
  fetch->isRefresh = isRefresh;
  // Covers the whole walk, whereas each request has timeOutMs to itself: two endpoints at 5000 ms
  // could take 10 seconds, but the caller is answered after about 5.
  if (!isRefresh) fetch->watchdogAtRealMs = RealMs()() + timeOutMs;
  SendNext(*fetch);
  mFetches.push_back(std::move(fetch));
}

void LV_ClockMgr::SendNext(Fetch& fetch) {
  fetch.request.reset();
  if (fetch.nextEndpoint >= mURLs.size()) {
    Answer(fetch, false);
    fetch.ended = true;
    return;
  }
  fetch.request = engine::net::WebRequest::Get(mURLs[fetch.nextEndpoint++]);
  fetch.request->SetDiscardBody(true);
  fetch.request->SetTimeoutMs(fetch.timeOutMs);
  fetch.request->Send();
}

void LV_ClockMgr::Answer(Fetch& fetch, bool isSuc) {
  if (!fetch.action) return;
  // Moved out and cleared before the call, so neither the watchdog nor a callback that asks again
  // can have it answered twice. A moved-from function need not be empty, hence the explicit null.
  Action action = std::move(fetch.action);
  fetch.action = nullptr;
  TimeResult result(TimeValue());
  result.IsSuc = isSuc;
  action(result);
}

void LV_ClockMgr::StepFetch(Fetch& fetch) {
  if (!fetch.ended && fetch.request && fetch.request->IsDone()) {
    std::optional<engine::DateTime> utc;
    if (!fetch.request->Error()) {
      if (auto date = fetch.request->GetResponseHeader("Date")) utc = ParseHttpDateUtc(*date);
    }
    if (utc) {
      WriteUtc(*utc);
      fetch.request.reset();
      fetch.ended = true;
      Answer(fetch, true);
    } else {
      SendNext(fetch);
    }
  }
  // Ends the caller's wait, not the fetch: ended stays false, so later updates still step it and a
  // date it gets can advance the value.
  if (fetch.watchdogAtRealMs >= 0 && RealMs()() >= fetch.watchdogAtRealMs) {
    fetch.watchdogAtRealMs = -1;
    if (fetch.request && !fetch.request->IsDone()) {
      fetch.request->Abort();
      Answer(fetch, false);
    }
  }
}

void LV_ClockMgr::Update() {
  if (mRefreshRunning && GameMs()() >= mNextRefreshGameMs) RunRefresh();
  // Answers run callbacks, which may ask again; iterate over a stable list and drop ended fetches afterwards.
  for (auto it = mFetches.begin(); it != mFetches.end(); ++it) StepFetch(**it);
  // A fetch answered early stays listed until its deadline has passed: with 5000 ms and a date
  // after 200, it is held for about 4800 more. Refresh fetches have no watchdog and go as soon as
  // they end.
  mFetches.remove_if([](const std::unique_ptr<Fetch>& f) { return f->ended && !f->action && f->watchdogAtRealMs < 0; });
}

engine::DateTime LV_ClockMgr::GetDateFromString(std::string_view text) {
  if (text.empty()) return engine::DateTime();
  std::optional<engine::DateTime> utc = ParseHttpDateUtc(text);
  return utc ? UtcToLocal(*utc) : engine::DateTime();
}

std::string LV_ClockMgr::GetValue(const std::string& text, const std::string& start, const std::string& end) {
  try {
    // start and end go in as patterns, unescaped, and must have no capturing group of their own,
    // since match[1] is read as the text between. With \[ and \] the text "a[12]b[3]" gives "12".
    // A dot would stop at line ends, which [\s\S] does not.
    std::regex pattern("(?:" + start + ")([\\s\\S]*?)(?:" + end + ")");
    std::smatch match;
    if (std::regex_search(text, match, pattern)) return match[1].str();
  } catch (const std::regex_error& e) {
    LOG_ERROR(std::string("LV_ClockMgr.GetValue: bad pattern: ") + e.what());
  }
  return {};
}
