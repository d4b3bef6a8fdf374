/*
 * Calls the old event helper and compares complete parameter texts, so key order, value types and
 * member spelling are all fixed. The fixture installs the host manager and an active-day count of
 * 3, which comes back as "playDays" in the events that carry it. Events are read from three
 * places: the host's analytics for the ordinary ones, the not-sent records for launch names and
 * properties, and the analytics service for downloads.
 */
#include <functional>

#include "ads_analytics/LVAndroid.h"
#include "ads_analytics/StatisticsHelper.h"
#include "ads_analytics/StatisticsSender.h"
#include "analytics_fixture.h"
#include "framework/GlobalData.h"
#include "app_shell/prefs_fixture.h"

namespace {

using SH = StatisticsHelper;

// Old-scheme events reach the host's analytics SDK only through the host-activity manager.
class StatisticsHelperTest : public PrefsTest {
 protected:
  // Static state is reset before the manager is installed, so the new one is not removed again.
  // The recorder is cleared last, to drop whatever start-up recorded.
  void SetUp() override {
    PrefsTest::SetUp();
    AnalyticsTest::ResetAll();
    SDK::LV_SDKMgrr::ResetForTests();
    SH::ResetForTests();
    StatisticsSender::ResetForTests();
    SDK::LV_SDKMgrr::InstallOnNewObject<SDK::LVAndroid>()->InitSDKManager();
    GlobalData::setActiveDayCount(3);
    platform::EventRecorder::Get().Clear();
  }
  // The manager and both helpers keep static state, so they are reset here for the tests that come
  // after, before the base class tears down.
  void TearDown() override {
    SDK::LV_SDKMgrr::ResetForTests();
    SH::ResetForTests();
    StatisticsSender::ResetForTests();
    AnalyticsTest::ResetAll();
    PrefsTest::TearDown();
  }
  // Returns whole events with their parameters, for tests that compare the contents.
  static std::vector<platform::RecordedEvent> Host() {
    return platform::EventRecorder::Get().EventsOf(platform::EventRecorder::kHostAnalytics);
  }
  // Returns names only, in the order recorded; the values have to be fetched separately.
  static std::vector<std::string> NotSent() {
    return platform::EventRecorder::Get().NamesOf(platform::EventRecorder::kNotSent);
  }
};

TEST_F(StatisticsHelperTest, EventsCarryTheirKeysInOrderAndMemberNames) {
  // Each row holds one call and the full text of its parameters. Progress is sent as a band: the
  // paint exit row passes 0, 0.61 and 1 and expects 0, 2 and 3. Enum members go out by name,
  // except for the detail button, which sends its code 13.
  struct Case {
    const char* what;
    std::function<void()> call;
    const char* name;
    const char* params;
  } cases[] = {
      {"image click", [] { SH::Send_ImageClick(SH::FeatureType::pos2_btnClick, "p1"); }, "Image_click",
       R"({"type":"pos2_btnClick","pic_id":"p1","playDays":3})"},
      {"config load", [] { SH::Send_ConfigLoad(SH::ConfigLoadType::TotalConfig, SH::ConfigLoadPhase::Start); },
       "config_load_success_rate", R"({"e_action":"congfig_load"})"},
      {"paint start", [] { SH::Send_PaintStart("p1", "animal", 0.3f); }, "image_paint",
       R"({"pic_id":"p1","type":"animal","painting_start":1,"playDays":3})"},
      {"paint exit", [] { SH::Send_PaintExit("p1", "animal", 0.f, 0.61f, 1.f, 2, 3, 95); }, "image_paint",
       R"({"pic_id":"p1","type":"animal","painting_start":0,"painting_quit":2,"painted":3,"use_help_times_success":2,"use_help_times_total":3,"painted_time":95,"playDays":3})"},
      {"detail button sends the integer code",
       [] { SH::Send_PicDetailPanel_BtnClick("p2", SH::PicDetailPanelBtnType::share_pic_success); }, "image_painting",
       R"({"pic_id":"p2","pic_type":13,"playDays":3})"},
      {"item use", [] { SH::Send_ItemUse(SH::ItemUseType::position, "p3", 17); }, "item_use",
       R"({"type":"position","pic_id":"p3","roomId":17,"playDays":3,"eventId":0})"},
      {"bottom menu", [] { SH::Send_BottomMenu(SH::BottomMenuType::MyPainting); }, "menu",
       R"({"type":"MyPainting","playDays":3})"},
      {"enter", [] { SH::Send_Enter(SH::EnterType::push); }, "enter", R"({"type":"push","playDays":3})"},
      {"setting", [] { SH::Send_Setting(SH::SettingOp::Off, SH::SettingType::sound); }, "setting",
       R"({"type":"Off","eventId":"sound","playDays":3})"},
      {"paint setting", [] { SH::SendPaintSetting(SH::SettingOp::On, SH::PaintSettingViewType::texture_menu); },
       "gameplay_setting", R"({"type":"On","eventId":"texture_menu","playDays":3})"},
      {"top banner of a story", [] { SH::Send_TopBanner(SH::TopBannerOpType::click, "p4", "Fox", "Story"); },
       "top_banner", R"({"type":"click","pic_id":"p4","title":"Fox","playDays":3,"b_type":"Story"})"},
      {"like", [] { SH::Send_Like("p5", SH::LikeType::myPainting); }, "like",
       R"({"pic_id":"p5","type":"myPainting","playDays":3})"},
      {"leave", [] { SH::Send_ApplicationPause(125); }, "leave_game", R"({"painted_time":"125","playDays":3})"},
      {"funnel", [] { SH::Send_ImageFunnel("p6", "click", "animal", "All"); }, "image_funnel",
       R"({"pic_id":"p6","image_operation":"click","type":"animal","eventId":"All","playDays":3})"},
      {"festival click", [] { SH::Send_Festival(SH::FestivalType::christmas, SH::FestivalOpType::click, "p7"); },
       "festival", R"({"eventId":"christmas","type":"click","pic_id":"p7","playDays":3})"},
      {"habit", [] { SH::Send_Habit("p8", 0.5f, 0.7f); }, "habit",
       R"({"pic_id":"p8","progress":0.5,"type":"other","playDays":3})"},
  };
  for (const auto& c : cases) {
    // Rows share one recorder, so it is emptied before each call to make the count of 1 below
    // hold.
    platform::EventRecorder::Get().Clear();
    c.call();
    auto sent = Host();
    // Stops the whole test if the count is wrong, because the lines below read the first event.
    ASSERT_EQ(sent.size(), 1u) << c.what;
    EXPECT_EQ(sent[0].name, c.name) << c.what;
    // Comparing the dumped text also catches a change of type: the leave event sends its time as
    // "125" in quotes, the paint exit sends 95 as a number.
    EXPECT_EQ(sent[0].params.dump(), c.params) << c.what;
  }
}

TEST_F(StatisticsHelperTest, CallsThatSendNothing) {
  // Of the load calls used in these tests, only the start of the total configuration sends
  // something. The start of the MD5 load and both failures stay silent.
  SH::Send_ConfigLoad(SH::ConfigLoadType::MD5, SH::ConfigLoadPhase::Start);
  SH::Send_ConfigLoad(SH::ConfigLoadType::TotalConfig, SH::ConfigLoadPhase::Faild);
  SH::Send_ConfigLoad(SH::ConfigLoadType::MD5, SH::ConfigLoadPhase::Faild);
  // An empty picture id, class name or event name means there is nothing to report, so these four
  // calls end without an event.
  SH::Send_PicDetailPanel_BtnClick("", SH::PicDetailPanelBtnType::Open);
  SH::Send_ClickPicClassNameTag("");
  SH::Send_EventMenu("");
  SH::Send_Like("", SH::LikeType::list);
  // A picture id alone is not enough for a banner event: this call has one, but no title.
  SH::Send_TopBanner(SH::TopBannerOpType::show, "p1", "", "Daily");
  // One check covers all the calls above, since the recorder is not cleared between them.
  EXPECT_TRUE(Host().empty());
}

TEST_F(StatisticsHelperTest, ProgressBands) {
  // The rows sit on the borders: 0.3 already belongs to band 1, 0.6 still does, 0.61 is in band 2,
  // and 1 and above are in band 3. NaN compares false with everything and ends in the last band.
  struct Case {
    float p;
    int band;
  } cases[] = {{0.f, 0},   {0.29f, 0}, {0.3f, 1}, {0.6f, 1},         {0.61f, 2},
               {0.99f, 2}, {1.f, 3},   {1.5f, 3}, {std::nanf(""), 3}};
  for (const auto& c : cases) EXPECT_EQ(SH::ProgressBand(c.p), c.band) << c.p;
}

TEST_F(StatisticsHelperTest, HourGatedNamesAndPropertiesGoToTheEmptyOperations) {
  // These calls may also send ordinary host events. This test looks only at the launch names and
  // properties beside them, so a call listed as having none simply adds nothing to the not-sent
  // records.
  SH::Send_PicDetailPanel_BtnClick("p2", SH::PicDetailPanelBtnType::share_pic_success);  // code 13: no gated name
  SH::Send_PicDetailPanel_BtnClick("p2", SH::PicDetailPanelBtnType::Restart);
  SH::Send_TopBanner(SH::TopBannerOpType::show, "p4", "Fox", "Story");  // no gated name of its own
  SH::Send_TopBanner(SH::TopBannerOpType::click, "p4", "Fox", "Facebook");
  // One call can leave two records: switching vibration on gives a launch name and then the
  // property "shake_switch". The thumbnail setting below does the same.
  SH::Send_Setting(SH::SettingOp::On, SH::SettingType::vibrate);
  SH::Send_Setting(SH::SettingOp::Off, SH::SettingType::sound);  // no gated name, no property
  SH::Send_Setting(SH::SettingOp::Off, SH::SettingType::thumbnail);
  SH::Send_PaintHighlightColorChangeProperty(1, 0.5f, 0, 1);
  // A count of 0 and, on the next line, an empty music name set no property, so neither appears in
  // the expected list.
  SH::SendAddProperty_FinishPic(0);
  SH::Send_MusicChangeProperty("");
  EXPECT_EQ(NotSent(),
            (std::vector<std::string>{"launch:image_painting_restart", "launch:top_banner_click_fb",
                                      "launch:setting_Vibrate_on", "property:shake_switch", "launch:setting_thumbnail",
                                      "property:thumbnail", "property:texture_color"}));
  // The names were compared above; the events are fetched again for their values. Positions match
  // that list, so index 3 is "shake_switch" and index 6 is "texture_color".
  auto props = platform::EventRecorder::Get().EventsOf(platform::EventRecorder::kNotSent);
  EXPECT_EQ(props[3].params["value"], "1");
  // The four colour parts are written as two hex digits each: 1 gives FF, 0.5 gives 80 (127.5
  // rounded up to 128), 0 gives 00 and the last 1 gives FF.
  EXPECT_EQ(props[6].params["value"], "FF8000FF");
  // The host's property operation is not reached in this version.
  EXPECT_TRUE(platform::HostActivity::Get().CallsOf("SendProperty").empty());
}

TEST_F(StatisticsHelperTest, DownloadGoesThroughTheLiveFacade) {
  // Download events go to the analytics service and not to the host, so that service must be
  // running before the first call. The recorder is cleared afterwards, to leave out what starting
  // it recorded.
  AnalyticsTest::StartServicesForOthers();
  platform::EventRecorder::Get().Clear();
  // Times are rounded to two decimals: 1.005 becomes 1.0, and 2.125, exactly halfway, becomes
  // 2.12. The long number expected below is that float widened to double.
  SH::Send_Download(SH::DownloadType::Failed, "cdn1", "p1.lv", 1.005f, 2.125f, 2, "");
  // An error text passed with a success is not sent; the key stays in the event with an empty
  // value.
  SH::Send_Download(SH::DownloadType::Success, "cdn1", "p1.lv", 0.5f, 0.25f, 0, "late");
  // For a failure the error text goes out unchanged, in contrast to the success before it.
  SH::Send_Download(SH::DownloadType::Failed, "cdn2", "p2.lv", 3.f, 3.f, 1, "Request timeout");
  auto sent = platform::EventRecorder::Get().EventsOf(platform::EventRecorder::kAnalytics);
  // The three calls must give three events before they are read by position.
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0].name, "file_download");
  EXPECT_EQ(
      sent[0].params.dump(),
      R"({"type":"Failed","cdn":"cdn1","file_name":"p1.lv","load_time":1.0,"load_time_real":2.119999885559082,"retry_count":2,"error":""})");
  EXPECT_EQ(sent[1].params["error"], "");
  EXPECT_EQ(sent[2].params["error"], "Request timeout");
}

}  // namespace
