/*
 * Plain data records for user-interface messages: a raiser fills one and a listener reads it, and
 * no record has behaviour of its own. Flags, numbers and enums carry default values, so a raiser
 * sets just the fields that differ. The empty structs belong to messages with nothing to say; each
 * is still a distinct type, so an event can be typed by it.
 */
#pragma once

// Payload records of the UIAction hub (see GameResponseArgs.h for the conventions).

#include <functional>
#include <memory>
#include <string>

#include "engine/render/color.h"
#include "engine/render/texture.h"
#include "framework/hubs/HubEnums.h"

struct ClickEnterGameArgs {
  std::string nameId;
  bool isTopBanner = false;
  DetailView_ClickBtn_Type detailView_ClickBtn_Type = DetailView_ClickBtn_Type::No;
  bool isVideoUnlockPic = false;
  bool isStory = false;
};
struct EnterGameByRecoveryArgs {
  std::string picName;
};
struct DetailViewShowArgs {
  std::string picName;
  bool isTopBanner = false;
  std::string topBannerTitle;
};
struct ClickRePaintArgs {
  bool isInGame = false;
  std::string nameId;
};
struct ClickDeleteMyPaintArgs {
  std::string picName;
};
struct RemoveMarkArgs {
  std::string picName;
};
// A record left at its defaults reads as a first, manual click on group 0, so code that selects a
// block by itself must set triggerType or listeners will take it for the player's own tap.
struct ClickColorBlockArgs {
  enum class TriggerType { Manual = 0, FirstAutoSelected = 1, AutoSelected = 2 };
  bool isRepeat = false;
  int groupId = 0;
  TriggerType triggerType = TriggerType::Manual;
};
struct ClickColorBlock_OrginArgs {
  int groudId = 0;
  bool isRefreshItemPos = false;
  bool isInit = false;
  // Uses the enum nested in ClickColorBlockArgs, so that struct has to stay declared above this
  // one.
  ClickColorBlockArgs::TriggerType triggerType = ClickColorBlockArgs::TriggerType::Manual;
};
struct ClickHelpGameArgs {
  int groupId = 0;
  // The reply goes back through this function, with true for a watched video. It is empty by
  // default, and calling an empty std::function throws, so test it first.
  std::function<void(bool watched)> onPlayVideo;
};
struct ClickResetEventArgs {};
struct PaintHighlightTextureSelectArgs {
  std::string paintHighlightTextureName;
  engine::Color paintHighlightTextureColor;
};
struct MusicChangedArgs {
  int choosingMusicIndex = 0;
  bool isGameMusicMute = false;
};
struct LikeViewClickQuitArgs {};
struct ClickBottomMenueArgs {
  // The index and the menu type are independent fields and nothing here derives one from the
  // other, so a raiser has to set both.
  int munueIndex = 0;
  BottomMainMenuType bottomMainMenue = BottomMainMenuType::Gallery;
};
struct BottomMenuDoubleClickArgs {
  BottomMainMenuType menuType = BottomMainMenuType::Gallery;
};
struct ClickMenueArgs {
  std::string msg;
  std::string menueName;
};
struct ClickFbActivityItemArgs {
  std::string eventId;
};
struct ClickRetryBtnArgs {
  ClickRetryBtnName clickRetryBtnName = ClickRetryBtnName::tryAgain;
};
struct HaveDiffenerceActivityArgs {
  bool isHave = false;
};
struct HaveDiffenerceDailyPicArgs {
  bool isHave = false;
};
struct DailyTimeUpArgs {};
struct ShareRecordPlayBackArgs {
  // Shared ownership: a listener that copies the pointer keeps the texture alive after the raise.
  // Null by default.
  std::shared_ptr<engine::Texture> tex;
  std::string picName;
};
struct RefreshViewDataArgs {
  RefreshViewName refreshViewName = RefreshViewName::topbanner;
};
struct ClickBackMenueArgs {
  bool isFinsh = false;
  bool picName = false;
};
struct DragEndChangePanelArgs {
  int m_targetPanelIndex = 0;
  std::string menueName;
};
struct StoryBookItemCollectedClickArgs {};
struct ApplicationQuiteBtnClickArgs {};
struct JumpToMenuSeletcdViewArgs {
  BottomMainMenuType type = BottomMainMenuType::Gallery;
  std::string m_storyName;
};
struct BannerRewardButtonClickArgs {};
struct ClickDetailBtnArgs {
  std::string picName;
  ClickDetailBtnName clickDetailBtnName = ClickDetailBtnName::clickClose;
};
struct ClickFinshBtnArgs {
  std::string picNameID;
  ClickFinshBtnName clickFinshBtnName = ClickFinshBtnName::clickSave;
};

// Which holiday colour scheme the daily, activity and my-works pages use.
struct ActivityClass {
  ActivityName activityName = ActivityName::christmas;
};
