/*
 * Exercises the SDK manager singleton in two forms: the neutral one behind Instance, and
 * LVAndroid, installed in its place, which asks the host activity by method name. Calls go down to
 * the host and are recorded there; replies come back as a method name and a text, wait for a later
 * frame and then reach the callbacks. The fixture resets the singleton and the URL opener around
 * each test, because both outlive a test. The last test runs the reply path through the engine's
 * own frame step.
 */
#include "ads_analytics/LVAndroid.h"
#include "analytics_fixture.h"
#include "engine/core/build_info.h"
#include "engine/core/log.h"
#include "engine/core/destroy.h"
#include "engine/core/find.h"
#include "engine/core/time.h"
#include "ads_analytics/AdsAnalyticsModule.h"
#include "platform/url_opener.h"
#include "support/test_world.h"

namespace {

using namespace SDK;

// Holds the test world that the manager's scene object lives in. Log lines gather in logs_ only
// after a test calls CaptureErrors.
class SdkManagerTest : public AnalyticsTest {
 protected:
  void SetUp() override {
    AnalyticsTest::SetUp();
    world_ = std::make_unique<testing_support::TestWorld>();
    // The world is made before this and dropped after the matching reset in TearDown, so the
    // manager is never left without the world its object belongs to.
    LV_SDKMgrr::ResetForTests();
    platform::UrlOpener::Get().Reset();
  }
  void TearDown() override {
    // The sink set by CaptureErrors holds this fixture's pointer, so it must be gone before the
    // fixture is.
    engine::SetLogSink(nullptr);
    LV_SDKMgrr::ResetForTests();
    platform::UrlOpener::Get().Reset();
    world_.reset();
    AnalyticsTest::TearDown();
  }
  void CaptureErrors() {
    engine::SetLogSink([this](engine::LogType t, std::string_view text) {
      // Plain log lines are left out, so tests can compare logs_ exactly without counting them.
      if (t == engine::LogType::Error || t == engine::LogType::Warning) logs_.emplace_back(text);
    });
  }
  LVAndroid* InstallAndroid() { return LV_SDKMgrr::InstallOnNewObject<LVAndroid>(); }
  void Expect(engine::LogType type, const char* text) { world_->ExpectLog(type, text); }
  std::unique_ptr<testing_support::TestWorld> world_;
  std::vector<std::string> logs_;
};

TEST_F(SdkManagerTest, InstanceIsCreatedOnceAndGoneAfterTheObjectIsDestroyed) {
  LV_SDKMgrr* first = LV_SDKMgrr::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_STREQ(first->ClassName(), "LV_SDKMgrr");
  EXPECT_EQ(first->sceneObject()->name(), "(singleton)SDKManager");
  EXPECT_EQ(LV_SDKMgrr::Instance(), first);
  EXPECT_EQ(engine::FindAllOfType<LV_SDKMgrr>(true).size(), 1u);
  engine::Destroy(first->sceneObject());
  // The step lets the destruction finish. From then on Instance answers null with a log line and
  // does not make a second manager.
  world_->StepFrame();
  CaptureErrors();
  EXPECT_EQ(LV_SDKMgrr::Instance(), nullptr);
  EXPECT_EQ(logs_, (std::vector<std::string>{"SDK.LV_SDKMgrr singleton already destroyed! returning null."}));
}

TEST_F(SdkManagerTest, TheNeutralManagerAnswers) {
  LV_SDKMgrr& m = *LV_SDKMgrr::Instance();
  EXPECT_EQ(m.GetEnterType(), 1);
  EXPECT_EQ(m.GetAppVersion(), "editor_ver");
  EXPECT_EQ(m.GetSDKVersion(), "no sdk");
  EXPECT_FALSE(m.IsInstallApp(AppType::Facebook));
  EXPECT_TRUE(m.CheckStoragePermission());
  EXPECT_TRUE(m.isCanCreateVideo());
  EXPECT_FALSE(m.IsCanPlayVideo(""));
  EXPECT_EQ(m.TryGetAppOpenURLParam(), std::string());
  bool result = false;
  // The flag is set whatever the outcome passed in, so a failure report would show up as well as a
  // success.
  m.CreateVideoResultCallback = [&](bool) { result = true; };
  m.CreateVideo("/f", "/o.mp4", 16, "{}");
  m.OpenPush("Brimvale", "x", 20);
  Frame(3);
  EXPECT_FALSE(result);  // no result ever follows
  EXPECT_TRUE(platform::HostActivity::Get().Calls().empty());
}

TEST_F(SdkManagerTest, HostRepliesReachTheManagerOnALaterFrame) {
  LVAndroid* android = InstallAndroid();
  std::vector<std::string> got;
  android->CreateVideoProgressCallback = [&](float p) { got.push_back("progress " + std::to_string(p)); };
  android->CreateVideoResultCallback = [&](bool ok) { got.push_back(ok ? "done" : "failed"); };
  int warnings = 0;
  android->onApplicationReceiveMemoryWarning.Add([&] { ++warnings; });
  auto& host = platform::HostActivity::Get();
  // The replies are only queued here. One Frame then handles the whole queue in the order of
  // posting, progress before result.
  host.PostReply("OnCreateVideoProgress", "0.25");
  host.PostReply("OnCreateVideoProgress", "half");  // not a number: ignored
  host.PostReply("OnCreateVideoResult", "1");
  host.PostReply("OnApplicationReceiveMemoryWarning", "");
  EXPECT_TRUE(got.empty());
  Frame();
  EXPECT_EQ(got, (std::vector<std::string>{"progress 0.250000", "done"}));
  EXPECT_EQ(warnings, 1);
}

TEST_F(SdkManagerTest, ReplyTextsMapToResults) {
  LVAndroid* android = InstallAndroid();
  // The same text can mean different things by method: an empty text is a success for a picture
  // but a failure for a video, and for the photo album 0 is the success while text that is no
  // number gives Failed_Unknow.
  struct Case {
    const char* method;
    const char* text;
    int want;
  } cases[] = {
      {"OnSharePictureResult", "1", int(ShareResult::Success)},
      {"OnSharePictureResult", "", int(ShareResult::Success)},
      {"OnSharePictureResult", "0", int(ShareResult::Failed)},
      {"OnSharePictureResult", "2", int(ShareResult::Cancel)},
      {"OnShareVideoResult", "1", int(ShareResult::Success)},
      {"OnShareVideoResult", "", int(ShareResult::Failed)},
      {"OnShareVideoResult", "2", int(ShareResult::Cancel)},
      {"OnSaveToPhotoAlbumResultMessage", "2", int(SavePhotoResult::Failed_AccessRestrict)},
      {"OnSaveToPhotoAlbumResultMessage", "0", int(SavePhotoResult::Success)},
      {"OnSaveToPhotoAlbumResultMessage", "ok", int(SavePhotoResult::Failed_Unknow)},
  };
  int got = 99;
  android->mSharePictureCallback = [&](ShareResult r) { got = int(r); };
  android->mShareVideoCallback = [&](ShareResult r) { got = int(r); };
  android->onSaveToPhotoAlbumResult.Add([&](SavePhotoResult r) { got = int(r); });
  for (const auto& c : cases) {
    // Starting again from 99 keeps a reply that calls no callback from passing on the result of
    // the case before it.
    got = 99;
    EXPECT_TRUE(android->ReceiveMessage(c.method, c.text));
    EXPECT_EQ(got, c.want) << c.method << " '" << c.text << "'";
  }
}

TEST_F(SdkManagerTest, DeepLinkParsing) {
  LV_SDKMgrr& m = *LV_SDKMgrr::Instance();
  std::vector<std::string> delivered;
  m.onRecieveMsgFromFb = [&](const SDKFbReturnMsg& msg) { delivered.push_back(msg.EventID + "/" + msg.EventType); };
  CaptureErrors();
  m.TurnFromFbCallBack("https://x.example/brimvale?c_Event_id=12&c_type=3");
  // An escaped &amp; separates pairs just as & does and blanks around a value are cut, so this
  // link delivers the same 12/3 as the first.
  m.TurnFromFbCallBack("https://x.example/brimvale?c_Event_id= 12 &amp;c_type=3");
  m.TurnFromFbCallBack("https://x.example/brimvale?c_Event_id=12");
  m.TurnFromFbCallBack("https://x.example/brimvale?c_Event_id=&c_type=3");
  m.TurnFromFbCallBack("https://x.example/other?c_Event_id=1&c_type=3");
  EXPECT_EQ(delivered, (std::vector<std::string>{"12/3", "12/3"}));
  ASSERT_EQ(logs_.size(), 3u);
  // The three bad links fail at different steps, each with its own text: a query with a single
  // pair, an empty event id, and a path other than brimvale.
  EXPECT_EQ(logs_[0].rfind("fb real data error: ", 0), 0u);
  EXPECT_EQ(logs_[1].rfind("fb end data error: ", 0), 0u);
  EXPECT_EQ(logs_[2].rfind("fb data error: ", 0), 0u);

  m.onRecieveMsgFromFb = nullptr;  // without a subscriber the values stay
  m.TurnFromFbCallBack("https://x.example/brimvale?c_Event_id=5&c_type=6");
  EXPECT_EQ(m.mFbEventID, "5");
  EXPECT_EQ(m.mFbType, "6");
}

// Links arriving one after another as host replies: each is read on its own, with whole keys.
TEST_F(SdkManagerTest, DeepLinksAreReadOneAtATimeWithWholeKeys) {
  struct Case {
    const char* name;
    std::vector<std::string> links;
    std::vector<std::string> delivered;
    // Error lines expected over all the links of the case. A link that lacks either key adds one,
    // so two half links give 2.
    size_t errors;
  };
  const std::string base = "https://x.example/brimvale?";
  const Case cases[] = {
      {"a half pair is not completed by the next link", {base + "c_Event_id=12&x=1", base + "c_type=3&x=1"}, {}, 2},
      {"a half link after a whole one", {base + "c_Event_id=1&c_type=2", base + "c_Event_id=7&x=1"}, {"1/2"}, 1},
      {"blanks around keys", {base + " c_Event_id =12& c_type\t=3"}, {"12/3"}, 0},
      {"a value naming a key", {base + "c_Event_id=12&c_type=3&ref=c_Event_id_old"}, {"12/3"}, 0},
      {"a longer key holding a key's name", {base + "c_Event_id=12&c_type=3&old_c_type=9"}, {"12/3"}, 0},
      {"only look-alike keys", {base + "my_c_Event_id=12&c_type_x=3"}, {}, 1},
      {"a later pair overwrites", {base + "c_Event_id=1&c_Event_id=2&c_type=3"}, {"2/3"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Run by hand so that each case gets a new manager and no event id or type is left from the
    // case before. The manager must be fetched again afterwards, as the old one is gone.
    TearDown();
    SetUp();
    LV_SDKMgrr& m = *LV_SDKMgrr::Instance();
    std::vector<std::string> delivered;
    m.onRecieveMsgFromFb = [&](const SDKFbReturnMsg& msg) { delivered.push_back(msg.EventID + "/" + msg.EventType); };
    CaptureErrors();
    // ReceiveMessage handles the link within the call, so no frame is needed before the results
    // are compared.
    for (const std::string& link : c.links) EXPECT_TRUE(m.ReceiveMessage("TurnFromFbCallBack", link));
    engine::SetLogSink(nullptr);
    EXPECT_EQ(delivered, c.delivered);
    EXPECT_EQ(logs_.size(), c.errors);
    for (const std::string& line : logs_) EXPECT_EQ(line.rfind("fb end data error: ", 0), 0u) << line;
    // SetUp does not empty logs_, so lines left here would be counted in the next case.
    logs_.clear();
  }
}

TEST_F(SdkManagerTest, ServerConfigParsing) {
  std::vector<std::string> got;
  // A null map stands for a text that gave no usable config. Inside a map, a JSON null is kept as
  // an entry without a value, shown here as <null>.
  auto token = LV_SDKMgrr::onSDKReceiveServerConfig.Add([&](const ServerConfigMap* map) {
    if (!map) {
      got.push_back("null");
      return;
    }
    std::string s;
    for (const auto& [k, v] : *map) s += k + "=" + v.value_or("<null>") + ";";
    got.push_back(s);
  });
  LV_SDKMgrr& m = *LV_SDKMgrr::Instance();
  CaptureErrors();
  EXPECT_FALSE(m.GetAdServerConfig(R"({"RewardAdControl":"Switch,0,Time,45","inter_start":"3","x":null})"));
  m.GetAdServerConfig("");
  m.GetAdServerConfig("{broken");
  m.GetAdServerConfig(R"({"AdControl":{"Switch":"1"}})");
  // The event is static and its handler refers to the local got, so it has to be taken off before
  // the test ends.
  LV_SDKMgrr::onSDKReceiveServerConfig.Remove(token);
  EXPECT_EQ(got, (std::vector<std::string>{"RewardAdControl=Switch,0,Time,45;inter_start=3;x=<null>;", "null", "null",
                                           "null"}));
  // Three inputs ended in null but only two were logged: the empty text passes silently, as the
  // first line is already about {broken.
  EXPECT_EQ(logs_.size(), 2u);
  EXPECT_EQ(logs_[0], "广告服务器配置数据解析失败, data = {broken");
}

TEST_F(SdkManagerTest, AndroidBeforeTheHostStartedGivesNotReadyAnswers) {
  LVAndroid* android = InstallAndroid();
  EXPECT_EQ(android->GetEnterType(), 1);
  EXPECT_TRUE(android->GetPushState());
  EXPECT_EQ(android->TryGetAppOpenURLParam(), std::nullopt);
  EXPECT_FALSE(android->IsCanPlayVideo(""));
  EXPECT_EQ(android->GetAppVersion(), std::string(engine::BuildVersion()));  // still asked
  // A single recorded call shows that the other four questions were answered by the manager
  // itself, without going to the host.
  auto calls = platform::HostActivity::Get().Calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].method, "GetAppVersion");
}

TEST_F(SdkManagerTest, AndroidCallsTheHostByName) {
  // 0 differs from the not-ready answer 1, so reading 0 below proves that the value came from the
  // host.
  platform::HostActivity::Get().SetEnterType(0);
  LVAndroid* android = InstallAndroid();
  EXPECT_TRUE(android->InitSDKManager());
  EXPECT_TRUE(android->HostReady());
  EXPECT_TRUE(android->CheckSingleSDKState("social"));
  EXPECT_FALSE(android->CheckSingleSDKState("ads"));
  EXPECT_EQ(android->GetEnterType(), 0);
  android->ShowOrHideBannerAD(true, SDKTargetLayout::ADPOS_TOP_LEFT);
  android->ShowInterstitialAD("", 0, 0);
  android->DeviceVibrate(DeviceVibrateLevel::level1);
  android->CallAdLifeCycle(7);
  EXPECT_FALSE(android->IsInstallApp(static_cast<AppType>(3)));  // only Facebook is asked
  android->SendFlurryEvent("menu", AnalyticsDict{{"type", "Gallery"}, {"playDays", 2}});
  android->SendProperty("user_tag", "a", SDKPropertyType::SetUserProperty);  // accepted and dropped
  android->SendLaunchEvent("enter_app");
  std::vector<std::string> got;
  for (const auto& c : platform::HostActivity::Get().Calls()) {
    std::string line = c.method;
    for (const auto& a : c.args) {
      // Quotes keep an empty string visible and tell text from numbers. Arguments of other kinds
      // would be left out of the line.
      if (auto* s = std::get_if<std::string>(&a)) line += " '" + *s + "'";
      else if (auto* i = std::get_if<int32_t>(&a)) line += " " + std::to_string(*i);
    }
    got.push_back(line);
  }
  // The list is complete and in call order, so it also shows what stays off the host: the state
  // checks, the life-cycle call, the install question for another app, the property and the launch
  // event. The layout goes out as a name, the vibration level as a number and the event's
  // dictionary as one JSON text.
  EXPECT_EQ(got, (std::vector<std::string>{"InitGameSDK", "GetEnterType", "ShowBottomADBannar 'top_left'",
                                           "ShowInterstitialAD '' 0 0", "vibrator 1",
                                           R"(SendFlurryEvent 'menu' '{"type":"Gallery","playDays":2}')"}));
}

TEST_F(SdkManagerTest, AFailedHostStartLeavesTheManagerNotReady) {
  platform::HostActivity::Get().FailMethod("InitGameSDK");
  int pushStarts = 0;
  AnalyticsEnvironment::Get().initPushManager = [&] { ++pushStarts; };
  LVAndroid* android = InstallAndroid();
  CaptureErrors();
  // The return value is true even though the host failed; only HostReady tells the two outcomes
  // apart.
  EXPECT_TRUE(android->InitSDKManager());
  EXPECT_FALSE(android->HostReady());
  EXPECT_EQ(pushStarts, 1);  // the base start runs in every case
  ASSERT_EQ(logs_.size(), 1u);
  EXPECT_EQ(logs_[0].rfind("no sdk: ", 0), 0u);
  EXPECT_EQ(android->GetEnterType(), 1);
}

TEST_F(SdkManagerTest, SocialPageTargets) {
  LV_SDKMgrr& base = *LV_SDKMgrr::Instance();
  CaptureErrors();
  // The address is the third part of a record split at the bars. Text without bars is refused as
  // incorrect even when it is itself a web address.
  base.TurnToFaceBook("brimvale|brimvale|https://social.example/brimvale");
  base.TurnToFaceBook("brimvale|brimvale|");
  base.TurnToFaceBook("");
  base.TurnToFaceBook("https://social.example");
  // A remote record's address reaches the opener only as a web address.
  base.TurnToFaceBook("brimvale|brimvale|file:///etc/passwd");
  base.TurnToFaceBook("brimvale|brimvale|mailto:someone@social.example");
  // Six inputs open one page and leave four log lines: of the two that hold no address at all,
  // only one is logged.
  EXPECT_EQ(platform::UrlOpener::Get().Opened(), (std::vector<std::string>{"https://social.example/brimvale"}));
  EXPECT_EQ(logs_, (std::vector<std::string>{
                       "SDKManager: TurnToFaceBook(): url is empty !",
                       "SDKManager: TurnToFaceBook(): url is incorrect! url = https://social.example",
                       "SDKManager: TurnToFaceBook(): the link \"file:///etc/passwd\" is not a web "
                       "address; nothing is opened",
                       "SDKManager: TurnToFaceBook(): the link \"mailto:someone@social.example\" is not a "
                       "web address; nothing is opened"}));
}

TEST_F(SdkManagerTest, SharingCountsAndFailsCleanlyWithoutAShareSheet) {
  int shares = 0;
  AnalyticsEnvironment::Get().addShareCount = [&] { ++shares; };
  std::vector<ShareResult> results;
  LV_SDKMgrr& m = *LV_SDKMgrr::Instance();
  m.SharePicture("/data/p1.png", [&](ShareResult r) { results.push_back(r); });
  m.SharePictureForLongPic(nullptr, [&](ShareResult r) { results.push_back(r); });
  EXPECT_TRUE(results.empty());  // never inside the call
  Frame();
  // Attempts are counted, not successes: both shares fail and the count is still 2. The null
  // picture takes the same path and reports through its callback too.
  EXPECT_EQ(shares, 2);
  EXPECT_EQ(results, (std::vector<ShareResult>{ShareResult::Failed, ShareResult::Failed}));
}

TEST_F(SdkManagerTest, ContactMailAddress) {
  LV_SDKMgrr::Instance()->OpenEmail();
  EXPECT_EQ(platform::UrlOpener::Get().Opened(),
            (std::vector<std::string>{"mailto:support@brimvale.example?subject=Quenlow&body=Quenlow%3A"}));
  // A blank becomes %20 and not +, and a real plus becomes %2B, so a mail program cannot mistake
  // one for the other.
  EXPECT_EQ(LV_SDKMgrr::MyEscapeURL("a b+c"), "a%20b%2Bc");
}

}  // namespace

namespace {

TEST(SdkManagerFrames, HostRepliesArriveThroughTheEngineFrameNoEarlierThanTheNext) {
  // StepFrame alone has to hand over the replies here, without the fixture's Frame helper, so the
  // ads module is registered with the engine first.
  RegisterAdsAnalyticsModule();
  testing_support::TestWorld world;
  auto* android = SDK::LV_SDKMgrr::InstallOnNewObject<SDK::LVAndroid>();
  std::vector<int64_t> frames;
  android->CreateVideoResultCallback = [&](bool) { frames.push_back(engine::Time::Frame()); };
  world.StepFrame();
  // The frame number is taken right before posting. A reply handled inside PostReply would be
  // caught by the empty check below, and one handled late would miss posted + 1.
  int64_t posted = engine::Time::Frame();
  platform::HostActivity::Get().PostReply("OnCreateVideoResult", "1");
  EXPECT_TRUE(frames.empty());
  world.StepFrame();
  EXPECT_EQ(frames, std::vector<int64_t>{posted + 1});

  // No manager object: the reply is dropped with a warning.
  engine::Destroy(android->sceneObject());
  // The object has to be really gone before the next reply is posted, or the reply would still
  // find its manager.
  world.StepFrame();
  platform::HostActivity::Get().PostReply("OnCreateVideoResult", "1");
  world.StepFrame();
  EXPECT_EQ(frames.size(), 1u);
  EXPECT_TRUE(world.HasLog(engine::LogType::Warning, "host reply 'OnCreateVideoResult' dropped"));
}

}  // namespace
