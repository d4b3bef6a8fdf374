#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/time/LocalTime.h"

#include "content/configuration/CrossPromotionRemote.h"
#include "storage/Remote_FaceBookActivityInfo.h"

// What the counters agent reads of a picture record of the player save (DataHelper.GetGenericPicData).
struct PicStatInfo {
  std::string className;
  int finishedRoomCount = 0;
};

// The interstitial pacing values that remote configuration reads and replaces.
struct AdPacingValues {
  int insertCD = 30;
  bool beginInsertSwitch = true;
  bool endInsertSwitch = true;
};

// What the analytics and SDK layer reads from the rest of the app and the engine. The app shell fills the app-side
// entries at start-up; each has a neutral default, so tests and a partly started app run without them.
struct AnalyticsEnvironment {
  // Engine.
  std::function<void(std::function<void()>)> postToMain;  // the main-thread queue of the SDK callbacks
  std::function<void(float)> setTimeScale;
  std::function<double()> gameTime;  // scaled seconds since start
  std::function<double()> realTime;  // real seconds since start

  // App (subsystems 0.x): each answers neutrally until its owner registers.
  std::function<int()> adTokens;                                       // the player's ad tokens
  std::function<void(bool)> setPainting;                               // play clock: painting flag
  std::function<void(const std::string&, double)> startPaintingClock;  // picture id, real time
  std::function<int(const std::string&)> stopPaintingClock;            // total whole seconds painted
  std::function<bool()> dataLoaded;                                    // the data manager finished the start-up load
  std::function<bool()> galleryShown;                                  // the gallery panel exists and is shown
  std::function<AdPacingValues()> adPacing;                            // the ad pacing checker's current values
  std::function<void(bool end, bool begin, int cd)> setAdPacing;       // stored in this order
  std::function<std::string()> currentLanguageName;                    // the player's language, member name
  std::function<void(const CrossPromotionRemote*)> processPromotion;   // null: the saved promotion switch goes off
  std::function<void(const Remote_FaceBookActivityInfo&)> storeFaceBookActivity;
  std::function<bool()> isAndroid;        // the engine's platform test
  std::function<void()> addShareCount;    // player attribute sharePicNum + 1
  std::function<void()> initPushManager;  // the daily-push scheduler's start (SDK manager start)
  // Remote configuration readers of the data layer (ServerConfigHelper): a ";"-separated integer list, sorted
  // (none when absent), and whether an hour gate H is still ahead of the player's registration age.
  std::function<std::optional<std::vector<int>>(const std::string&)> firebaseInts;
  std::function<bool(int hour)> canSendFirebase;
  std::function<engine::DateTime()> trustedNow;  // network-corrected now (LV_ClockMgr)
  // The player's picture record of a picture, and the finished records whose picture is in the catalogue (none
  // while there is no player save to read: not the same as a save with nothing finished).
  std::function<std::optional<PicStatInfo>(const std::string& pic)> picRecord;
  std::function<std::optional<std::vector<PicStatInfo>>()> finishedPictures;
  // The sent-steps record of the funnel analytics (its agent, Part of the data manager); null while missing.
  std::function<class LV_StatisticsTSConfig*()> sentSteps;
  std::function<std::optional<std::string>(int id)> globalConfigStr;  // DataHelper.GetGlobalConfigStr

  static AnalyticsEnvironment& Get();
  // Back to the defaults (world reset).
  static void Reset();
};
