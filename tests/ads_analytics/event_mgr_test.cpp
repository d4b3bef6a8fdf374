/*
 * Pins what each tracking call puts on the wire: event name, parameters, key order, and the cases
 * where nothing goes out. The tests swap the environment's hooks for lambdas with fixed answers,
 * start the services where delivery matters, call EventMgr and read back what the recorder kept
 * for the analytics or the social service. EventMgr holds state between calls, such as the trigger
 * name and the time the gallery was entered, so the fixture's reset around each test is what keeps
 * the tests independent.
 */
#include <functional>

#include "analytics_fixture.h"

namespace {

// One row of the table below: call must produce exactly one analytics event. params is compared as
// dumped text, so the type of a value counts as well as its content: "2" in quotes is a string, 2
// an integer and 0.5 a float.
struct Case {
  const char* what;
  std::function<void()> call;
  const char* name;
  const char* params;  // the JSON the analytics service received, keys in order
};

class EventMgrTest : public AnalyticsTest {};

TEST_F(EventMgrTest, EachOperationSendsItsNameAndParametersInOrder) {
  // These two fixed answers come back in the rows below: 7 as "number" in s_gallery_click and 95
  // as "time" in s_image_finish.
  AnalyticsEnvironment::Get().adTokens = [] { return 7; };
  AnalyticsEnvironment::Get().stopPaintingClock = [](const std::string&) { return 95; };
  StartServices();
  const Case cases[] = {
      {"can watch video", [] { EventMgr::SendCanWatchVideo(true); }, "s_canwatchvideo", R"({"can":"true"})"},
      {"watch insert", [] { EventMgr::SendWatchInsert(); }, "s_watchinsert", "{}"},
      {"video trigger", [] { EventMgr::SendVideoTrigger("hintTip", 9); }, "s_video_trigger",
       R"({"name":"hintTip","type":"9"})"},
      {"insert not ready", [] { EventMgr::SendInsertNotReady("exit game", 1); }, "s_insert_notready",
       R"({"name":"exit game","type":"1"})"},
      {"click video fail", [] { EventMgr::SendUserClickVideoFail(5); }, "s_user_clickvideo_fail", R"({"type":"5"})"},
      {"trigger insert", [] { EventMgr::SendUserTriggerInsertAd(0); }, "s_user_trigger_insert", R"({"type":"0"})"},
      {"ad load fail", [] { EventMgr::SendAdLoadFailReason("video", "no fill"); }, "s_adloadfail",
       R"({"adType":"video","reason":"no fill"})"},
      {"image start", [] { EventMgr::SendImageStart("p1", "work"); }, "s_image_start",
       R"({"name":"p1","position":"work"})"},
      {"image exit", [] { EventMgr::SendImageExit("p1", 3, 4, 0.5f, 12.25); }, "s_image_exit",
       R"({"name":"p1","percentage":0.5,"time":12.25})"},
      {"image finish", [] { EventMgr::SendImageFinish("p1"); }, "s_image_finish", R"({"name":"p1","time":95})"},
      {"image return", [] { EventMgr::SendImageReturn(2.5f, "work", 0.25f, "p1", 3); }, "s_image_return",
       R"({"name":"p1","position":"work","time":2.5,"percentage":0.25,"status":3})"},
      {"exposure (spelt as the dashboards have it)", [] { EventMgr::SendImageExposure("p2"); }, "s_image_expousure",
       R"({"name":"p2"})"},
      {"share", [] { EventMgr::SendSharePic("p3", "finish"); }, "s_pic_share", R"({"position":"finish","name":"p3"})"},
      {"prop use", [] { EventMgr::SendPropUse("p3", "ylt"); }, "s_prop_use", R"({"name":"p3","type":"ylt"})"},
      {"comic", [] { EventMgr::SendEnterComic("home"); }, "s_comic_in", R"({"position":"home"})"},
      {"enter gallery", [] { EventMgr::SendEnterGallery("picture"); }, "s_gallery_click",
       R"({"position":"picture","number":7})"},
      {"hang", [] { EventMgr::SendHangPic("p4", 2); }, "s_gallery_put", R"({"name":"p4","position":"2"})"},
      {"replace sends an integer position", [] { EventMgr::SendExChangeHangPic("p4", 2); }, "s_gallery_replace",
       R"({"name":"p4","position":2})"},
      {"unhang without picture", [] { EventMgr::SendUnHangPic("", 6); }, "s_gallery_down",
       R"({"name":"not pic","position":"6"})"},
      {"tutorial", [] { EventMgr::SendTutorialStep(2); }, "s_gallery_guide2", "{}"},
      {"wall", [] { EventMgr::SendGalleryUnlockWall("w3"); }, "s_gallery_position", R"({"position":"w3"})"},
      {"talk like", [] { EventMgr::SendShareTalkTexLike(41, "p5"); }, "s_talk_like", R"({"name":"p5","id":41})"},
  };
  for (const auto& c : cases) {
    // Drops the start-up events and those of the row before, so the count of one belongs to this
    // call alone. Only the analytics service is read here; a call may send to the social SDK too,
    // as the finish event does.
    platform::EventRecorder::Get().Clear();
    c.call();
    auto sent = Sent(platform::EventRecorder::kAnalytics);
    ASSERT_EQ(sent.size(), 1u) << c.what;
    EXPECT_EQ(sent[0].name, c.name) << c.what;
    EXPECT_EQ(sent[0].params.dump(), c.params) << c.what;
  }
}

// The services are ready, so the silence comes from the calls themselves. Tutorial steps 4 and 0
// are out of range, while step 2 in the table above is sent. An empty picture name stops a hang
// event, whereas the unhang event replaces it with "not pic" and still goes out.
TEST_F(EventMgrTest, CasesThatSendNothing) {
  StartServices();
  platform::EventRecorder::Get().Clear();
  EventMgr::SendTutorialStep(4);
  EventMgr::SendTutorialStep(0);
  EventMgr::SendHangPic("", 1);
  EventMgr::SendCommonEvent("", &EventMgr::eventDict);
  EventMgr::SendCommonEvent("x", nullptr);
  EXPECT_TRUE(Sent(platform::EventRecorder::kAnalytics).empty());
}

// The services are not started here: the name is remembered whether or not the event can be
// delivered. "123" is the value it has after a reset, before any trigger.
TEST_F(EventMgrTest, TriggerNameIsRememberedForTheNextAdEvents) {
  EXPECT_EQ(EventMgr::triggerPicName, "123");
  EventMgr::SendVideoTrigger("freeCoinBtn", 5);
  EXPECT_EQ(EventMgr::triggerPicName, "freeCoinBtn");
  EventMgr::SendInsertTrigger("back home", 3);
  EXPECT_EQ(EventMgr::triggerPicName, "back home");
  EventMgr::SendVideoImp("x", 1);  // only the two triggers change it
  EXPECT_EQ(EventMgr::triggerPicName, "back home");
}

// The list is passed by pointer and grown in place, so the caller sees the change: three names
// become sixteen entries, with f4 to f16 as empty strings.
TEST_F(EventMgrTest, RecommendEventPadsTheCallersListTo16) {
  StartServices();
  std::vector<std::string> list{"a", "b", "c"};
  EventMgr::SendRecommendEvent(&list);
  EXPECT_EQ(list.size(), 16u);
  auto e = Last(platform::EventRecorder::kAnalytics);
  EXPECT_EQ(e.name, "s_recommend_pics");
  ASSERT_EQ(e.params.size(), 16u);
  EXPECT_EQ(e.params["f1"], "a");
  EXPECT_EQ(e.params["f3"], "c");
  EXPECT_EQ(e.params["f4"], "");
  EXPECT_EQ(e.params["f16"], "");

  std::vector<std::string> longList(20, "z");
  EventMgr::SendRecommendEvent(&longList);
  EXPECT_EQ(Last(platform::EventRecorder::kAnalytics).params.size(), 16u);  // past the 16th are not sent
  EventMgr::SendRecommendEvent(nullptr);                                    // no list: nothing, no crash
}

TEST_F(EventMgrTest, PictureRoomStayIsGameTimeAndNeverNegative) {
  StartServices();
  // The hook reads this variable by reference, so assigning to it moves game time. Entering at
  // 10.0 and leaving at 14.5 gives a stay of 4.5.
  double now = 10.0;
  AnalyticsEnvironment::Get().gameTime = [&] { return now; };
  EventMgr::SendEnterGallery("gallery");
  now = 14.5;
  EventMgr::SendExitGallery();
  EXPECT_EQ(Last(platform::EventRecorder::kAnalytics).params.dump(), R"({"time":4.5})");
  EXPECT_FLOAT_EQ(EventMgr::stay_galleryRoomTime, 4.5f);

  // Entered at 14.5 and left at 3.0, the difference is -11.5, which goes out as 0.0.
  EventMgr::SendEnterGallery("gallery");
  now = 3.0;  // the clock restarted (world reset): the stay would be negative
  EventMgr::SendExitGallery();
  EXPECT_EQ(Last(platform::EventRecorder::kAnalytics).params.dump(), R"({"time":0.0})");
}

// All hooks write to one list, so the test fixes their order across calls: the painting flag goes
// on before the clock starts and off before it stops. The clock starts with the real time, 42, and
// the number returned by the stop hook, 120, becomes the event's time.
TEST_F(EventMgrTest, ImageStartAndFinishDriveThePaintingClock) {
  std::vector<std::string> steps;
  auto& env = AnalyticsEnvironment::Get();
  env.realTime = [] { return 42.0; };
  env.setPainting = [&](bool on) { steps.push_back(on ? "painting" : "idle"); };
  env.startPaintingClock = [&](const std::string& id, double t) {
    steps.push_back("start " + id + " " + std::to_string(int(t)));
  };
  env.stopPaintingClock = [&](const std::string& id) {
    steps.push_back("stop " + id);
    return 120;
  };
  StartServices();
  EventMgr::SendImageStart("p9", "work");
  EventMgr::SendImageFinish("p9");
  EXPECT_EQ(steps, (std::vector<std::string>{"painting", "start p9 42", "idle", "stop p9"}));
  EXPECT_EQ(Last(platform::EventRecorder::kAnalytics).params["time"], 120);
}

TEST_F(EventMgrTest, StandardEventsGoToTheSocialSdkOnlyOnceItIsReady) {
  EventMgr::SendStandard_Rated();  // before the social SDK is ready: nothing, not cached
  StartServices();
  EXPECT_TRUE(SDK_ThirdPart::isFBInited());
  // Clears the start-up events, so the three entries counted below are the three calls that
  // follow.
  platform::EventRecorder::Get().Clear();
  EventMgr::SendStandard_Rated();
  EventMgr::SendStandard_CompletedTutorial();
  EventMgr::SendStandard_AdClick("banner");
  auto social = Sent(platform::EventRecorder::kSocial);
  ASSERT_EQ(social.size(), 3u);
  EXPECT_EQ(social[0].name, "fb_mobile_rate");
  EXPECT_EQ(social[0].params.dump(), "{}");
  EXPECT_EQ(social[1].name, "fb_mobile_tutorial_completion");
  EXPECT_EQ(social[1].params.dump(), R"({"fb_success":1})");
  EXPECT_EQ(social[2].name, "AdClick");
  EXPECT_EQ(social[2].params.dump(), R"({"ad_type":"banner"})");
  // Standard events bypass the analytics service, unlike the picture events, which can reach both.
  EXPECT_TRUE(Sent(platform::EventRecorder::kAnalytics).empty());
}

TEST_F(EventMgrTest, FinishAlsoSendsTheLevelAchievedStandardEvent) {
  AnalyticsEnvironment::Get().stopPaintingClock = [](const std::string&) { return 8; };
  StartServices();
  platform::EventRecorder::Get().Clear();
  EventMgr::SendImageFinish("p1");
  auto social = platform::EventRecorder::Get().NamesOf(platform::EventRecorder::kSocial);
  EXPECT_EQ(social, (std::vector<std::string>{"s_image_finish", "fb_mobile_level_achieved"}));
  // Last picks the level event because it is sent second; it repeats the name and the 8 from the
  // clock hook.
  EXPECT_EQ(Last(platform::EventRecorder::kSocial).params.dump(), R"({"name":"p1","time":8})");
}

}  // namespace
