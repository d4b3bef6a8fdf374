/*
 * Saves encoded pictures as files in album folders without blocking the calling thread on the
 * disk. SaveTexture encodes to PNG and hands over to SaveBytes, which checks the permission,
 * cleans the names and passes the work to StartWrite. A worker thread then writes a temporary
 * file, moves it to a free name and posts the result to the main thread queue. The settings and
 * the list of workers share one mutex, which the workers themselves do not take, and Reset joins
 * them. The rest finds the user's pictures folder and opens the album folder on the desktop.
 */
#include "platform/photo_album.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/worker_thread.h"
#include "engine/io/files.h"
#include "engine/render/texture2d.h"
#include "platform/detached_launch.h"

extern char** environ;

namespace platform {
namespace {

namespace files = engine::files;

bool IsSafeByte(char c) {
  // Explicit ranges keep the test independent of the locale; bytes of multi-byte UTF-8 characters
  // fail it one by one.
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
}

// Reserves the first free collision name in the folder (O_EXCL, so a parallel save cannot take it too) and moves
// the written temporary file onto it.
std::optional<std::string> PlaceUnderFreeName(const std::string& folder, const std::string& name,
                                              const std::string& temp) {
  // The number 0 stands for the plain name, so the names tried run from "a.png" through "a
  // (1).png" to "a (9999).png".
  for (int n = 0; n <= PhotoAlbum::kMaxCollisionSuffix; ++n) {
    const std::string path = files::Join(folder, PhotoAlbum::CollisionName(name, n));
    // Creates an empty placeholder that claims the name; the rename below replaces it with the
    // finished picture. Checking for existence first would let two saves choose the same name.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      LOG_ERROR("album: cannot create " + path + ": " + std::strerror(errno));
      return std::nullopt;
    }
    ::close(fd);
    // On failure the placeholder is removed, so no empty picture remains and the name is free
    // again. The temporary file is left for WritePicture to delete.
    if (::rename(temp.c_str(), path.c_str()) != 0) {
      LOG_ERROR("album: cannot move the picture to " + path + ": " + std::strerror(errno));
      ::unlink(path.c_str());
      return std::nullopt;
    }
    return path;
  }
  LOG_ERROR("album: every name of " + name + " up to (" + std::to_string(PhotoAlbum::kMaxCollisionSuffix) +
            ") is taken in " + folder);
  return std::nullopt;
}

std::optional<std::string> WritePicture(const std::vector<std::uint8_t>& bytes, const std::string& folder,
                                        const std::string& name) {
  static std::atomic<unsigned> counter{0};
  if (!files::CreateDirectories(folder)) {
    LOG_ERROR("album: cannot create the album folder " + folder);
    return std::nullopt;
  }
  // The process id and the counter keep parallel saves of one name apart, across processes and
  // threads. The file lies in the target folder because rename does not work across file systems.
  const std::string temp =
      files::Join(folder, "." + name + "." + std::to_string(::getpid()) + "-" + std::to_string(++counter) + ".tmp");
  if (!files::WriteDurable(temp, bytes)) {
    (void)files::DeleteFile(temp);
    return std::nullopt;
  }
  std::optional<std::string> placed = PlaceUnderFreeName(folder, name, temp);
  if (!placed) (void)files::DeleteFile(temp);
  return placed;
}

// The first line a program prints, run by argv with no shell; none when it cannot start or fails.
std::optional<std::string> FirstLineOf(const std::vector<std::string>& argv) {
  int pipe_fds[2];
  if (::pipe2(pipe_fds, O_CLOEXEC) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The duplicate on standard output stays open in the started program, while both original pipe
  // ends close on exec.
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDOUT_FILENO);
  std::vector<char*> args;
  // These pointers borrow the strings of argv, which has to hold at least the program name and
  // stay unchanged until the spawn returns.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipe_fds[1]);
  if (rc != 0) {
    ::close(pipe_fds[0]);
    return std::nullopt;
  }
  std::string out;
  char buffer[512];
  // End of file comes only when no write end is open, which is why the parent closed its own copy
  // above; otherwise this loop would wait forever. The size check keeps a talkative program from
  // filling memory.
  ssize_t got = 0;
  while ((got = ::read(pipe_fds[0], buffer, sizeof buffer)) > 0 && out.size() < 4096) out.append(buffer, got);
  ::close(pipe_fds[0]);
  int status = 0;
  // Waiting reaps the child, so no zombie is left, and a wait interrupted by a signal is repeated.
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  const size_t end = out.find('\n');
  return end == std::string::npos ? out : out.substr(0, end);
}

}  // namespace

std::string AlbumSafeName(std::string_view name, std::string_view fallback) {
  const size_t slash = name.find_last_of("/\\");
  if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
  std::string out;
  for (char c : name) {
    const char safe = IsSafeByte(c) ? c : '_';
    if (safe == '.' && !out.empty() && out.back() == '.') continue;  // ".." never survives
    out.push_back(safe);
  }
  while (!out.empty() && out.front() == '.') out.erase(out.begin());
  // The extension, dot included, is kept if it has at most 8 bytes: a 130-byte name ending in
  // ".png" becomes its first 116 bytes plus ".png", 120 in all. A longer ending is cut like the
  // rest of the name.
  if (out.size() > PhotoAlbum::kMaxNameBytes) {
    const size_t dot = out.rfind('.');
    const std::string ext = dot != std::string::npos && out.size() - dot <= 8 ? out.substr(dot) : std::string();
    out = out.substr(0, PhotoAlbum::kMaxNameBytes - ext.size()) + ext;
  }
  const bool only_dots_or_blank = out.find_first_not_of("._") == std::string::npos;
  return out.empty() || only_dots_or_blank ? std::string(fallback) : out;
}

std::string PhotoAlbum::CollisionName(const std::string& name, int n) {
  if (n <= 0) return name;
  const size_t dot = name.rfind('.');
  // A dot in first place starts the name and not an extension, so ".png" with 1 becomes ".png
  // (1)", while "a.b.png" becomes "a.b (1).png".
  const bool has_ext = dot != std::string::npos && dot > 0;
  const std::string stem = has_ext ? name.substr(0, dot) : name;
  const std::string ext = has_ext ? name.substr(dot) : std::string();
  return stem + " (" + std::to_string(n) + ")" + ext;
}

PhotoAlbum& PhotoAlbum::Get() {
  static PhotoAlbum album;
  return album;
}

void PhotoAlbum::SetRoot(std::string root) {
  std::lock_guard lock(mutex_);
  root_ = std::move(root);
}

std::string PhotoAlbum::Root() const {
  std::lock_guard lock(mutex_);
  return root_;
}

void PhotoAlbum::SetPermission(Permission permission) {
  std::lock_guard lock(mutex_);
  permission_ = permission;
}

PhotoAlbum::Permission PhotoAlbum::GetPermission() const {
  std::lock_guard lock(mutex_);
  return permission_;
}

void PhotoAlbum::SetCanOpenSettings(bool can) {
  std::lock_guard lock(mutex_);
  canOpenSettings_ = can;
}

bool PhotoAlbum::CanOpenSettings() const {
  std::lock_guard lock(mutex_);
  return canOpenSettings_;
}

int PhotoAlbum::SettingsOpened() const {
  std::lock_guard lock(mutex_);
  return settingsOpened_;
}

bool PhotoAlbum::OpenSettings() {
  std::string root;
  {
    std::lock_guard lock(mutex_);
    if (!canOpenSettings_) return false;
    // Counted as soon as the setting permits it, even if the root then proves empty or the launch
    // fails.
    ++settingsOpened_;
    root = root_;
  }
  LOG_INFO("album: opening the album folder for its settings: " + root);
  if (root.empty() || !files::CreateDirectories(root)) return false;
  return LaunchDetached({"xdg-open", root}).has_value();
}

// The answer is the permission and not the outcome of the save: an empty root or empty bytes still
// return Granted or ShouldAsk, and the failure arrives through onDone.
PhotoAlbum::Permission PhotoAlbum::SaveBytes(std::vector<std::uint8_t> bytes, const std::string& album,
                                             const std::string& fileName, SaveCallback onDone) {
  const Permission permission = GetPermission();
  if (permission == Permission::Denied) {
    LOG_INFO("album: no permission to save " + fileName);
    return permission;
  }
  const std::string root = Root();
  const std::string safe_album = AlbumSafeName(album, "Album");
  const std::string safe_name = AlbumSafeName(fileName, "picture.png");
  if (safe_name != fileName) LOG_WARNING("album: the name '" + fileName + "' is saved as '" + safe_name + "'");
  if (root.empty() || bytes.empty()) {
    LOG_ERROR(root.empty() ? "album: no album folder is set; " + fileName + " is not saved"
                           : "album: nothing to save for " + fileName);
    // Posted instead of called directly, so the callback takes the same route here as after a real
    // write.
    if (onDone) engine::MainThreadQueue::Post([onDone] { onDone(false, ""); });
    return permission;
  }
  StartWrite(std::move(bytes), files::Join(root, safe_album), safe_name, std::move(onDone));
  return permission;
}

PhotoAlbum::Permission PhotoAlbum::SaveTexture(const engine::Texture2D* texture, const std::string& album,
                                               const std::string& fileName, SaveCallback onDone) {
  // Passing empty bytes skips the PNG encoding for a picture that will not be stored, and leaves
  // the refusal and its log line to SaveBytes.
  if (GetPermission() == Permission::Denied) return SaveBytes({}, album, fileName, std::move(onDone));
  std::vector<std::uint8_t> png = texture ? texture->EncodeToPNG() : std::vector<std::uint8_t>();
  if (png.empty()) LOG_ERROR("album: the picture " + fileName + " has no pixels to save");
  return SaveBytes(std::move(png), album, fileName, std::move(onDone));
}

void PhotoAlbum::StartWrite(std::vector<std::uint8_t> bytes, std::string folder, std::string name,
                            SaveCallback onDone) {
  // The worker owns the bytes, names and callback, so nothing of the caller's has to outlive the
  // call. The stop token is unused: a write that has begun runs to its end.
  auto body = [bytes = std::move(bytes), folder = std::move(folder), name = std::move(name),
               onDone = std::move(onDone)](std::stop_token) {
    std::optional<std::string> path = WritePicture(bytes, folder, name);
    if (path) LOG_INFO("album: saved " + *path);
    if (onDone) engine::MainThreadQueue::Post([onDone, path] { onDone(path.has_value(), path.value_or("")); });
  };
  std::lock_guard lock(mutex_);
  // Finished workers are dropped whenever a new save starts, which keeps the list from growing
  // with each picture.
  std::erase_if(writers_, [](const std::unique_ptr<engine::WorkerThread>& w) { return w->Finished(); });
  writers_.push_back(std::make_unique<engine::WorkerThread>("album-writer", std::move(body)));
}

void PhotoAlbum::Reset() {
  std::vector<std::unique_ptr<engine::WorkerThread>> writers;
  {
    std::lock_guard lock(mutex_);
    // The workers are taken out under the lock but joined after it, so other callers can use the
    // album while a slow write finishes. Completions already posted stay in the main thread queue.
    writers.swap(writers_);
    root_.clear();
    permission_ = Permission::Granted;
    canOpenSettings_ = false;
    settingsOpened_ = 0;
  }
  writers.clear();  // joins
}

std::optional<std::string> PhotoAlbum::UserPicturesFolder() {
  if (std::optional<std::string> dir = FirstLineOf({"xdg-user-dir", "PICTURES"}); dir && !dir->empty()) {
    const char* home = std::getenv("HOME");
    // xdg-user-dir answers $HOME itself when the folder is not configured: that is no pictures folder.
    if (!home || *dir != home) return dir;
  }
  // Reached when the program is missing, fails, prints an empty line or names the home folder
  // itself. The folder returned here is not checked for existence.
  const char* home = std::getenv("HOME");
  if (!home || !*home) return std::nullopt;
  return files::Join(home, "Pictures");
}

}  // namespace platform
