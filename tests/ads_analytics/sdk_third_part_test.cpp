/*
 * Covers the layer that sends each event to two services, analytics and the social SDK, and the
 * dynamic links that come in from outside. Until analytics is ready its events wait in a cache,
 * which is then flushed once and in order; the social SDK has its own readiness and does not wait
 * for that. Dynamic links are held as well, until the data is loaded and the gallery is shown, and
 * then go out as event ids. The last test sends from a second thread while analytics becomes
 * ready.
 */
#include <thread>

#include "analytics_fixture.h"
#include "engine/core/log.h"
#include "framework/hubs/LorviResponse.h"

namespace {

class SdkThirdPartTest : public AnalyticsTest {};

TEST_F(SdkThirdPartTest, EventsBeforeReadyAreDeliveredOnceWithTheirOwnParameters) {
  SDK_ThirdPart::Init();
  EventMgr::SendVideoTrigger("dailyCoin", 6);
  EventMgr::SendVideoImp("DailyDoubleFreeCoin", 6);  // reuses and clears the shared dictionary
  EXPECT_EQ(SDK_ThirdPart::CachedEventCount(), 2u);
  EXPECT_TRUE(Sent(platform::EventRecorder::kAnalytics).empty());

  Frame(3);
  auto sent = Sent(platform::EventRecorder::kAnalytics);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].name, "s_video_trigger");
  // The cache must hold its own copy of the parameters. With a reference to the shared dictionary,
  // this first event would show DailyDoubleFreeCoin too.
  EXPECT_EQ(sent[0].params.dump(), R"({"name":"dailyCoin","type":"6"})");
  EXPECT_EQ(sent[1].name, "s_video_imp");
  EXPECT_EQ(sent[1].params.dump(), R"({"name":"DailyDoubleFreeCoin","type":"6"})");
  EXPECT_EQ(SDK_ThirdPart::CachedEventCount(), 0u);

  EventMgr::SendWatchVideo();  // after the flush: straight through
  EXPECT_EQ(Sent(platform::EventRecorder::kAnalytics).size(), 3u);
  EXPECT_EQ(SDK_ThirdPart::CachedEventCount(), 0u);
}

TEST_F(SdkThirdPartTest, EachEventReachesTheSocialSdkOnce) {
  SDK_ThirdPart::Init();
  Frame(1);  // both services are ready after one frame: the social SDK first
  EXPECT_TRUE(SDK_ThirdPart::isFBInited());
  // The social SDK's activation event is sent through the main-thread queue.
  auto names = platform::EventRecorder::Get().NamesOf(platform::EventRecorder::kSocial);
  EXPECT_NE(std::find(names.begin(), names.end(), "fb_mobile_activate_app"), names.end());

  platform::SocialSdk::Get().Reset();
  SDK_ThirdPart::Reset();
  platform::EventRecorder::Get().Clear();
  // The states are set after the resets and before Init, so that they stand when Init looks at
  // them.
  platform::SocialSdk::Get().SetAlreadyInitialized(true);
  platform::AnalyticsService::Get().SetDependencyStatus(platform::AnalyticsService::DependencyStatus::Available);
  SDK_ThirdPart::Init();  // an SDK that the host already started is ready at once
  EXPECT_TRUE(SDK_ThirdPart::isFBInited());
  EventMgr::SendOpenFromPush();  // cached for analytics, sent to the social SDK now
  Frame(2);
  // The activation comes first, from Init, and then the event once. If flushing the analytics
  // cache also sent to the social SDK, s_open_from_push would appear a second time.
  EXPECT_EQ(platform::EventRecorder::Get().NamesOf(platform::EventRecorder::kSocial),
            (std::vector<std::string>{"activate_app", "s_open_from_push"}));
  EXPECT_EQ(platform::EventRecorder::Get().NamesOf(platform::EventRecorder::kAnalytics),
            (std::vector<std::string>{"s_open_from_push"}));
}

TEST_F(SdkThirdPartTest, ParameterKindsAsTheServicesTakeThem) {
  StartServices();
  platform::EventRecorder::Get().Clear();
  // One entry for each kind of value. 1 << 40 does not fit in 32 bits, so it shows that long
  // numbers pass whole; 0.5 and 2.25 are exact in binary and print without rounding. The bool goes
  // out as the text "true".
  AnalyticsDict dict{{"i", int32_t{3}}, {"l", int64_t{1} << 40}, {"f", 0.5f}, {"d", 2.25}, {"b", true}, {"s", "x"}};
  SDK_ThirdPart::SendEvent("kinds", &dict);
  EXPECT_EQ(Last(platform::EventRecorder::kAnalytics).params.dump(),
            R"({"i":3,"l":1099511627776,"f":0.5,"d":2.25,"b":"true","s":"x"})");
  EXPECT_EQ(Last(platform::EventRecorder::kSocial).params.dump(),
            R"({"i":3,"l":1099511627776,"f":0.5,"d":2.25,"b":"true","s":"x"})");

  AnalyticsDict empty;
  SDK_ThirdPart::SendEvent("bare", &empty);
  // An empty dictionary is sent as an empty object, not as null.
  EXPECT_EQ(Last(platform::EventRecorder::kAnalytics).params.dump(), "{}");
  EXPECT_EQ(Last(platform::EventRecorder::kSocial).params.dump(), "{}");
}

TEST_F(SdkThirdPartTest, EmptyNameIsLoggedAndDropped) {
  StartServices();
  std::vector<std::string> errors;
  engine::SetLogSink([&](engine::LogType t, std::string_view text) {
    if (t == engine::LogType::Error) errors.emplace_back(text);
  });
  SDK_ThirdPart::SendEvent("", nullptr);
  engine::SetLogSink(nullptr);
  EXPECT_EQ(errors, (std::vector<std::string>{"SendEvent error"}));
  EXPECT_TRUE(Sent(platform::EventRecorder::kAnalytics).empty());
}

TEST_F(SdkThirdPartTest, FailedDependencyCheckKeepsCachingAndNamesTheStatus) {
  std::vector<std::string> errors;
  engine::SetLogSink([&](engine::LogType t, std::string_view text) {
    if (t == engine::LogType::Error) errors.emplace_back(text);
  });
  // Set before the services start, since the check runs during start-up; the sink is in place by
  // then to catch its error.
  platform::AnalyticsService::Get().SetDependencyStatus(
      platform::AnalyticsService::DependencyStatus::UnavailableMissing);
  StartServices();
  EventMgr::SendWatchVideo();
  engine::SetLogSink(nullptr);
  EXPECT_EQ(errors, (std::vector<std::string>{"Could not resolve all Firebase dependencies: UnavailableMissing"}));
  EXPECT_FALSE(SDK_ThirdPart::isFirebaseInited());
  // The event stays in the cache because the flush waits for a readiness that does not come.
  EXPECT_EQ(SDK_ThirdPart::CachedEventCount(), 1u);
  EXPECT_EQ(Last(platform::EventRecorder::kSocial).name, "s_watchvideo");  // the social SDK still gets it
}

TEST_F(SdkThirdPartTest, DynamicLinkWaitsForTheDataAndTheGallery) {
  bool loaded = false, gallery = false;
  std::vector<std::string> delivered;
  auto& env = AnalyticsEnvironment::Get();
  // The hooks read the locals by reference, so changing loaded or gallery below takes effect at
  // the next tick.
  env.dataLoaded = [&] { return loaded; };
  env.galleryShown = [&] { return gallery; };
  auto c = LorviResponse::onActivityBonusGetBtnClick.Connect([&](std::string id) { delivered.push_back(id); });
  StartServices();
  platform::AnalyticsService::Get().InjectDynamicLink("https://link.example/open?x=1&eventid=77");
  platform::AnalyticsService::Get().InjectDynamicLink("https://link.example/open?x=1");
  Frame(2);
  // The three ticks run with neither condition met, then with the data only, then with both. The
  // links must outlast the first two.
  SDK_ThirdPart::OnProcessDynamicLinkTick();
  loaded = true;
  SDK_ThirdPart::OnProcessDynamicLinkTick();
  EXPECT_TRUE(delivered.empty());
  gallery = true;
  SDK_ThirdPart::OnProcessDynamicLinkTick();
  // One tick empties the whole queue in order of arrival, and the link without an eventid still
  // counts, with an empty id.
  EXPECT_EQ(delivered, (std::vector<std::string>{"77", ""}));
}

// The event id of each dynamic link: a key with blanks around it is still the key; a link without one is still
// delivered, with no value.
TEST_F(SdkThirdPartTest, DynamicLinkEventIds) {
  struct Case {
    const char* link;
    const char* delivered;
  };
  // Only a whole key counts, so myeventid and eventids give no id. In the last row the part after
  // # is not read, which makes the value 9 and not 9#eventid=8.
  const Case cases[] = {
      {"https://link.example/open?x=1&eventid=77", "77"},
      {"https://link.example/open?x=1", ""},
      {"https://link.example/open", ""},
      {"https://link.example/open?x=1& eventid =5", "5"},
      {"https://link.example/open?myeventid=4&eventids=3", ""},
      {"https://link.example/open?eventid=", ""},
      {"https://link.example/open?eventid=9#eventid=8", "9"},
  };
  auto& env = AnalyticsEnvironment::Get();
  env.dataLoaded = [] { return true; };
  env.galleryShown = [] { return true; };
  std::vector<std::string> delivered;
  auto c = LorviResponse::onActivityBonusGetBtnClick.Connect([&](std::string id) { delivered.push_back(id); });
  StartServices();
  for (const Case& k : cases) {
    delivered.clear();
    platform::AnalyticsService::Get().InjectDynamicLink(k.link);
    // The injected link needs frames to arrive; only then can the tick find it.
    Frame(2);
    SDK_ThirdPart::OnProcessDynamicLinkTick();
    EXPECT_EQ(delivered, std::vector<std::string>{k.delivered}) << k.link;
  }
}

TEST(SdkThirdPartThreads, EventsFromAnotherThreadWhileTheServiceBecomesReadyAreNeverStranded) {
  // There is no fixture here, so the shared services are reset by hand, and again at the end for
  // the tests that follow.
  platform::ResetDeliveries();
  platform::EventRecorder::Get().Clear();
  platform::AnalyticsService::Get().Reset();
  platform::SocialSdk::Get().Reset();
  SDK_ThirdPart::Reset();
  SDK_ThirdPart::Init();
  constexpr int kEvents = 400;
  std::thread sender([] {
    // The dictionary goes away with the sender thread, so an event still in the cache by then must
    // not refer to it.
    AnalyticsDict dict{{"k", 1}};
    for (int i = 0; i < kEvents; ++i) SDK_ThirdPart::SendEvent("threaded", &dict);
  });
  // Deliveries run here while the sender is still at work, so readiness can fall between two
  // sends, with some events cached and others sent straight through.
  for (int i = 0; i < 50; ++i) platform::RunDueDeliveries();
  sender.join();
  // A last run after the join delivers whatever is still due once no more events can come.
  platform::RunDueDeliveries();
  EXPECT_EQ(SDK_ThirdPart::CachedEventCount(), 0u);
  auto names = platform::EventRecorder::Get().NamesOf(platform::EventRecorder::kAnalytics);
  // Exactly 400 means that none was lost and none was sent twice, both by the flush and directly.
  EXPECT_EQ(std::count(names.begin(), names.end(), "threaded"), kEvents);
  SDK_ThirdPart::Reset();
  platform::ResetDeliveries();
}

}  // namespace
