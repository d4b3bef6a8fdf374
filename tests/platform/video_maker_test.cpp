/*
 * Drives the host's "CreateVideo" call from numbered JPEG frames on disk through to the messages
 * that come back and the file that is left behind. The fixture resets the shared video maker and
 * host activity around each test, points the reply receiver at a local list, and then runs jobs
 * through Create, which waits for the maker and steps the world before a test reads the list.
 * Refusals, a missing program and scripted jobs need no encoder, while the real builds skip
 * themselves when ffmpeg is absent. The plain tests below the fixture check the planning
 * arithmetic, the progress text and the folder check without running a job.
 */
#include "platform/video_maker.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/io/files.h"
#include "engine/io/roots.h"
#include "engine/render/image_codec.h"
#include "platform/deliver.h"
#include "platform/host_activity.h"
#include "platform/video_build.h"
#include "support/test_world.h"

namespace {

namespace fs = std::filesystem;
using platform::HostActivity;
using platform::VideoMaker;
using testing_support::TestWorld;

// The number is the double form of the float 1.4f. The trailing comma is part of the fragment, so
// it can only be spliced in before another JSON member.
constexpr const char* kHold = R"("LastFrameStayTime":1.399999976158142,)";

// Encodes one flat grey picture and creates the parent folders on the way. RGB24 takes three bytes
// a pixel, hence w * h * 3. A failed ASSERT here leaves this helper, not the test that called it,
// so the caller carries on without the file.
void WriteImage(const std::string& path, int w, int h, bool png = false, uint8_t shade = 128) {
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 3, shade);
  engine::EncodeResult e = png ? engine::EncodePng(engine::TextureFormat::RGB24, px.data(), w, h, 1)
                               : engine::EncodeJpeg(engine::TextureFormat::RGB24, px.data(), w, h, 80);
  ASSERT_TRUE(e.ok()) << e.error;
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(e.bytes.data()), e.bytes.size());
}

// Zero padding makes name order equal number order: Frame(5) gives "00005.jpg". That is nine
// characters and the terminator, well within the 16 bytes.
std::string Frame(int n) {
  char name[16];
  std::snprintf(name, sizeof name, "%05d.jpg", n);
  return name;
}

// What ffprobe says of a video: "<frames> <seconds>".
std::pair<int, double> Probe(const std::string& path) {
  const std::string cmd =
      "ffprobe -v error -count_frames -select_streams v:0 -show_entries "
      "stream=nb_read_frames,width,height:format=duration -of default=nw=1 '" +
      path + "'";
  // The path sits between single quotes in a shell command, so it must not contain a single quote
  // itself.
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return {-1, -1};
  int frames = -1;
  double seconds = -1;
  char line[256];
  // Both patterns are tried on each line, and a line that does not match leaves its variable
  // alone. The order of ffprobe's output therefore does not matter, the width and height lines
  // fall through, and a value that was not printed stays -1.
  while (std::fgets(line, sizeof line, p)) {
    std::sscanf(line, "nb_read_frames=%d", &frames);
    std::sscanf(line, "duration=%lf", &seconds);
  }
  ::pclose(p);
  return {frames, seconds};
}

bool HaveFfmpeg() { return VideoMaker::Get().CanCreateVideo(); }

class VideoMakerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::RegisterDeliveries();
    // The maker is one shared object, so a program path or script set by an earlier test would
    // otherwise leak into this one.
    VideoMaker::Get().Reset();
    data = engine::Roots::PrivateData();
    frames = data + "/VelmoVideo";
    out = data + "/VelmoVideoRuntime/pic.mp4";
    // The lambda holds the fixture's address, so the receiver must not be called once the fixture
    // is gone. TearDown resets the host activity while the fixture is still alive.
    HostActivity::Get().SetReplyReceiver(
        [this](const std::string& m, const std::string& t) { replies.push_back(m + "=" + t); });
  }
  void TearDown() override {
    VideoMaker::Get().Reset();
    HostActivity::Get().Reset();
  }
  void Frames(int count, int w = 64, int h = 48) {
    for (int i = 0; i < count; ++i) WriteImage(frames + "/" + Frame(i), w, h);
  }
  // Asks the host and waits for the one result (bounded).
  void Create(const std::string& options, std::string folder = {}, std::string output = {}) {
    // An empty folder or output stands for the fixture's own path, so a genuinely empty path
    // cannot be sent through this helper. The 16 is the frame rate.
    HostActivity::Get().CallMethod(
        "CreateVideo", {folder.empty() ? frames : folder, output.empty() ? out : output, int32_t{16}, options});
    EXPECT_TRUE(VideoMaker::Get().WaitIdle(60000)) << "the video maker did not answer";
    // Engine frames run after the maker is idle and before the test looks at the replies, so that
    // messages still queued can reach the receiver.
    world.StepFrames(3);
  }
  // rfind with position 0 can match at the start only, which makes it a prefix test. Each match
  // adds one, so a job answered twice shows up as 2.
  int Results() const {
    int n = 0;
    for (const std::string& r : replies) n += r.rfind("OnCreateVideoResult=", 0) == 0;
    return n;
  }
  // Gives the text after the 20 characters of "OnCreateVideoResult=", taken from the first such
  // reply. With no reply it is empty, which differs from the failure answer "0".
  std::string Result() const {
    for (const std::string& r : replies)
      if (r.rfind("OnCreateVideoResult=", 0) == 0) return r.substr(20);
    return {};
  }

  // Declared first, so the world exists before SetUp asks for the data folder and is destroyed
  // after the other members.
  TestWorld world;
  std::string data, frames, out;
  std::vector<std::string> replies;
};

// Refused before any work: each gives one "0", nothing under the final name and a log line.
TEST_F(VideoMakerTest, RefusedJobsAnswerFailureOnce) {
  // Empty folder or output means the fixture's default. needsFrames puts two good frames in place,
  // so that the refusal comes from the fault named in the row and not from an empty folder.
  struct Case {
    const char* what;
    std::string folder, output, options;
    bool needsFrames;
  } cases[] = {
      {"frames outside the data folder", "/tmp", "", "", false},
      {"video outside the data folder", "", "/tmp/brimvale_out.mp4", "", true},
      {"dot-dot out of the data folder", "", "", "", true},
      {"not an mp4", "", "", "", true},
      {"no frames", "", "", "", false},
      {"ending folder outside", "", "", R"({"EndingImageFolder":"/etc","EndingImageNamePrefix":"VF1_"})", true},
      {"options not an object", "", "", "[1,2]", true},
  };
  // Filled in here because the data folder is known only at run time. The first path begins with
  // the data folder as text, but its two ".." steps lead to the folder above it, so comparing
  // prefixes alone would accept it.
  cases[2].output = data + "/VelmoVideoRuntime/../../escape.mp4";
  cases[3].output = data + "/VelmoVideoRuntime/pic.avi";
  for (const Case& c : cases) {
    replies.clear();
    // Clears the frames of the previous row, so the "no frames" row really starts with none.
    fs::remove_all(frames);
    if (c.needsFrames) Frames(2);
    world.ExpectLog(engine::LogType::Warning, "not made");
    Create(c.options, c.folder, c.output);
    EXPECT_EQ(Results(), 1) << c.what;
    EXPECT_EQ(Result(), "0") << c.what;
    EXPECT_FALSE(fs::exists(c.output.empty() ? out : c.output)) << c.what;
  }
}

TEST_F(VideoMakerTest, MismatchedFrameSizesFailAndLeaveNothing) {
  Frames(3);
  // The fourth frame is 32x32 while the first three are 64x48, so the mismatch appears only at the
  // last frame.
  WriteImage(frames + "/" + Frame(3), 32, 32);
  world.ExpectLog(engine::LogType::Warning, "not made");
  Create("");
  EXPECT_EQ(Result(), "0");
  EXPECT_FALSE(fs::exists(out));
  // The working names beside the output must be gone too, not just the final one.
  EXPECT_FALSE(fs::exists(out + ".tmp"));
  EXPECT_FALSE(fs::exists(out + ".parts"));
}

TEST_F(VideoMakerTest, NoFfmpegFailsWithALogLine) {
  Frames(2);
  VideoMaker::Get().SetProgram("/nonexistent/ffmpeg");
  EXPECT_FALSE(VideoMaker::Get().CanCreateVideo());
  // The host's own query has to agree with the maker, since that is the route the app's call
  // takes.
  EXPECT_FALSE(HostActivity::Get().CallBool("CanCreateVideo"));
  world.ExpectLog(engine::LogType::Warning, "was not found");
  Create("");
  EXPECT_EQ(Result(), "0");
  EXPECT_FALSE(fs::exists(out));
}

// The script stands in for ffmpeg: its progress table, then its end (or nothing).
TEST_F(VideoMakerTest, ScriptedJobsAnswerTheirTable) {
  VideoMaker::Get().SetScript(VideoMaker::Script{{0.25f, 0.5f, 1.f}, VideoMaker::ScriptEnd::Failure});
  Create("");
  // Comparing the whole list checks the order and the number formatting as well, and shows that a
  // scripted failure still sends its progress first.
  EXPECT_EQ(replies, (std::vector<std::string>{"OnCreateVideoProgress=0.25", "OnCreateVideoProgress=0.5",
                                               "OnCreateVideoProgress=1", "OnCreateVideoResult=0"}));
  replies.clear();
  VideoMaker::Get().SetScript(VideoMaker::Script{{0.5f}, VideoMaker::ScriptEnd::Silence});
  HostActivity::Get().CallMethod("CreateVideo", {frames, out, int32_t{16}, std::string()});
  // A silent job must still count as finished, or this wait would time out. The frames stepped
  // next give a stray result the chance to show up before the list is compared.
  ASSERT_TRUE(VideoMaker::Get().WaitIdle(5000));
  world.StepFrames(3);
  EXPECT_EQ(replies, std::vector<std::string>{"OnCreateVideoProgress=0.5"});
}

TEST(VideoBuildTest, ProgressTextIsInvariantDecimal) {
  struct Case {
    float in;
    const char* out;
  } cases[] = {{0.f, "0"}, {1.f, "1"}, {0.5f, "0.5"}, {0.123456f, "0.1235"}, {-0.f, "0"}};
  for (const Case& c : cases) EXPECT_EQ(video_build::ProgressText(c.in), c.out);
}

// The last frame stays 1.4 s in total, its own 1/16 s included: 22 frames of 16 at 16 fps.
TEST(VideoBuildTest, HoldAndEndingCountInFrames) {
  TestWorld world;
  const std::string folder = world.DataDir() + "/frames", ending = world.DataDir() + "/ending";
  for (int i : {0, 1, 2, 5}) WriteImage(folder + "/" + Frame(i), 33, 21);  // gaps 3, 4
  // Written out of order on purpose, so the sorted result below cannot come from creation order.
  // "other.png" lacks the prefix and is left out.
  for (const char* name : {"VF1_b.png", "VF1_a.png", "VF1_c.png", "other.png"})
    WriteImage(ending + "/" + name, 10, 10, true);
  WriteImage(ending + "/VF1_d.jpg", 10, 10);  // another kind than the first: left out
  world.ExpectLog(engine::LogType::Warning, "are missing");
  world.ExpectLog(engine::LogType::Warning, "is not a .png");
  video_build::Plan plan;
  ASSERT_TRUE(video_build::MakePlan(folder, 16, {ending, 1.399999976158142, 30, "VF1_"}, &plan).ok);
  // Missing numbers are skipped, not filled: four files give four frames, the last being 00005.
  ASSERT_EQ(plan.frames.size(), 4u);
  EXPECT_EQ(fs::path(plan.frames.back()).filename(), "00005.jpg");
  // 1.4 s at 16 fps is 22.4, cut to 22 frames. The last frame itself is one of them, which leaves
  // 21 extra.
  EXPECT_EQ(plan.holdExtraFrames, 21);
  ASSERT_EQ(plan.ending.size(), 3u);
  EXPECT_EQ(fs::path(plan.ending[0]).filename(), "VF1_a.png");
  EXPECT_EQ(fs::path(plan.ending[2]).filename(), "VF1_c.png");
  // Odd sides go up to the next even number, 33 to 34 and 21 to 22. The 10x10 ending images have
  // no say in the size.
  EXPECT_EQ(plan.EvenWidth(), 34);
  EXPECT_EQ(plan.EvenHeight(), 22);
  // A wallpaper has no hold and no ending folder: the plain frames.
  ASSERT_TRUE(video_build::MakePlan(folder, 16, {"", 0, 30, "VF1_"}, &plan).ok);
  EXPECT_EQ(plan.holdExtraFrames, 0);
  EXPECT_TRUE(plan.ending.empty());
}

// A real build: progress rises, then one "1"; the MP4 holds the frames, the hold and the ending, odd sides padded.
TEST_F(VideoMakerTest, BuildsTheVideoWithHoldAndEnding) {
  if (!HaveFfmpeg() || ::system("command -v ffprobe >/dev/null 2>&1") != 0) GTEST_SKIP() << "no ffmpeg";
  Frames(10, 65, 47);
  const std::string ending = data + "/VelmoLogo";
  // The ending images are 20x30 against frames of 65x47: the equal-size rule for frames does not
  // extend to the ending.
  for (int i = 0; i < 6; ++i) WriteImage(ending + "/VF1_" + std::to_string(i) + ".png", 20, 30, true);
  Create(std::string(R"({"EndingImageFolder":")") + ending + "\"," + kHold +
         R"("EndingFPS":30,"EndingImageNamePrefix":"VF1_"})");
  ASSERT_EQ(Result(), "1");
  EXPECT_EQ(Results(), 1);
  // Starts below zero so that a first progress of 0 passes. After that each value must be strictly
  // larger than the one before.
  float last = -1;
  for (const std::string& r : replies) {
    if (r.rfind("OnCreateVideoProgress=", 0) != 0) continue;
    const float v = std::stof(r.substr(22));
    EXPECT_GT(v, last);
    last = v;
  }
  EXPECT_EQ(last, 1.f);
  EXPECT_EQ(replies.back(), "OnCreateVideoResult=1");
  const auto [count, seconds] = Probe(out);
  EXPECT_EQ(count, 10 + 21 + 6);
  // 10 frames and 21 held ones at 16 fps last 1.9375 s, and 6 ending images at 30 fps add 0.2 s,
  // together 2.1375 s. The tolerance is a little more than one frame at 16 fps.
  EXPECT_NEAR(seconds, 31.0 / 16 + 6.0 / 30, 0.08);
  EXPECT_FALSE(fs::exists(out + ".tmp"));
  EXPECT_FALSE(fs::exists(out + ".parts"));
}

// The app's logo folder, empty, receives the packaged clip before the build reads it.
TEST_F(VideoMakerTest, AnEmptyLogoFolderReceivesTheAppsClip) {
  if (!HaveFfmpeg()) GTEST_SKIP() << "no ffmpeg";
  const std::string packaged = engine::files::Join(engine::Roots::PackageFiles(), VideoMaker::kPackagedLogoFolder);
  if (!fs::is_directory(packaged)) GTEST_SKIP() << "no app package";
  Frames(2);
  Create(std::string(R"({"EndingImageFolder":")") + data +
         "/VelmoLogo/\",\"EndingFPS\":30,"
         R"("EndingImageNamePrefix":"VF1_"})");
  EXPECT_EQ(Result(), "1");
  // The test itself puts nothing in this folder, so the files counted here were copied in by the
  // job.
  EXPECT_GE(engine::files::List(data + "/VelmoLogo").size(), 20u);
}

TEST(VideoMakerPathsTest, InsideFolderTable) {
  struct Case {
    const char* path;
    const char* root;
    bool inside;
  } cases[] = {{"/d/a/b.mp4", "/d/a", true},   {"/d/a", "/d/a", false},          {"/d/ab/c", "/d/a", false},
               {"/d/a/../b/c", "/d/a", false}, {"/d/a/./x/../y", "/d/a/", true}, {"", "/d/a", false}};
  for (const Case& c : cases) EXPECT_EQ(platform::IsInsideFolder(c.path, c.root), c.inside) << c.path;
}

}  // namespace
