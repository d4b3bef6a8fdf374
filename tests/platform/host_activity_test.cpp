/*
 * Exercises the host object that answers platform calls by method name, with arguments and results
 * carried as variant values. Calls go in through CallMethod or a typed wrapper and are kept in a
 * bounded list; some also land in the event recorder. Results that take time come back as a name
 * and a text through the reply receiver, once deliveries are run on a later frame. Host,
 * deliveries, recorder and album are process-wide, so tests reset the ones they use.
 */
#include "platform/host_activity.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/build_info.h"
#include "platform/deliver.h"
#include "engine/io/codec/base64.h"
#include "platform/event_recorder.h"
#include "platform/photo_album.h"
#include "support/test_world.h"
#include "platform/video_maker.h"

namespace {

using platform::HostActivity;
using platform::HostError;
using platform::HostValue;

class HostActivityTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  // Used both before and after a test: a call, a record or a receiver left behind would otherwise
  // show up in the exact lists and sizes the next test expects.
  static void Reset() {
    platform::ResetDeliveries();
    HostActivity::Get().Reset();
    platform::EventRecorder::Get().Clear();
  }
  HostActivity& host = HostActivity::Get();
};

TEST_F(HostActivityTest, MethodsAnswerByNameWithTheirTypes) {
  host.SetEnterType(0);
  host.SetOpeningLink("https://x.example/brimvale?c_Event_id=1&c_type=2");
  EXPECT_EQ(host.CallString("InitGameSDK"), "analytics,social");
  EXPECT_EQ(host.CallInt("GetEnterType"), 0);
  EXPECT_TRUE(host.CallBool("GetPushState"));
  EXPECT_TRUE(host.CallBool("CheckStoragePermission"));
  // std::string is spelled out so that the variant takes its string alternative, without relying
  // on how a character pointer converts.
  EXPECT_FALSE(host.CallBool("IsInstallApp", {std::string("com.facebook.katana")}));
  EXPECT_FALSE(host.CallBool("IsRewardVideoSuc", {std::string("")}));
  EXPECT_EQ(host.CallString("GetAppVersion"), std::string(engine::BuildVersion()));
  EXPECT_EQ(host.CallString("GetFbBuffer"), "https://x.example/brimvale?c_Event_id=1&c_type=2");
  EXPECT_FALSE(host.CallString("GetOSVersion").empty());
  // A method without a result answers with monostate, which tells it apart from an empty string or
  // a zero.
  EXPECT_TRUE(std::holds_alternative<std::monostate>(host.CallMethod("ShowInterstitialAD", {std::string(""), 0, 0})));
  // The typed wrappers enter the list just as CallMethod does, while SetEnterType and
  // SetOpeningLink are setup and leave no call.
  EXPECT_EQ(host.Calls().size(), 10u);
}

// A long run calls the host without end: only the newest calls are kept.
TEST_F(HostActivityTest, TheCallListKeepsTheNewestCalls) {
  const size_t extra = 100;
  // Even calls carry their own index as argument and odd ones carry none, so the oldest call kept
  // can be told by its number.
  for (size_t i = 0; i < HostActivity::kKeptCalls + extra; ++i)
    host.CallMethod(i % 2 ? "GetPushState" : "IsInstallApp",
                    i % 2 ? std::vector<HostValue>{} : std::vector<HostValue>{std::to_string(i)});
  std::vector<HostActivity::Call> calls = host.Calls();
  ASSERT_EQ(calls.size(), HostActivity::kKeptCalls);
  // Calls 0 to 99 were pushed out; call 100 is even, so it is an IsInstallApp with the argument
  // "100".
  EXPECT_EQ(calls.front().args, std::vector<HostValue>{std::to_string(extra)});
  // The kept calls alternate between the two methods, so half of them are GetPushState.
  EXPECT_EQ(host.CallsOf("GetPushState").size(), HostActivity::kKeptCalls / 2);
}

TEST_F(HostActivityTest, UnknownMethodsWrongArgumentsAndInjectedFailuresThrow) {
  EXPECT_THROW(host.CallMethod("NoSuchMethod"), HostError);
  EXPECT_THROW(host.CallMethod("vibrator", {std::string("1")}), HostError);  // wants an int
  EXPECT_THROW(host.CallMethod("vibrator"), HostError);                      // wants one argument
  // The typed wrapper refuses a result of another type; it does not convert the version text to a
  // number.
  EXPECT_THROW(host.CallInt("GetAppVersion"), HostError);                    // returns a string
  // This method answers normally in the first test, so the throw comes from the injected failure
  // alone.
  host.FailMethod("InitGameSDK");
  EXPECT_THROW(host.CallString("InitGameSDK"), HostError);
}

TEST_F(HostActivityTest, NoticeableCallsAreRecorded) {
  host.CallMethod("vibrator", {int32_t{1}});
  host.CallMethod("OpenPush", {std::string("Brimvale"), std::string("Today's pictures"), int32_t{20}});
  host.CallMethod("TurnToRate");
  auto recorded = platform::EventRecorder::Get().EventsOf(platform::EventRecorder::kHost);
  ASSERT_EQ(recorded.size(), 3u);
  EXPECT_EQ(recorded[0].name, "vibrator");
  // Arguments are recorded in call order with their types, so 20 stays a number without quotes.
  EXPECT_EQ(recorded[1].params.dump(), R"({"args":["Brimvale","Today's pictures",20]})");
  EXPECT_EQ(recorded[2].name, "TurnToRate");
}

TEST_F(HostActivityTest, RepliesArriveOnALaterFrameByName) {
  std::vector<std::string> got;
  // The receiver refers to a local variable, so no delivery may run between the end of the test
  // body and the reset in TearDown.
  host.SetReplyReceiver([&](const std::string& m, const std::string& t) { got.push_back(m + "=" + t); });
  host.PostReply("OnCreateVideoProgress", "0.5");
  host.PostReply("OnApplicationReceiveMemoryWarning", "");
  EXPECT_TRUE(got.empty());  // never inside the call
  platform::RunDueDeliveries();
  // Replies keep the order in which they were posted, and an empty text is delivered like any
  // other.
  EXPECT_EQ(got, (std::vector<std::string>{"OnCreateVideoProgress=0.5", "OnApplicationReceiveMemoryWarning="}));
}

// Video making and sharing go to the desktop's video maker and share sheet; what they cannot do answers a clean
// failure through the normal replies.
TEST_F(HostActivityTest, RequestsThatCannotBeMetAnswerACleanFailure) {
  std::vector<std::string> got;
  host.SetReplyReceiver([&](const std::string& m, const std::string& t) { got.push_back(m + "=" + t); });
  // Compared with the video maker's own answer and not with a fixed value, so the test holds
  // whether or not videos can be made here.
  EXPECT_EQ(host.CallBool("CanCreateVideo"), platform::VideoMaker::Get().CanCreateVideo());
  host.CallMethod("CreateVideo", {std::string("/d/frames"), std::string("/d/p.mp4"), int32_t{16}, std::string("{}")});
  // The video request must be finished before the share is asked for, or the order of the two
  // replies would be open.
  ASSERT_TRUE(platform::VideoMaker::Get().WaitIdle(5000));
  host.CallMethod("shareVideo", {std::string("/d/p.mp4")});
  // Two rounds are needed: the first brings the sheet's outcome to the host, which then posts a
  // reply that is due in the second.
  platform::RunDueDeliveries();  // the sheet's answer
  platform::RunDueDeliveries();  // its reply
  EXPECT_EQ(got, (std::vector<std::string>{"OnCreateVideoResult=0", "OnShareVideoResult=0"}));
}

TEST_F(HostActivityTest, FlurryEventsReachTheHostAnalyticsRecord) {
  host.CallMethod("SendFlurryEvent", {std::string("menu"), std::string(R"({"type":"Gallery","playDays":3})")});
  auto e = platform::EventRecorder::Get().EventsOf(platform::EventRecorder::kHostAnalytics);
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0].name, "menu");
  // The JSON text is taken apart into params, with 3 still a number. Its keys keep their written
  // order; a plain nlohmann::json would sort playDays before type.
  EXPECT_EQ(e[0].params.dump(), R"({"type":"Gallery","playDays":3})");
}

}  // namespace

namespace {

// A Base64 picture goes into the album; its answer comes as the save-result reply.
TEST(HostAlbumTest, SavePictureStoresTheBytesAndAnswers) {
  // Declared first so that its data folder, which holds the album, outlasts everything else in the
  // test.
  testing_support::TestWorld world;
  platform::RegisterDeliveries();
  auto& album = platform::PhotoAlbum::Get();
  album.Reset();
  album.SetRoot(world.DataDir() + "/_album");
  std::vector<std::string> got;
  HostActivity& host = HostActivity::Get();
  host.SetReplyReceiver([&](const std::string& m, const std::string& t) { got.push_back(m + "=" + t); });
  host.CallMethod("SavePicture", {engine::Base64Encode(std::string_view("png bytes"))});
  // The answer depends on a file being written outside the call, so frames are pumped in real time
  // up to a limit, not stepped a fixed number of times.
  world.PumpRealtime([&] { return !got.empty(); }, 30000, "the save's answer");
  EXPECT_EQ(got, std::vector<std::string>{"OnSaveToPhotoAlbumResultMessage=0"});
  // The call passes nothing but the picture's bytes; the folder and file name are the host's
  // choice.
  EXPECT_TRUE(std::filesystem::exists(world.DataDir() + "/_album/QuenlowPicture/picture.png"));
  got.clear();
  // The space and the exclamation mark are outside the Base64 alphabet, so decoding fails and the
  // answer is 1. Permission is still granted here, which keeps this case apart from the denied one
  // below.
  host.CallMethod("SavePicture", {std::string("not base64!")});
  album.SetPermission(platform::PhotoAlbum::Permission::Denied);
  host.CallMethod("SavePicture", {engine::Base64Encode(std::string_view("png bytes"))});
  // Neither request gets as far as writing a file, so a few frames are enough. The album itself
  // gives no answer when denied; the 2 comes from the host.
  world.StepFrames(3);
  EXPECT_EQ(got, (std::vector<std::string>{"OnSaveToPhotoAlbumResultMessage=1", "OnSaveToPhotoAlbumResultMessage=2"}));
  // There is no fixture here to clean up: the denied permission, the root in the world's folder
  // and the receiver holding a reference to got must not reach the next test.
  album.Reset();
  host.Reset();
  platform::EventRecorder::Get().Clear();
}

}  // namespace
