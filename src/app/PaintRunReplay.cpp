/*
 * Replays a painted picture with its frames captured, copies those frames to the output folder and
 * can have them made into a video. RecordReplay starts the preparation, whose callback starts the
 * recording, and pumps frames until each stage reports back or its bound is reached. Both stages
 * report into one ReplayOutcome, which ToJson then turns into the summary.
 */
#include "app/PaintRunReplay.h"

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "platform/frame_video.h"
#include "engine/core/engine.h"
#include "paint/replay/LV_DrawPlaybackFR.h"
#include "paint/replay/LV_DrawPlaybackHelper.h"
#include "engine/core/frame_pump.h"
#include "storage/PathDefine.h"

namespace paint_run {
namespace {

// Frames per second of the finished video: 160 captured frames play for 10 seconds.
constexpr int kVideoFps = 16;
constexpr int kPrepareFrameBound = 60000;
constexpr int kReplayFrameBound = 20000;

using Clock = std::chrono::steady_clock;

// Empties the target first, so frames left from a longer replay cannot end up in the new video.
// Files are numbered from 0 and copying stops at the first gap or failed copy, so the count is
// also the length of the unbroken run. The name is appended straight to from, which must therefore
// end in a separator.
int CopyFrames(const std::string& from, const std::filesystem::path& to) {
  std::error_code ec;
  std::filesystem::remove_all(to, ec);
  std::filesystem::create_directories(to, ec);
  int copied = 0;
  for (int frame = 0;; ++frame) {
    const std::string name = LV_DrawPlaybackFR::FrameFileName(frame);
    if (!std::filesystem::is_regular_file(from + name, ec)) break;
    if (std::filesystem::copy_file(from + name, to / name, std::filesystem::copy_options::overwrite_existing, ec))
      ++copied;
    else break;
  }
  return copied;
}

}  // namespace

ReplayOutcome RecordReplay(const std::string& picNameID, const std::string& outDir, bool makeVideo) {
  ReplayOutcome r;
  r.videoAsked = makeVideo;
  auto data = std::make_shared<LV_DrawPlaybackData>();
  // The callback writes into a local of this function, so it must not run after the return.
  data->onAllFinish = [&r](int frames) {
    r.finished = true;
    r.frameCount = frames;
  };
  bool answered = false;
  Clock::time_point start;
  LV_DrawPlaybackHelper::BreakAndResetPlayback();
  LV_DrawPlaybackHelper::Preprocess(picNameID, LV_DrawPlaybackDef::Normal, [&](bool ok) {
    answered = true;
    r.prepared = ok;
    if (!ok) return;
    // Capture starts in the frame the replay's textures are made, so the first frame is the unpainted picture.
    data->InitDefaultParams(LV_DrawPlaybackHelper::GetPlaybackTexture());
    r.frameWidth = data->width;
    r.frameHeight = data->height;
    start = Clock::now();
    LV_DrawPlaybackHelper::PlayAndRecord(picNameID, data);
  });
  // The preparation runs on the processing worker, so the main thread's frames leave it a little real time.
  if (!engine::PumpFramesUntil([&] { return answered; }, kPrepareFrameBound, std::chrono::microseconds(500)))
    r.note = "the replay's preparation did not answer";
  // Skipped when the preparation failed. If it answered with a failure, note stays empty and
  // prepared alone tells of it.
  if (r.prepared && !engine::PumpFramesUntil([&] { return r.finished; }, kReplayFrameBound))
    r.note = "the replay did not reach its end";
  if (r.finished) r.ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  r.writeFailed = data->writeFailed;
  LV_DrawPlaybackHelper::BreakAndResetPlayback();
  // A replay that did not reach its end copies no frames and makes no video.
  if (!r.finished) return r;

  const std::filesystem::path frames = std::filesystem::path(outDir) / "replay_frames";
  r.framesCopied = CopyFrames(PathDefine::GetVideoRecordFrameCacheFolderPath(), frames);
  if (makeVideo && r.framesCopied > 0) {
    r.videoPath = (std::filesystem::path(outDir) / (picNameID + "_replay.mp4")).string();
    const frame_video::Result v = frame_video::Make(frames.string(), r.videoPath, kVideoFps);
    r.videoMade = v.ok;
    if (!v.ok) {
      r.videoNote = v.message + "; the frames are in " + frames.string();
      r.videoPath.clear();
    }
  }
  return r;
}

nlohmann::json ToJson(const ReplayOutcome& r) {
  nlohmann::json j = {{"prepared", r.prepared},
                      {"finished", r.finished},
                      {"frameCount", r.frameCount},
                      {"framesWritten", r.framesCopied},
                      {"writeFailed", r.writeFailed},
                      {"frameSize", {r.frameWidth, r.frameHeight}},
                      {"ms", r.ms}};
  if (!r.note.empty()) j["note"] = r.note;
  if (r.videoAsked) {
    // The key is missing when no video was asked for, and null when one was asked for but not
    // made.
    j["video"] = r.videoMade ? nlohmann::json(r.videoPath) : nlohmann::json(nullptr);
    if (!r.videoNote.empty()) j["videoNote"] = r.videoNote;
  }
  return j;
}

}  // namespace paint_run
