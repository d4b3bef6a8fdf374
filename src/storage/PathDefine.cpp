/*
 * Turns picture, story and file names into paths under the private data folder. The folder
 * functions add a fixed part to the root, and the file functions add a name and suffix, through
 * Named whenever the name comes from the caller. No path is cached, and the only function here
 * that touches the disk is GetStoryAssetArchiveUpdateTempFolderPath, when asked to create its
 * folder.
 */
#include "storage/PathDefine.h"

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/io/roots.h"
#include "storage/FileUtil.h"
#include "storage/StorageName.h"

namespace {

// The fixed part must begin with "/" because the root has no trailing one, and end with "/"
// because file names are appended directly.
std::string Folder(const char* fixedPart) { return PathDefine::persistentDataPath() + fixedPart; }

// folder + name + suffix, or "" for a refused name.
std::string Named(const std::string& folder, std::string_view name, std::string_view suffix, const char* operation) {
  // The check must come before the join, since the name goes into the path unencoded, unlike in
  // the URLs. The operation text tells which function was given the refused name.
  if (!StorageName::Check(name, std::string("PathDefine: ") + operation)) return {};
  return folder + std::string(name) + std::string(suffix);
}

}  // namespace

// These strings repeat the literals of the folder functions below, so a renamed folder has to
// change in both places. The room analysis and the three story folders are not in this list.
const char* const PathDefine::kCreatedAtStart[10] = {
    "/Velmo1/",   "/NetImageIcon/", "/PaintRaw/",   "/VelmoDraw/",         "/FileDrawSave/",
    "/FileSave/", "/Picture/",      "/VelmoVideo/", "/VelmoVideoRuntime/", "/VelmoLogo/",
};

std::string PathDefine::persistentDataPath() { return engine::Roots::PrivateData(); }

std::string PathDefine::NetConfigDataFolderPath() { return Folder("/Velmo1/"); }
std::string PathDefine::NetImageIconFolderPath() { return Folder("/NetImageIcon/"); }
std::string PathDefine::PicRawDataFolderPath() { return Folder("/PaintRaw/"); }
std::string PathDefine::PicTexFolderPath() { return Folder("/VelmoDraw/"); }
std::string PathDefine::PicSaveFolderPath() { return Folder("/FileDrawSave/"); }
std::string PathDefine::PlayerSaveFolderPath() { return Folder("/FileSave/"); }
std::string PathDefine::TempDataFolderPath() { return Folder("/Picture/"); }
std::string PathDefine::VideoRecordFrameCacheFolderPath() { return Folder("/VelmoVideo/"); }
std::string PathDefine::VideoCacheFolderPath() { return Folder("/VelmoVideoRuntime/"); }
std::string PathDefine::VideoFrameEndingFolderPath() { return Folder("/VelmoLogo/"); }
// The same folder as PlayerSaveFolderPath, so player saves, the other save and both statistics
// files lie side by side and need distinct names.
std::string PathDefine::PlayerOtherConfigFolderPath() { return Folder("/FileSave/"); }
std::string PathDefine::RoomAnalysisFolderPath() { return Folder("/RoomAnalysis/"); }
std::string PathDefine::StoryAssetArchiveFolderPath() { return Folder("/StoryAssetArchive/"); }
std::string PathDefine::StoryAssetFolderPath() { return Folder("/StoryAsset/"); }
std::string PathDefine::StoryCoverImageFolderPath() { return Folder("/StoryCover/"); }

std::string PathDefine::GetDownloadedImageDataPath(std::string_view picNameID) {
  return Named(PicRawDataFolderPath(), picNameID, ".lv", "GetDownloadedImageDataPath()");
}

std::string PathDefine::GetLocalImageDataSubPath(std::string_view picNameID, int /*picDataType*/) {
  // Starts without the private root, unlike the other paths; the caller has to resolve it against
  // the package.
  return Named("ImageDatas/", picNameID, ".lv", "GetLocalImageDataSubPath()");
}

std::string PathDefine::GetPicTexturePath(std::string_view picNameID, PicTextureType tType, PicSourceType sType,
                                          bool isBundle) {
  // Used only for NoPaint_Low and NetImageIcon. The painted kinds are ".png" whatever isBundle and
  // sType say.
  const char* extension = isBundle ? ".ab" : (sType == PicSourceType::Story_Cover ? ".jpg" : ".png");
  std::string folder;
  std::string suffix;
  // The suffix keeps the versions of one picture apart in the shared folder: "cat" gives "cat.png"
  // for NoPaint_Low, and "cat_l.png", "cat_m.png" and "cat_h.png" for the painted sizes.
  switch (tType) {
    case PicTextureType::NoPaint_Low:
      folder = PicTexFolderPath();
      suffix = extension;
      break;
    case PicTextureType::Paint_Low:
      folder = PicTexFolderPath();
      suffix = "_l.png";
      break;
    case PicTextureType::Paint_Middle:
      folder = PicTexFolderPath();
      suffix = "_m.png";
      break;
    case PicTextureType::Paint_High:
      folder = PicTexFolderPath();
      suffix = "_h.png";
      break;
    case PicTextureType::NetImageIcon:
      folder = NetImageIconFolderPath();
      suffix = extension;
      break;
    // Reached before the name is checked, so a wrong kind throws even when the name would be
    // refused. A new kind with a file needs its own case above.
    default: {
      const std::string message = "PathDefine : GetPicTexturePath(): invalid PicTextureType, type = " + ToString(tType);
      LOG_ERROR(message);
      throw std::invalid_argument(message);
    }
  }
  return Named(folder, picNameID, suffix, "GetPicTexturePath()");
}

std::string PathDefine::GetPicSaveDataPath(std::string_view picNameID) {
  return Named(PicSaveFolderPath(), picNameID, ".runtime_paint", "GetPicSaveDataPath()");
}

std::string PathDefine::GetPlayerSavePath(std::string_view fileNameWithoutExtension) {
  // The suffix has no dot: "slot1" becomes "slot1Ruzure".
  return Named(PlayerSaveFolderPath(), fileNameWithoutExtension, "Ruzure", "GetPlayerSavePath()");
}

std::string PathDefine::GetPlayerOtherSavePath() { return PlayerOtherConfigFolderPath() + "VelmoO"; }

std::string PathDefine::GetRoomAnalysisDataPath(std::string_view picNameID) {
  return Named(RoomAnalysisFolderPath(), picNameID, ".rad", "GetRoomAnalysisDataPath()");
}

std::string PathDefine::TotalConfigDataPath_InSandbox() { return NetConfigDataFolderPath() + "ConfigData.cfg"; }

std::string PathDefine::TotalConfigDataPath_BackgroundLoad_InSandbox() {
  // Same folder as the finished config but another name, so a background load can be written
  // without touching the file in use.
  return NetConfigDataFolderPath() + "ConfigData_tmp.cfgtmp";
}

std::string PathDefine::GetConfigMD5DataPath(bool isLocal) {
  // The two MD5 records have separate files, so writing one leaves the other as it was.
  return NetConfigDataFolderPath() + (isLocal ? "Velmo_loc" : "Velmo_net");
}

std::string PathDefine::GetTempCacheFilePath(std::string_view fileName) {
  // The suffix is empty, so the caller's name must already include any extension.
  return Named(TempDataFolderPath(), fileName, "", "GetTempCacheFilePath()");
}

std::string PathDefine::GetDynamicConfigDataPath(std::string_view dataName) {
  return Named(NetConfigDataFolderPath(), dataName, ".cfgb", "GetDynamicConfigDataPath()");
}

std::string PathDefine::GetStatisticsDataPath() { return PlayerSaveFolderPath() + kStatisticsFileName; }

std::string PathDefine::GetStatisticsSpecialDataPath() { return PlayerSaveFolderPath() + kStatisticsSpecialFileName; }

std::string PathDefine::GetVideoCachePath(std::string_view videoNameWithExtension) {
  return Named(VideoCacheFolderPath(), videoNameWithExtension, "", "GetVideoCachePath()");
}

std::string PathDefine::GetStoryAssetArchivePath(std::string_view storyName) {
  return Named(StoryAssetArchiveFolderPath(), storyName, ".s2", "GetStoryAssetArchivePath()");
}

std::string PathDefine::GetStoryAssetPath(std::string_view assetName, std::string_view extension) {
  // Named checks only the asset name, so the extension gets its own check; if either is refused
  // the path is empty. The extension comes without its dot: "a" and "png" give "a.png".
  if (!StorageName::Check(extension, "PathDefine: GetStoryAssetPath()")) return {};
  return Named(StoryAssetFolderPath(), assetName, "." + std::string(extension), "GetStoryAssetPath()");
}

std::string PathDefine::GetStoryCoverImagePath(std::string_view imageName) {
  return Named(StoryCoverImageFolderPath(), imageName, ".jpg", "GetStoryCoverImagePath()");
}

std::string PathDefine::GetStoryAssetArchiveUpdateTempFolderPath(bool autoCreate) {
  // Lies inside the archive folder, so listing or clearing that folder also meets this one.
  // Callers must add "/" before a file name.
  std::string path = StoryAssetArchiveFolderPath() + "_UpdateTemp";
  // A folder that cannot be made is logged; the writes into it then fail and say so.
  if (autoCreate) static_cast<void>(FileUtil::CreateDirectoryIfNeed(path));
  return path;
}
