#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/date_time.h"
#include "framework/SceneSingleton.h"
#include "framework/time/TimeResult.h"

namespace engine::net {
class WebRequest;
}

// The trusted "now": fed from the HTTP "Date" header of two endpoints asked in turn, never moved backward, and the
// device's local time until the first answer. The value is kept in UTC and converted to local time when read, so a
// daylight-saving change moves "now" with the wall clock instead of freezing it. A scene singleton; main thread
// only; its update runs the fetches, their watchdogs and the refresh once per frame.
class LV_ClockMgr final : public SceneSingleton<LV_ClockMgr> {
 public:
  using Action = std::function<void(const TimeResult&)>;
  static constexpr int kDefaultTimeOutMs = 5000;

  LV_ClockMgr();
  ~LV_ClockMgr() override;

  // The endpoints, asked first to last. A setting (the host's --clock-url) that every new clock starts from;
  // empty restores the built-in pair.
  static std::vector<std::string> DefaultURLs();
  static void SetConfiguredURLs(std::vector<std::string> urls);
  static std::vector<std::string> ConfiguredURLs();
  void SetURLs(std::vector<std::string> urls) { mURLs = std::move(urls); }
  const std::vector<std::string>& URLs() const { return mURLs; }

  // Local time. Before anything was written it becomes the device's local time now, and stays until a later value.
  engine::DateTime TimeValue();
  // Takes a local value only when it is later than the current one.
  void SetTimeValue(engine::DateTime local);

  // Asks for the current time; action (if any) is answered exactly once: at once without network, by the first
  // endpoint that gives a date, by its watchdog after timeOutMs of real time, or after the last endpoint failed.
  // Calls made while another is pending are each answered; each has its own watchdog.
  void GetCurTime(Action action, int timeOutMs);
  // Starts the refresh (once): every refreshRate seconds of game time a fetch that only advances the value.
  void StartRefreshTime(float refreshRate);

  // An HTTP date ("Tue, 15 Nov 1994 08:12:31 GMT") as local time; the zero date for empty or unmatched text.
  static engine::DateTime GetDateFromString(std::string_view text);
  // The first, shortest text after start and before end (regular-expression parts), across lines; "" when none.
  static std::string GetValue(const std::string& text, const std::string& start, const std::string& end);

  // Once per frame.
  void Update() override;
  // Fetches in flight (diagnostics, tests).
  size_t PendingFetches() const { return mFetches.size(); }

  // The clocks the watchdog (real) and the refresh (scaled game time) wait on, in ms; null restores the default.
  static void SetClocks(std::function<int64_t()> real_ms, std::function<int64_t()> game_ms);

 protected:
  void OnInit() override {}

 private:
  struct Fetch;
  void StartFetch(Action action, int timeOutMs, bool isRefresh);
  void RunRefresh();
  void SendNext(Fetch& fetch);
  void StepFetch(Fetch& fetch);
  void Answer(Fetch& fetch, bool isSuc);
  void WriteUtc(engine::DateTime utc);
  engine::DateTime LocalNowUtc() const;

  std::vector<std::string> mURLs;
  int mCurTimeOut = kDefaultTimeOutMs;
  engine::DateTime mTimeValueUtc;  // the zero date until written
  std::list<std::unique_ptr<Fetch>> mFetches;
  bool mRefreshRunning = false;
  int64_t mRefreshRateMs = 0;
  int64_t mNextRefreshGameMs = 0;
};
