#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/scoped_connection.h"
#include "framework/LVSingleton.h"

namespace SDK {
struct SDKFbReturnMsg;
}

// The app-level listener of finishes: counts the finished pictures, decides when the rating prompt shows, and turns
// an incoming social deep-link message into the event reward window. Set up by its first Instance() (the game
// manager's start-up); a world reset deletes it, so the next start of the app sets up a fresh one.
class MainListener_DZ : public LVSingleton<MainListener_DZ> {
 public:
  static constexpr const char* kCommentWindow = "LV_WindowComment";
  static constexpr const char* kActivityRewardWindow = "Panel_ActivityReward";

  // What this listener asks of the screens above the app shell; each owner sets its entry at start-up.
  struct Sources {
    // The player is inside the 3D picture room (the rating prompt waits until the player is out).
    std::function<bool()> isInGalleryRoom = [] { return false; };
    static Sources& Get();
  };

  // The rating rule: with the first count and the loop, is the prompt due at this count of finished pictures? Due
  // at the first count, and after it at every multiple of the loop; a loop of -1 makes every later count due and a
  // loop of 0 none. Counts below the first are never due.
  static bool IsRatingDue(int finishCount, int firstCount, int loopCount);
  // An integer read from a remote text: none for an empty or non-numeric text (surrounding blanks are allowed).
  static std::optional<int> ParseRemoteInt(const std::string& text);

  // Stores the stars the player gave in the rating window.
  static void SaveComment(int starCount);
  // Handles an event reward as if its message had come from the social SDK.
  void ShowActivityRewardWindow(const std::string& activityId, const std::string& activityType);
  void OnRecieveMsgFromFb(const SDK::SDKFbReturnMsg* msg);

  void ForceShowCommentWindow();
  void ForceShowBucketTipWindow();
  void ForceShowWatchAdTipWindow();
  void ForceUnlockPicTipWindow();
  void ForceShowRemoveMarkTipWindow();
  void ShowActivityRewardTestWindow();

  int finishCount() const { return m_finishCount; }
  int firstCommentCount() const { return m_firstCommentCount; }
  int loopCommentCount() const { return m_loopCommentCount; }
  bool commentSwitch() const { return m_commentSwitch; }

 protected:
  void OnInit() override;

 private:
  void OnFinishAllPaint();
  void OnReplayFinished();
  void ReloadRateConfig();

  int m_finishCount = 0;
  int m_firstCommentCount = 1;
  int m_loopCommentCount = 1;
  bool m_commentSwitch = false;
  std::vector<engine::ScopedConnection> m_connections;
};
