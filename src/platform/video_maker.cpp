/*
 * Runs queued video jobs one after another on a single worker thread that is started on demand.
 * Create adds a job under mutex_ and wakes the worker, which takes it together with copies of the
 * current program, time limit and script, then runs it with the lock released. RunJob either plays
 * the script or checks the paths, parses the ending, fills the logo folder, plans and builds,
 * answering through the job's sink. One condition variable serves both the worker waiting for jobs
 * and callers waiting for idleness.
 */
#include "platform/video_maker.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stop_token>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/worker_thread.h"
#include "engine/io/files.h"
#include "engine/io/roots.h"
#include "platform/video_build.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

fs::path Normal(const std::string& path) {
  std::error_code ec;
  // Symbolic links in the existing part of the path are resolved, so a link is judged by where it
  // leads; the tail may not exist yet, as with a video still to be made.
  fs::path p = fs::weakly_canonical(fs::absolute(path, ec), ec);
  if (ec) p = fs::absolute(path, ec).lexically_normal();
  if (!p.has_filename() && p.has_parent_path()) p = p.parent_path();  // "a/b/" is "a/b"
  return p;
}

bool OnPath(const std::string& program) {
  // A name with a slash is tested as a path of its own, without searching PATH.
  if (program.find('/') != std::string::npos) return ::access(program.c_str(), X_OK) == 0;
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::string rest = path;
  size_t start = 0;
  // With "/usr/bin:/bin" the first colon is at 8, so "/usr/bin" is tried, start becomes 9 and
  // "/bin" is the last entry. After a trailing colon start equals the size, which substr still
  // accepts.
  while (start <= rest.size()) {
    const size_t colon = rest.find(':', start);
    const std::string dir = rest.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
    if (!dir.empty() && ::access(engine::files::Join(dir, program).c_str(), X_OK) == 0) return true;
    if (colon == std::string::npos) break;
    start = colon + 1;
  }
  return false;
}

bool HasPrefixedImage(const std::string& folder, const std::string& prefix) {
  if (!engine::files::DirExists(folder)) return false;
  for (const std::string& name : engine::files::List(folder))
    if (name.compare(0, prefix.size(), prefix) == 0 && engine::files::Exists(engine::files::Join(folder, name)))
      return true;
  return false;
}

// The app's own ending clip goes into the app's logo folder when nothing of the prefix is there.
void FillLogoFolderIfEmpty(const video_build::Ending& ending, const std::string& dataFolder,
                           const std::string& packageFiles) {
  if (ending.folder.empty() || ending.prefix.empty()) return;
  // Both sides are normalised, so a trailing slash in the options makes no difference. Any other
  // ending folder is left as it is.
  if (Normal(ending.folder) != Normal(engine::files::Join(dataFolder, VideoMaker::kLogoFolderName))) return;
  if (HasPrefixedImage(ending.folder, ending.prefix)) return;
  const std::string source = engine::files::Join(packageFiles, VideoMaker::kPackagedLogoFolder);
  if (!engine::files::DirExists(source)) {
    LOG_WARNING("video: the app package has no ending clip in " + source);
    return;
  }
  if (!engine::files::CreateDirectories(ending.folder)) return;
  int copied = 0;
  for (const std::string& name : engine::files::List(source)) {
    if (name.compare(0, ending.prefix.size(), ending.prefix) != 0) continue;
    if (engine::files::Copy(engine::files::Join(source, name), engine::files::Join(ending.folder, name))) ++copied;
  }
  LOG_INFO("video: the ending clip (" + std::to_string(copied) + " images) was put into " + ending.folder);
}

}  // namespace

// Compares whole path components, not characters: with root "/data/app", "/data/app/f" is inside
// but "/data/app2" is not.
bool IsInsideFolder(const std::string& path, const std::string& root) {
  if (path.empty() || root.empty()) return false;
  const fs::path p = Normal(path), r = Normal(root);
  auto pi = p.begin();
  for (auto ri = r.begin(); ri != r.end(); ++ri, ++pi) {
    if (ri->empty() && std::next(ri) == r.end()) break;  // a trailing separator
    if (pi == p.end() || *pi != *ri) return false;
  }
  // A path equal to the root has no component left here and is refused.
  return pi != p.end() && !pi->empty();
}

VideoMaker& VideoMaker::Get() {
  static VideoMaker maker;
  return maker;
}

// The worker's function holds `this`, so the thread must be joined before the members go away.
VideoMaker::~VideoMaker() { Reset(); }

bool VideoMaker::CanCreateVideo() const {
  std::lock_guard lock(mutex_);
  return script_.has_value() || OnPath(program_);
}

// Like the other knobs, this reaches the next job taken; a running job keeps the values it started
// with.
void VideoMaker::SetProgram(std::string program) {
  std::lock_guard lock(mutex_);
  program_ = std::move(program);
}

void VideoMaker::SetTimeLimit(double seconds) {
  std::lock_guard lock(mutex_);
  timeLimit_ = seconds;
}

void VideoMaker::SetScript(std::optional<Script> script) {
  std::lock_guard lock(mutex_);
  script_ = std::move(script);
}

void VideoMaker::Create(std::string frameFolder, std::string outputPath, int fps, std::string options,
                        ReplySink reply) {
  std::lock_guard lock(mutex_);
  // The values follow Job's member order, where options comes before fps, unlike the parameters
  // above.
  queue_.push_back({std::move(frameFolder), std::move(outputPath), std::move(options), fps, std::move(reply)});
  EnsureWorker();
  changed_.notify_all();
}

// Expects mutex_ to be held by the caller, since it reads and replaces worker_.
void VideoMaker::EnsureWorker() {
  if (worker_ && !worker_->Finished()) return;
  worker_ = std::make_unique<engine::WorkerThread>("video-maker", [this](std::stop_token stop) {
    while (true) {
      Job job;
      std::string program;
      double limit = 0;
      std::optional<Script> script;
      {
        std::unique_lock lock(mutex_);
        // Cleared only once RunJob has returned, and announced at once so that WaitIdle can wake.
        busy_ = false;
        changed_.notify_all();
        changed_.wait(lock, stop, [&] { return !queue_.empty(); });
        // A stop wins over waiting jobs: the rest of the queue is not built.
        if (stop.stop_requested()) return;
        job = std::move(queue_.front());
        queue_.pop_front();
        // Set under the same lock as the pop, so WaitIdle cannot see an empty queue while a job is
        // just starting.
        busy_ = true;
        program = program_;
        limit = timeLimit_;
        script = script_;
      }
      RunJob(job, program, limit, script, engine::Roots::PrivateData(), engine::Roots::PackageFiles(), stop);
    }
  });
}

void VideoMaker::RunJob(const Job& job, const std::string& program, double limit, const std::optional<Script>& script,
                        const std::string& dataFolder, const std::string& packageFiles, std::stop_token stop) {
  auto reply = [&](const char* method, const std::string& text) {
    if (job.reply) job.reply(method, text);
  };
  auto fail = [&](const std::string& why) {
    LOG_WARNING("video: " + job.outputPath + " not made: " + why);
    reply("OnCreateVideoResult", "0");
  };
  // A script answers before any path check, so scripted jobs need no real folders.
  if (script) {
    LOG_INFO("video: scripted build of " + job.outputPath);
    for (float p : script->progress) reply("OnCreateVideoProgress", video_build::ProgressText(p));
    if (script->end != ScriptEnd::Silence) reply("OnCreateVideoResult", script->end == ScriptEnd::Success ? "1" : "0");
    return;
  }
  const std::string out = job.outputPath;
  if (!IsInsideFolder(job.frameFolder, dataFolder) || !IsInsideFolder(out, dataFolder))
    return fail("the frame folder and the video must lie inside the data folder " + dataFolder);
  // The length test comes first because size() - 4 would wrap round for shorter names. The match
  // is case-sensitive, so "a.MP4" fails.
  if (out.size() < 5 || out.compare(out.size() - 4, 4, ".mp4") != 0) return fail("the video's name must end in .mp4");
  std::string why;
  std::optional<video_build::Ending> ending = video_build::ParseEnding(job.options, &why);
  if (!ending) return fail(why);
  if (!ending->folder.empty() && !IsInsideFolder(ending->folder, dataFolder))
    return fail("the ending folder " + ending->folder + " lies outside the data folder");
  // Must follow the folder check, as it writes there, and precede MakePlan, which collects the
  // ending images.
  FillLogoFolderIfEmpty(*ending, dataFolder, packageFiles);
  video_build::Plan plan;
  video_build::Result planned = video_build::MakePlan(job.frameFolder, job.fps, *ending, &plan);
  if (!planned.ok) return fail(planned.message);
  video_build::RunOptions run;
  run.program = program;
  run.timeLimitSeconds = limit;
  run.stop = stop;
  // Capturing locals by reference works because Build blocks until the video is done or has
  // failed.
  run.progress = [&](float share) { reply("OnCreateVideoProgress", video_build::ProgressText(share)); };
  video_build::Result built = video_build::Build(plan, out, run);
  if (!built.ok) return fail(built.message);
  LOG_INFO("video: made " + out + " (" + std::to_string(plan.TotalFrames()) + " frames)");
  reply("OnCreateVideoResult", "1");
}

// A job counts as done when RunJob has returned, so a scripted job that stays silent does not hold
// this up.
bool VideoMaker::WaitIdle(int timeoutMs) {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return queue_.empty() && !busy_; });
}

void VideoMaker::Reset() {
  std::unique_ptr<engine::WorkerThread> worker;
  {
    std::lock_guard lock(mutex_);
    // The worker is taken out under the lock but joined without it: it needs mutex_ to reach its
    // stop check, so joining while holding the lock would deadlock.
    worker.swap(worker_);
    // Jobs dropped here get no reply.
    queue_.clear();
    program_ = "ffmpeg";
    timeLimit_ = kTimeLimitSeconds;
    script_.reset();
  }
  if (worker) {
    worker->RequestStop();
    {
      std::lock_guard lock(mutex_);
      changed_.notify_all();
    }
    worker->Join();
  }
  std::lock_guard lock(mutex_);
  busy_ = false;
}

}  // namespace platform
