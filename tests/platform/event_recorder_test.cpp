#include "platform/event_recorder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/analytics_service.h"
#include "platform/deliver.h"

namespace {

TEST(EventRecorder, AppendsOneJsonLinePerEventAndKeepsThemInMemory) {
  auto folder = std::filesystem::temp_directory_path() / ("brimvale_recorder_" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  auto& rec = platform::EventRecorder::Get();
  rec.Clear();
  rec.SetDataFolder(folder);
  rec.SetClock([] { return int64_t{1718452800000}; });
  platform::AnalyticsService::Get().LogEvent("s_image_start", {{"name", std::string("p1")}, {"n", int64_t{2}},
                                                               {"x", 0.25}});
  platform::AnalyticsService::Get().SetUserProperty("texture_shape", "star");
  rec.Record("social", "bad \xFF text");  // invalid UTF-8 is replaced, the line is kept

  std::ifstream in(folder / "analytics" / "events.jsonl");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0],
            R"({"t":1718452800000,"service":"analytics","name":"s_image_start","params":{"name":"p1","n":2,"x":0.25}})");
  EXPECT_EQ(lines[1], R"({"t":1718452800000,"service":"user_property","name":"texture_shape","params":{"value":"star"}})");
  EXPECT_NE(lines[2].find("bad \xEF\xBF\xBD text"), std::string::npos);
  EXPECT_EQ(rec.Events().size(), 3u);
  EXPECT_EQ(rec.NamesOf("analytics"), (std::vector<std::string>{"s_image_start"}));

  rec.SetDataFolder({});
  rec.SetClock(nullptr);
  rec.Clear();
  std::filesystem::remove_all(folder);
}

}  // namespace
