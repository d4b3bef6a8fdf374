/*
 * Checks the replay of a painted picture, from the pure pacing and size rules to whole replays and
 * recordings. The replay tests save steps or paint a session, prepare the picture through
 * LV_DrawPlaybackMgr, wait until it is Ready, then play it or record it to numbered image files.
 * The manager is a singleton that takes one picture at a time, so it has to be reset before the
 * next is prepared. Pixels are read back from the render targets and files to compare what was
 * really drawn.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/io/files.h"
#include "engine/render/graphics.h"
#include "engine/render/image_codec.h"
#include "paint/model/GridCoreData.h"
#include "paint/replay/LV_DrawPlaybackHelper.h"
#include "paint/replay/LV_DrawPlaybackMgr.h"
#include "replay_fixture.h"
#include "storage/FileHelper.h"
#include "storage/PathDefine.h"

namespace {

using State = LV_DrawPlaybackMgr::State;
using replay_test::SessionFixture;

// Real-time bound of the waits below: a reaper, not a timing. Recording 100 frames under ThreadSanitizer on a busy
// machine takes well over 20 s.
constexpr int kReaperMs = 120000;

// ---- pure rules ----

TEST(ReplayPacing, PauseBetweenStepsByStepCount) {
  // Step counts sit on both sides of each limit: 30 and 31, 60 and 61. At either upper end the
  // pauses add up to 3 seconds, 30 * 0.1 or 60 * 0.05; beyond 60 steps there is no pause.
  const struct {
    std::size_t steps;
    double pause;
  } cases[] = {{1, 0.1}, {30, 0.1}, {31, 0.05}, {60, 0.05}, {61, 0.0}, {1500, 0.0}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(LV_DrawPlaybackMgr::StepPauseSeconds(c.steps), c.pause) << c.steps;
}

// The steps each captured frame paints, from the stride table.
std::vector<std::size_t> GroupSizes(std::size_t steps, std::int32_t total) {
  // StepsPaintedAfterFrame gives a running total with frames counted from 1, so each group is the
  // difference between two neighbouring totals.
  std::vector<std::size_t> sizes;
  std::size_t before = 0;
  for (std::size_t k = 1; k <= LV_DrawPlaybackMgr::CapturePaintFrames(steps, total); ++k) {
    const std::size_t after = LV_DrawPlaybackMgr::StepsPaintedAfterFrame(steps, total, k);
    sizes.push_back(after - before);
    before = after;
  }
  return sizes;
}

TEST(ReplayPacing, CaptureSpreadsTheStepsOverTheFramesOneGroupAFrame) {
  const auto g250 = GroupSizes(250, 100);
  ASSERT_EQ(g250.size(), 100u);
  // 250 steps over 100 frames are 2.5 a frame. The totals run 3, 5, 8, 10, so the groups alternate
  // between 3 and 2, starting with the larger.
  for (std::size_t k = 0; k < g250.size(); ++k) EXPECT_EQ(g250[k], k % 2 == 0 ? 3u : 2u) << "frame " << k + 1;
  EXPECT_EQ(GroupSizes(40, 40), std::vector<std::size_t>(40, 1)) << "fewer steps than frames: one a frame";
  EXPECT_EQ(GroupSizes(1500, 100), std::vector<std::size_t>(100, 15));
  EXPECT_EQ(GroupSizes(400, 100), std::vector<std::size_t>(100, 4));
  EXPECT_EQ(GroupSizes(7, 0), std::vector<std::size_t>{7}) << "no frame budget: all at once";
  // With no steps there is no painting frame at all, not one empty frame.
  EXPECT_TRUE(GroupSizes(0, 0).empty());
  // Whatever the counts, every step is painted exactly once and no frame is empty.
  for (std::size_t n : {1u, 99u, 101u, 333u, 1001u}) {
    // The counts lie just below and just above the 100 frames, and at uneven multiples, where
    // rounding could lose a step or leave a frame empty.
    const auto sizes = GroupSizes(n, 100);
    std::size_t sum = 0;
    for (std::size_t s : sizes) {
      sum += s;
      EXPECT_GT(s, 0u);
    }
    EXPECT_EQ(sum, n);
    EXPECT_EQ(sizes.size(), std::min<std::size_t>(n, 100));
  }
  PictureSaveData save;
  // Only the number of steps matters here, so default steps are enough: 250 are capped at 100
  // frames, 40 keep 40.
  save.record.steps.resize(250);
  EXPECT_EQ(LV_DrawPlaybackMgr::CalcTotalRecordFrameCount(save, 100), 100);
  save.record.steps.resize(40);
  EXPECT_EQ(LV_DrawPlaybackMgr::CalcTotalRecordFrameCount(save, 100), 40);
}

TEST(ReplayTarget, HalfThePictureWidthInThePicturesShape) {
  const struct {
    // Halving drops the fraction, so 1001 becomes 500 and 3 becomes 1. A 1 by 1 picture stays at 1
    // by 1, because a target needs at least one pixel.
    int w, h, rtW, rtH;
  } cases[] = {{2048, 4096, 1024, 2048},
               {1001, 1001, 500, 500},
               {2048, 2048, 1024, 1024},
               {1024, 2048, 512, 1024},
               {2048, 1024, 1024, 512},
               {3, 5, 1, 2},
               {1, 1, 1, 1}};
  for (const auto& c : cases) {
    int w = 0, h = 0;
    LV_DrawPlaybackRT::TargetSize(c.w, c.h, w, h);
    EXPECT_EQ(w, c.rtW) << c.w << "x" << c.h;
    EXPECT_EQ(h, c.rtH) << c.w << "x" << c.h;
  }
}

TEST(ReplayFrames, FrameSizeKeepsTheTargetsShapeWithTheShortSide512) {
  testing_support::TestWorld world;
  const struct {
    // The shorter side becomes 512 and the other follows in proportion: 500 by 750 scales by 1.024
    // to 512 by 768. For 1000 by 1001 the long side works out at 512.5 and is cut to 512.
    int rtW, rtH, w, h;
  } cases[] = {{512, 1024, 512, 1024},
               {1024, 512, 1024, 512},
               {1024, 1024, 512, 512},
               {500, 750, 512, 768},
               {1000, 1001, 512, 512}};
  for (const auto& c : cases) {
    LV_DrawPlaybackData data;
    data.InitDefaultParams(engine::RenderTarget::Create(c.rtW, c.rtH));
    EXPECT_EQ(data.width, c.w) << c.rtW << "x" << c.rtH;
    EXPECT_EQ(data.height, c.h) << c.rtW << "x" << c.rtH;
  }
  LV_DrawPlaybackData none;
  // Without a target there is no shape to follow, and the frame falls back to a square of 512.
  none.InitDefaultParams(nullptr);
  EXPECT_EQ(none.width, 512);
  EXPECT_EQ(none.height, 512);
}

TEST(ReplayFrames, FileNamesAreTheFrameNumberInFiveDigits) {
  const struct {
    // Five digits are a minimum, not a limit: 123456 keeps all six. Up to 99999 the padding makes
    // the order of names the order of frames, which FrameFiles relies on.
    int frame;
    const char* name;
  } cases[] = {{0, "00000.jpg"}, {1, "00001.jpg"}, {100, "00100.jpg"}, {99999, "99999.jpg"}, {123456, "123456.jpg"}};
  for (const auto& c : cases) EXPECT_EQ(LV_DrawPlaybackFR::FrameFileName(c.frame), c.name);
}

TEST(ReplayFacade, PictureCornersNeedAPaintManager) {
  testing_support::TestWorld world;
  // The two calls answer a missing object differently: the corners throw without a paint manager,
  // while the texture getter returns null.
  EXPECT_THROW(LV_DrawPlaybackHelper::ConvertScenePaintTexCornerToUIPos(), std::runtime_error);
  EXPECT_FALSE(LV_DrawPlaybackHelper::GetPlaybackTexture()) << "no replay singleton: no target";
}

// ---- replays of a generated picture ----

class ReplayThreads : public SessionFixture {
 protected:
  // The base set-up runs first, so the services and the view exist by the time the replay
  // singleton is asked for.
  void SetUp() override {
    SessionFixture::SetUp();
    playback_ = LV_DrawPlaybackMgr::Instance();
    ASSERT_TRUE(playback_);
  }
  void TearDown() override {
    // Asks for the instance without creating one, so that tear-down does not bring a manager to
    // life just to reset it. The reset stops a replay that a failed check left running.
    if (LV_DrawPlaybackMgr* p = LV_DrawPlaybackMgr::InstanceNotAutoCreate()) p->BreakAndResetPlayback();
  }

  // Saves a progress of `count` steps that cycle through the picture's rooms.
  void SaveSteps(const std::string& id, const LV_ImageDataPtr& picture, int count) {
    // Processing the picture first is the way to learn its real room ids and centres; made-up ids
    // would not match what the replay finds.
    LV_DrawTextureDataPtr data = Process(picture, id);
    ASSERT_TRUE(data);
    std::vector<RoomPtr> rooms;
    for (const auto& g : data->roomGroups)
      for (const auto& r : g->rooms) rooms.push_back(r);
    PictureSaveData save;
    save.picNameID = id;
    for (int i = 0; i < count; ++i) {
      // Steps wrap around the room list, so 250 steps on 12 rooms paint rooms again and again. The
      // list must not be empty, or the remainder would divide by zero.
      const RoomPtr& room = rooms[static_cast<std::size_t>(i) % rooms.size()];
      // A centre is stored as one cell index and split into column and row: with a width of 48,
      // index 100 is column 4, row 2.
      save.record.steps.push_back({room->roomID, room->centerGrid % data->width, room->centerGrid / data->width});
    }
    data->Dispose();
    ASSERT_FALSE(FileHelper::SavePicData(save).empty());
  }
  LV_DrawTextureDataPtr Process(const LV_ImageDataPtr& picture, const std::string& id) {
    auto task = std::make_shared<LV_DrawImgHandleTask>(picture, id);
    // Keeps a painting that is under way on its own grid while this picture is processed.
    task->SetMakeGridCurrent(false);
    bool done = false;
    task->onComplete = [&](Task&) { done = true; };
    task->Start();
    // EXPECT is used because gtest's ASSERT can only return from a void function. Waited() stands
    // first in the condition so that it runs at every poll, also before the task is done.
    EXPECT_TRUE(world_.PumpUntil([&] { return Waited() && done; }, 20000, kReaperMs, "processing"));
    // The result has to be taken before the task is disposed. Whoever calls this owns it and must
    // dispose it.
    LV_DrawTextureDataPtr result = task->GetResult();
    task->Dispose();
    return result;
  }
  // Prepares a Normal replay; true when it is Ready.
  bool Prepare(const std::string& id, const LV_ImageDataPtr& picture,
               LV_DrawPlaybackDef type = LV_DrawPlaybackDef::Normal) {
    bool done = false, ok = false;
    // The callback writes to locals by reference, so this function has to wait for it before
    // returning. A refusal also calls back, with false, and so ends the wait early.
    playback_->StartPreprocess(id, picture, type, [&](bool s) {
      done = true;
      ok = s;
    });
    EXPECT_TRUE(world_.PumpUntil([&] { return Waited() && done; }, 20000, kReaperMs, "replay prepared"));
    return ok && playback_->CurrentState() == State::Ready;
  }
  std::vector<std::string> FrameFiles() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(PathDefine::GetVideoRecordFrameCacheFolderPath()))
      names.push_back(entry.path().filename().string());
    // A directory listing comes in no fixed order. Folders are listed too, which the failed-write
    // test makes use of.
    std::sort(names.begin(), names.end());
    return names;
  }
  engine::DecodedImage Frame(const std::string& name) const {
    auto bytes = engine::files::ReadAllBytes(PathDefine::GetVideoRecordFrameCacheFolderPath() + name);
    EXPECT_TRUE(bytes) << name;
    // A file that cannot be read is decoded as empty bytes, so the test records a failure instead
    // of dereferencing nothing.
    auto decoded = engine::DecodeJpeg(bytes ? *bytes : engine::Bytes{});
    EXPECT_TRUE(decoded.ok()) << decoded.error;
    return decoded.image;
  }
  static double WhiteShare(const engine::DecodedImage& img) {
    // The decoded image has three bytes a pixel. A channel above 240 already counts as white,
    // since JPEG compression shifts values a little; an empty image gives 0.
    std::size_t white = 0, n = img.pixels.size() / 3;
    for (std::size_t i = 0; i < n; ++i)
      if (img.pixels[3 * i] > 240 && img.pixels[3 * i + 1] > 240 && img.pixels[3 * i + 2] > 240) ++white;
    return n ? static_cast<double>(white) / static_cast<double>(n) : 0;
  }

  // The callbacks set in Record keep a reference to this object, so it must outlive the recording.
  // Both lists keep every call, which makes a second completion visible.
  struct Recording {
    LV_DrawPlaybackDataPtr data = std::make_shared<LV_DrawPlaybackData>();
    std::vector<float> progress;
    std::vector<int> finished;
  };
  // Capture on in the frame the replay's textures are made, as the video page does.
  void Record(Recording& rec, const std::string& id, const LV_ImageDataPtr& picture, int frameBound = 2000) {
    rec.data->onFrame = [&rec](float p) { rec.progress.push_back(p); };
    rec.data->onAllFinish = [&rec](int n) { rec.finished.push_back(n); };
    bool done = false;
    playback_->StartPreprocess(id, picture, LV_DrawPlaybackDef::Normal, [&](bool ok) {
      // Inside the lambda a failed ASSERT leaves only the lambda. done then stays false and the
      // wait below fails in turn.
      ASSERT_TRUE(ok);
      // The frame size is taken from the replay's target, which exists only once preparation is
      // over; this is why it happens inside the callback.
      rec.data->InitDefaultParams(LV_DrawPlaybackHelper::GetPlaybackTexture());
      LV_DrawPlaybackHelper::PlayAndRecord(id, rec.data);
      done = true;
      // Runs after recording has been switched on, so a test can change the frame folder at that
      // moment.
      if (onRecordingStarted) onRecordingStarted();
    });
    ASSERT_TRUE(world_.PumpUntil([&] { return Waited() && done; }, 20000, kReaperMs, "recording started"));
    // Completion is awaited separately from the start, with a frame limit of its own. A failed
    // write also ends the wait, because it is reported through onAllFinish too.
    ASSERT_TRUE(world_.PumpUntil([&] { return !rec.finished.empty(); }, frameBound, kReaperMs, "recording finished"));
  }

  LV_DrawPlaybackMgr* playback_ = nullptr;
  // Empty unless a test sets it, and must be set before Record is called.
  std::function<void()> onRecordingStarted;
  // 12 rooms in a tall picture: its frames are 512 x 1024.
  LV_ImageDataPtr tall_ = paint_test::CellPicture(48, 96, 3, 4, 5, 6);
};

TEST_F(ReplayThreads, PacedReplayTakesTheStepPauseOrOneFrameAStep) {
  const struct {
    int steps;
    double pause;
  } cases[] = {{30, 0.1}, {31, 0.05}, {61, 0.0}};
  const double dt = world_.FrameDelta();
  for (const auto& c : cases) {
    const std::string id = "paced" + std::to_string(c.steps);
    SaveSteps(id, picture_, c.steps);
    ASSERT_TRUE(Prepare(id, picture_));
    bool finished = false;
    int frames = 0;
    // Game time is measured, not real time, so a slow machine does not change the result.
    const double start = engine::Time::Game();
    LV_DrawPlaybackHelper::Play(id, [&] { finished = true; });
    EXPECT_EQ(playback_->CurrentState(), State::Playing);
    while (!finished && frames < 2000) {
      world_.StepFrame();
      ++frames;
    }
    ASSERT_TRUE(finished) << c.steps;
    EXPECT_EQ(playback_->CurrentState(), State::FinishPlaying);
    const double took = engine::Time::Game() - start;
    if (c.pause > 0) {
      // Each pause can end only on a frame, so a step may take up to one frame longer than its
      // pause: 30 steps need at least 3 seconds and at most 30 * (0.1 + dt) plus two frames. The
      // 1e-9 allows for rounding in the sum.
      EXPECT_GE(took, c.steps * c.pause - 1e-9) << c.steps;
      EXPECT_LE(took, c.steps * (c.pause + dt) + 2 * dt) << c.steps;
    } else {
      // Started between frames: the wait for the end of the next frame, then one step a frame.
      EXPECT_EQ(frames, c.steps + 1);
    }
    LV_DrawPlaybackHelper::BreakAndResetPlayback();
    EXPECT_EQ(playback_->CurrentState(), State::None);
  }
}

TEST_F(ReplayThreads, AFullReplayPaintsWhatThePaintingPainted) {
  StartSession("whole");
  PaintToFinish();
  // The replay gets its own textures while the paint manager still holds the finished painting, so
  // both can be compared below.
  ASSERT_TRUE(Prepare("whole", picture_));
  EXPECT_TRUE(playback_->processor().GetPaintTexture());
  int calls = 0;
  LV_DrawPlaybackHelper::Play("whole", [&] { ++calls; });
  LV_DrawPlaybackHelper::PlayToEnd();
  EXPECT_EQ(calls, 1) << "runs to the end inside the call";
  EXPECT_EQ(playback_->CurrentState(), State::FinishPlaying);
  world_.StepFrame();
  const auto painted = mgr_->paintProcessor().GetPaintTexture()->GetPixels32();
  const auto replayed = playback_->processor().GetPaintTexture()->GetPixels32();
  // Sizes are checked first, so that a mismatch is reported as such and not as different pixels.
  ASSERT_EQ(painted.size(), replayed.size());
  EXPECT_TRUE(painted == replayed) << "the replay's fill rules are the painting's";
  // The render target shows the painted picture: mostly colour, not the white of unpainted rooms.
  const engine::RenderTargetPtr rt = LV_DrawPlaybackHelper::GetPlaybackTexture();
  ASSERT_TRUE(rt);
  // Half the width of the picture, by the TargetSize rule.
  EXPECT_EQ(rt->width(), 24);
  // ReadPixels copies from the active target, so it has to be set first. It is cleared again
  // afterwards so that later drawing does not land in it.
  engine::RenderTarget::setActive(rt);
  auto tex = engine::Texture2D::Create(rt->width(), rt->height(), engine::TextureFormat::RGB24);
  tex->ReadPixels({0, 0, rt->width(), rt->height()}, 0, 0);
  engine::RenderTarget::setActive(nullptr);
  int white = 0;
  for (const auto& p : tex->GetPixels32()) white += p.r > 240 && p.g > 240 && p.b > 240;
  EXPECT_LT(white, rt->width() * rt->height() / 4);
  tex->Destroy();
  mgr_->ResetPaint();
}

TEST_F(ReplayThreads, RecordingWritesNumberedFramesAndReportsTheTotal) {
  const struct {
    // 250 steps are squeezed into 100 frames and 40 get one frame each. The second case also uses
    // the tall picture, to cover a frame that is not square.
    int steps, total;
    bool tall;
  } cases[] = {{250, 100, false}, {40, 40, true}};
  for (const auto& c : cases) {
    const std::string id = "rec" + std::to_string(c.steps);
    const LV_ImageDataPtr& picture = c.tall ? tall_ : picture_;
    SaveSteps(id, picture, c.steps);
    Recording rec;
    Record(rec, id, picture);
    EXPECT_EQ(rec.finished, std::vector<int>{c.total}) << "completion once, with min(steps, 100)";
    EXPECT_FALSE(rec.data->writeFailed);
    EXPECT_EQ(playback_->CurrentState(), State::FinishPlaying);
    // The unpainted picture first, then one file per painting frame, numbered without gaps.
    const auto files = FrameFiles();
    // One file more than the total: the reported number counts the painting frames, without the
    // unpainted frame 0.
    ASSERT_EQ(files.size(), static_cast<std::size_t>(c.total + 1)) << c.steps;
    for (std::size_t i = 0; i < files.size(); ++i)
      EXPECT_EQ(files[i], LV_DrawPlaybackFR::FrameFileName(static_cast<int>(i)));
    ASSERT_EQ(rec.progress.size(), files.size());
    for (std::size_t i = 1; i < rec.progress.size(); ++i) EXPECT_GE(rec.progress[i], rec.progress[i - 1]);
    // With a total of 100 there are 101 reports and the first already says 0.01, so the last ones
    // have to be held at 1.
    EXPECT_FLOAT_EQ(rec.progress.front(), 1.0f / static_cast<float>(c.total));
    EXPECT_FLOAT_EQ(rec.progress.back(), 1.0f) << "progress never passes 1";
    const engine::DecodedImage first = Frame(files.front()), last = Frame(files.back());
    EXPECT_EQ(first.width, 512);
    EXPECT_EQ(first.height, c.tall ? 1024 : 512);
    EXPECT_EQ(last.height, first.height);
    EXPECT_GT(WhiteShare(first), 0.6) << "the first frame shows the unpainted picture";
    EXPECT_LT(WhiteShare(last), 0.3) << "the last frame shows it painted";
    // A finished replay still holds the manager, and the next case could not be prepared without
    // this reset.
    LV_DrawPlaybackHelper::BreakAndResetPlayback();
  }
}

// Goes through a temporary texture, which is destroyed once its pixels are copied out; the active
// target is left unset.
std::vector<engine::Color32> PixelsOf(const engine::RenderTargetPtr& rt) {
  engine::RenderTarget::setActive(rt);
  auto tex = engine::Texture2D::Create(rt->width(), rt->height(), engine::TextureFormat::RGBA32);
  tex->ReadPixels({0, 0, rt->width(), rt->height()}, 0, 0);
  engine::RenderTarget::setActive(nullptr);
  auto pixels = tex->GetPixels32();
  tex->Destroy();
  return pixels;
}

// The largest channel difference between the two, and how many pixels differ at all.
std::pair<int, int> Difference(const std::vector<engine::Color32>& a, const std::vector<engine::Color32>& b) {
  int worst = 0, count = 0;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    // Alpha is not compared, and pixels beyond the end of the shorter list are ignored. Signed
    // differences under abs make the order of the two pictures irrelevant.
    const int d = std::max({std::abs(a[i].r - b[i].r), std::abs(a[i].g - b[i].g), std::abs(a[i].b - b[i].b)});
    worst = std::max(worst, d);
    count += d > 0;
  }
  return {worst, count};
}

TEST_F(ReplayThreads, RedrawingOnlyTheChangedRoomsGivesTheFullPassPicture) {
  // Big enough that a frame's rooms cover a small part of the target and of the frame.
  const LV_ImageDataPtr picture = paint_test::CellPicture(400, 400, 10, 10, 9, 8);
  SaveSteps("parts", picture, 90);
  Recording rec;
  Record(rec, "parts", picture);
  // Ninety steps on a grid of 10 by 10 cells stay under the 100-frame limit, so each frame changes
  // one room and the partial drawing is really used.
  ASSERT_EQ(rec.finished, std::vector<int>{90});
  const engine::RenderTargetPtr rt = LV_DrawPlaybackHelper::GetPlaybackTexture();
  auto full = engine::RenderTarget::Create(rt->width(), rt->height());
  // Draws the whole picture in a single pass with the replay's own material, as the reference for
  // the target that was updated room by room.
  engine::Graphics::Blit(nullptr, full, *playback_->playbackMaterial());
  const auto [worst, count] = Difference(PixelsOf(rt), PixelsOf(full));
  // A difference of one level in a channel is accepted as rounding, and only in under one percent
  // of the pixels. A room left out or a seam would exceed one of the two limits.
  EXPECT_LE(worst, 1) << count << " pixels differ";
  EXPECT_LT(count, rt->width() * rt->height() / 100);
  // The last frame, drawn part by part over two alternating buffers, against a full pass at the frame size.
  const engine::RenderTargetPtr& last = playback_->frameRenderer().renderBuffer().buffer(1);
  auto fullFrame = engine::RenderTarget::Create(last->width(), last->height());
  engine::Graphics::Blit(nullptr, fullFrame, *playback_->playbackMaterial());
  const auto [worstFrame, countFrame] = Difference(PixelsOf(last), PixelsOf(fullFrame));
  EXPECT_LE(worstFrame, 1) << countFrame << " pixels differ";
  EXPECT_LT(countFrame, last->width() * last->height() / 100);
  full->Destroy();
  fullFrame->Destroy();
}

TEST_F(ReplayThreads, AFailedFrameWriteStopsTheRecordingAndIsReportedAsSuch) {
  SaveSteps("broken", tall_, 40);
  Recording rec;
  // A folder where frame 2 belongs: its write cannot replace it.
  onRecordingStarted = [] {
    std::filesystem::create_directories(PathDefine::GetVideoRecordFrameCacheFolderPath() + "00002.jpg");
  };
  // Both messages have to be announced before the recording runs.
  world_.ExpectLog(engine::LogType::Error, "00002.jpg");
  world_.ExpectLog(engine::LogType::Warning, "could not be written");
  Record(rec, "broken", tall_);
  // Frames 0 and 1 were written, which makes two files. Unlike the total of a complete recording,
  // this count includes the unpainted frame.
  EXPECT_EQ(rec.finished, std::vector<int>{2}) << "only the frames really written";
  EXPECT_TRUE(rec.data->writeFailed);
  EXPECT_EQ(rec.progress.size(), 3u) << "onFrame is still called for the failed frame, never after";
  EXPECT_EQ(FrameFiles(), (std::vector<std::string>{"00000.jpg", "00001.jpg", "00002.jpg"}));
  EXPECT_TRUE(std::filesystem::is_directory(PathDefine::GetVideoRecordFrameCacheFolderPath() + "00002.jpg"));
  EXPECT_EQ(playback_->frameRenderer().state(), LV_DrawPlaybackFR::State::None);
  // A few more frames show that the stopped recorder neither goes on nor reports its end again.
  world_.StepFrames(5);
  EXPECT_EQ(rec.finished.size(), 1u);
}

TEST_F(ReplayThreads, RefusedCallsStillComplete) {
  std::vector<std::string> answers;
  // Each helper returns a callback that adds its label to one shared list. The label is copied
  // into the callback, while the list is referenced, so the order of the entries is the order of
  // the answers.
  auto note = [&](std::string what) { return [&answers, what] { answers.push_back(what); }; };
  auto noteOk = [&](std::string what) {
    return [&answers, what](bool ok) { answers.push_back(what + (ok ? " ok" : " no")); };
  };
  auto noteRec = [&](std::string what) {
    auto data = std::make_shared<LV_DrawPlaybackData>();
    data->onAllFinish = [&answers, what](int n) { answers.push_back(what + " " + std::to_string(n)); };
    return data;
  };

  // No frame is stepped between these calls and the check, so every refusal has to answer inside
  // the call itself.
  LV_DrawPlaybackHelper::Play("none", note("play before any picture"));
  playback_->Play(note("play in None"));
  playback_->StartPreprocess("", picture_, LV_DrawPlaybackDef::Normal, noteOk("empty id"));
  playback_->StartPreprocess("x", nullptr, LV_DrawPlaybackDef::Normal, noteOk("no data"));
  world_.ExpectLog(engine::LogType::Warning, "找不到图片");
  LV_DrawPlaybackHelper::Preprocess("unknown", noteOk("unknown picture"));
  EXPECT_EQ(answers, (std::vector<std::string>{"play before any picture", "play in None", "empty id no", "no data no",
                                               "unknown picture no"}));
  answers.clear();

  // A prepared picture without saved progress.
  ASSERT_TRUE(Prepare("unsaved", picture_));
  // A second preparation is refused while the first is Ready, and the first picture stays in
  // place, as the id check below confirms.
  playback_->StartPreprocess("other", picture_, LV_DrawPlaybackDef::Normal, noteOk("second prepare"));
  LV_DrawPlaybackHelper::Play("other", note("play of another picture"));
  LV_DrawPlaybackHelper::PlayAndRecord("other", noteRec("record of another picture"));
  EXPECT_EQ(playback_->CurrentPicNameID(), "unsaved");
  EXPECT_FALSE(playback_->isRecordFrameEnabled()) << "a refused recording leaves the recorder alone";
  world_.ExpectLog(engine::LogType::Warning, "找不到回放数据");
  // With no steps to paint the manager goes straight to FinishPlaying and reports 0 frames.
  // Playing again from there only calls back.
  LV_DrawPlaybackHelper::PlayAndRecord("unsaved", noteRec("record without progress"));
  EXPECT_EQ(playback_->CurrentState(), State::FinishPlaying);
  LV_DrawPlaybackHelper::Play("unsaved", note("play when finished"));
  EXPECT_EQ(answers,
            (std::vector<std::string>{"second prepare no", "play of another picture", "record of another picture 0",
                                      "record without progress 0", "play when finished"}));
  answers.clear();
  LV_DrawPlaybackHelper::BreakAndResetPlayback();

  // The finished-picture kind without a picture from the paint manager.
  playback_->StartPreprocess("cells", picture_, LV_DrawPlaybackDef::OnPaintFinish, noteOk("nothing to take over"));
  EXPECT_EQ(answers, std::vector<std::string>{"nothing to take over no"});
  EXPECT_EQ(playback_->CurrentState(), State::ProcessTex) << "stays until the next reset";
  LV_DrawPlaybackHelper::BreakAndResetPlayback();
  EXPECT_EQ(playback_->CurrentState(), State::None);
}

TEST_F(ReplayThreads, AResetDuringProcessingDropsTheResultAndLeaksNothing) {
  // The textures are counted only after a frame has run, or those the view makes late would look
  // like a leak of the replay.
  world_.StepFrame();
  const int before = engine::Texture::LiveCount();  // the paint view's own textures are made by now
  bool called = false;
  playback_->StartPreprocess("cells", picture_, LV_DrawPlaybackDef::Normal, [&](bool) { called = true; });
  EXPECT_EQ(playback_->CurrentState(), State::ProcessTex);
  // The reset comes while the picture is still being processed, so its result can arrive only
  // after the manager is back in None.
  LV_DrawPlaybackHelper::BreakAndResetPlayback();
  EXPECT_EQ(playback_->CurrentState(), State::None);
  // Gives the processing ample frames to finish and deliver its result, which must neither call
  // back nor change the state.
  for (int i = 0; i < 300; ++i) {
    Waited();
    world_.StepFrame();
  }
  EXPECT_FALSE(called) << "the late result is never used";
  EXPECT_EQ(playback_->CurrentState(), State::None);
  // A replay that ran to the end and was reset leaves nothing behind either, but its reusable target.
  SaveSteps("again", picture_, 5);
  ASSERT_TRUE(Prepare("again", picture_));
  // A null callback is allowed: the replay simply ends without telling anyone.
  LV_DrawPlaybackHelper::Play("again", nullptr);
  LV_DrawPlaybackHelper::PlayToEnd();
  LV_DrawPlaybackHelper::BreakAndResetPlayback();
  // Leaves a few frames for textures whose release is put off, so they are gone before the count.
  world_.StepFrames(3);
  EXPECT_EQ(engine::Texture::LiveCount(), before + 1) << "only the replay's render target stays";
}

TEST_F(ReplayThreads, TheFinishedPictureKindTakesOverThePaintingsPictureAndOnlyForgetsIt) {
  StartSession("taken");
  PaintToFinish();
  const LV_DrawTextureDataPtr painting = mgr_->GetCurrentPaintTextureData();
  ASSERT_TRUE(Prepare("taken", picture_, LV_DrawPlaybackDef::OnPaintFinish));
  // The pointers are compared, so this proves the very same picture data is used and not a second
  // copy.
  EXPECT_EQ(playback_->paintTextureData(), painting);
  EXPECT_FALSE(mgr_->paintProcessor().GetPaintTexture()) << "the paint manager gave its textures up early";
  int calls = 0;
  LV_DrawPlaybackHelper::Play("taken", [&] { ++calls; });
  ASSERT_TRUE(world_.PumpUntil([&] { return calls == 1; }, 2000));
  LV_DrawPlaybackHelper::BreakAndResetPlayback();
  // A Normal replay has picture data of its own, but this kind only borrows it. The reset must
  // leave rooms and grid intact, since the paint manager disposes of them.
  EXPECT_FALSE(painting->rooms.empty()) << "the picture is still the paint manager's";
  EXPECT_TRUE(painting->gridData);
  mgr_->ResetPaint();
}

TEST_F(ReplayThreads, PictureCornersGoThroughTheUIConversion) {
  StartSession("corners");
  const engine::Bounds b = mgr_->GetRenderer()->bounds();
  EXPECT_EQ(LV_DrawPlaybackHelper::ConvertScenePaintTexCornerToUIPos()[2].x, 0.0f) << "no UI conversion: zero";
  // Returning the position unchanged lets the corners be compared directly with the renderer's
  // bounds.
  LV_DrawPlaybackHelper::transformWorldPosToUIWorldPos = [](engine::Vector3 p) { return p; };
  const auto c = LV_DrawPlaybackHelper::ConvertScenePaintTexCornerToUIPos();
  // The converter is static and would otherwise stay in force for later tests.
  LV_DrawPlaybackHelper::transformWorldPosToUIWorldPos = nullptr;
  const float x0 = b.center.x - b.extents.x, x1 = b.center.x + b.extents.x;
  const float y0 = b.center.y - b.extents.y, y1 = b.center.y + b.extents.y;
  // The corners run around the picture from (x0, y0) by way of (x0, y1) and (x1, y1) to (x1, y0);
  // code that reads the array by index depends on this order.
  const float xs[4] = {x0, x0, x1, x1}, ys[4] = {y0, y1, y1, y0};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(c[i].x, xs[i]) << i;
    EXPECT_FLOAT_EQ(c[i].y, ys[i]) << i;
    EXPECT_FLOAT_EQ(c[i].z, b.center.z) << i;
  }
  // Were the bounds empty, all four corners would coincide and the checks above would prove
  // nothing.
  EXPECT_GT(x1 - x0, 1.0f);
  mgr_->ResetPaint();
}

TEST_F(ReplayThreads, AReplayBesideAPaintingLeavesThePaintingsGridCurrent) {
  StartSession("painting");
  const GridCoreDataPtr grid = GridCoreData::current;
  ASSERT_EQ(grid, mgr_->GetCurrentPaintTextureData()->gridData);
  // The tall picture differs from the one being painted. Its grid must be a separate object, and
  // neither preparing nor resetting the replay may make it current or clear the painting's grid.
  ASSERT_TRUE(Prepare("beside", tall_));
  EXPECT_EQ(GridCoreData::current, grid);
  EXPECT_NE(playback_->paintTextureData()->gridData, grid);
  LV_DrawPlaybackHelper::BreakAndResetPlayback();
  EXPECT_EQ(GridCoreData::current, grid);
  mgr_->ResetPaint();
}

}  // namespace
