#pragma once

// Payload records of the StatisticsRequest hub: the reports of the older analytics scheme that the data,
// download and painting code raise, each carrying exactly what the analytics facade sends. Plain records built
// for one raise; a handler may keep one. The kinds are sent as their member names.

#include <string>

struct StatisticsKinds {
  enum class FeatureType { shrink, pos2, pos2_pop, pos, pos2_btnClick, pos_btnClick };
  enum class ConfigLoadType { MD5, TotalConfig };
  enum class ConfigLoadPhase { Start, Success, Faild };
  enum class ItemUseType { position };
  enum class LikeType { list, myPainting, preparing, exit, finish };
  enum class DownloadType { Success, Failed, Abort };
};

struct ImageClickReportArgs {
  StatisticsKinds::FeatureType type = StatisticsKinds::FeatureType::shrink;
  std::string picNameID;
};
struct ConfigLoadReportArgs {
  StatisticsKinds::ConfigLoadType configType = StatisticsKinds::ConfigLoadType::MD5;
  StatisticsKinds::ConfigLoadPhase loadPhase = StatisticsKinds::ConfigLoadPhase::Start;
};
struct PaintStartReportArgs {
  std::string picNameID;
  std::string picClassName;
  float startProgress = 0;
};
struct PaintExitReportArgs {
  std::string picNameID;
  std::string picClassName;
  float startProgress = 0;
  float endProgress = 0;
  float diffProgress = 0;
  int hintSuccessCount = 0;
  int hintTotalCount = 0;
  int paintTime = 0;  // whole seconds
};
struct ItemUseReportArgs {
  StatisticsKinds::ItemUseType itemType = StatisticsKinds::ItemUseType::position;
  std::string picNameID;
  int roomID = 0;
};
struct LikeReportArgs {
  std::string picNameID;
  StatisticsKinds::LikeType type = StatisticsKinds::LikeType::list;
};
struct DownloadReportArgs {
  StatisticsKinds::DownloadType type = StatisticsKinds::DownloadType::Success;
  std::string cdn;
  std::string fileName;
  float loadTime = 0;
  float realLoadTime = 0;
  int retryCount = 0;
  std::string error;
};
struct UserGroupNameReportArgs {
  std::string groupName;
};
// The live scheme's picture exit: rooms left and finished, progress 0..1, seconds since the paint start.
struct ImageExitReportArgs {
  std::string picNameID;
  int leftBlockNumber = 0;
  int finishBlockNumber = 0;
  float percentage = 0;
  double time = 0;
};
struct ShareTalkTextReportArgs {
  std::string picNameID;
  std::string text;
};

// ---- the threshold analytics' counters (LV_StatisticsAgent) ---------------------------------------------------
// An hour-gated plain event, sent while the player is within the hours that configKey's remote value gives.
struct GatedEventReportArgs {
  std::string value;
  std::string configKey;
};
// A counter's new value: "<name>_<count>" goes out, gated by configKey, when the remote list listKey holds it.
struct CounterReachedReportArgs {
  std::string listKey;
  int count = 0;
  std::string name;
  std::string configKey;
};
// The day's painting seconds moved on; a minute mark of the remote list crossed in between is sent.
struct PaintTimeAdvancedReportArgs {
  float secondsBefore = 0;
  float secondsAfter = 0;
};
// A picture was finished: the finished-picture user properties.
struct PictureFinishedReportArgs {
  std::string picNameID;
};
// Once per installation: the finished pictures of an older save, sent as user properties.
struct FinishedPicturesPatchReportArgs {
  bool counted = false;  // set by the listener once the player save was there to count
};
