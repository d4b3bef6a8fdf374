#pragma once

#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

// The desktop's video builder: numbered JPEG frames, a held last frame and an ending clip become one H.264 MP4
// through Debian's ffmpeg (found on PATH, started with an argument vector: no shell, so no path or name is ever read
// as a command). The host's "CreateVideo" and the paint run's --video both build through it.
//
// - Frames are the files "<digits>.jpg" of the frame folder, found by listing and sorted by their number (a missing
//   number is logged, never an end); every frame must have the first one's size.
// - The last frame stays `holdSeconds` on screen in total, its own frame time included (a hold shorter than one
//   frame changes nothing): it is repeated to round(holdSeconds * fps) frames.
// - Then the files of the ending folder whose names begin with the prefix, in name order, at `endingFps`, each
//   fitted into the frame (scaled down or up, centred, the rest black). No ending image is normal. Only the first
//   image's extension is taken (ffmpeg reads one image kind per sequence); others are logged and left out.
// - Odd sides are padded to even ones (yuv420p needs them); the video is written to "<out>.tmp" and renamed, so a
//   failed run never leaves a file under the final name.
namespace video_build {

// The ending settings of a build, as the host's options text gives them ({} for none).
struct Ending {
  std::string folder;
  double holdSeconds = 0;
  int fps = 30;
  std::string prefix;
};

// Reads the options text (a JSON object; the keys "EndingImageFolder", "LastFrameStayTime", "EndingFPS",
// "EndingImageNamePrefix", each optional). Empty text is no ending; anything else that is not such an object is
// none, with the reason.
std::optional<Ending> ParseEnding(const std::string& text, std::string* why);

struct Plan {
  std::vector<std::string> frames;  // in showing order
  int width = 0, height = 0;        // the frames' size
  int fps = 16;
  int holdExtraFrames = 0;  // copies of the last frame after it
  std::vector<std::string> ending;
  int endingFps = 30;
  int EvenWidth() const { return width + (width & 1); }
  int EvenHeight() const { return height + (height & 1); }
  int TotalFrames() const;
  double Seconds() const;
};

struct Result {
  bool ok = false;
  bool ffmpegMissing = false;
  std::string message;  // why it failed
};

// The plan for a frame folder: a failed result when there is no frame, a frame cannot be read or the sizes differ.
Result MakePlan(const std::string& frameFolder, int fps, const Ending& ending, Plan* plan);

// ffmpeg's arguments (after the program's name) for a plan whose frames and ending are linked into `staging` as
// "f/00000.jpg"... and "e/00000.<ext>"....
std::vector<std::string> Arguments(const Plan& plan, const std::string& staging, const std::string& endingExtension,
                                   const std::string& tempOutput);

struct RunOptions {
  std::string program = "ffmpeg";
  double timeLimitSeconds = 120;
  std::stop_token stop;
  // Called with the share of frames encoded, rising, at most 10 times a second (any thread: the builder's).
  std::function<void(float)> progress;
};

// Builds the plan's video into outputPath (blocking; run it on a worker).
Result Build(const Plan& plan, const std::string& outputPath, const RunOptions& options);

// The number as the host's replies carry it: invariant decimal, at most 4 decimals, no exponent ("0.5", "1").
std::string ProgressText(float value);

}  // namespace video_build
