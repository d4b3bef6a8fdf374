#pragma once

#include <string>
#include <string_view>

#include "storage/PicSourceType.h"
#include "storage/PicTextureType.h"

// The path of every saved, cached or downloaded file, built anew on each call from the private data folder.
// Folder properties end with "/"; names are used as the caller passes them.
//
// Every name that can come from outside input (picture ids, image, story and asset names, file names) is checked
// with StorageName first: a refused name gives the empty path (and one warning), which every file operation
// treats as a missing file and every write refuses, so no name can reach outside its folder.
class PathDefine {
 public:
  // The private data folder, without a trailing "/".
  static std::string persistentDataPath();

  static std::string NetConfigDataFolderPath();
  static std::string NetImageIconFolderPath();
  static std::string PicRawDataFolderPath();
  static std::string PicTexFolderPath();
  static std::string PicSaveFolderPath();
  static std::string PlayerSaveFolderPath();
  static std::string TempDataFolderPath();
  static std::string VideoRecordFrameCacheFolderPath();
  static std::string VideoCacheFolderPath();
  static std::string VideoFrameEndingFolderPath();
  static std::string PlayerOtherConfigFolderPath();
  static std::string RoomAnalysisFolderPath();
  static std::string StoryAssetArchiveFolderPath();
  static std::string StoryAssetFolderPath();
  static std::string StoryCoverImageFolderPath();

  // The folders the data manager creates at start, in this order.
  static const char* const kCreatedAtStart[10];

  static std::string GetDownloadedImageDataPath(std::string_view picNameID);
  // Relative to the read-only app package; the data type is not used.
  static std::string GetLocalImageDataSubPath(std::string_view picNameID, int picDataType = 0);
  // Throws std::invalid_argument for a kind that has no file (NoPaint_Middle, NoPaint_High): a programming error.
  static std::string GetPicTexturePath(std::string_view picNameID, PicTextureType tType, PicSourceType sType,
                                       bool isBundle);
  static std::string GetPicTexturePath(std::string_view picNameID, PicTextureType tType, bool isBundle) {
    return GetPicTexturePath(picNameID, tType, PicSourceType::Default, isBundle);
  }
  static std::string GetPicSaveDataPath(std::string_view picNameID);
  static std::string GetPlayerSavePath(std::string_view fileNameWithoutExtension);
  static std::string GetPlayerOtherSavePath();
  static std::string GetRoomAnalysisDataPath(std::string_view picNameID);
  static std::string TotalConfigDataPath_InSandbox();
  static std::string TotalConfigDataPath_BackgroundLoad_InSandbox();
  static std::string GetConfigMD5DataPath(bool isLocal);
  static std::string GetTempCacheFilePath(std::string_view fileName);
  static std::string GetDynamicConfigDataPath(std::string_view dataName);
  static std::string GetStatisticsDataPath();
  static std::string GetStatisticsSpecialDataPath();
  static std::string GetVideoRecordFrameCacheFolderPath() { return VideoRecordFrameCacheFolderPath(); }
  static std::string GetVideoCachePath(std::string_view videoNameWithExtension);
  static std::string GetVideoFrameEndingFolderPath() { return VideoFrameEndingFolderPath(); }
  static std::string GetStoryAssetArchivePath(std::string_view storyName);
  static std::string GetStoryAssetPath(std::string_view assetName, std::string_view extension);
  static std::string GetStoryCoverImagePath(std::string_view imageName);
  // No trailing "/". With autoCreate the folder (and its parents) is created when missing.
  static std::string GetStoryAssetArchiveUpdateTempFolderPath(bool autoCreate);

  // File names inside PlayerSaveFolderPath.
  static constexpr const char* kStatisticsFileName = "Zodure";
  static constexpr const char* kStatisticsSpecialFileName = "ZodureSent";
};
