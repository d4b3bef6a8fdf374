/*
 * Makes an MP4 from a folder of numbered JPEG frames, with an optional held last frame and an
 * ending sequence, by running ffmpeg as a child process. ParseEnding reads the ending settings,
 * MakePlan checks the pictures and lists them, and Build links them into a staging folder, runs
 * ffmpeg with the result of Arguments and follows its progress through a pipe. The output path is
 * touched only at the end, by a rename. Failures come back as a message in Result or through the
 * why pointer, which must not be null.
 */
#include "platform/video_build.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/render/image_codec.h"

extern char** environ;

namespace video_build {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// "<digits>.jpg": the frame's number; none for any other name.
std::optional<long> FrameNumber(const std::string& name) {
  // One to ten digits plus the four characters of ".jpg" make 5 to 14. "00012.jpg" gives 12;
  // "12a.jpg" fails because parsing stops before the end.
  if (name.size() < 5 || name.size() > 14 || name.compare(name.size() - 4, 4, ".jpg") != 0) return std::nullopt;
  long n = 0;
  const char* end = name.data() + name.size() - 4;
  auto [ptr, ec] = std::from_chars(name.data(), end, n);
  if (ec != std::errc() || ptr != end || n < 0) return std::nullopt;
  return n;
}

std::optional<std::pair<int, int>> SizeOf(const std::string& path, std::string* why) {
  std::optional<engine::files::Bytes> bytes = engine::files::ReadAllBytes(path);
  if (!bytes) {
    *why = "cannot read " + path;
    return std::nullopt;
  }
  engine::ImageSizeResult size = engine::ReadImageSize(*bytes);
  if (!size.ok()) {
    *why = path + " is no image: " + size.error;
    return std::nullopt;
  }
  return std::pair{size.width, size.height};
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool IsImageExtension(const std::string& ext) {
  const std::string e = Lower(ext);
  return e == ".png" || e == ".jpg" || e == ".jpeg";
}

// Links every input under a plain number in the staging folder, so ffmpeg reads one unbroken sequence whatever the
// names and gaps of the originals.
bool Stage(const std::vector<std::string>& files, const std::string& folder, const std::string& ext, std::string* why) {
  std::error_code ec;
  // Creates the staging root as well, so Build can put the log there. On failure the links made so
  // far stay for Build to remove.
  fs::create_directories(folder, ec);
  if (ec) {
    *why = "cannot create " + folder + ": " + ec.message();
    return false;
  }
  char name[32];
  for (size_t i = 0; i < files.size(); ++i) {
    // Must agree with the %05d and the start number 0 in Arguments: the third file becomes "00002"
    // plus the extension.
    std::snprintf(name, sizeof name, "%05zu", i);
    // The target is made absolute because a relative one would be looked up from the staging
    // folder, not from the working folder. An existing link is an error, so Build clears the
    // folder first.
    fs::create_symlink(fs::absolute(files[i]), fs::path(folder) / (name + ext), ec);
    if (ec) {
      *why = "cannot link " + files[i] + ": " + ec.message();
      return false;
    }
  }
  return true;
}

struct Spawned {
  pid_t pid = -1;
  int out = -1;  // ffmpeg's progress output
};

// Starts the program with its standard output on a pipe and returns the read end, which the caller
// must close, along with the pid, which it must wait for. On failure pid is -1 and spawnError
// holds the error number.
Spawned Spawn(const std::string& program, const std::vector<std::string>& args, const std::string& errorLog,
              int* spawnError) {
  Spawned s;
  int fds[2];
  // Close-on-exec keeps the child from inheriting the two original ends; the dup2 below gives it
  // the write end as standard output. The parent closes its own write end after the spawn, or the
  // reader would never see the end of the stream.
  if (::pipe2(fds, O_CLOEXEC) != 0) {
    *spawnError = errno;
    return s;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<std::string> all = args;
  all.insert(all.begin(), program);
  std::vector<char*> argv;
  // The pointers lead into the strings of "all", which must not change or go away before the
  // spawn.
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  *spawnError = posix_spawnp(&s.pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  if (*spawnError != 0) {
    ::close(fds[0]);
    s.pid = -1;
    return s;
  }
  s.out = fds[0];
  return s;
}

std::string LastLine(const std::string& path) {
  std::string text = engine::files::ReadAllText(path).value_or("");
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  const size_t nl = text.rfind('\n');
  return nl == std::string::npos ? text : text.substr(nl + 1);
}

}  // namespace

int Plan::TotalFrames() const {
  // 90 frames, 29 extra hold frames and 12 ending pictures give 131, the count Build measures
  // progress against.
  return static_cast<int>(frames.size()) + holdExtraFrames + static_cast<int>(ending.size());
}

double Plan::Seconds() const {
  // The two parts run at their own rates: 119 frames at 30 and 12 at 10 last about 3.97 + 1.2 =
  // 5.17 seconds. The max keeps a rate of 0 from dividing.
  double s = (static_cast<double>(frames.size()) + holdExtraFrames) / std::max(1, fps);
  return s + static_cast<double>(ending.size()) / std::max(1, endingFps);
}

std::optional<Ending> ParseEnding(const std::string& text, std::string* why) {
  Ending e;
  // No text is no error: the defaults of Ending apply. Each key is optional too, but one bad value
  // rejects the whole text.
  if (text.empty()) return e;
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) {
    *why = "the ending settings are no JSON object: " + text;
    return std::nullopt;
  }
  auto bad = [&](const char* key) {
    *why = std::string("the ending setting ") + key + " has the wrong type: " + text;
    return std::nullopt;
  };
  if (auto it = j.find("EndingImageFolder"); it != j.end()) {
    if (!it->is_string()) return bad("EndingImageFolder");
    e.folder = it->get<std::string>();
  }
  if (auto it = j.find("LastFrameStayTime"); it != j.end()) {
    // The type is tested first, since get throws on a non-number. The hold may be 0 to 60 seconds
    // inclusive.
    if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < 0 || it->get<double>() > 60)
      return bad("LastFrameStayTime");
    e.holdSeconds = it->get<double>();
  }
  if (auto it = j.find("EndingFPS"); it != j.end()) {
    // A rate written as 30.0 is a floating-point number in JSON and is refused.
    if (!it->is_number_integer() || it->get<int>() < 1 || it->get<int>() > 120) return bad("EndingFPS");
    e.fps = it->get<int>();
  }
  if (auto it = j.find("EndingImageNamePrefix"); it != j.end()) {
    if (!it->is_string()) return bad("EndingImageNamePrefix");
    e.prefix = it->get<std::string>();
  }
  return e;
}

// Fills the plan only as far as the checks get, so the caller must not use it unless ok is set. A
// bad frame fails the whole plan, while a bad ending picture is only left out with a warning.
Result MakePlan(const std::string& frameFolder, int fps, const Ending& ending, Plan* plan) {
  Result r;
  *plan = Plan{};
  if (fps < 1 || fps > 120) {
    r.message = "the frame rate " + std::to_string(fps) + " is outside 1..120";
    return r;
  }
  plan->fps = fps;
  plan->endingFps = ending.fps;
  std::vector<std::pair<long, std::string>> numbered;
  const std::vector<std::string> names =
      engine::files::DirExists(frameFolder) ? engine::files::List(frameFolder) : std::vector<std::string>();
  for (const std::string& name : names)
    if (std::optional<long> n = FrameNumber(name)) numbered.emplace_back(*n, engine::files::Join(frameFolder, name));
  // Sorted by number, not by name, so "10.jpg" follows "9.jpg" even without leading zeros.
  std::sort(numbered.begin(), numbered.end());
  if (numbered.empty()) {
    r.message = "no frame (\"00000.jpg\"...) in " + frameFolder;
    return r;
  }
  for (size_t i = 1; i < numbered.size(); ++i) {
    // A gap does not stop the build: with 3 followed by 7 the warning names frames 4 to 6, and the
    // pictures are played back to back.
    if (numbered[i].first != numbered[i - 1].first + 1)
      LOG_WARNING("video: frames " + std::to_string(numbered[i - 1].first + 1) + " to " +
                  std::to_string(numbered[i].first - 1) + " are missing in " + frameFolder + "; the video skips them");
  }
  for (const auto& [n, path] : numbered) {
    std::optional<std::pair<int, int>> size = SizeOf(path, &r.message);
    if (!size) return r;
    // The first frame sets the size of the video, and the later ones must match it exactly.
    if (plan->frames.empty()) {
      plan->width = size->first;
      plan->height = size->second;
    } else if (size->first != plan->width || size->second != plan->height) {
      r.message = path + " is " + std::to_string(size->first) + " x " + std::to_string(size->second) +
                  ", the first frame " + std::to_string(plan->width) + " x " + std::to_string(plan->height);
      return r;
    }
    plan->frames.push_back(path);
  }
  // The last frame already shows once, so one is taken off: 1 second at 30 frames per second adds
  // 29. A hold of 0 would give -1 and is raised to 0.
  plan->holdExtraFrames = std::max(0, static_cast<int>(std::lround(ending.holdSeconds * fps)) - 1);
  if (!ending.folder.empty() && engine::files::DirExists(ending.folder)) {
    std::string ext;
    for (const std::string& name : engine::files::List(ending.folder)) {
      // An empty prefix matches every name.
      if (name.compare(0, ending.prefix.size(), ending.prefix) != 0) continue;
      const std::string path = engine::files::Join(ending.folder, name);
      const std::string e = engine::files::Extension(name);
      if (!engine::files::Exists(path) || !IsImageExtension(e)) continue;
      if (ext.empty()) ext = e;
      // One ffmpeg input pattern has one extension, so the first picture's decides. Case is
      // ignored, since Stage gives every link the same spelling.
      if (Lower(e) != Lower(ext)) {
        LOG_WARNING("video: the ending image " + path + " is not a " + ext + " like the first; left out");
        continue;
      }
      std::string why;
      if (!SizeOf(path, &why)) {
        LOG_WARNING("video: " + why + "; left out of the ending");
        continue;
      }
      plan->ending.push_back(path);
    }
  }
  r.ok = true;
  return r;
}

// The staging paths here must match the "/f" and "/e" folders Build fills. Progress goes to
// pipe:1, the standard output that Spawn connects to the pipe, and the error log level keeps the
// log short enough for its last line to be useful.
std::vector<std::string> Arguments(const Plan& plan, const std::string& staging, const std::string& endingExtension,
                                   const std::string& tempOutput) {
  const std::string w = std::to_string(plan.EvenWidth()), h = std::to_string(plan.EvenHeight());
  std::vector<std::string> a = {"-hide_banner",
                                "-loglevel",
                                "error",
                                "-nostdin",
                                "-y",
                                "-progress",
                                "pipe:1",
                                "-nostats",
                                "-framerate",
                                std::to_string(plan.fps),
                                "-start_number",
                                "0",
                                "-i",
                                staging + "/f/%05d.jpg"};
  // yuv420p stores colour at half size both ways, hence the even dimensions. The frame sits at the
  // top left, so padding falls on the right and bottom.
  std::string frames = "[0:v]pad=" + w + ":" + h + ":0:0,setsar=1";
  // Repeats the last frame that many times; stop counts frames, not seconds.
  if (plan.holdExtraFrames > 0) frames += ",tpad=stop_mode=clone:stop=" + std::to_string(plan.holdExtraFrames);
  frames += ",format=yuv420p";
  std::string graph;
  if (plan.ending.empty()) {
    graph = frames + "[v]";
  } else {
    a.insert(a.end(), {"-framerate", std::to_string(plan.endingFps), "-start_number", "0", "-i",
                       staging + "/e/%05d" + endingExtension});
    // Concat needs both parts in one size and pixel shape, so ending pictures are scaled to fit
    // and centred: 1000 x 500 in a 640 x 480 video becomes 640 x 320 with bars of 80 above and
    // below.
    graph = frames + "[a];[1:v]scale=" + w + ":" + h + ":force_original_aspect_ratio=decrease,pad=" + w + ":" + h +
            ":(ow-iw)/2:(oh-ih)/2,setsar=1,format=yuv420p[b];[a][b]concat=n=2:v=1:a=0[v]";
  }
  // The two parts may have different rates, and vfr keeps their timestamps instead of repeating or
  // dropping frames to fit one. The format is named because the output's ".tmp" ending does not
  // tell ffmpeg.
  a.insert(a.end(), {"-filter_complex", graph, "-map", "[v]", "-fps_mode", "vfr", "-c:v", "libx264", "-pix_fmt",
                     "yuv420p", "-movflags", "+faststart", "-f", "mp4", tempOutput});
  return a;
}

Result Build(const Plan& plan, const std::string& outputPath, const RunOptions& options) {
  Result r;
  std::error_code ec;
  // Both names sit beside the output, so the final rename stays within one folder. Leftovers of an
  // earlier run are cleared first, and two builds for the same output must not run at once.
  const std::string temp = outputPath + ".tmp";
  const std::string staging = outputPath + ".parts";
  fs::remove_all(staging, ec);
  fs::remove(temp, ec);
  const std::string endingExt = plan.ending.empty() ? std::string() : engine::files::Extension(plan.ending.front());
  // Reuses ec and deletes the log, so messages drawn from either must be made before this is
  // called.
  auto cleanUp = [&] {
    fs::remove_all(staging, ec);
    fs::remove(temp, ec);
  };
  if (const fs::path parent = fs::path(outputPath).parent_path(); !parent.empty()) {
    fs::create_directories(parent, ec);
    if (ec) {
      r.message = "cannot create the folder of " + outputPath + ": " + ec.message();
      return r;
    }
  }
  if (!Stage(plan.frames, staging + "/f", ".jpg", &r.message) ||
      (!plan.ending.empty() && !Stage(plan.ending, staging + "/e", endingExt, &r.message))) {
    cleanUp();
    return r;
  }
  const std::string errorLog = staging + "/ffmpeg.log";
  int spawnError = 0;
  Spawned child = Spawn(options.program, Arguments(plan, staging, endingExt, temp), errorLog, &spawnError);
  if (child.pid < 0) {
    // Kept apart from other start errors so the caller can tell that the program is not installed.
    r.ffmpegMissing = spawnError == ENOENT;
    r.message = r.ffmpegMissing ? options.program + " was not found on PATH"
                                : options.program + " could not be started: " + std::strerror(spawnError);
    cleanUp();
    return r;
  }
  const auto start = Clock::now();
  // A second in the past, with posted below 0, lets the very first progress line through, even a
  // share of 0.
  auto lastPost = start - std::chrono::seconds(1);
  float posted = -1;
  const int total = std::max(1, plan.TotalFrames());
  std::string pending;
  bool killed = false, timedOut = false;
  char buffer[1024];
  // Ends only when the pipe does. After a kill the loop goes on reading until then, and killed
  // keeps the signal from being sent again.
  while (true) {
    if (!killed && options.stop.stop_requested()) {
      ::kill(child.pid, SIGKILL);
      killed = true;
    }
    if (!killed && std::chrono::duration<double>(Clock::now() - start).count() > options.timeLimitSeconds) {
      ::kill(child.pid, SIGKILL);
      killed = timedOut = true;
    }
    pollfd p{child.out, POLLIN, 0};
    // Waits at most 100 ms, so a stop request or the time limit is noticed even while ffmpeg
    // prints nothing.
    const int ready = ::poll(&p, 1, 100);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) continue;
    const ssize_t got = ::read(child.out, buffer, sizeof buffer);
    if (got <= 0) break;
    // A read can end in the middle of a line: "frame=4" stays here until "5" and the line break
    // arrive.
    pending.append(buffer, static_cast<size_t>(got));
    for (size_t nl; (nl = pending.find('\n')) != std::string::npos; pending.erase(0, nl + 1)) {
      const std::string line = pending.substr(0, nl);
      if (line.compare(0, 6, "frame=") != 0 || !options.progress) continue;
      int frame = 0;
      std::from_chars(line.data() + 6, line.data() + line.size(), frame);
      // Frame 45 of 120 gives 0.375. The clamp holds the share at 1 if ffmpeg counts past the
      // planned total.
      const float share = std::clamp(static_cast<float>(frame) / static_cast<float>(total), 0.f, 1.f);
      const auto now = Clock::now();
      // Reports only rise and come at least 100 ms apart; one that comes too early is dropped, not
      // saved.
      if (share > posted && now - lastPost >= std::chrono::milliseconds(100)) {
        posted = share;
        lastPost = now;
        options.progress(share);
      }
    }
  }
  ::close(child.out);
  int status = 0;
  // Collects the child so it does not stay a zombie, trying again when a signal interrupts the
  // wait.
  while (::waitpid(child.pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A build that was killed counts as stopped even if ffmpeg had just finished. The exit code
  // means something only after WIFEXITED.
  if (killed || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    const std::string why = LastLine(errorLog);
    r.message =
        timedOut
            ? "ffmpeg ran past " + std::to_string(static_cast<int>(options.timeLimitSeconds)) + " s and was stopped"
        : killed ? std::string("the build was stopped")
        : WIFEXITED(status)
            ? "ffmpeg failed with exit code " + std::to_string(WEXITSTATUS(status)) + (why.empty() ? "" : ": " + why)
            : std::string("ffmpeg was stopped by a signal");
    cleanUp();
    return r;
  }
  // Until here an earlier video at this path is intact; the rename replaces it in one step.
  fs::rename(temp, outputPath, ec);
  if (ec) {
    r.message = "the video could not be moved into place: " + ec.message();
    cleanUp();
    return r;
  }
  fs::remove_all(staging, ec);
  // The last report may have been dropped or fallen short of the total, so 1 is sent unless it
  // already was.
  if (options.progress && posted < 1.f) options.progress(1.f);
  r.ok = true;
  return r;
}

std::string ProgressText(float value) {
  if (!std::isfinite(value)) value = 0;
  char buffer[32];
  // Fixed to four decimals with a point in every locale; the zeros are cut afterwards, so 0.5
  // gives "0.5" and 1 gives "1".
  auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value), std::chars_format::fixed, 4);
  std::string s(buffer, ec == std::errc() ? end : buffer);
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  // A tiny negative value such as -0.00001 rounds to "-0.0000" and is cut to "-0".
  return s == "-0" ? "0" : s;
}

}  // namespace video_build
