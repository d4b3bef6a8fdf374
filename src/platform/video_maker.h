#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class WorkerThread;
}

namespace platform {

// The host's video maker ("CreateVideo"): one worker builds the queued jobs in turn through video_build. Each job
// answers "OnCreateVideoProgress" (the share done, invariant decimal, rising, at most 10 a second) and then exactly
// one "OnCreateVideoResult", "1" or "0", through the reply sink (the host's replies, so a frame later on the main
// thread). A job fails ("0", with a log line) when a path lies outside the private data folder, the output does not
// end in ".mp4", there is no frame, the sizes differ, ffmpeg is missing or it runs past the time limit.
//
// When the ending folder is the app's "<data>/VelmoLogo/" and holds no image of the prefix, the app's own logo clip
// is copied into it from the package first.
//
// A scripted mode stands in for ffmpeg in tests: each job answers the script's progress table, then "1", "0" or
// nothing at all, and builds no file.
class VideoMaker {
 public:
  using ReplySink = std::function<void(const std::string& method, const std::string& text)>;
  enum class ScriptEnd { Success, Failure, Silence };
  struct Script {
    std::vector<float> progress;
    ScriptEnd end = ScriptEnd::Success;
  };
  static constexpr double kTimeLimitSeconds = 120;
  static constexpr const char* kLogoFolderName = "VelmoLogo";
  static constexpr const char* kPackagedLogoFolder = "VelmoLogo";  // under the package files

  static VideoMaker& Get();

  // Whether the program (ffmpeg) is found on PATH; a script counts as found.
  bool CanCreateVideo() const;
  void Create(std::string frameFolder, std::string outputPath, int fps, std::string options, ReplySink reply);

  // Knobs (tests).
  void SetProgram(std::string program);
  void SetTimeLimit(double seconds);
  void SetScript(std::optional<Script> script);
  // Waits until every queued job has answered (bounded; false on time-out).
  bool WaitIdle(int timeoutMs);
  // Ends the worker (a running ffmpeg is stopped), forgets the queue and the knobs.
  void Reset();

  ~VideoMaker();

 private:
  struct Job {
    std::string frameFolder, outputPath, options;
    int fps = 16;
    ReplySink reply;
  };
  void RunJob(const Job& job, const std::string& program, double limit, const std::optional<Script>& script,
              const std::string& dataFolder, const std::string& packageFolder, std::stop_token stop);
  void EnsureWorker();

  mutable std::mutex mutex_;
  std::condition_variable_any changed_;
  std::deque<Job> queue_;
  bool busy_ = false;
  std::string program_ = "ffmpeg";
  double timeLimit_ = kTimeLimitSeconds;
  std::optional<Script> script_;
  std::unique_ptr<engine::WorkerThread> worker_;
};

// True when `path` lies inside `root` (both made absolute and normal, no ".." left), `root` itself excluded.
bool IsInsideFolder(const std::string& path, const std::string& root);

}  // namespace platform
