#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::files {

using Bytes = std::vector<std::uint8_t>;

// File operations of the app, over CurrentFileSystem(). Any thread. None of them throws: a failure logs
// "<op> failed: <path>: <OS message>" and gives false / none; a write's or a removal's answer must be looked at.
//
// Writes go to "<path>.tmp" and are renamed over path, so a reader sees the old or the new file, never a torn
// one; the parent folder must exist; writes to one path are serialised. A stale ".tmp" is never read and never
// listed.

inline constexpr std::size_t kReadLimit = std::size_t{256} << 20;
inline constexpr std::string_view kTempSuffix = ".tmp";

bool Exists(const std::string& path);  // a regular file
bool DirExists(const std::string& path);
std::optional<std::uint64_t> Size(const std::string& path);
std::optional<std::int64_t> ModifiedTime(const std::string& path);  // ns since 1970-01-01 UTC

// None for a missing file without a log line (callers treat it as absent); other failures log.
std::optional<Bytes> ReadAllBytes(const std::string& path);
// Lenient UTF-8, byte-order mark stripped.
std::optional<std::string> ReadAllText(const std::string& path);

[[nodiscard]] bool WriteAllBytes(const std::string& path, std::span<const std::uint8_t> data);
[[nodiscard]] bool WriteAllText(const std::string& path, std::string_view text);  // UTF-8, no byte-order mark
// As WriteAllBytes, plus fsync of the file and of its folder: saves and preferences use it.
[[nodiscard]] bool WriteDurable(const std::string& path, std::span<const std::uint8_t> data);
[[nodiscard]] bool WriteDurableText(const std::string& path, std::string_view text);

[[nodiscard]] bool DeleteFile(const std::string& path);  // true when it is gone (also when it was never there)
[[nodiscard]] bool Move(const std::string& from, const std::string& to);
[[nodiscard]] bool Copy(const std::string& from, const std::string& to);

[[nodiscard]] bool CreateDirectories(const std::string& path);  // mkdir -p
// Entry names (files and folders), sorted bytewise; ".tmp" files left out.
std::vector<std::string> List(const std::string& dir);
// Paths relative to dir, depth-first, each folder just before its contents; links are listed, not followed.
std::vector<std::string> ListRecursive(const std::string& dir);
// Empties a folder but keeps it; never follows links; errors are logged and skipped (then false).
// True for a missing folder.
[[nodiscard]] bool DeleteFolderContents(const std::string& dir);
// The folder and everything in it; true when it is gone.
[[nodiscard]] bool DeleteFolder(const std::string& dir);

// A name from content or the network: [A-Za-z0-9_.-]+, no leading dot, no "..".
bool IsSafeName(std::string_view name);
// root + "/" + relative when every segment of relative is a safe name and no link on the way leads out of
// root; none otherwise (logged).
std::optional<std::string> ResolveInside(const std::string& root, std::string_view relative);

std::string Parent(const std::string& path);
std::string Join(std::string_view a, std::string_view b);
std::string FileName(std::string_view path);
// The name without its last extension ("a/b.c.d" -> "a/b.c"); a dot in a folder name is not an extension.
std::string WithoutExtension(std::string_view path);
std::string Extension(std::string_view path);  // ".d", or empty

}  // namespace engine::files
