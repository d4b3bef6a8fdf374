/*
 * Builds each event in one shared static list and hands it to StatisticsSender. An operation calls
 * Begin to empty the list, Put to append key and value pairs in order, and Send to pass the list
 * on under the event's name. Enumeration arguments become text through the Name specializations,
 * which use the enumerator's value as an index into a table of strings. Because the list is shared
 * and keeps its content after sending, operations must run one after another, and each must start
 * with Begin.
 */
#include "ads_analytics/StatisticsHelper_New.h"

#include <array>
#include <string_view>

namespace {

using H = StatisticsHelper_New;
using K = StatisticsBaseEvent;

// Returns the name at the index, or an empty string when the index is outside the table. With
// three names, index 2 gives the last one, while 3 and -1 give an empty string. The lower bound is
// tested first, so a negative number never reaches the unsigned cast. N comes from the table's
// declared size: too many names fail to compile, too few leave empty entries at the end.
template <std::size_t N>
std::string Pick(const std::array<std::string_view, N>& names, int index) {
  return index >= 0 && index < static_cast<int>(N) ? std::string(names[static_cast<std::size_t>(index)])
                                                   : std::string();
}

// Sending does not empty the list, so without this call the pairs of the previous event would go
// out again with the next one.
void Begin() { H::TempDic.clear(); }
// Appends without looking for an existing entry, so putting the same key twice leaves two pairs.
// The value is taken by copy and then moved into the list.
void Put(K key, std::string value) { H::TempDic.emplace_back(key, std::move(value)); }
// Sends with two arguments. Send_AppFirstOpen calls the sender directly because it needs a third.
void Send(const char* event) { StatisticsSender::Send(event, H::TempDic); }

}  // namespace

// The single definition of the list that the header declares.
StatisticsSender::BaseDict StatisticsHelper_New::TempDic;

// clang-format off
template <> std::string H::Name(Source_AppLaunch v) { return Pick(std::array<std::string_view, 3>{"deeplink", "notification", "organic"}, static_cast<int>(v)); }
// The position of a name must equal the enumerator's value: config_load is the third member, value
// 2, and picks the third string. These specializations have to stay above the operations that call
// Name, since C++ requires them to be declared before their first use.
template <> std::string H::Name(Action_ConfigLoad v) { return Pick(std::array<std::string_view, 5>{"md5_load", "md5_load_success", "config_load", "config_load_success", "enter_success"}, static_cast<int>(v)); }
template <> std::string H::Name(Action_PictureEnter v) { return Pick(std::array<std::string_view, 3>{"click_picture", "load_success", "show_coloring_page"}, static_cast<int>(v)); }
template <> std::string H::Name(Status_PictureEnter v) { return Pick(std::array<std::string_view, 2>{"video", "general"}, static_cast<int>(v)); }
template <> std::string H::Name(Action_ActivityLoad v) { return Pick(std::array<std::string_view, 3>{"load_event", "load_success", "failed"}, static_cast<int>(v)); }
// The text "clcik_event" matches the enumerator letter for letter. The compiler does not compare
// the two, so editing only this string changes what is sent without any error.
template <> std::string H::Name(Action_MainView v) { return Pick(std::array<std::string_view, 6>{"show", "click_gallery", "click_books", "click_daily", "click_mypainting", "clcik_event"}, static_cast<int>(v)); }
template <> std::string H::Name(Action_MainView_TopBanner v) { return Pick(std::array<std::string_view, 2>{"show", "click"}, static_cast<int>(v)); }
template <> std::string H::Name(Action_SettingView v) { return Pick(std::array<std::string_view, 5>{"show", "click_contact_us", "click_close", "turn_on", "turn_off"}, static_cast<int>(v)); }
// "None" fills slot 0 so that the real members line up, for example hide_number with value 3.
// Send_SettingView_Event tests for None before calling Name, so that text is not sent from there.
template <> std::string H::Name(Object_SettingView v) { return Pick(std::array<std::string_view, 5>{"None", "auto_switch", "hide_colored", "hide_number", "vibration"}, static_cast<int>(v)); }
template <> std::string H::Name(Source_SettingView v) { return Pick(std::array<std::string_view, 3>{"None", "gallery", "daily"}, static_cast<int>(v)); }
template <> std::string H::Name(Action_PaintView v) { return Pick(std::array<std::string_view, 3>{"show", "click_back", "finish"}, static_cast<int>(v)); }
// Slot 0 is again a placeholder, which Send_PaintView_Event skips.
template <> std::string H::Name(Status_PaintView v) { return Pick(std::array<std::string_view, 3>{"None", "colored", "uncolored"}, static_cast<int>(v)); }
// Send_PaintView_Event builds its own text for gallery and uses this table for the other four
// sources.
template <> std::string H::Name(Source_PaintView v) { return Pick(std::array<std::string_view, 5>{"gallery", "books", "daily_list", "daily_canlender", "my_painting"}, static_cast<int>(v)); }
template <> std::string H::Name(Status_PaintView_Hint v) { return Pick(std::array<std::string_view, 3>{"have_balance", "ad_ready", "no_ad"}, static_cast<int>(v)); }
template <> std::string H::Name(Action_PaintView_PopupHint v) { return Pick(std::array<std::string_view, 2>{"show", "click"}, static_cast<int>(v)); }
template <> std::string H::Name(Action_PaintView_Bucket v) { return Pick(std::array<std::string_view, 2>{"show", "click"}, static_cast<int>(v)); }
template <> std::string H::Name(Action_BonusGuide v) { return Pick(std::array<std::string_view, 2>{"show", "click"}, static_cast<int>(v)); }
template <> std::string H::Name(Action_ActivityFunnel v) { return Pick(std::array<std::string_view, 2>{"show", "click"}, static_cast<int>(v)); }
template <> std::string H::Name(Action_StoryBookView_Detail v) { return Pick(std::array<std::string_view, 2>{"show", "click_back"}, static_cast<int>(v)); }
// clang-format on

void H::Send_AppFirstOpen() {
  Begin();
  Put(K::e_action, "first_open");
  // Passes false as a third argument, unlike the other events here, so it cannot go through the
  // local Send wrapper.
  StatisticsSender::Send("act_first_open", TempDic, false);
}

// The old version travels under e_source and the new one under e_result. Both are plain strings,
// so their order at the call matters.
void H::Send_AppUpdate(const std::string& oldVersion, const std::string& newVersion) {
  Begin();
  Put(K::e_action, "update");
  Put(K::e_source, oldVersion);
  Put(K::e_result, newVersion);
  Send("act_update");
}

// The count is written as decimal text under e_status, so 3 becomes "3".
void H::Send_AppLaunch(Source_AppLaunch source, int count) {
  Begin();
  Put(K::e_action, "app_launch");
  Put(K::e_source, Name(source));
  Put(K::e_status, std::to_string(count));
  Send("act_app_launch");
}

void H::Send_ConfigLoad(Action_ConfigLoad action) {
  Begin();
  Put(K::e_action, Name(action));
  Send("act_config_load");
}

// The picture name is sent as given, even when it is empty.
void H::Send_PictureEnter(const std::string& picName, Action_PictureEnter action, Status_PictureEnter status) {
  Begin();
  Put(K::e_action, Name(action));
  Put(K::e_object, picName);
  Put(K::e_status, Name(status));
  Send("act_picture_enter");
}

void H::Send_ActivityLoad(Action_ActivityLoad action) {
  Begin();
  Put(K::e_action, Name(action));
  Send("act_event_load");
}

void H::Send_MainView_Event(Action_MainView action) {
  Begin();
  Put(K::e_action, Name(action));
  Send("v_home");
}

// An empty class name returns before Begin, so nothing is sent and the list keeps its earlier
// content. Otherwise the action would be a bare "click_"; with "animals" it is "click_animals".
void H::Send_MainView_PicMenuEvent(const std::string& picClassName) {
  if (picClassName.empty()) return;
  Begin();
  Put(K::e_action, "click_" + picClassName);
  Send("v_gallery");
}

// A banner event without an object is dropped before the list is touched.
void H::Send_MainView_TopBannerEvent(Action_MainView_TopBanner action, const std::string& obj) {
  if (obj.empty()) return;
  Begin();
  Put(K::e_action, Name(action));
  Put(K::e_object, obj);
  Send("v_banner");
}

// Only the action is certain to be present. With turn_on, vibration and a source of None, the list
// holds the action and the object, and no source entry at all.
void H::Send_SettingView_Event(Action_SettingView action, Object_SettingView obj, Source_SettingView source) {
  Begin();
  Put(K::e_action, Name(action));
  if (obj != Object_SettingView::None) Put(K::e_object, Name(obj));
  if (source != Source_SettingView::None) Put(K::e_source, Name(source));
  Send("d_setting");
}

// Action, object and source are put for each call, while the status is left out when it is None.
void H::Send_PaintView_Event(Action_PaintView action, const std::string& picName, Status_PaintView status,
                             Source_PaintView source, const std::string& galleryName) {
  Begin();
  Put(K::e_action, Name(action));
  Put(K::e_object, picName);
  if (status != Status_PaintView::None) Put(K::e_status, Name(status));
  // For gallery the gallery's name is joined on, so "animals" gives "gallery_animals" and an empty
  // name gives "gallery_". For the other sources galleryName is ignored.
  Put(K::e_source, source == Source_PaintView::gallery ? "gallery_" + galleryName : Name(source));
  Send("v_coloring_page");
}

// The action is fixed to "click"; what varies is the hint status and the picture.
void H::Send_PaintView_HintEvent(Status_PaintView_Hint status, const std::string& picName) {
  Begin();
  Put(K::e_action, "click");
  Put(K::e_status, Name(status));
  Put(K::e_object, picName);
  Send("act_click_hint");
}

void H::Send_PaintView_PopupHintEvent(Action_PaintView_PopupHint action) {
  Begin();
  Put(K::e_action, Name(action));
  Send("d_hint_popup");
}

void H::Send_PaintView_BucketEvent(Action_PaintView_Bucket action) {
  Begin();
  Put(K::e_action, Name(action));
  Send("d_bucket_popup");
}

void H::Send_StoryBookView_Detail(Action_StoryBookView_Detail action, const std::string& picName) {
  Begin();
  Put(K::e_action, Name(action));
  Put(K::e_object, picName);
  Send("v_story_detail");
}

void H::Send_BonusGuide(Action_BonusGuide action) {
  Begin();
  Put(K::e_action, Name(action));
  Send("act_bonus_guide");
}

// Unlike the banner event, an empty id is not filtered out and goes out as an empty object.
void H::SendActivityFunnel(Action_ActivityFunnel action, const std::string& activityId) {
  Begin();
  Put(K::e_action, Name(action));
  Put(K::e_object, activityId);
  Send("act_event_funnel");
}
