#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Whole-file writes with logged failures, folder helpers and the address of the read-only app package. Any thread.
//
// Every write replaces the file atomically (a temporary file renamed over it), so a crash mid-write leaves the old
// file readable. The Durable forms also flush the file and its folder to the disk before they return; every stored
// record (progress, saves, MD5 records, saved config) is written with them. The folder is never created here.
class FileUtil {
 public:
  // True once the file holds the contents; a failure is logged.
  [[nodiscard]] static bool WriteAllText(const std::string& path, std::string_view contents);
  [[nodiscard]] static bool WriteAllBytes(const std::string& path, std::span<const std::uint8_t> bytes);
  [[nodiscard]] static bool WriteAllTextDurable(const std::string& path, std::string_view contents);
  [[nodiscard]] static bool WriteAllBytesDurable(const std::string& path, std::span<const std::uint8_t> bytes);

  // Nothing for an existing folder; else the folder with every missing parent. True when the folder exists
  // afterwards (false for an empty path).
  [[nodiscard]] static bool CreateDirectoryIfNeed(const std::string& folderPath);
  // False for an empty path or a missing folder; else empties the folder (keeping it) and answers whether every
  // entry went.
  [[nodiscard]] static bool DeleteFolderContentRecursive(const std::string& folderPath);

  // "file://" + the package files folder (percent-encoded) + "/".
  static std::string GetStreamingAssetsPathForWWW();
  // "file://" + the path with each segment percent-encoded (so spaces, "%" or "#" in a name read the right file).
  static std::string ToFileUrl(std::string_view path);
  static std::string EncodePath(std::string_view path);
};
