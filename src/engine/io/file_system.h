#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// The outcome of one file-system operation: empty error = done; otherwise the OS message.
struct IoStatus {
  std::string error;
  int code = 0;  // errno when the OS gave one
  explicit operator bool() const { return error.empty(); }
  static IoStatus Ok() { return {}; }
};

enum class EntryType { File, Folder, Link, Other };

struct FileStat {
  EntryType type;
  std::uint64_t size;
  std::int64_t modified_ns;  // since 1970-01-01 UTC
};

struct DirEntry {
  std::string name;
  EntryType type;  // of the entry itself: a link is never followed
};

// The primitive operations every file call goes through, so that tests can inject faults. Any thread.
class FileSystem {
 public:
  virtual ~FileSystem() = default;
  virtual std::optional<FileStat> Stat(const std::string& path, std::string* error = nullptr) = 0;  // follows links
  virtual std::optional<FileStat> LStat(const std::string& path) = 0;  // does not follow links
  // Reads a whole regular file, failing when it is larger than max_bytes.
  virtual IoStatus Read(const std::string& path, std::size_t max_bytes, std::vector<std::uint8_t>& out) = 0;
  // Creates or truncates path and writes data; with sync, the data reaches the disk before it returns.
  virtual IoStatus Write(const std::string& path, std::span<const std::uint8_t> data, bool sync) = 0;
  virtual IoStatus Rename(const std::string& from, const std::string& to) = 0;
  virtual IoStatus SyncFolder(const std::string& dir) = 0;
  virtual IoStatus RemoveFile(const std::string& path) = 0;    // a file or a link
  virtual IoStatus RemoveFolder(const std::string& path) = 0;  // an empty folder
  virtual IoStatus MakeFolder(const std::string& path) = 0;    // one level; an existing folder is fine
  virtual IoStatus ListFolder(const std::string& path, std::vector<DirEntry>& out) = 0;
  virtual std::optional<std::string> RealPath(const std::string& path) = 0;
};

// The one in use (the real one unless a test installed another). Any thread.
FileSystem& CurrentFileSystem();
// Installs a file system (none = the real one). Set-up only: not while other threads do file work.
void SetFileSystem(std::shared_ptr<FileSystem> fs);

std::shared_ptr<FileSystem> MakeRealFileSystem();

}  // namespace engine
