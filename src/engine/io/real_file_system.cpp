/*
 * Carries out the FileSystem operations with POSIX calls. The methods keep no state between calls
 * and report a failed call through errno, as its text and mostly its number too. File descriptors
 * sit in Fd, so an early return closes them, while the folder stream and the realpath buffer are
 * released by hand.
 */
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "engine/io/file_system.h"

namespace engine {
namespace {

// Has to be called straight after the failing call, before anything else can overwrite errno.
IoStatus Errno() { return {std::strerror(errno), errno}; }

EntryType TypeOf(mode_t mode) {
  if (S_ISREG(mode)) return EntryType::File;
  if (S_ISDIR(mode)) return EntryType::Folder;
  if (S_ISLNK(mode)) return EntryType::Link;
  return EntryType::Other;
}

FileStat ToStat(const struct stat& st) {
  // Seconds are widened to 64 bits before the multiplication, so the product does not overflow a
  // narrower time type; 1 s and 5 ns give 1000000005.
  return {TypeOf(st.st_mode), static_cast<std::uint64_t>(st.st_size),
          static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Hands the descriptor to the caller; the -1 left behind stops the destructor from closing it as
  // well.
  int release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_;
};

class RealFileSystem final : public FileSystem {
 public:
  std::optional<FileStat> Stat(const std::string& path, std::string* error) override {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) {
      if (error) *error = std::strerror(errno);
      return std::nullopt;
    }
    return ToStat(st);
  }

  std::optional<FileStat> LStat(const std::string& path) override {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) return std::nullopt;
    return ToStat(st);
  }

  IoStatus Read(const std::string& path, std::size_t max_bytes, std::vector<std::uint8_t>& out) override {
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) return Errno();
    struct stat st;
    // Asks the open descriptor, not the path, so the answer is about the very file being read even
    // if the path is replaced meanwhile.
    if (::fstat(fd.get(), &st) != 0) return Errno();
    // No errno belongs to this message, so code stays 0 and callers cannot mistake it for a
    // missing file.
    if (S_ISDIR(st.st_mode)) return {"Is a directory"};
    if (static_cast<std::uint64_t>(st.st_size) > max_bytes) return {"file exceeds the read limit"};
    out.clear();
    out.reserve(static_cast<std::size_t>(st.st_size));
    std::uint8_t buf[64 * 1024];
    for (;;) {
      const ssize_t n = ::read(fd.get(), buf, sizeof buf);
      if (n < 0) {
        // A signal interrupted the call before any byte arrived; nothing is lost by asking again.
        if (errno == EINTR) continue;
        return Errno();
      }
      if (n == 0) break;
      // Checked again while reading, since the file may grow after fstat or report a size smaller
      // than its content.
      if (out.size() + static_cast<std::size_t>(n) > max_bytes) return {"file exceeds the read limit"};
      out.insert(out.end(), buf, buf + n);
    }
    return IoStatus::Ok();
  }

  IoStatus Write(const std::string& path, std::span<const std::uint8_t> data, bool sync) override {
    Fd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (fd.get() < 0) return Errno();
    std::size_t done = 0;
    while (done < data.size()) {
      const ssize_t n = ::write(fd.get(), data.data() + done, data.size() - done);
      if (n < 0) {
        if (errno == EINTR) continue;
        return Errno();
      }
      // write may accept less than it was offered: if 4 of 10 bytes go through, the next round
      // sends the remaining 6 from offset 4.
      done += static_cast<std::size_t>(n);
    }
    if (sync && ::fsync(fd.get()) != 0) return Errno();
    // Closed by hand because close can report a late write error, which the destructor would
    // swallow. release comes first so the descriptor is not closed twice.
    if (::close(fd.release()) != 0) return Errno();
    return IoStatus::Ok();
  }

  IoStatus Rename(const std::string& from, const std::string& to) override {
    if (::rename(from.c_str(), to.c_str()) != 0) return Errno();
    return IoStatus::Ok();
  }

  IoStatus SyncFolder(const std::string& dir) override {
    // O_DIRECTORY makes the open fail when the path is not a folder.
    Fd fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0) return Errno();
    if (::fsync(fd.get()) != 0) return Errno();
    return IoStatus::Ok();
  }

  IoStatus RemoveFile(const std::string& path) override {
    if (::unlink(path.c_str()) != 0) return Errno();
    return IoStatus::Ok();
  }

  IoStatus RemoveFolder(const std::string& path) override {
    if (::rmdir(path.c_str()) != 0) return Errno();
    return IoStatus::Ok();
  }

  IoStatus MakeFolder(const std::string& path) override {
    if (::mkdir(path.c_str(), 0755) == 0) return IoStatus::Ok();
    if (errno == EEXIST) {
      struct stat st;
      // EEXIST only says the name is taken. stat follows links, so a link to a folder is accepted,
      // while a file in the way is an error.
      if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return IoStatus::Ok();
      return {"File exists"};
    }
    return Errno();
  }

  IoStatus ListFolder(const std::string& path, std::vector<DirEntry>& out) override {
    DIR* dir = ::opendir(path.c_str());
    if (!dir) return Errno();
    out.clear();
    while (const dirent* e = ::readdir(dir)) {
      const std::string name = e->d_name;
      // Without this, a recursive caller would enter the same folder again or climb into its
      // parent.
      if (name == "." || name == "..") continue;
      EntryType type = EntryType::Other;
      struct stat st;
      // Looks at the entry itself, so a link to a folder is reported as Link; the recursive delete
      // relies on this to stay inside its tree. An entry that cannot be examined stays listed as
      // Other.
      if (::fstatat(::dirfd(dir), e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0) type = TypeOf(st.st_mode);
      out.push_back({name, type});
    }
    ::closedir(dir);
    return IoStatus::Ok();
  }

  std::optional<std::string> RealPath(const std::string& path) override {
    // With a null buffer realpath allocates the result, which is why it is freed below. It fails
    // when a component is missing or a link dangles.
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved) return std::nullopt;
    std::string out = resolved;
    std::free(resolved);
    return out;
  }
};

}  // namespace

std::shared_ptr<FileSystem> MakeRealFileSystem() { return std::make_shared<RealFileSystem>(); }

}  // namespace engine
