#pragma once

// Records defined for flows that this version does not build yet; kept so that the names and defaults are
// fixed for the content and screens that will use them.

#include <string>
#include <vector>

#include "engine/core/date_time.h"
#include "framework/hubs/HubEnums.h"

struct RequestPaintPictureArgs {
  std::string nameId;
  PictureAdType adType = PictureAdType::No;
  bool isUnLoadPicture = false;
};
struct RequestRestartPaintPictureArgs {
  std::string picName;
};
struct RequestDeletePictureArgs {
  std::string picName;
};
struct EnterGameLoadPicFaildArgs {};
struct LoadingPicArgs {};
struct LastPlayStoryPicInfo {
  std::string storyName;
  std::string storyID;
  std::string picNameID;
};
struct ChristmasActivityPicData {
  std::string configId;
  std::string picName;
  std::vector<std::string> unLockImgName;
  ChristmasActivityPictureStatus picStatus = ChristmasActivityPictureStatus::Lock;
};
struct ChristmasActivityData {
  std::string id;
  std::string title;
  engine::TimeSpan surplusTime;
  ChristmasActivityStatus activityStatus = ChristmasActivityStatus::UnOpen;
  std::vector<ChristmasActivityPicData> pictures;
};
struct Panel_UnLockPictureTip_ShowData {
  std::vector<std::string> unLockImgName;
};
