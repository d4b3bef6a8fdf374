/*
 * Declares one static operation per event, with a separate enumeration for each kind of argument.
 * An operation turns its enumerators into text through the Name template, gathers the pairs in
 * TempDic and passes them to StatisticsSender. Name has no general body here, so an enumeration
 * works only if the source file specializes it. TempDic is shared by all operations, so one must
 * finish before the next begins.
 */
#pragma once

#include <string>

#include "ads_analytics/StatisticsSender.h"

// Ready-made events of the newer analytics scheme over StatisticsSender. Enumeration values go out as their member
// names as written; a None member means the key is left out. No screen calls these in this version. Main thread.
class StatisticsHelper_New {
 public:
  // Each enumerator's value is an index into a string table in the source file, so order matters
  // here. A member inserted after deeplink would take value 1 and be sent as "notification" until
  // the table is changed to match.
  enum class Source_AppLaunch { deeplink, notification, organic };
  enum class Action_ConfigLoad { md5_load, md5_load_success, config_load, config_load_success, enter_success };
  enum class Action_PictureEnter { click_picture, load_success, show_coloring_page };
  enum class Status_PictureEnter { video, general };
  enum class Action_ActivityLoad { load_event, load_success, failed };
  enum class Action_MainView { show, click_gallery, click_books, click_daily, click_mypainting, clcik_event };
  enum class Action_MainView_TopBanner { show, click };
  enum class Action_SettingView { show, click_contact_us, click_close, turn_on, turn_off };
  // None must stay first, because the table keeps a placeholder in slot 0.
  enum class Object_SettingView { None, auto_switch, hide_colored, hide_number, vibration };
  enum class Source_SettingView { None, gallery, daily };
  enum class Action_PaintView { show, click_back, finish };
  enum class Status_PaintView { None, colored, uncolored };
  // gallery is the one source that is combined with a gallery name before sending.
  enum class Source_PaintView { gallery, books, daily_list, daily_canlender, my_painting };
  // Has no None member, so a hint event carries a status entry each time.
  enum class Status_PaintView_Hint { have_balance, ad_ready, no_ad };
  // Has the same members as the bucket type below but is a distinct type, so passing one popup's
  // action to the other's operation does not compile.
  enum class Action_PaintView_PopupHint { show, click };
  enum class Action_PaintView_Bucket { show, click };
  enum class Action_BonusGuide { show, click };
  enum class Action_ActivityFunnel { show, click };
  enum class Action_StoryBookView_Detail { show, click_back };

  // Cleared and refilled by every operation.
  static StatisticsSender::BaseDict TempDic;

  static void Send_AppFirstOpen();
  static void Send_AppUpdate(const std::string& oldVersion, const std::string& newVersion);
  static void Send_AppLaunch(Source_AppLaunch source, int count);
  static void Send_ConfigLoad(Action_ConfigLoad action);
  static void Send_PictureEnter(const std::string& picName, Action_PictureEnter action, Status_PictureEnter status);
  static void Send_ActivityLoad(Action_ActivityLoad action);
  static void Send_MainView_Event(Action_MainView action);
  // Does nothing when the class name is empty.
  static void Send_MainView_PicMenuEvent(const std::string& picClassName);
  // Does nothing when obj is empty, whatever the action.
  static void Send_MainView_TopBannerEvent(Action_MainView_TopBanner action, const std::string& obj);
  static void Send_SettingView_Event(Action_SettingView action, Object_SettingView obj, Source_SettingView source);
  // galleryName is read only when source is gallery; callers with another source can pass an empty
  // string.
  static void Send_PaintView_Event(Action_PaintView action, const std::string& picName, Status_PaintView status,
                                   Source_PaintView source, const std::string& galleryName);
  static void Send_PaintView_HintEvent(Status_PaintView_Hint status, const std::string& picName);
  static void Send_PaintView_PopupHintEvent(Action_PaintView_PopupHint action);
  static void Send_PaintView_BucketEvent(Action_PaintView_Bucket action);
  static void Send_StoryBookView_Detail(Action_StoryBookView_Detail action, const std::string& picName);
  static void Send_BonusGuide(Action_BonusGuide action);
  static void SendActivityFunnel(Action_ActivityFunnel action, const std::string& activityId);

  // A member's name as written ("clcik_event", "daily_canlender").
  template <class E>
  static std::string Name(E value);
};
