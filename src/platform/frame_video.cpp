#include "platform/frame_video.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

extern char** environ;

namespace frame_video {

std::vector<std::string> Arguments(const std::string& frameFolder, const std::string& tempOutput, int fps) {
  return {"-hide_banner",
          "-loglevel",
          "error",
          "-nostdin",
          "-y",
          "-framerate",
          std::to_string(fps),
          "-start_number",
          "0",
          "-i",
          frameFolder + "/%05d.jpg",
          "-vf",
          "pad=ceil(iw/2)*2:ceil(ih/2)*2",
          "-c:v",
          "libx264",
          "-pix_fmt",
          "yuv420p",
          "-movflags",
          "+faststart",
          "-f",
          "mp4",
          tempOutput};
}

Result Make(const std::string& frameFolder, const std::string& outputPath, int fps) {
  Result r;
  const std::string temp = outputPath + ".tmp";
  std::vector<std::string> args = Arguments(frameFolder, temp, fps);
  args.insert(args.begin(), "ffmpeg");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, "ffmpeg", nullptr, nullptr, argv.data(), environ);
  if (spawned != 0) {
    r.ffmpegMissing = spawned == ENOENT;
    r.message = r.ffmpegMissing ? "ffmpeg was not found on PATH"
                                : std::string("ffmpeg could not be started: ") + std::strerror(spawned);
    return r;
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  std::error_code ec;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::filesystem::remove(temp, ec);
    r.message = WIFEXITED(status) ? "ffmpeg failed with exit code " + std::to_string(WEXITSTATUS(status))
                                  : std::string("ffmpeg was stopped by a signal");
    return r;
  }
  std::filesystem::rename(temp, outputPath, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    r.message = "the video could not be moved into place: " + ec.message();
    return r;
  }
  r.ok = true;
  return r;
}

}  // namespace frame_video
