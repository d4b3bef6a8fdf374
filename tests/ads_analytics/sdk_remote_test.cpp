/*
 * Tests how remote config values are read once the services start and are handed on through the
 * environment's hooks. A typical test writes a server document, starts the services, steps some
 * frames and looks at what the hooks gathered: ad pacing as short texts, promotion addresses and
 * social-activity records. Missing or bad pacing values fall back on those the pacing hook gives,
 * and the activity record waits until the game data is loaded. The last test reads and writes the
 * JSON records directly.
 */
#include <fstream>

#include "analytics_fixture.h"
#include "engine/core/log.h"

namespace {

class SdkRemoteTest : public AnalyticsTest {
 protected:
  void SetUp() override {
    AnalyticsTest::SetUp();
    // The process id in the name keeps test processes that run side by side off each other's file.
    file_ = std::filesystem::temp_directory_path() / ("brimvale_remote_" + std::to_string(::getpid()) + ".json");
    auto& env = AnalyticsEnvironment::Get();
    env.adPacing = [this] { return pacing_; };
    // The hook takes end, begin and interval, while AdPacingValues lists interval, begin and end:
    // {45, false, true} is noted as "end - 45", with a dash for a switch that is off.
    env.setAdPacing = [this](bool end, bool begin, int cd) {
      applied_.push_back(std::string(end ? "end" : "-") + (begin ? " begin " : " - ") + std::to_string(cd));
    };
    env.dataLoaded = [this] { return loaded_; };
    env.currentLanguageName = [this] { return language_; };
    // A null record means no promotion. It is noted as "off" so that the list can tell it from a
    // hook that was not called.
    env.processPromotion = [this](const CrossPromotionRemote* r) { promotions_.push_back(r ? r->android_url : "off"); };
    env.storeFaceBookActivity = [this](const Remote_FaceBookActivityInfo& info) { activities_.push_back(info); };
  }
  void TearDown() override {
    std::filesystem::remove(file_);
    AnalyticsTest::TearDown();
  }
  void Serve(const std::string& json) {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // service is pointed at the file.
    std::ofstream(file_) << json;
    platform::RemoteConfigService::Get().SetSourceFile(file_);
  }

  std::filesystem::path file_;
  AdPacingValues pacing_;
  bool loaded_ = true;
  std::string language_ = "german";
  std::vector<std::string> applied_, promotions_;
  std::vector<Remote_FaceBookActivityInfo> activities_;
};

TEST_F(SdkRemoteTest, WithoutRemoteValuesTheDefaultsAreTheCheckersValuesAtLoadTime) {
  // Must be set before the services start, because the defaults are taken from it while they load.
  pacing_ = {45, false, true};
  Serve("{}");  // a server document without any value
  StartServices();
  Frame(3);
  EXPECT_EQ(applied_, (std::vector<std::string>{"end - 45"}));
  EXPECT_TRUE(promotions_.empty());  // no record: the promotion step only logs
  EXPECT_TRUE(activities_.empty());
  EXPECT_EQ(SDK_Remote::GetCrossPromotionRemote(), nullptr);
}

// With no server file the stand-in serves its built-in document: the records start-up reads are there, so a normal
// start logs no error, the promotion is off and the social-activity tab is empty.
TEST_F(SdkRemoteTest, TheBuiltInServerDocumentHoldsTheRecordsStartUpReads) {
  pacing_ = {45, false, true};
  std::vector<std::string> severe;
  engine::SetLogSink([&](engine::LogType t, std::string_view text) {
    // Warnings count as well as errors, so the empty list below asks for a start without either.
    if (t != engine::LogType::Log) severe.emplace_back(text);
  });
  StartServices();
  Frame(3);
  engine::SetLogSink(nullptr);
  EXPECT_EQ(severe, std::vector<std::string>{});
  EXPECT_EQ(applied_, (std::vector<std::string>{"end - 45"})) << "the ad values stay the checker's";
  // Here a record exists but shows nothing, so the hook runs with null. With no record, as in the
  // test above, it does not run.
  EXPECT_EQ(promotions_, (std::vector<std::string>{"off"}));
  ASSERT_EQ(activities_.size(), 1u);
  EXPECT_TRUE(activities_[0].activity_infos.empty());
}

TEST_F(SdkRemoteTest, RemoteValuesMergeOverTheDefaults) {
  // The two records are JSON texts inside JSON strings, hence the escaped quotes, and the switch
  // also comes as text.
  Serve(R"({"config_insert_cd": 45, "config_end_insert_switch": "false",
            "config_promotion_new": "{\"android_open\":true,\"android_languages\":\"english, german\",\"android_url\":\"https://promo.example\"}",
            "config_facebook_activity": "{\"activity_infos\":[{\"isOpen\":true,\"Title\":\"T1\"},{\"isOpen\":false,\"Title\":\"T2\"}]}"})");
  StartServices();
  Frame(3);
  // The interval and the end switch come from the server. The begin switch is not in the document
  // and keeps its default, on.
  EXPECT_EQ(applied_, (std::vector<std::string>{"- begin 45"}));
  // The fixture's language, german, is matched although the list has a blank in front of it.
  EXPECT_EQ(promotions_, (std::vector<std::string>{"https://promo.example"}));
  ASSERT_EQ(activities_.size(), 1u);
  ASSERT_EQ(activities_[0].activity_infos.size(), 2u);  // both kept; the tab shows only the open one
  EXPECT_FALSE(activities_[0].activity_infos[1].isOpen);
}

TEST_F(SdkRemoteTest, PromotionIsOffForALanguageItDoesNotList) {
  language_ = "french";
  Serve(R"({"config_promotion_new": "{\"android_open\":true,\"android_languages\":\"english, german\"}"})");
  StartServices();
  Frame(3);
  EXPECT_EQ(promotions_, (std::vector<std::string>{"off"}));
}

TEST_F(SdkRemoteTest, RecordsWaitForTheDataLoad) {
  loaded_ = false;
  Serve(R"({"config_facebook_activity": "{\"activity_infos\":[]}"})");
  StartServices();
  Frame(3);
  // Three frames are enough for the records in the other tests, so an empty list here is due to
  // dataLoaded and not to a slow fetch.
  EXPECT_TRUE(activities_.empty());
  loaded_ = true;
  SDK_Remote::OnFrame();
  EXPECT_EQ(activities_.size(), 1u);
  SDK_Remote::OnFrame();
  EXPECT_EQ(activities_.size(), 1u);  // applied once
}

TEST_F(SdkRemoteTest, BadValuesFallBackAndLog) {
  // Neither "soon" nor "maybe" can be read, so interval and begin switch fall back on the
  // defaults, 30 and on.
  Serve(R"({"config_insert_cd": "soon", "config_begin_insert_switch": "maybe",
            "config_promotion_new": "{not json"})");
  std::vector<std::string> errors;
  engine::SetLogSink([&](engine::LogType t, std::string_view text) {
    if (t == engine::LogType::Error) errors.emplace_back(text);
  });
  StartServices();
  Frame(3);
  engine::SetLogSink(nullptr);
  EXPECT_EQ(applied_, (std::vector<std::string>{"end begin 30"}));
  ASSERT_EQ(errors.size(), 4u);
  EXPECT_EQ(errors[0].rfind("GetConfigBeginInsertSwitch:ex", 0), 0u);
  EXPECT_EQ(errors[1].rfind("GetConfigInsertCD:ex", 0), 0u);
  // The broken promotion accounts for two of the four errors: one for the text that cannot be
  // parsed, one for the null record that follows from it.
  EXPECT_EQ(errors[2].rfind("GetCrossPromotionRemote:", 0), 0u);
  EXPECT_EQ(errors[3], "promotionConfig m_promotionConfig is null");
}

TEST_F(SdkRemoteTest, ThrottledOrPendingFetchAppliesNothing) {
  using S = platform::RemoteConfigService;
  for (auto status : {S::LastFetchStatus::Failure, S::LastFetchStatus::Pending}) {
    // The second status needs a fresh start, or it would run on services that the first had
    // already started.
    ResetAll();
    SetUp();
    std::vector<std::string> logs;
    // The last argument is the end of the throttling in milliseconds since 1970. In the Failure
    // case it comes out in the log as a UTC date and time.
    S::Get().ScriptFetch(S::FetchOutcome::Faulted, status, S::FetchFailureReason::Throttled, 1718452800000);
    engine::SetLogSink([&](engine::LogType, std::string_view text) { logs.emplace_back(text); });
    StartServices();
    Frame(3);
    engine::SetLogSink(nullptr);
    EXPECT_TRUE(applied_.empty());
    const char* want = status == S::LastFetchStatus::Pending ? "Latest Fetch call still pending."
                                                             : "Fetch throttled until 2024-06-15 12:00:00";
    EXPECT_NE(std::find(logs.begin(), logs.end(), want), logs.end()) << want;
  }
}

}  // namespace

namespace {

TEST(RemoteRecords, ReadAsTheJsonRecordLayerReadsThem) {
  auto promo = CrossPromotionRemote::FromJson(
      R"({"android_url":"https://p.example","android_open":true,"check_open_promotionMin":5,"unknown":1})");
  ASSERT_TRUE(promo);
  EXPECT_EQ(promo->android_url, "https://p.example");
  EXPECT_TRUE(promo->android_open);
  EXPECT_EQ(promo->check_open_promotionMin, 5);
  EXPECT_FALSE(promo->ios_open);  // a missing key keeps its default
  // There are two ways to fail: an empty text is simply no record, while a value of the wrong type
  // throws. A caller has to be ready for both.
  EXPECT_EQ(CrossPromotionRemote::FromJson(""), std::nullopt);
  EXPECT_THROW(CrossPromotionRemote::FromJson(R"({"android_open":"yes"})"), std::exception);

  Remote_FaceBookActivityInfo info;
  // The values are matched to fields by position, so a change in the order of the fields would
  // break this line as well as the expected text below.
  info.activity_infos.push_back({true, "T", "C", "p1", "https://a.example", false});
  auto text = engine::ToJson(info);
  ASSERT_TRUE(text);
  EXPECT_EQ(
      *text,
      R"({"activity_infos":[{"isOpen":true,"Title":"T","content":"C","picNameID":"p1","jumpUrl":"https://a.example","isNew":false}]})");
  auto back = Remote_FaceBookActivityInfo::FromJson(*text);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->activity_infos, info.activity_infos);
  CrossPromotionRemote languages;
  languages.android_languages = "english, German";
  // Neither the blank nor the capital G in the list matters when languages are compared.
  EXPECT_TRUE(languages.ShowsInLanguage(" german"));
  EXPECT_FALSE(languages.ShowsInLanguage("french"));
}

}  // namespace
