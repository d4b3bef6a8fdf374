#pragma once

#include <string>
#include <vector>

// Assembles numbered JPEG frames ("00000.jpg", ...) into an H.264 MP4 with Debian's ffmpeg, found on PATH and
// started with an argument vector (no shell: no path or name is ever read as a command). Odd frame sides are
// padded to even ones, as yuv420p needs. The video is written to "<out>.tmp" and renamed, so a failed run never
// leaves a half-written file under the final name.
namespace frame_video {

struct Result {
  bool ok = false;
  bool ffmpegMissing = false;
  std::string message;  // why it failed, for the caller's output
};

// The arguments after "ffmpeg" (for tests and logs).
std::vector<std::string> Arguments(const std::string& frameFolder, const std::string& tempOutput, int fps);
Result Make(const std::string& frameFolder, const std::string& outputPath, int fps);

}  // namespace frame_video
