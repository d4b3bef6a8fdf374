/*
 * Declares a class made only of static operations, so callers report an event without creating an
 * object. Typed arguments, mostly enumerations, describe the event at the call site, and a single
 * static dictionary is shared by the whole class. Reports raised in lower layers arrive through
 * StatisticsRequestListener, which unpacks them and calls operations such as Send_PaintStart or
 * Send_Download. The kinds in those reports are aliases of StatisticsKinds types, so the listener
 * passes them on without a cast.
 */
#pragma once

#include <cstdint>
#include <string>

#include "ads_analytics/AnalyticsDict.h"
#include "framework/hubs/StatisticsRequestArgs.h"

// The older analytics scheme: events with parameters handed to the SDK manager's host-analytics operation, hour-
// gated plain events and user properties (both empty SDK operations in this version). Enumeration values are sent
// as their member names unless an integer code is listed.
class StatisticsHelper {
 public:
  // The kinds that the layers below raise in their reports keep their names here.
  using FeatureType = StatisticsKinds::FeatureType;
  using ConfigLoadType = StatisticsKinds::ConfigLoadType;
  using ConfigLoadPhase = StatisticsKinds::ConfigLoadPhase;
  // The codes are written out, so moving a line changes nothing, while changing a number changes
  // the code the member stands for. Give a new button the next free value, 15, rather than reusing
  // a gap or renumbering.
  enum class PicDetailPanelBtnType {
    Open = 0,
    Continue = 1,
    Restart = 2,
    Close = 3,
    Share = 4,
    Delete = 5,
    EnterByWatchVideoAD = 6,
    EnterByNotWatchVideoAD = 7,
    Save = 8,
    Removemark_btn = 9,
    Removemark = 10,
    tapshare_video = 11,
    share_video_success = 12,
    share_pic_success = 13,
    tapshare_photo = 14
  };
  using ItemUseType = StatisticsKinds::ItemUseType;
  enum class BottomMenuType { Gallery, Daily, MyPainting, EventMenu };
  // These members carry no listed code, so by the class rule their lower-case spelling is the text
  // sent. Renaming one changes the reported data, not just the source.
  enum class PaintHabit { color, shape, other };
  enum class EnterType { app, push };
  enum class FestivalType { christmas };
  // Explicit codes again: locked is 2 wherever its line stands. Keep existing values fixed when
  // adding a member.
  enum class FestivalOpType { enter = 0, click = 1, locked = 2, check = 3 };
  using DownloadType = StatisticsKinds::DownloadType;
  enum class TopBannerOpType { show, click };
  // Values run from 0 to 7 without gaps. Name(SettingType) gives the text form of a member, so a
  // new setting needs both a fresh code and a name there.
  enum class SettingType {
    menu = 0,
    auto_switch = 1,
    hide_colored = 2,
    hide_number = 3,
    contact = 4,
    vibrate = 5,
    thumbnail = 6,
    sound = 7
  };
  // The direction of a switch, shared by Send_Setting and SendPaintSetting; the second argument
  // tells which switch or view it concerns.
  enum class SettingOp { On, Off };
  enum class PaintSettingViewType { menu, music_menu, texture_menu };
  using LikeType = StatisticsKinds::LikeType;
  enum class BackEventType { open, show, skip, click, played };
  enum class CommendPictureTriggerType { finish };
  // The words delete and continue are C++ keywords and cannot be member names even in a scoped
  // enumeration, hence delete_ and the capital in Continue.
  enum class Property_DetailBtnType {
    share_picture,
    share_video,
    download,
    like,
    restart,
    replay,
    watermark,
    Continue,
    close,
    delete_
  };
  enum class Property_FinishStatus { finished, unfinished };
  enum class Property_ComeFromView { my_painting, list };

  // One public instance serves the whole class and has no lock beside it, so operations that fill
  // it must not overlap.
  static AnalyticsDict TempDic;

  static void Send_ImageClick(FeatureType type, const std::string& picNameID);
  static void Send_ConfigLoad(ConfigLoadType configType, ConfigLoadPhase loadPhase);
  static void Send_PaintStart(const std::string& picNameID, const std::string& picClassName, float startProgress);
  // The three progress values are neighbouring floats and the last three arguments are all int, so
  // a swapped pair compiles without a warning. The difference is passed in by the caller next to
  // the start and end it belongs to.
  static void Send_PaintExit(const std::string& picNameID, const std::string& picClassName, float startProgress,
                             float endProgress, float diffProgress, int hintSuccessCount, int hintTotalCount,
                             int paintTime);
  static void Send_ClickPicClassNameTag(const std::string& picClassName);
  static void Send_PicDetailPanel_BtnClick(const std::string& picNameID, PicDetailPanelBtnType btnType);
  static void Send_ItemUse(ItemUseType itemType, const std::string& picNameID, int roomID);
  static void Send_BottomMenu(BottomMenuType type);
  static void Send_Habit(const std::string& picNameID, float progress, float habitParam);
  static void Send_Enter(EnterType type);
  static void Send_EventMenu(const std::string& eventID);
  static void Send_Festival(FestivalType festivalType, FestivalOpType opType, const std::string& picNameID);
  // The banner type by its member name (Daily, Facebook, Picture, Story, ...).
  static void Send_TopBanner(TopBannerOpType opType, const std::string& picNameID, const std::string& title,
                             const std::string& bannerConfigType);
  static void Send_Setting(SettingOp opType, SettingType settingType);
  static void SendPaintSetting(SettingOp opType, PaintSettingViewType viewType);
  static void Send_Like(const std::string& picNameID, LikeType type);
  static void Send_Back(const std::string& picNameID, BackEventType type);
  static void Send_ApplicationPause(int64_t seconds);
  static void Send_ImageFunnel(const std::string& picName, const std::string& operation, const std::string& picType,
                               const std::string& showType);
  static void Send_TryAdFailed(const std::string& eventId, const std::string& type);
  static void Send_Book_Cover(const std::string& eventId, const std::string& type);
  static void Send_PaintFinishFeature(CommendPictureTriggerType type, int refreshCount);
  static void Send_PaintFinishProperty(Property_DetailBtnType type);
  // Takes the button together with the picture's finish state and the view it was opened from,
  // whereas Send_PaintFinishProperty takes the same button type alone.
  static void Send_PaintDetailProperty(Property_DetailBtnType type, Property_FinishStatus status,
                                       Property_ComeFromView view);
  // The two times are adjacent floats, so keep the order loadTime, then realLoadTime. The error
  // text is a required argument, so a caller must pass a string for successful downloads too.
  static void Send_Download(DownloadType type, const std::string& cdn, const std::string& fileName, float loadTime,
                            float realLoadTime, int retryCount, const std::string& error);

  // User properties.
  static void Send_NewUserLogin(const std::string& gameVersion);
  static void Send_GameVersionUpdate(const std::string& lastLoginGameVersion);
  static void Send_UserGroupName(const std::string& groupName);
  static void SendAddProperty_FinishPic(int addCount);
  static void SendAddProperty_FinisnRoomCount(int addCount);
  static void SendAddProperty_FinishPicInPicClass(const std::string& picClassName, int addCount);
  static void SendAddProperty_FirstOpenGame();
  static void Send_MusicChangeProperty(const std::string& musicName);
  static void Send_PaintHighlightTextureChangeProperty(const std::string& textureName);
  static void Send_PaintHighlightColorChangeProperty(float r, float g, float b, float a);

  // Hour-gated plain events.
  static void Send_Firebase(const std::string& value);
  // Gated reports from the listener end here, with the value first and the configuration key
  // second; both are strings, so the compiler cannot catch a swap.
  static void Send_FirebaseWithCheckConfig(const std::string& value, const std::string& configKey);
  // Takes no arguments, so whatever it checks has to come from state held elsewhere.
  static void CheckAndSendFirebasePlayDaysAndRegisterDays();

  // 0 below 0.3; 1 up to 0.6 inclusive; 2 below 1; 3 at 1 or above, and for a value that is not a number.
  static int ProgressBand(float progress);
  static std::string Name(SettingType type);
  // All state of this class is static and outlives a single test, so there is no object to
  // recreate between tests.
  static void ResetForTests();
};
