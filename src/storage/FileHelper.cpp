/*
 * Loads and stores the data layer's files, taking each path from PathDefine and passing writes to
 * FileUtil. Each format's save and load must mirror each other: Base64 for the config text,
 * scrambled JSON for painting progress, untouched bytes for downloads. An empty path stands for a
 * refused name: reads answer none for it and removals count it as already gone.
 */
#include "storage/FileHelper.h"

#include <algorithm>

#include "framework/HostServices.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/render/texture2d.h"
#include "storage/FileUtil.h"
#include "storage/PathDefine.h"
#include "storage/SerializeUtil.h"
#include "storage/StorageName.h"

namespace {

// The operation name only serves the warning, which is logged for text that does not decode; a
// missing or unreadable file answers none without a warning here.
std::optional<std::string> ReadBase64File(const std::string& path, const char* operation) {
  if (path.empty() || !engine::files::Exists(path)) return std::nullopt;
  const auto text = engine::files::ReadAllText(path);
  if (!text) return std::nullopt;
  auto decoded = SerializeUtil::DecodeFromBase64String(*text);
  if (!decoded) LOG_WARNING(std::string("FileHelper: ") + operation + "(): not Base64, read as absent: " + path);
  return decoded;
}

std::optional<engine::Bytes> ReadIfExists(const std::string& path) {
  if (path.empty() || !engine::files::Exists(path)) return std::nullopt;
  return engine::files::ReadAllBytes(path);
}

// True means nothing is left at the path, so an empty path or a missing file succeeds without a
// delete; only a failed DeleteFile gives false.
bool DeleteIfExists(const std::string& path) {
  return path.empty() || !engine::files::Exists(path) || engine::files::DeleteFile(path);
}

}  // namespace

std::optional<ConfigMD5Info> FileHelper::LoadMD5Info(bool isLocal) {
  const std::string path = PathDefine::GetConfigMD5DataPath(isLocal);
  if (!engine::files::Exists(path)) return std::nullopt;
  const auto text = engine::files::ReadAllText(path);
  if (!text) return std::nullopt;
  return ConfigMD5Info::FromStoredText(*text);
}

bool FileHelper::SaveMD5Info(const ConfigMD5Info* md5Info, bool isLocal) {
  if (md5Info == nullptr) return true;
  return FileUtil::WriteAllTextDurable(PathDefine::GetConfigMD5DataPath(isLocal), md5Info->ToStoredText());
}

std::optional<std::string> FileHelper::LoadConfigDataStr() {
  return ReadBase64File(PathDefine::TotalConfigDataPath_InSandbox(), "LoadConfigDataStr");
}

bool FileHelper::SaveConfigDataStr(std::string_view configDataStr) {
  // An empty text never replaces the saved config; the earlier file stays and the call reports
  // success.
  if (configDataStr.empty()) return true;
  return FileUtil::WriteAllTextDurable(PathDefine::TotalConfigDataPath_InSandbox(),
                                       SerializeUtil::EncodeToBase64String(configDataStr));
}

std::optional<engine::Bytes> FileHelper::LoadConfigDataRaw_BackgroundLoad() {
  return ReadIfExists(PathDefine::TotalConfigDataPath_BackgroundLoad_InSandbox());
}

bool FileHelper::SaveConfigDataRaw_BackgroundLoad(const std::optional<engine::Bytes>& bytes) {
  // Only an absent value is skipped. Present but empty bytes are written, unlike in
  // SaveDynamicConfigData, which skips both.
  if (!bytes) return true;
  return FileUtil::WriteAllBytesDurable(PathDefine::TotalConfigDataPath_BackgroundLoad_InSandbox(), *bytes);
}

bool FileHelper::DeleteConfigDataRaw_BackgroundLoad() {
  return DeleteIfExists(PathDefine::TotalConfigDataPath_BackgroundLoad_InSandbox());
}

std::optional<engine::Bytes> FileHelper::LoadDynamicConfigData(std::string_view dataName) {
  if (dataName.empty()) return std::nullopt;
  return ReadIfExists(PathDefine::GetDynamicConfigDataPath(dataName));
}

bool FileHelper::SaveDynamicConfigData(std::string_view dataName, const std::optional<engine::Bytes>& configDataBytes) {
  // The name is checked before the bytes, so a call with neither answers false rather than true.
  if (dataName.empty()) return false;
  if (!configDataBytes || configDataBytes->empty()) return true;
  return FileUtil::WriteAllBytesDurable(PathDefine::GetDynamicConfigDataPath(dataName), *configDataBytes);
}

std::string FileHelper::SavePicData(PictureSaveData& picSaveData) {
  // The stamps go into the caller's record before anything can fail, so it is changed even when
  // the save returns an empty path.
  picSaveData.appVersion = HostServices::Get().appVersion();
  picSaveData.dataVersion = 0;
  const std::string path = PathDefine::GetPicSaveDataPath(picSaveData.picNameID);
  if (path.empty()) return path;
  auto bytes = SerializeUtil::ToBytes(picSaveData);
  if (!bytes) {
    LOG_ERROR("FileHelper: SavePicData(): the record of \"" + StorageName::Printable(picSaveData.picNameID) +
              "\" cannot be written");
    return {};
  }
  // Scrambles the finished JSON in place; LoadPicSaveData has to undo this before it parses.
  // Changing one side alone makes existing progress files unreadable.
  SerializeUtil::EncodeBytes(*bytes);
  if (!FileUtil::WriteAllBytesDurable(path, *bytes)) {
    LOG_ERROR("FileHelper: SavePicData(): writing \"" + StorageName::Printable(path) + "\" failed");
    return {};
  }
  return path;
}

std::optional<PictureSaveData> FileHelper::LoadPicSaveData(std::string_view picNameID) {
  if (picNameID.empty()) return std::nullopt;
  auto bytes = ReadIfExists(PathDefine::GetPicSaveDataPath(picNameID));
  if (!bytes) return std::nullopt;
  SerializeUtil::DecodeBytes(*bytes);
  return SerializeUtil::ToObject<PictureSaveData>(std::span<const std::uint8_t>(*bytes));
}

std::optional<std::string> FileHelper::SavePaintedTexture(std::string_view picNameID, PicTextureType type,
                                                          const engine::Texture2D* paintedTex) {
  const bool painted =
      type == PicTextureType::Paint_Low || type == PicTextureType::Paint_Middle || type == PicTextureType::Paint_High;
  // Refuses the other texture kinds, so this call cannot overwrite line art or image data.
  if (!painted || picNameID.empty() || paintedTex == nullptr) return std::nullopt;
  const std::string path = PathDefine::GetPicTexturePath(picNameID, type, false);
  if (path.empty()) return std::nullopt;
  const auto png = paintedTex->EncodeToPNG();
  if (png.empty()) return std::nullopt;
  // A thumbnail that did not reach the disk is no saved thumbnail.
  if (!FileUtil::WriteAllBytes(path, png)) return std::nullopt;
  return path;
}

bool FileHelper::DeletePicSaveDataAndTex(std::string_view picNameID) {
  if (picNameID.empty()) return true;
  bool gone = DeleteIfExists(PathDefine::GetPicSaveDataPath(picNameID));
  for (const auto kind : {PicTextureType::Paint_Low, PicTextureType::Paint_High, PicTextureType::Paint_Middle}) {
    // The delete stands left of &&, so the remaining files are still tried after one fails;
    // swapped, the first failure would skip the rest.
    gone = DeleteIfExists(PathDefine::GetPicTexturePath(picNameID, kind, false)) && gone;
  }
  return gone;
}

std::optional<std::string> FileHelper::SaveRoomAnalysisData(std::string_view, const engine::Bytes&) {
  return std::nullopt;
}

std::optional<engine::Bytes> FileHelper::LoadRoomAnalysisData(std::string_view picNameID) {
  return ReadIfExists(PathDefine::GetRoomAnalysisDataPath(picNameID));
}

bool FileHelper::CheckVideoCacheFileAndDeleteSomeIfNeed() {
  const std::string folder = PathDefine::VideoCacheFolderPath();
  if (!engine::files::DirExists(folder)) return true;
  // The oldest videos go (by modification time, then name), whatever order the folder lists them in.
  std::vector<std::pair<std::int64_t, std::string>> files;
  // Names are appended straight to the folder, so VideoCacheFolderPath must end with a separator.
  for (const auto& name : engine::files::List(folder)) {
    if (!engine::files::Exists(folder + name)) continue;
    // A file whose time cannot be read counts as time 0 and so sorts among the oldest.
    files.emplace_back(engine::files::ModifiedTime(folder + name).value_or(0), name);
  }
  // The trim removes three files per call, not down to a fixed size: 5 files stay untouched, 6
  // become 3 and 10 become 7. The minimum of 6 also keeps the index in the delete loop within the
  // list.
  if (files.size() < 6) return true;
  // Pairs compare by time first and by name on a tie, which makes the choice repeatable.
  std::sort(files.begin(), files.end());
  bool gone = true;
  for (std::size_t i = 0; i < 3; ++i) gone = engine::files::DeleteFile(folder + files[i].second) && gone;
  return gone;
}
