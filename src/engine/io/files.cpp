/*
 * Implements the path-based file calls on top of whichever FileSystem is current, turning each
 * IoStatus into a bool or an empty optional and logging the OS message on the way. The write calls
 * funnel into WriteVia, which fills a temp file beside the target and renames it into place.
 * Folder removal and recursive listing descend through helpers that treat a link as a plain entry.
 * ResolveInside first checks the text of a path, then where its links really lead. The only state
 * held here is the table of path locks.
 */
#include "engine/io/files.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <functional>
#include <mutex>

#include "engine/core/log.h"
#include "engine/io/codec/utf8.h"
#include "engine/io/file_system.h"

namespace engine::files {
namespace {

void LogFailure(std::string_view op, const std::string& path, const std::string& message) {
  LOG_ERROR(std::string(op) + " failed: " + path + ": " + message);
}

// Writes to one path are serialised; paths share a small set of locks by hash.
std::mutex& PathLock(const std::string& path) {
  // Paths whose hashes agree modulo 64 share a mutex, so unrelated writes may wait for each other,
  // but the table never grows. The mutexes are not recursive: code holding one must not lock a
  // second path, which could map to the same mutex.
  static std::array<std::mutex, 64> locks;
  return locks[std::hash<std::string>{}(path) % locks.size()];
}

std::span<const std::uint8_t> AsBytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

bool IsTemp(std::string_view name) { return name.ends_with(kTempSuffix); }

bool WriteVia(const std::string& path, std::span<const std::uint8_t> data, bool durable) {
  FileSystem& fs = CurrentFileSystem();
  const std::string parent = Parent(path);
  std::string error;
  // A bare name such as "a.txt" has an empty Parent and lives in the working directory, hence ".".
  const auto dir = fs.Stat(parent.empty() ? "." : parent, &error);
  if (!dir || dir->type != EntryType::Folder) {
    LogFailure("write", path, dir ? "Not a directory" : error);
    return false;
  }
  // Held across both the write and the rename, because writers of one path share one temp name;
  // without it, two of them could mix their bytes in that file.
  std::lock_guard lock(PathLock(path));
  const std::string temp = path + std::string(kTempSuffix);
  if (IoStatus s = fs.Write(temp, data, durable); !s) {
    LogFailure("write", temp, s.error);
    fs.RemoveFile(temp);
    return false;
  }
  // Until this succeeds the old file is untouched, so a failure only costs the temp file.
  if (IoStatus s = fs.Rename(temp, path); !s) {
    LogFailure("rename", path, s.error);
    fs.RemoveFile(temp);
    return false;
  }
  // The new name is recorded in the folder, so the folder is synced too, and only after the
  // rename. A false from here means the new content is already in place but may not outlast a
  // power cut.
  if (durable) {
    if (IoStatus s = fs.SyncFolder(parent.empty() ? "." : parent); !s) {
      LogFailure("fsync", parent, s.error);
      return false;
    }
  }
  return true;
}

// rel is the path below root, empty at the top. A folder "a" holding "x", beside a file "b",
// yields "a", "a/x", "b". A folder that cannot be listed is logged and adds nothing below itself,
// while its siblings are still visited.
void ListInto(const std::string& root, const std::string& rel, std::vector<std::string>& out) {
  std::vector<DirEntry> entries;
  const std::string dir = rel.empty() ? root : root + "/" + rel;
  if (IoStatus s = CurrentFileSystem().ListFolder(dir, entries); !s) {
    LogFailure("list", dir, s.error);
    return;
  }
  std::sort(entries.begin(), entries.end(), [](const DirEntry& a, const DirEntry& b) { return a.name < b.name; });
  for (const DirEntry& e : entries) {
    // Only regular files are hidden by the suffix; a folder named "x.tmp" is listed and entered.
    if (e.type == EntryType::File && IsTemp(e.name)) continue;
    const std::string path = rel.empty() ? e.name : rel + "/" + e.name;
    out.push_back(path);
    if (e.type == EntryType::Folder) ListInto(root, path, out);
  }
}

// Removes everything inside dir; never follows links. False when anything stayed.
bool RemoveContents(const std::string& dir) {
  FileSystem& fs = CurrentFileSystem();
  std::vector<DirEntry> entries;
  if (IoStatus s = fs.ListFolder(dir, entries); !s) {
    LogFailure("delete", dir, s.error);
    return false;
  }
  bool all = true;
  for (const DirEntry& e : entries) {
    const std::string path = dir + "/" + e.name;
    // The type is that of the entry itself, so a link to a folder takes the RemoveFile branch and
    // its target keeps its contents.
    if (e.type == EntryType::Folder) {
      // The call stands left of && so that it runs even after an earlier failure; the other way
      // round, the first error would leave later folders untouched.
      all = RemoveContents(path) && all;
      if (IoStatus s = fs.RemoveFolder(path); !s) {
        LogFailure("delete", path, s.error);
        all = false;
      }
    } else if (IoStatus s = fs.RemoveFile(path); !s) {
      LogFailure("delete", path, s.error);
      all = false;
    }
  }
  return all;
}

}  // namespace

// Stat follows links: a link to a regular file counts, a dangling one does not.
bool Exists(const std::string& path) {
  const auto st = CurrentFileSystem().Stat(path);
  return st && st->type == EntryType::File;
}

bool DirExists(const std::string& path) {
  const auto st = CurrentFileSystem().Stat(path);
  return st && st->type == EntryType::Folder;
}

std::optional<std::uint64_t> Size(const std::string& path) {
  const auto st = CurrentFileSystem().Stat(path);
  if (!st || st->type != EntryType::File) return std::nullopt;
  return st->size;
}

std::optional<std::int64_t> ModifiedTime(const std::string& path) {
  const auto st = CurrentFileSystem().Stat(path);
  if (!st) return std::nullopt;
  return st->modified_ns;
}

std::optional<Bytes> ReadAllBytes(const std::string& path) {
  Bytes out;
  if (IoStatus s = CurrentFileSystem().Read(path, kReadLimit, out); !s) {
    // Only ENOENT stays quiet. Errors raised without an errno, such as exceeding the read limit,
    // carry code 0 and are logged.
    if (s.code != ENOENT) LogFailure("read", path, s.error);
    return std::nullopt;
  }
  return out;
}

std::optional<std::string> ReadAllText(const std::string& path) {
  auto bytes = ReadAllBytes(path);
  if (!bytes) return std::nullopt;
  return DecodeUtf8(*bytes);
}

bool WriteAllBytes(const std::string& path, std::span<const std::uint8_t> data) { return WriteVia(path, data, false); }
bool WriteAllText(const std::string& path, std::string_view text) {
  if (IsValidUtf8(text)) return WriteVia(path, AsBytes(text), false);
  return WriteVia(path, EncodeUtf8(text), false);
}
bool WriteDurable(const std::string& path, std::span<const std::uint8_t> data) { return WriteVia(path, data, true); }
bool WriteDurableText(const std::string& path, std::string_view text) {
  if (IsValidUtf8(text)) return WriteVia(path, AsBytes(text), true);
  return WriteVia(path, EncodeUtf8(text), true);
}

bool DeleteFile(const std::string& path) {
  FileSystem& fs = CurrentFileSystem();
  // LStat rather than Stat, so that a dangling link still counts as present and gets removed.
  if (!fs.LStat(path)) return true;
  // Shares the writers' lock, so a removal cannot fall between the temp write and the rename of
  // the same path.
  std::lock_guard lock(PathLock(path));
  if (IoStatus s = fs.RemoveFile(path); !s) {
    LogFailure("delete", path, s.error);
    return false;
  }
  return true;
}

// A plain rename that takes no path lock. On the real file system an existing file at the
// destination is replaced, and a move between mounts fails instead of turning into a copy.
bool Move(const std::string& from, const std::string& to) {
  if (IoStatus s = CurrentFileSystem().Rename(from, to); !s) {
    LogFailure("move", from + " -> " + to, s.error);
    return false;
  }
  return true;
}

bool Copy(const std::string& from, const std::string& to) {
  const auto bytes = ReadAllBytes(from);
  if (!bytes) {
    // ReadAllBytes says nothing about a missing source, so this line makes sure that case is
    // logged too.
    LogFailure("copy", from, "cannot read the source");
    return false;
  }
  return WriteAllBytes(to, *bytes);
}

bool CreateDirectories(const std::string& path) {
  if (path.empty()) return false;
  FileSystem& fs = CurrentFileSystem();
  // Starting after a leading slash avoids an empty first prefix. "/a/b" makes "/a", then finds no
  // further slash, and substr with npos gives the whole "/a/b" for the last round.
  std::size_t pos = path.front() == '/' ? 1 : 0;
  for (;;) {
    pos = path.find('/', pos);
    const std::string prefix = path.substr(0, pos);
    if (!prefix.empty()) {
      if (IoStatus s = fs.MakeFolder(prefix); !s) {
        LogFailure("create directory", prefix, s.error);
        return false;
      }
    }
    if (pos == std::string::npos) return true;
    ++pos;
  }
}

std::vector<std::string> List(const std::string& dir) {
  std::vector<DirEntry> entries;
  std::vector<std::string> out;
  if (IoStatus s = CurrentFileSystem().ListFolder(dir, entries); !s) {
    LogFailure("list", dir, s.error);
    return out;
  }
  for (const DirEntry& e : entries) {
    if (!(e.type == EntryType::File && IsTemp(e.name))) out.push_back(e.name);
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::string> ListRecursive(const std::string& dir) {
  std::vector<std::string> out;
  ListInto(dir, "", out);
  return out;
}

bool DeleteFolderContents(const std::string& dir) {
  const auto st = CurrentFileSystem().LStat(dir);
  if (!st) return true;
  if (st->type != EntryType::Folder) {
    LogFailure("delete", dir, "Not a directory");
    return false;
  }
  return RemoveContents(dir);
}

bool DeleteFolder(const std::string& dir) {
  const auto st = CurrentFileSystem().LStat(dir);
  if (!st) return true;
  // A link or a file under this name is removed as such; only a real folder is emptied.
  if (st->type != EntryType::Folder) return DeleteFile(dir);
  const bool emptied = RemoveContents(dir);
  if (IoStatus s = CurrentFileSystem().RemoveFolder(dir); !s) {
    LogFailure("delete", dir, s.error);
    return false;
  }
  return emptied;
}

bool IsSafeName(std::string_view name) {
  // Refusing a leading dot also covers "." itself. ".." is refused anywhere, so "a..b" fails while
  // "v1.2-b" passes.
  if (name.empty() || name.front() == '.' || name.find("..") != std::string_view::npos) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
           c == '-';
  });
}

std::optional<std::string> ResolveInside(const std::string& root, std::string_view relative) {
  auto refuse = [&](const char* why) -> std::optional<std::string> {
    LOG_ERROR("unsafe path refused: " + std::string(relative) + " (" + why + ")");
    return std::nullopt;
  };
  if (relative.empty()) return refuse("empty");
  std::size_t start = 0;
  for (;;) {
    const std::size_t slash = relative.find('/', start);
    // A leading, trailing or doubled slash produces an empty segment, which IsSafeName refuses;
    // "a//b" fails on its second segment.
    const std::string_view segment = relative.substr(start, slash == std::string_view::npos ? slash : slash - start);
    if (!IsSafeName(segment)) return refuse("bad name");
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  const std::string full = root + "/" + std::string(relative);
  FileSystem& fs = CurrentFileSystem();
  const auto real_root = fs.RealPath(root);
  if (!real_root) return full;  // nothing exists yet, so no link can lead out
  // The deepest existing prefix must resolve inside the root.
  std::string probe = full;
  // Walks up from the full path to the first entry that exists. With root "/r" and "a/b/c" where
  // only "/r/a" exists, it probes "/r/a/b/c", "/r/a/b" and then "/r/a", whose real path decides.
  // LStat also sees a dangling link, which RealPath cannot resolve, so it is refused instead of
  // being skipped as absent.
  while (probe.size() > root.size()) {
    if (fs.LStat(probe)) {
      const auto real = fs.RealPath(probe);
      if (!real) return refuse("dangling link");
      // The added slash keeps a sibling out: "/data2/x" starts with "/data" but not with "/data/".
      if (*real != *real_root && !real->starts_with(*real_root + "/")) return refuse("leads outside");
      break;
    }
    probe = Parent(probe);
  }
  return full;
}

// "a/b" gives "a", "/a" gives "/", and "a" gives "". WriteVia reads the empty result as the
// working directory.
std::string Parent(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return "";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string Join(std::string_view a, std::string_view b) {
  if (a.empty()) return std::string(b);
  if (b.empty()) return std::string(a);
  std::string out(a);
  if (out.back() != '/') out.push_back('/');
  // Drops one slash at the joint, so "a/" and "/b" give "a/b"; an absolute second part is
  // appended, it does not replace the first.
  out += b.front() == '/' ? b.substr(1) : b;
  return out;
}

std::string FileName(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string Extension(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
  const std::size_t dot = path.find_last_of('.');
  // In "a.b/c" the last dot lies before the last slash and belongs to the folder. A name like
  // ".cfg" counts wholly as extension, leaving WithoutExtension an empty name.
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return "";
  return std::string(path.substr(dot));
}

std::string WithoutExtension(std::string_view path) {
  const std::string ext = Extension(path);
  return std::string(path.substr(0, path.size() - ext.size()));
}

}  // namespace engine::files
