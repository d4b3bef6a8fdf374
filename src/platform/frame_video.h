#pragma once

#include <string>

// The paint run's plain replay video: the numbered JPEG frames of a folder as an H.264 MP4 at `fps`, with no hold
// and no ending, through the same builder as the host's video maker (video_build.h: ffmpeg by argument vector, odd
// sides padded, "<out>.tmp" renamed on success).
namespace frame_video {

struct Result {
  bool ok = false;
  bool ffmpegMissing = false;
  std::string message;  // why it failed, for the caller's output
};

Result Make(const std::string& frameFolder, const std::string& outputPath, int fps);

}  // namespace frame_video
