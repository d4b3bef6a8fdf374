/*
 * Checks that a download report raised in the storage layer comes out as one file_download
 * analytics event, and only while the start-up connection stands. The fixture runs the ad start-up
 * and starts the services, then clears the recorder so that each test sees just its own events.
 * One test walks through the outcome types; the other drops the hubs and connects again, first by
 * a new start-up and then directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ad_fixture.h"
#include "ads_analytics/AdsStartup.h"
#include "ads_analytics/LowerLayerSeams.h"
#include "framework/hubs/Hubs.h"
#include "storage/NetLoadReport.h"

namespace {

// The reports that the layers below raise reach the analytics recorder only through the services' start-up.
class LowerLayerReportsTest : public AdTest {
 protected:
  void SetUp() override {
    AdTest::SetUp();
    // Announced ahead of the start-up calls, since the expectation must already stand when the
    // error is logged.
    world_->ExpectLog(engine::LogType::Error, "promotionConfig m_promotionConfig is null");
    AdsStartup::Run();
    StartServices();
    platform::EventRecorder::Get().Clear();
  }
  static std::vector<platform::RecordedEvent> Downloads() {
    std::vector<platform::RecordedEvent> out;
    for (auto& e : platform::EventRecorder::Get().EventsOf(platform::EventRecorder::kAnalytics))
      if (e.name == "file_download") out.push_back(e);
    return out;
  }
};

TEST_F(LowerLayerReportsTest, ADownloadReportFromStorageIsSentAsTheFileDownloadEvent) {
  using Type = NetLoadReport::Type;
  struct Case {
    Type type;
    const char* error;
    const char* sentType;
    const char* sentError;  // the error text goes out with a failure only
  } cases[] = {
      {Type::Failed, "Request timeout", "Failed", "Request timeout"},
      {Type::Success, "late", "Success", ""},
      {Type::Abort, "stopped", "Abort", ""},
  };
  for (const Case& c : cases) {
    // Without this the second case would find two downloads, its own and the first one's.
    platform::EventRecorder::Get().Clear();
    NetLoadReport::Send(c.type, "cdn-a", "p1.lv", 1.005f, 2.125f, 2, c.error);
    auto sent = Downloads();
    ASSERT_EQ(sent.size(), 1u) << c.sentType;
    EXPECT_EQ(sent[0].params["type"], c.sentType);
    EXPECT_EQ(sent[0].params["cdn"], "cdn-a");
    EXPECT_EQ(sent[0].params["file_name"], "p1.lv");
    EXPECT_EQ(sent[0].params["retry_count"], 2);
    EXPECT_EQ(sent[0].params["error"], c.sentError);
  }
}

TEST_F(LowerLayerReportsTest, AWorldResetSilencesTheReportsUntilTheAdStartUpConnectsAgainAndOnlyOnce) {
  ResetAllHubs();  // what a world reset does to the hubs
  NetLoadReport::Send(NetLoadReport::Type::Success, "cdn-a", "p1.lv", 1, 1, 0, "");
  EXPECT_TRUE(Downloads().empty()) << "nobody listens: nothing is sent, nothing fails";

  AdsStartup::ResetForTests();  // the next world's start-up
  AdsStartup::Run();
  NetLoadReport::Send(NetLoadReport::Type::Success, "cdn-a", "p1.lv", 1, 1, 0, "");
  EXPECT_EQ(Downloads().size(), 1u) << "the ad start-up connects the services";

  // The recorder still holds one download from above. If both connections stood, the p2.lv report
  // would add two and the total would be 3.
  ConnectServicesToLowerLayers();
  NetLoadReport::Send(NetLoadReport::Type::Success, "cdn-a", "p2.lv", 1, 1, 0, "");
  EXPECT_EQ(Downloads().size(), 2u) << "a second connection in the same world replaces the first";
}

}  // namespace
