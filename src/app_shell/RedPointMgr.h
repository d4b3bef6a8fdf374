#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "framework/SceneSingleton.h"

// The red-dot badges: while the app runs (a one-shot real-time timer of 30 to 120 minutes, started again after each
// firing) and for the time it was away, small numbers of invented likes go to the player's own comments on shared
// pictures; the unread count is raised as the like message. It also makes the daily notification's title and text.
// On pause it records the leave time in the player save (before the data saver's pause save writes it); on return
// it starts a fresh timer. Main thread.
class RedPointMgr : public SceneSingleton<RedPointMgr> {
 public:
  static constexpr int InGamePushTimeMin = 30;   // minutes, lower bound of one away period
  static constexpr int InGamePushTimeMax = 120;  // minutes, exclusive upper bound
  static constexpr int kTimerMinSeconds = 1800;
  static constexpr int kTimerMaxSeconds = 7200;  // exclusive

  static const std::string likePushTitle1;
  static const std::vector<std::string> likePushContents1;
  static const std::string likePushTitle2;
  static const std::vector<std::string> likePushContents2;
  static const std::vector<std::string> emojList;

  int totalFakeLike = 0;

  void StartCheck();
  void StopCheck();
  bool TimerRunning() const { return engine::IsRoutineRunning(_timer); }
  // The likes of the time away (the main window calls it when it is set up).
  void CheckLeavLike();
  void ReadFakeLikeMessage() { totalFakeLike = 0; }
  int GetTotalFakeLike() const { return totalFakeLike; }

  static std::string GetPushTitle();
  static std::string GetPushContent();
  static std::string GetOneEmoji();
  // Hexadecimal UTF-8 bytes ("F0 9F 94 A5") to the text they encode; bad input is logged and skipped.
  static std::string UnHex(const std::string& hex);
  static std::string testAllEmoji();

  // Adds 1 or 2 likes to every shared comment and answers the sum (0 without any).
  static int CalculateTotalLike();
  // Whole minutes from the recorded leave time (seconds of local wall time since 1970, as text) to localWallNow;
  // none for a missing or unreadable record.
  static std::optional<int64_t> AwayMinutes(const std::optional<std::string>& lastLeaveTime, int64_t localWallNow);

  void OnApplicationPause(bool paused) override;

 protected:
  void OnInit() override;
  void OnDestroy() override;

 private:
  void MakeFakeMyTalkShareLike();
  engine::Routine Timer(double seconds);

  engine::RoutineHandle _timer;
};
