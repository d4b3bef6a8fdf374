/*
 * Checks the paths under which the program keeps its files: the private data folder, a fixed
 * folder part, and for single files a name with its ending. Names that could lead out of a folder
 * give the empty path, which the file functions then refuse to write. Texture paths also depend on
 * kind, source and bundle flag, and a kind without a file raises an exception. Paths are built
 * anew on each call, so moving the data folder takes effect at once.
 */
#include "storage/PathDefine.h"

#include <filesystem>
#include <stdexcept>

#include "engine/io/files.h"
#include "storage/FileUtil.h"
#include "storage_fixture.h"

namespace {

class PathDefineTest : public StorageFixture {};

TEST_F(PathDefineTest, FoldersAreTheDataFolderPlusTheirFixedPart) {
  // Folder paths end with a slash, so a file name can be appended directly. The player save folder
  // and the other config folder are the same place, so files in them must differ by name.
  const std::pair<std::string, const char*> cases[] = {
      {PathDefine::NetConfigDataFolderPath(), "/Velmo1/"},
      {PathDefine::NetImageIconFolderPath(), "/NetImageIcon/"},
      {PathDefine::PicRawDataFolderPath(), "/PaintRaw/"},
      {PathDefine::PicTexFolderPath(), "/VelmoDraw/"},
      {PathDefine::PicSaveFolderPath(), "/FileDrawSave/"},
      {PathDefine::PlayerSaveFolderPath(), "/FileSave/"},
      {PathDefine::TempDataFolderPath(), "/Picture/"},
      {PathDefine::VideoRecordFrameCacheFolderPath(), "/VelmoVideo/"},
      {PathDefine::VideoCacheFolderPath(), "/VelmoVideoRuntime/"},
      {PathDefine::VideoFrameEndingFolderPath(), "/VelmoLogo/"},
      {PathDefine::PlayerOtherConfigFolderPath(), "/FileSave/"},
      {PathDefine::RoomAnalysisFolderPath(), "/RoomAnalysis/"},
      {PathDefine::StoryAssetArchiveFolderPath(), "/StoryAssetArchive/"},
      {PathDefine::StoryAssetFolderPath(), "/StoryAsset/"},
      {PathDefine::StoryCoverImageFolderPath(), "/StoryCover/"},
      {PathDefine::GetVideoRecordFrameCacheFolderPath(), "/VelmoVideo/"},
      {PathDefine::GetVideoFrameEndingFolderPath(), "/VelmoLogo/"},
  };
  for (const auto& [path, fixed] : cases) EXPECT_EQ(path, data_ + fixed);
  // The entries are the fixed parts alone, without the data folder. Index 9 is checked too, so the
  // list must keep at least ten entries in this order.
  EXPECT_STREQ(PathDefine::kCreatedAtStart[0], "/Velmo1/");
  EXPECT_STREQ(PathDefine::kCreatedAtStart[9], "/VelmoLogo/");
}

TEST_F(PathDefineTest, FilePaths) {
  // The ending is attached as it stands, with or without a dot: "user" becomes "userRuzure". The
  // staging folder comes without a closing slash, unlike the folder paths above.
  const std::pair<std::string, std::string> cases[] = {
      {PathDefine::GetDownloadedImageDataPath("p1"), "/PaintRaw/p1.lv"},
      {PathDefine::GetPicSaveDataPath("p1"), "/FileDrawSave/p1.runtime_paint"},
      {PathDefine::GetPlayerSavePath("user"), "/FileSave/userRuzure"},
      {PathDefine::GetPlayerOtherSavePath(), "/FileSave/VelmoO"},
      {PathDefine::GetRoomAnalysisDataPath("p1"), "/RoomAnalysis/p1.rad"},
      {PathDefine::TotalConfigDataPath_InSandbox(), "/Velmo1/ConfigData.cfg"},
      {PathDefine::TotalConfigDataPath_BackgroundLoad_InSandbox(), "/Velmo1/ConfigData_tmp.cfgtmp"},
      {PathDefine::GetConfigMD5DataPath(true), "/Velmo1/Velmo_loc"},
      {PathDefine::GetConfigMD5DataPath(false), "/Velmo1/Velmo_net"},
      {PathDefine::GetTempCacheFilePath("share.png"), "/Picture/share.png"},
      {PathDefine::GetDynamicConfigDataPath("Event"), "/Velmo1/Event.cfgb"},
      {PathDefine::GetStatisticsDataPath(), "/FileSave/Zodure"},
      {PathDefine::GetVideoCachePath("v.mp4"), "/VelmoVideoRuntime/v.mp4"},
      {PathDefine::GetStoryAssetArchivePath("s1"), "/StoryAssetArchive/s1.s2"},
      {PathDefine::GetStoryAssetPath("a1", "png"), "/StoryAsset/a1.png"},
      {PathDefine::GetStoryCoverImagePath("c1"), "/StoryCover/c1.jpg"},
      {PathDefine::GetStoryAssetArchiveUpdateTempFolderPath(false), "/StoryAssetArchive/_UpdateTemp"},
  };
  for (const auto& [path, rest] : cases) EXPECT_EQ(path, data_ + rest);
  // This path is relative and has no data folder in front, and the second argument, 3, leaves no
  // trace in it.
  EXPECT_EQ(PathDefine::GetLocalImageDataSubPath("p1", 3), "ImageDatas/p1.lv");
}

TEST_F(PathDefineTest, TheSentStepsRecordHasAFileOfItsOwn) {
  const std::string others[] = {PathDefine::GetStatisticsDataPath(), PathDefine::GetPlayerSavePath("user"),
                                PathDefine::GetPlayerOtherSavePath()};
  // The record shares the folder of the other saves. With an equal path, saving one would
  // overwrite the other.
  for (const auto& other : others) EXPECT_NE(PathDefine::GetStatisticsSpecialDataPath(), other);
  // rfind with position 0 can match just at the start, so a result of 0 means the path begins with
  // the folder.
  EXPECT_EQ(PathDefine::GetStatisticsSpecialDataPath().rfind(PathDefine::PlayerSaveFolderPath(), 0), 0u);
}

TEST_F(PathDefineTest, TexturePathsByKindSourceAndBundle) {
  struct Case {
    PicTextureType type;
    PicSourceType source;
    bool bundle;
    const char* rest;
  };
  // The source and the bundle flag matter for NoPaint_Low and NetImageIcon: a story cover gives
  // .jpg, any other source here .png, and a bundle .ab even for a cover. The Paint rows stay .png
  // with _l, _m or _h after the name, whatever the flag says.
  const Case cases[] = {
      {PicTextureType::NoPaint_Low, PicSourceType::Default, false, "/VelmoDraw/id.png"},
      {PicTextureType::NoPaint_Low, PicSourceType::Story_Cover, false, "/VelmoDraw/id.jpg"},
      {PicTextureType::NoPaint_Low, PicSourceType::Story_Cover, true, "/VelmoDraw/id.ab"},
      {PicTextureType::NoPaint_Low, PicSourceType::Story_Net, false, "/VelmoDraw/id.png"},
      {PicTextureType::Paint_Low, PicSourceType::Story_Cover, true, "/VelmoDraw/id_l.png"},
      {PicTextureType::Paint_Middle, PicSourceType::Default, true, "/VelmoDraw/id_m.png"},
      {PicTextureType::Paint_High, PicSourceType::OtherFiles, false, "/VelmoDraw/id_h.png"},
      {PicTextureType::NetImageIcon, PicSourceType::Default, false, "/NetImageIcon/id.png"},
      {PicTextureType::NetImageIcon, PicSourceType::Story_Cover, false, "/NetImageIcon/id.jpg"},
      {PicTextureType::NetImageIcon, PicSourceType::OtherFiles, true, "/NetImageIcon/id.ab"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PathDefine::GetPicTexturePath("id", c.type, c.source, c.bundle), data_ + c.rest) << c.rest;
  }
  // This overload takes the bundle flag without a source.
  EXPECT_EQ(PathDefine::GetPicTexturePath("id", PicTextureType::NoPaint_Low, true), data_ + "/VelmoDraw/id.ab");
}

TEST_F(PathDefineTest, KindsWithoutAFileRaiseTheInvalidKindError) {
  // The value cast from 9 must raise as well, and ToString has to cope with it because the message
  // is built from its result.
  for (const auto type :
       {PicTextureType::NoPaint_Middle, PicTextureType::NoPaint_High, static_cast<PicTextureType>(9)}) {
    // The exception is caught by hand because its text is checked along with its type. Reaching
    // the line after the call means that nothing was thrown.
    try {
      PathDefine::GetPicTexturePath("id", type, false);
      ADD_FAILURE() << "no error for " << ToString(type);
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(std::string(e.what()),
                "PathDefine : GetPicTexturePath(): invalid PicTextureType, type = " + ToString(type));
    }
  }
}

TEST_F(PathDefineTest, HostileNamesGiveTheEmptyPath) {
  // The same names go through each function that takes one. "a..b" is refused as well, since two
  // dots in a row are not accepted anywhere in a name.
  const char* hostile[] = {"", "..", "../../etc/passwd", "a/b", "..\\x", ".profile", "x\n", "a..b"};
  for (const char* name : hostile) {
    EXPECT_EQ(PathDefine::GetDownloadedImageDataPath(name), "") << name;
    EXPECT_EQ(PathDefine::GetLocalImageDataSubPath(name), "") << name;
    EXPECT_EQ(PathDefine::GetPicTexturePath(name, PicTextureType::Paint_Low, false), "") << name;
    EXPECT_EQ(PathDefine::GetPicSaveDataPath(name), "") << name;
    EXPECT_EQ(PathDefine::GetPlayerSavePath(name), "") << name;
    EXPECT_EQ(PathDefine::GetRoomAnalysisDataPath(name), "") << name;
    EXPECT_EQ(PathDefine::GetTempCacheFilePath(name), "") << name;
    EXPECT_EQ(PathDefine::GetDynamicConfigDataPath(name), "") << name;
    EXPECT_EQ(PathDefine::GetVideoCachePath(name), "") << name;
    EXPECT_EQ(PathDefine::GetStoryAssetArchivePath(name), "") << name;
    EXPECT_EQ(PathDefine::GetStoryAssetPath(name, "png"), "") << name;
    // The extension ends up in the path too, so it must pass the same check, here next to a valid
    // name.
    EXPECT_EQ(PathDefine::GetStoryAssetPath("ok", name), "") << name;
    EXPECT_EQ(PathDefine::GetStoryCoverImagePath(name), "") << name;
  }
  EXPECT_TRUE(Logged("invalid name refused"));
}

TEST_F(PathDefineTest, HostileNamesNeverCreateAFileOutsideTheDataFolder) {
  // Both folders are created first. Without them a write would fail for want of a folder, and the
  // test would pass even if a bad path got through.
  EXPECT_TRUE(FileUtil::CreateDirectoryIfNeed(PathDefine::PicSaveFolderPath()));
  EXPECT_TRUE(FileUtil::CreateDirectoryIfNeed(PathDefine::StoryAssetFolderPath()));
  const char* hostile[] = {"../escaped", "../../escaped", "/tmp/escaped", "..", ".", "a/../../escaped"};
  const std::uint8_t bytes[] = {1, 2, 3};
  for (const char* name : hostile) {
    // A refused name yields the empty path, and WriteAllBytes must answer false to it and create
    // nothing.
    EXPECT_FALSE(FileUtil::WriteAllBytes(PathDefine::GetPicSaveDataPath(name), bytes)) << name;
    EXPECT_FALSE(FileUtil::WriteAllBytes(PathDefine::GetStoryAssetPath(name, "png"), bytes)) << name;
    // Here the name is valid and the bad text arrives as the extension.
    EXPECT_FALSE(FileUtil::WriteAllBytes(PathDefine::GetStoryAssetPath("a", name), bytes)) << name;
  }
  // The listing backs up the return values: a call that answered false but still left a file
  // behind would show here.
  EXPECT_EQ(AllFiles(), std::vector<std::string>{});
}

TEST_F(PathDefineTest, StagingFolderIsCreatedOnlyWhenAsked) {
  // With false the call just works out the path. The parent folder must not appear either, which
  // the second check covers.
  const std::string staging = PathDefine::GetStoryAssetArchiveUpdateTempFolderPath(false);
  EXPECT_FALSE(std::filesystem::exists(staging));
  EXPECT_FALSE(std::filesystem::exists(PathDefine::StoryAssetArchiveFolderPath()));
  // With true the same path comes back, and the folder is created together with its missing
  // parent.
  EXPECT_EQ(PathDefine::GetStoryAssetArchiveUpdateTempFolderPath(true), staging);
  EXPECT_TRUE(std::filesystem::is_directory(staging));
}

TEST_F(PathDefineTest, EveryCallReadsTheDataFolderAgain) {
  // The data folder is changed after the fixture has set it up. A path kept from an earlier call
  // would still point to the old place.
  engine::Roots::SetPrivateData(root_ + "/other");
  EXPECT_EQ(PathDefine::GetPicSaveDataPath("p"), root_ + "/other/FileDrawSave/p.runtime_paint");
}

}  // namespace
