/*
 * Records that carry a picture tap, a screen exit, a setting change or a panel switch from the
 * raiser to the listeners. Some only report, while those with a std::function member also give the
 * listener a way to answer or signal completion. Raw pointers in them are borrowed, whereas the
 * runtime data of a loaded picture is shared.
 */
#pragma once

// Payload records of the UIBridge hub (see GameResponseArgs.h for the conventions).

#include <functional>
#include <memory>
#include <string>

#include "framework/hubs/HubEnums.h"

// Forward declarations are enough because the records hold only pointers to these classes; a file
// that uses their members must include the full definitions.
class IPaintRuntimeData;  // paint engine
class IPictureItem;       // a picture cell (gallery screens); valid during the raise
class StoryItemConfig;    // story item record (content)

struct PictureItemClickArgs {
  std::string picName;
  bool isNeedWatchVideoToUnlockPic = false;
  bool isWatchedVideo = false;
  IPictureItem* iPicItem = nullptr;
  PicViewType viewType = PicViewType::Gallery;
  std::function<void()> onFinish;
};
struct StoryPicClickArgs {
  enum class StoryPicViewType { main = 0, detail = 1 };
  IPictureItem* iPicItem = nullptr;
  const StoryItemConfig* itemConfig = nullptr;
  StoryPicViewType clickViewType = StoryPicViewType::main;
};
struct DetailViewBtnClickArgs {
  DetailBtnType btnType = DetailBtnType::Continue;
  DetailViewType viewType = DetailViewType::Detail;
  std::string picName;
  std::function<void()> onFinish;
  bool useChatWaterMark = false;
};
struct LoadPaintPictureFinishedArgs {
  std::string picName;
  std::shared_ptr<const IPaintRuntimeData> runtimeData;  // shared: may be kept (GameResponseArgs.h)
};
struct RequestExitLoadingViewArgs {
  std::string picName;
  // The request is answered through this call rather than a return value: true lets the loading
  // view exit, false refuses. It is empty unless the raiser sets it.
  std::function<void(bool exitAllowed)> onResultReply;
};
struct LoadingViewExitArgs {
  // Each exit record has its own ExitReason, and equal numbers differ in meaning: 1 is
  // LoadingFinish here, PaintFinish in PaintViewExitArgs and ClickCommendPicture in
  // PaintFinishViewExitArgs. Don't pass them around as plain ints.
  enum class ExitReason { ClickBack = 0, LoadingFinish = 1, LoadingFailed = 2 };
  ExitReason exitReason = ExitReason::LoadingFinish;
};
struct PaintViewExitArgs {
  enum class ExitReason { ClickBack = 0, PaintFinish = 1 };
  ExitReason exitReason = ExitReason::ClickBack;
};
struct PaintFinishViewExitArgs {
  enum class ExitReason { ClickExit = 0, ClickCommendPicture = 1 };
  ExitReason exitReason = ExitReason::ClickExit;
  std::string picName;
};
struct ReplayFinishArgs {
  std::string picName;
};
struct DeletePictureArgs {
  std::string picName;
};
struct SettingValueChangedArgs {
  enum class SettingType {
    hideColored = 0,
    hideFinishedColorBlock = 1,
    switchColor = 2,
    contactUs = 3,
    shake = 4,
    thumbnail = 5,
    activityevent = 6,
    sound = 7
  };
  SettingType settingType = SettingType::hideColored;
  bool switchStatus = false;
};
struct StoryDetailViewHandHideArgs {};
struct StoryDetailViewAfterShowArgs {};
struct ChangePanelStartArgs {
  // By default both sides name Gallery at index 0, which reads as no change, so a raiser fills in
  // the old and the new panel.
  GameMainPanelType lastMenuType = GameMainPanelType::Gallery;
  GameMainPanelType curMenuType = GameMainPanelType::Gallery;
  int lastShowingIndex = 0;
  int curShowingIndex = 0;
};
struct ChangePanelEndArgs {
  GameMainPanelType lastMenuType = GameMainPanelType::Gallery;
  GameMainPanelType curMenuType = GameMainPanelType::Gallery;
  int lastShowingIndex = 0;
  int curShowingIndex = 0;
};
