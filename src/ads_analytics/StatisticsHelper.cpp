/*
 * Builds the game's statistics events and user properties and passes them to the SDK singleton. A
 * typical sender clears the shared TempDic, fills it and sends it by Flurry; several then send a
 * launch event through GatedHours, which adds variants for the configured hours. Property senders
 * skip the dictionary and go straight to Property. Because TempDic is one unlocked static, senders
 * must not run at the same time or inside one another. A separate check, run once per session,
 * reports play-day and registration-day milestones and remembers the highest one sent.
 */
#include "ads_analytics/StatisticsHelper.h"

#include <cmath>
#include <cstdio>

#include "ads_analytics/AnalyticsEnvironment.h"
#include "ads_analytics/EventMgr.h"
#include "ads_analytics/ExtraConfigManager.h"
#include "ads_analytics/LV_SDKMgrr.h"
#include "ads_analytics/StatisticsSender.h"
#include "ads_analytics/VelmoPluginAndroid.h"
#include "framework/GameUtil.h"
#include "framework/GlobalData.h"
#include "framework/LVColTools.h"
#include "framework/GamePrefs.h"

// Reused by the senders, which clear it before adding, so its content lasts only until the next
// event; a receiver that keeps an event needs its own copy.
AnalyticsDict StatisticsHelper::TempDic;

namespace {

using S = StatisticsHelper;

bool g_hasSendFirebasePlayDaysAndRegisterDays = false;

// Saved preference keys holding the highest milestone already reported; renaming one would make
// the old milestones go out again.
constexpr const char* kPlayDaysLastKey = "_firebase_playDays_lastSendDayCount";
constexpr const char* kRegisterDaysLastKey = "_firebase_registerDays_lastSendDayCount";

template <typename E, size_t N>
std::string NameOf(E value, const char* const (&names)[N]) {
  // The enum value is the index, so each name table must keep the order of its enum. A value
  // outside the table, including a negative one that wraps to a huge size_t, gives an empty name,
  // which callers use to skip the launch event.
  size_t i = static_cast<size_t>(value);
  return i < N ? names[i] : std::string();
}

// The texts are sent as they stand, so reordering or renaming an entry changes what is reported.
const char* const kFeature[] = {"shrink", "pos2", "pos2_pop", "pos", "pos2_btnClick", "pos_btnClick"};
const char* const kBottom[] = {"Gallery", "Daily", "MyPainting", "EventMenu"};
const char* const kEnter[] = {"app", "push"};
const char* const kFestivalOp[] = {"enter", "click", "locked", "check"};
const char* const kDownload[] = {"Success", "Failed", "Abort"};
const char* const kBannerOp[] = {"show", "click"};
const char* const kSetting[] = {"menu",    "auto_switch", "hide_colored", "hide_number",
                                "contact", "vibrate",     "thumbnail",    "sound"};
const char* const kOp[] = {"On", "Off"};
const char* const kPaintView[] = {"menu", "music_menu", "texture_menu"};
const char* const kLike[] = {"list", "myPainting", "preparing", "exit", "finish"};
const char* const kBack[] = {"open", "show", "skip", "click", "played"};
const char* const kDetailBtn[] = {"share_picture", "share_video", "download", "like",  "restart",
                                  "replay",        "watermark",   "Continue", "close", "delete"};
const char* const kFinishStatus[] = {"finished", "unfinished"};
const char* const kComeFrom[] = {"my_painting", "list"};

int PlayDays() { return GlobalData::activeDayCount(); }

SDK::LV_SDKMgrr* Sdk() { return SDK::LV_SDKMgrr::Instance(); }

void Flurry(const char* eventName) {
  // Without an SDK instance the event is dropped silently; nothing is kept for later.
  if (SDK::LV_SDKMgrr* sdk = Sdk()) sdk->SendFlurryEvent(eventName, S::TempDic);
}

void Property(const std::string& key, const std::string& value, SDK::SDKPropertyType type) {
  if (SDK::LV_SDKMgrr* sdk = Sdk()) sdk->SendProperty(key, value, type);
}

// Derives the configuration key from the event name: "menu_Daily" looks up its hours under
// "menu_Daily_hours".
void GatedHours(const std::string& name) { S::Send_FirebaseWithCheckConfig(name, name + "_hours"); }

// Rounds to 2 decimals, halves to even, in the decimal value the text shows.
float Round2(float v) {
  // Widening to double first keeps the product with 100 exact for ordinary times, so true halves
  // are seen as halves: 0.125 gives 12.5, which rounds to 12 and returns 0.12, while 0.375 gives
  // 37.5 and returns 0.38.
  double scaled = static_cast<double>(v) * 100.0;
  double r = std::nearbyint(scaled);
  return static_cast<float>(r / 100.0);
}

}  // namespace

// Reduces a progress to four bands: 0 below 0.3, 1 from 0.3 through 0.6, 2 above 0.6 but below 1,
// and 3 from 1 upward. So 0.3 and 0.6 both give 1, 0.61 gives 2, and a negative value gives 0. NaN
// counts as band 3.
int StatisticsHelper::ProgressBand(float p) {
  if (std::isnan(p)) return 3;
  if (p < 0.3f) return 0;
  if (p <= 0.6f) return 1;
  if (p < 1.f) return 2;
  return 3;
}

std::string StatisticsHelper::Name(SettingType type) { return NameOf(type, kSetting); }

void StatisticsHelper::Send_ImageClick(FeatureType type, const std::string& picNameID) {
  TempDic.Clear();
  TempDic.Add("type", NameOf(type, kFeature));
  TempDic.Add("pic_id", picNameID);
  TempDic.Add("playDays", PlayDays());
  Flurry("Image_click");
  // The launch events use their own names, parallel to kFeature: the value 1 reports type "pos2"
  // in the event but launches "image_click_pos2_played". A new feature type needs an entry in both
  // tables.
  static const char* const kGated[] = {"image_click_shrink",        "image_click_pos2_played",
                                       "image_click_pos2_pop",      "image_click_pos_played",
                                       "image_click_pos2_btnClick", "image_click_pos_btnClick"};
  std::string gated = NameOf(type, kGated);
  if (!gated.empty()) GatedHours(gated);
}

// Three pairs of type and phase have an action. Another pair, such as MD5 at Start, returns before
// TempDic is touched.
void StatisticsHelper::Send_ConfigLoad(ConfigLoadType configType, ConfigLoadPhase loadPhase) {
  const char* action = nullptr;
  if (configType == ConfigLoadType::TotalConfig && loadPhase == ConfigLoadPhase::Start) action = "congfig_load";
  else if (configType == ConfigLoadType::TotalConfig && loadPhase == ConfigLoadPhase::Success)
    action = "config_load_success";
  else if (configType == ConfigLoadType::MD5 && loadPhase == ConfigLoadPhase::Success) action = "md5_load_success";
  if (!action) return;
  TempDic.Clear();
  TempDic.Add("e_action", action);
  Flurry("config_load_success_rate");
}

// Shares the event name "image_paint" with Send_PaintExit; a start is recognised by having
// painting_start without painting_quit.
void StatisticsHelper::Send_PaintStart(const std::string& picNameID, const std::string& picClassName,
                                       float startProgress) {
  TempDic.Clear();
  TempDic.Add("pic_id", picNameID);
  TempDic.Add("type", picClassName);
  TempDic.Add("painting_start", ProgressBand(startProgress));
  TempDic.Add("playDays", PlayDays());
  Flurry("image_paint");
}

void StatisticsHelper::Send_PaintExit(const std::string& picNameID, const std::string& picClassName,
                                      float startProgress, float endProgress, float diffProgress, int hintSuccessCount,
                                      int hintTotalCount, int paintTime) {
  TempDic.Clear();
  TempDic.Add("pic_id", picNameID);
  TempDic.Add("type", picClassName);
  // The three progress values are sent as bands, not as fractions. Starting at 0.25 and leaving at
  // 0.7, with 0.45 painted, sends 0, 2 and 1.
  TempDic.Add("painting_start", ProgressBand(startProgress));
  TempDic.Add("painting_quit", ProgressBand(endProgress));
  TempDic.Add("painted", ProgressBand(diffProgress));
  TempDic.Add("use_help_times_success", hintSuccessCount);
  TempDic.Add("use_help_times_total", hintTotalCount);
  TempDic.Add("painted_time", paintTime);
  TempDic.Add("playDays", PlayDays());
  Flurry("image_paint");
}

void StatisticsHelper::Send_ClickPicClassNameTag(const std::string& picClassName) {
  if (picClassName.empty()) return;
  TempDic.Clear();
  TempDic.Add("type", picClassName);
  Flurry("library");
}

void StatisticsHelper::Send_PicDetailPanel_BtnClick(const std::string& picNameID, PicDetailPanelBtnType btnType) {
  if (picNameID.empty()) return;
  TempDic.Clear();
  TempDic.Add("pic_id", picNameID);
  // Sends the enum's number and not its name, so renumbering the enum would change the meaning of
  // the reported values as well as the launch event picked below.
  TempDic.Add("pic_type", static_cast<int>(btnType));
  TempDic.Add("playDays", PlayDays());
  Flurry("image_painting");
  static const char* const kGated[] = {"image_painting_open",  "image_painting_continue", "image_painting_restart",
                                       "image_painting_close", "image_painting_share",    "image_painting_delete",
                                       "image_painting_help",  "image_painting_nohelp",   "image_painting_save"};
  std::string gated = NameOf(btnType, kGated);
  if (!gated.empty()) GatedHours(gated);
}

void StatisticsHelper::Send_ItemUse(ItemUseType, const std::string& picNameID, int roomID) {
  // Stays 0 if the configuration lookup does not write it, and goes out as eventId.
  int position = 0;
  ExtraConfigManager::Instance().GetInt_NoSubKey("hintpostion", position);
  TempDic.Clear();
  // The type is the fixed text "position", whatever item kind the caller passes.
  TempDic.Add("type", "position");
  TempDic.Add("pic_id", picNameID);
  TempDic.Add("roomId", roomID);
  TempDic.Add("playDays", PlayDays());
  TempDic.Add("eventId", position);
  Flurry("item_use");
}

void StatisticsHelper::Send_BottomMenu(BottomMenuType type) {
  TempDic.Clear();
  TempDic.Add("type", NameOf(type, kBottom));
  TempDic.Add("playDays", PlayDays());
  Flurry("menu");
  // Must follow the order of kBottom, since both are indexed by the same menu value.
  static const char* const kGated[] = {"menu_Gallery", "menu_Daily", "menu_MyPainting", "menu_EventMenu"};
  std::string gated = NameOf(type, kGated);
  if (!gated.empty()) GatedHours(gated);
}

void StatisticsHelper::Send_Habit(const std::string& picNameID, float progress, float habitParam) {
  TempDic.Clear();
  TempDic.Add("pic_id", picNameID);
  // Sent as the raw fraction, unlike the painting events, which send bands.
  TempDic.Add("progress", progress);
  // Both limits belong to the lower group: 0.5 is "shape", 0.8 is "other", and anything above 0.8
  // is "color".
  TempDic.Add("type", habitParam <= 0.5f ? "shape" : habitParam <= 0.8f ? "other" : "color");
  TempDic.Add("playDays", PlayDays());
  Flurry("habit");
}

void StatisticsHelper::Send_Enter(EnterType type) {
  TempDic.Clear();
  TempDic.Add("type", NameOf(type, kEnter));
  TempDic.Add("playDays", PlayDays());
  Flurry("enter");
  // Every value other than push is counted as an app start here.
  GatedHours(type == EnterType::push ? "enter_push" : "enter_app");
}

void StatisticsHelper::Send_EventMenu(const std::string& eventID) {
  if (eventID.empty()) return;
  TempDic.Clear();
  TempDic.Add("eventId", eventID);
  TempDic.Add("playDays", PlayDays());
  Flurry("event_menu");
  // The launch event has one fixed name for all menus; the id itself travels only in the event
  // above.
  GatedHours("event_menu_id");
}

void StatisticsHelper::Send_Festival(FestivalType, FestivalOpType opType, const std::string& picNameID) {
  TempDic.Clear();
  // The festival name is fixed, so the festival argument has no effect on the report.
  TempDic.Add("eventId", "christmas");
  TempDic.Add("type", NameOf(opType, kFestivalOp));
  // Entering the festival has no picture, so an id passed with enter is left out; for the other
  // operations an empty id is left out too.
  if (opType != FestivalOpType::enter && !picNameID.empty()) TempDic.Add("pic_id", picNameID);
  TempDic.Add("playDays", PlayDays());
  Flurry("festival");
}

void StatisticsHelper::Send_TopBanner(TopBannerOpType opType, const std::string& picNameID, const std::string& title,
                                      const std::string& bannerConfigType) {
  // Both the picture and the title are required; without either one, neither the event nor the
  // launch event is sent.
  if (picNameID.empty() || title.empty()) return;
  TempDic.Clear();
  TempDic.Add("type", NameOf(opType, kBannerOp));
  TempDic.Add("pic_id", picNameID);
  TempDic.Add("title", title);
  TempDic.Add("playDays", PlayDays());
  TempDic.Add("b_type", bannerConfigType);
  Flurry("top_banner");
  const std::string what = opType == TopBannerOpType::click ? "click" : "show";
  // Stays empty for a banner type not listed below, and then only the main event goes out. A click
  // on a "Facebook" banner gives "top_banner_click_fb".
  std::string gated;
  if (bannerConfigType == "Daily") gated = "top_banner_" + what + "_daily";
  else if (bannerConfigType == "Facebook") gated = "top_banner_" + what + "_fb";
  else if (bannerConfigType == "Picture") gated = "top_banner_" + what + "_pic";
  if (!gated.empty()) GatedHours(gated);
}

void StatisticsHelper::Send_Setting(SettingOp opType, SettingType settingType) {
  TempDic.Clear();
  TempDic.Add("type", NameOf(opType, kOp));
  TempDic.Add("eventId", Name(settingType));
  TempDic.Add("playDays", PlayDays());
  Flurry("setting");
  const std::string onOff = opType == SettingOp::On ? "on" : "off";
  // Gated and property are chosen separately: a setting may have both, a launch event alone as
  // contact does, or neither as with menu and sound, which send just the setting event.
  std::string gated;
  const char* property = nullptr;
  switch (settingType) {
    case SettingType::auto_switch:
      gated = "setting_AutoSwitch_" + onOff;
      property = "auto_switch";
      break;
    case SettingType::hide_colored:
      gated = "setting_HideColored_" + onOff;
      property = "hide_colored";
      break;
    case SettingType::hide_number:
      gated = "setting_HideNumber_" + onOff;
      property = "hide_number";
      break;
    case SettingType::vibrate:
      gated = "setting_Vibrate_" + onOff;
      // The property name differs from the setting's own name, so it cannot be derived from
      // kSetting.
      property = "shake_switch";
      break;
    case SettingType::contact: gated = "setting_contact"; break;
    case SettingType::thumbnail:
      // This launch event carries no on or off suffix, so the state is visible only in the event
      // and the property.
      gated = "setting_thumbnail";
      property = "thumbnail";
      break;
    default: break;
  }
  if (!gated.empty()) GatedHours(gated);
  // The state is stored as the text "1" or "0", for settings that set a property above.
  if (property) Property(property, opType == SettingOp::On ? "1" : "0", SDK::SDKPropertyType::SetUserProperty);
}

void StatisticsHelper::SendPaintSetting(SettingOp opType, PaintSettingViewType viewType) {
  TempDic.Clear();
  TempDic.Add("type", NameOf(opType, kOp));
  TempDic.Add("eventId", NameOf(viewType, kPaintView));
  TempDic.Add("playDays", PlayDays());
  Flurry("gameplay_setting");
}

void StatisticsHelper::Send_Like(const std::string& picNameID, LikeType type) {
  // An empty picture id suppresses the launch event along with the main one; Send_Back does the
  // same.
  if (picNameID.empty()) return;
  TempDic.Clear();
  TempDic.Add("pic_id", picNameID);
  TempDic.Add("type", NameOf(type, kLike));
  TempDic.Add("playDays", PlayDays());
  Flurry("like");
  static const char* const kGated[] = {"like_list", "like_myPainting", "like_preparing", "like_exit", "like_finish"};
  std::string gated = NameOf(type, kGated);
  if (!gated.empty()) GatedHours(gated);
}

void StatisticsHelper::Send_Back(const std::string& picNameID, BackEventType type) {
  if (picNameID.empty()) return;
  TempDic.Clear();
  TempDic.Add("pic_id", picNameID);
  TempDic.Add("type", NameOf(type, kBack));
  Flurry("back");
  static const char* const kGated[] = {"back_open", "back_show", "back_skip", "back_click", "back_played"};
  std::string gated = NameOf(type, kGated);
  if (!gated.empty()) GatedHours(gated);
}

void StatisticsHelper::Send_ApplicationPause(int64_t seconds) {
  TempDic.Clear();
  // The duration is sent as text here, whereas Send_PaintExit sends painted_time as a number.
  TempDic.Add("painted_time", std::to_string(seconds));
  TempDic.Add("playDays", PlayDays());
  Flurry("leave_game");
}

void StatisticsHelper::Send_ImageFunnel(const std::string& picName, const std::string& operation,
                                        const std::string& picType, const std::string& showType) {
  TempDic.Clear();
  TempDic.Add("pic_id", picName);
  TempDic.Add("image_operation", operation);
  TempDic.Add("type", picType);
  // The show type travels under the general key eventId, so a reader of the event has to look for
  // it there.
  TempDic.Add("eventId", showType);
  TempDic.Add("playDays", PlayDays());
  Flurry("image_funnel");
}

void StatisticsHelper::Send_TryAdFailed(const std::string& eventId, const std::string& type) {
  TempDic.Clear();
  TempDic.Add("eventId", eventId);
  TempDic.Add("type", type);
  TempDic.Add("playDays", PlayDays());
  Flurry("try_ad_failure");
}

void StatisticsHelper::Send_Book_Cover(const std::string& eventId, const std::string& type) {
  TempDic.Clear();
  TempDic.Add("eventId", eventId);
  TempDic.Add("type", type);
  Flurry("book_cover");
}

void StatisticsHelper::Send_PaintFinishFeature(CommendPictureTriggerType, int refreshCount) {
  TempDic.Clear();
  TempDic.Add("type", "finish");
  TempDic.Add("refresh", refreshCount);
  Flurry("feature");
}

void StatisticsHelper::Send_PaintFinishProperty(Property_DetailBtnType type) {
  TempDic.Clear();
  TempDic.Add("e_action", NameOf(type, kDetailBtn));
  // The day counts come from StatisticsSender at the moment of sending, not from PlayDays, so they
  // must be set there before this runs.
  TempDic.Add("e_retention_days", StatisticsSender::mRetentionDays);
  TempDic.Add("e_play_days", StatisticsSender::mPlayDays);
  Flurry("finish_coloring_page");
}

void StatisticsHelper::Send_PaintDetailProperty(Property_DetailBtnType type, Property_FinishStatus status,
                                                Property_ComeFromView view) {
  TempDic.Clear();
  TempDic.Add("e_action", NameOf(type, kDetailBtn));
  // Tells finished from unfinished pictures, and e_scenes adds the view the player came from;
  // Send_PaintFinishProperty shares the button names but sends neither.
  TempDic.Add("e_status", NameOf(status, kFinishStatus));
  TempDic.Add("e_scenes", NameOf(view, kComeFrom));
  TempDic.Add("e_retention_days", StatisticsSender::mRetentionDays);
  TempDic.Add("e_play_days", StatisticsSender::mPlayDays);
  Flurry("picture_detail_page");
}

// Reports a download twice: as a common event through EventMgr, not through Flurry, and in short
// form to the recommender with the file name and the real load time.
void StatisticsHelper::Send_Download(DownloadType type, const std::string& cdn, const std::string& fileName,
                                     float loadTime, float realLoadTime, int retryCount, const std::string& error) {
  TempDic.Clear();
  TempDic.Add("type", NameOf(type, kDownload));
  TempDic.Add("cdn", cdn);
  TempDic.Add("file_name", fileName);
  TempDic.Add("load_time", Round2(loadTime));
  TempDic.Add("load_time_real", Round2(realLoadTime));
  TempDic.Add("retry_count", retryCount);
  // The error text is kept only for Failed, so an aborted download sends an empty one even if the
  // caller passed a message.
  TempDic.Add("error", type == DownloadType::Failed ? error : std::string());
  EventMgr::SendCommonEvent("file_download", &TempDic);
  char realTime[32];
  // Rounds with Round2 before printing, so the text matches the number sent above, and the format
  // keeps two digits: 1.5 becomes "1.50". A longer result would be cut to the buffer, still
  // terminated.
  std::snprintf(realTime, sizeof realTime, "%.2f", static_cast<double>(Round2(realLoadTime)));
  VelmoPluginAndroid::SendEventToRecommender("file_download", fileName, realTime, "");
}

void StatisticsHelper::Send_NewUserLogin(const std::string& gameVersion) {
  // An empty version is replaced by "unknown" so that the property is set in every case;
  // Send_GameVersionUpdate follows the same rule.
  Property("start_version", gameVersion.empty() ? "unknown" : gameVersion, SDK::SDKPropertyType::SetUserProperty);
}

void StatisticsHelper::Send_GameVersionUpdate(const std::string& lastLoginGameVersion) {
  Property("last_version", lastLoginGameVersion.empty() ? "unknown" : lastLoginGameVersion,
           SDK::SDKPropertyType::SetUserProperty);
}

void StatisticsHelper::Send_UserGroupName(const std::string& groupName) {
  // Unlike the version properties, an empty name sends nothing and leaves the earlier value in
  // place.
  if (!groupName.empty()) Property("user_tag", groupName, SDK::SDKPropertyType::SetUserProperty);
}

void StatisticsHelper::SendAddProperty_FinishPic(int addCount) {
  // Sends the increment as an added property, not the total, so calling it twice for one picture
  // would count twice. Zero is skipped.
  if (addCount != 0) Property("image_finished", std::to_string(addCount), SDK::SDKPropertyType::SetAddedProperty);
}

void StatisticsHelper::SendAddProperty_FinisnRoomCount(int addCount) {
  if (addCount != 0) Property("cell_finished", std::to_string(addCount), SDK::SDKPropertyType::SetAddedProperty);
}

void StatisticsHelper::SendAddProperty_FinishPicInPicClass(const std::string&, int) {}

void StatisticsHelper::SendAddProperty_FirstOpenGame() {
  // The device class is reduced to two texts, and whatever is not an iPad counts as "phone".
  Property("device_type", GameUtil::IsIPad() ? "pad" : "phone", SDK::SDKPropertyType::SetUserProperty);
}

void StatisticsHelper::Send_MusicChangeProperty(const std::string& musicName) {
  if (!musicName.empty()) Property("bgmusic", musicName, SDK::SDKPropertyType::SetUserProperty);
}

void StatisticsHelper::Send_PaintHighlightTextureChangeProperty(const std::string& textureName) {
  if (!textureName.empty()) Property("texture_shape", textureName, SDK::SDKPropertyType::SetUserProperty);
}

void StatisticsHelper::Send_PaintHighlightColorChangeProperty(float r, float g, float b, float a) {
  // The four components are packed into one text by EncodeColor32, because a property carries a
  // single string.
  Property("texture_color", LVColTools::EncodeColor32(engine::Color(r, g, b, a)),
           SDK::SDKPropertyType::SetUserProperty);
}

void StatisticsHelper::Send_Firebase(const std::string& value) {
  // Stops an empty name here, so callers may pass one without a check of their own.
  if (value.empty()) return;
  if (SDK::LV_SDKMgrr* sdk = Sdk()) sdk->SendLaunchEvent(value);
}

// Sends the plain event first, whatever the configuration says, then one variant for each
// configured hour that canSendFirebase allows. For "menu_Daily" with hours 24 and 48, of which
// only 48 is allowed, the events are "menu_Daily" and "menu_Daily_48". Without a list for the key
// only the plain event goes out.
void StatisticsHelper::Send_FirebaseWithCheckConfig(const std::string& value, const std::string& configKey) {
  Send_Firebase(value);
  auto hours = AnalyticsEnvironment::Get().firebaseInts(configKey);
  if (!hours) return;
  for (int h : *hours)
    if (AnalyticsEnvironment::Get().canSendFirebase(h)) Send_Firebase(value + "_" + std::to_string(h));
}

void StatisticsHelper::CheckAndSendFirebasePlayDaysAndRegisterDays() {
  if (g_hasSendFirebasePlayDaysAndRegisterDays) return;
  // Set before the work, so a second call in the same session does nothing even if the first found
  // no configuration.
  g_hasSendFirebasePlayDaysAndRegisterDays = true;
  auto& env = AnalyticsEnvironment::Get();

  if (auto days = env.firebaseInts("playdays")) {
    int c = GlobalData::activeDayCount();
    int last = GamePrefs::GetInt(kPlayDaysLastKey, 0);
    int largest = -1;
    for (int d : *days) {
      // Sends milestones above the last one reported and not beyond the current count. With 3
      // reported, 7 active days and the list 1, 3, 5, 7, 14, it sends 5 and 7 and then stores 7.
      // Because last stays fixed during the loop, the list need not be sorted.
      if (last < d && d <= c) {
        Send_FirebaseWithCheckConfig("playdays_" + std::to_string(d), "playdays_hours");
        largest = std::max(largest, d);
      }
    }
    // Still -1 when nothing was due, in which case the saved milestone is left alone.
    if (largest >= 0) GamePrefs::SetInt(kPlayDaysLastKey, largest);
  }

  engine::DateTime registered;
  // Without a registration date the whole block is skipped and its saved milestone stays
  // unchanged.
  if (auto days = env.firebaseInts("regdays"); days && GlobalData::TryGetRegisterDateTime(registered)) {
    // Counts full 24-hour spans since registration, not calendar days: 2 days and 23 hours give 2,
    // and the first day gives 0.
    int64_t r = (env.trustedNow().Ticks() - registered.Ticks()) / engine::TimeSpan::kTicksPerDay;
    int last = GamePrefs::GetInt(kRegisterDaysLastKey, 0);
    int largest = -1;
    for (int d : *days) {
      if (last < d && d <= r) {
        Send_FirebaseWithCheckConfig("regdays_" + std::to_string(d), "regdays_hours");
        largest = std::max(largest, d);
      }
    }
    // Saved after the loop as one value, under its own key, so the two milestone series advance
    // independently.
    if (largest >= 0) GamePrefs::SetInt(kRegisterDaysLastKey, largest);
  }
}

// Allows the milestone check to run again, but the saved milestones remain, so days already
// reported are still skipped.
void StatisticsHelper::ResetForTests() {
  TempDic.Clear();
  g_hasSendFirebasePlayDaysAndRegisterDays = false;
}
