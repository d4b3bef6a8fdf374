/*
 * Plans a video from a frame folder and builds it only if the plan succeeded, returning the
 * outcome of the last step run.
 */
#include "platform/frame_video.h"

#include "platform/video_build.h"

namespace frame_video {

Result Make(const std::string& frameFolder, const std::string& outputPath, int fps) {
  video_build::Plan plan;
  video_build::Result r = video_build::MakePlan(frameFolder, fps, video_build::Ending{}, &plan);
  if (r.ok) r = video_build::Build(plan, outputPath, video_build::RunOptions{});
  return {r.ok, r.ffmpegMissing, r.message};
}

}  // namespace frame_video
