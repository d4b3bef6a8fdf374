// The real executable painting a picture through the paint screen, and opening one by --open-picture.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/e2e/e2e_files.h"
#include "engine/render/image_codec.h"

namespace {

namespace fs = std::filesystem;
constexpr const char* kPicture = "animal_pig_3";  // eight colours, a few rooms each

class PaintScreenE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists("./src/app/brimvale")) GTEST_SKIP() << "the executable is not built here";
    if (!fs::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
    dir = fs::temp_directory_path() / ("brimvale-paint-screen-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  int Run(const std::string& args) const {
    const std::string cmd = "./src/app/brimvale " + args + " --net off --data-dir " + (dir / "data").string() + " >" +
                            (dir / "out.txt").string() + " 2>" + (dir / "err.txt").string();
    const int st = std::system(cmd.c_str());
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  }
  static std::string Read(const fs::path& file) { return e2e_files::Read(file); }
  static std::pair<int, int> PngSize(const fs::path& file) { return e2e_files::PngSize(file); }
  static std::vector<std::uint8_t> Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // The frame count ffprobe reads from the video's stream; -1 when ffprobe is not installed, 0 when it cannot read.
  int VideoFrames(const fs::path& video) const {
    if (std::system("command -v ffprobe >/dev/null 2>&1") != 0) return -1;
    const fs::path out = dir / "probe.txt";
    const std::string cmd =
        "ffprobe -v error -select_streams v:0 -count_frames -show_entries stream=nb_read_frames "
        "-of default=noprint_wrappers=1:nokey=1 '" +
        video.string() + "' >" + out.string() + " 2>/dev/null";
    if (std::system(cmd.c_str()) != 0) return 0;
    return std::atoi(Read(out).c_str());
  }
  fs::path dir;
};

// Every colour picked on its swatch, hints paid by hints, tokens and then the simulated video, one bucket fill, the
// finished colours leaving the strip, and the finish handed over; the window drawn half-way at 1080x1920.
TEST_F(PaintScreenE2e, APictureIsPaintedToTheEndThroughTheScreen) {
  fs::create_directories("./screenshots/paint_ui");
  const std::string shot = "./screenshots/paint_ui/Panel_PaintView_Third_through_screen.png";
  const int code =
      Run(std::string("paint ") + kPicture + " --through-screen --hints 8 --bucket --hide-finished --out " +
          (dir / "out").string() + " --screenshot " + shot);
  ASSERT_EQ(code, 0) << Read(dir / "err.txt");
  const auto summary = nlohmann::json::parse(Read(dir / "out" / "summary.json"), nullptr, false);
  ASSERT_TRUE(summary.is_object());
  EXPECT_TRUE(summary["finished"]);
  EXPECT_TRUE(summary["screenLeftForFinish"]) << "the finish handed over to the finish panel";
  EXPECT_EQ(summary["verdicts"]["WrongColor"], 0);
  const auto& colours = summary["coloursPainted"];
  ASSERT_EQ(colours.size(), 8u);
  EXPECT_EQ(summary["swatchesTapped"], nlohmann::json({1, 2, 3, 4, 5, 6, 7, 8}));
  int last = -1;
  for (std::size_t i = 0; i < colours.size(); ++i) {
    const int percent = std::stoi(colours[i]["percent"].get<std::string>());
    EXPECT_GE(percent, last) << "colour " << i;
    if (i + 1 < colours.size()) {
      EXPECT_LE(percent, 99) << "below 100 until the last room";
    }
    last = percent;
  }
  EXPECT_EQ(last, 100);
  // Three award hints, three ad tokens, then the rewarded video (which the simulated network may not fill in time).
  EXPECT_GE(summary["hints"]["shown"].get<int>(), 7);
  EXPECT_EQ(summary["countersAfter"]["adTokens"], 0);
  EXPECT_EQ(summary["countersAfter"]["coinLabel"], "0");
  EXPECT_EQ(summary["countersBefore"]["hintLabel"], "3");
  EXPECT_GT(summary["bucket"]["rooms"].get<int>(), 1) << "one tap filled the whole colour";
  EXPECT_EQ(summary["countersAfter"]["buckets"], 0);
  EXPECT_TRUE(summary["countersAfter"]["bucketPriceMark"]) << "no bucket left: the price shows";
  EXPECT_EQ(PngSize(shot), (std::pair<int, int>{1080, 1920}));
}

// After the finish, the finish panel replays the picture and its Save, Share and Share video buttons are pressed:
// the album picture, the shared picture with its record and the MP4 (in the video folder and the outbox) are listed
// and each opens as what it is.
TEST_F(PaintScreenE2e, TheFinishPanelsSaveShareAndVideoWriteFilesThatOpen) {
  const int code = Run(std::string("paint ") + kPicture + " --through-screen --finish-actions save,share,video --out " +
                       (dir / "out").string());
  ASSERT_EQ(code, 0) << Read(dir / "err.txt");
  const auto summary = nlohmann::json::parse(Read(dir / "out" / "summary.json"), nullptr, false);
  ASSERT_TRUE(summary.is_object());
  const auto& panel = summary["finishPanel"];
  EXPECT_TRUE(panel["shown"]);
  EXPECT_TRUE(panel["replayFinished"]) << "the first replay ran before the buttons were pressed";
  const fs::path data = dir / "data";
  struct Case {
    const char* action;
    std::vector<std::string> names;  // the files' names, in the order listed
    fs::path folder;
  };
  const std::string id = kPicture;
  const std::vector<Case> cases = {
      {"save", {id + ".png"}, data / "_album" / "QuenlowPicture"},
      {"share", {"001_" + id + ".png", "001_" + id + ".png.json"}, data / "_share_outbox"},
      {"video", {id + ".mp4", "002_" + id + ".mp4", "002_" + id + ".mp4.json"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    const auto& entry = panel["actions"][c.action];
    ASSERT_TRUE(entry.is_object());
    EXPECT_FALSE(entry.contains("error")) << entry.dump();
    ASSERT_EQ(entry["files"].size(), c.names.size()) << entry.dump();
    for (std::size_t i = 0; i < c.names.size(); ++i) {
      const fs::path file = entry["files"][i].get<std::string>();
      EXPECT_EQ(file.filename(), c.names[i]);
      EXPECT_TRUE(fs::is_regular_file(file)) << file;
      if (!c.folder.empty()) {
        EXPECT_EQ(fs::canonical(file.parent_path()), fs::canonical(c.folder));
      }
      if (file.extension() == ".png") {
        const auto decoded = engine::DecodePng(Bytes(file));
        EXPECT_TRUE(decoded.ok()) << file;
        EXPECT_EQ(PngSize(file), (std::pair<int, int>{1024, 1024})) << file;
      } else if (file.extension() == ".json") {
        const auto record = nlohmann::json::parse(Read(file), nullptr, false);
        ASSERT_TRUE(record.is_object()) << file;
        EXPECT_EQ(record["path"], file.string().substr(0, file.string().size() - 5));
        EXPECT_EQ(record["kind"], c.action == std::string("video") ? "video" : "picture");
      } else {
        const int frames = VideoFrames(file);
        if (frames >= 0) {
          EXPECT_GT(frames, 16) << file << ": the replay, its hold and the ending";
        }
      }
    }
  }
}

// A picture begun before opens on the detail panel, as a gallery tap opens it; its Continue takes the run on to the
// paint screen, which paints the rest to the finish.
TEST_F(PaintScreenE2e, APictureBegunBeforeGoesOnThroughTheDetailPanelsContinue) {
  ASSERT_EQ(Run(std::string("paint ") + kPicture + " --stop-after 30 --out " + (dir / "first").string()), 0)
      << Read(dir / "err.txt");
  ASSERT_EQ(Run(std::string("paint ") + kPicture + " --through-screen --out " + (dir / "out").string()), 0)
      << Read(dir / "err.txt");
  const auto summary = nlohmann::json::parse(Read(dir / "out" / "summary.json"), nullptr, false);
  ASSERT_TRUE(summary.is_object());
  EXPECT_TRUE(summary["throughDetailContinue"]);
  EXPECT_TRUE(summary["finished"]);
  EXPECT_EQ(summary["verdicts"]["WrongColor"], 0);
  EXPECT_LT(summary["coloursPainted"].size(), 8u) << "the colours finished before are not painted again";
}

// --open-picture takes the picture through the loading window to the paint screen, as a gallery tap does.
TEST_F(PaintScreenE2e, OpenPictureReachesThePaintScreen) {
  std::ofstream(dir / "script.jsonl") << R"({"step": "wait_shown", "window": "Panel_Loading", "frames": 1200})"
                                         "\n"
                                      << R"({"step": "wait_shown", "window": "Panel_PaintView_Third", "frames": 3000})"
                                         "\n"
                                      << R"({"step": "wait_hidden", "window": "Panel_Loading", "frames": 600})"
                                         "\n"
                                      << R"({"step": "tap", "path": "Panel_PaintView_Third/TopBar/BtnBack"})"
                                         "\n"
                                      << R"({"step": "wait_shown", "window": "GameMainWindow", "frames": 600})"
                                         "\n";
  const int code =
      Run(std::string("--headless --open-picture ") + kPicture + " --ui-script " + (dir / "script.jsonl").string());
  EXPECT_EQ(code, 0) << Read(dir / "err.txt");
  EXPECT_EQ(Run("--headless --frames 1 --open-picture"), 2) << "an id is needed";
}

}  // namespace
