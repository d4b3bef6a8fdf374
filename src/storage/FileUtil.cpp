/*
 * Wraps the engine's file writes so that each failure is logged once and handed back as false, and
 * builds percent-encoded file URLs. The four writers differ only in text or bytes and in plain or
 * durable; all pass their result through Report.
 */
#include "storage/FileUtil.h"

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/roots.h"
#include "storage/LV_Url.h"

namespace {

bool Report(bool ok, const char* operation, const std::string& path) {
  if (!ok) LOG_ERROR(std::string("FileUtil: ") + operation + "() error! msg = cannot write \"" + path + "\"");
  return ok;
}

// Borrows the text's memory without copying, so the span is valid only as long as the text is.
std::span<const std::uint8_t> AsBytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

bool FileUtil::WriteAllText(const std::string& path, std::string_view contents) {
  // The empty-path test comes first, so the engine is not called for it, yet the failure is still
  // logged.
  return Report(!path.empty() && engine::files::WriteAllBytes(path, AsBytes(contents)), "WriteAllText", path);
}

bool FileUtil::WriteAllBytes(const std::string& path, std::span<const std::uint8_t> bytes) {
  return Report(!path.empty() && engine::files::WriteAllBytes(path, bytes), "WriteAllBytes", path);
}

bool FileUtil::WriteAllTextDurable(const std::string& path, std::string_view contents) {
  return Report(!path.empty() && engine::files::WriteDurable(path, AsBytes(contents)), "WriteAllText", path);
}

bool FileUtil::WriteAllBytesDurable(const std::string& path, std::span<const std::uint8_t> bytes) {
  return Report(!path.empty() && engine::files::WriteDurable(path, bytes), "WriteAllBytes", path);
}

bool FileUtil::CreateDirectoryIfNeed(const std::string& folderPath) {
  if (folderPath.empty()) return false;
  return engine::files::DirExists(folderPath) || engine::files::CreateDirectories(folderPath);
}

bool FileUtil::DeleteFolderContentRecursive(const std::string& folderPath) {
  if (folderPath.empty() || !engine::files::DirExists(folderPath)) return false;
  return engine::files::DeleteFolderContents(folderPath);
}

std::string FileUtil::EncodePath(std::string_view path) {
  std::string out;
  std::size_t start = 0;
  while (true) {
    const auto slash = path.find('/', start);
    // Encodes between slashes so that the separators survive: "a b/c" gives "a%20b", then "/",
    // then "c". The last segment has no slash after it and runs to the end; a leading slash yields
    // an empty first segment and is kept.
    out += LV_Url::EncodeSegment(path.substr(start, slash == std::string_view::npos ? path.npos : slash - start));
    if (slash == std::string_view::npos) break;
    out += '/';
    start = slash + 1;
  }
  return out;
}

std::string FileUtil::ToFileUrl(std::string_view path) { return "file://" + EncodePath(path); }

std::string FileUtil::GetStreamingAssetsPathForWWW() { return ToFileUrl(engine::Roots::PackageFiles()) + "/"; }
