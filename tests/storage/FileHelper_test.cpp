/*
 * Exercises the file layer for picture progress, thumbnails, checksum records, configurations and
 * the video cache against a real temporary folder. Most tests follow one path: save through
 * FileHelper, look at the raw file where its form matters, then load it back. Missing and damaged
 * files both read as none, and the damaged ones stay on disk. Failed writes are produced by
 * swapping in a fault-injecting file system, which is global and has to be taken out again before
 * the test goes on. Files that FileHelper did not write are placed directly through the standard
 * library.
 */
#include "storage/FileHelper.h"

#include <filesystem>
#include <fstream>
#include <functional>

#include "ads_analytics/LowerLayerSeams.h"
#include "engine/io/fault_injecting_file_system.h"
#include "engine/io/files.h"
#include "engine/render/texture2d.h"
#include "storage/FileUtil.h"
#include "storage/PathDefine.h"
#include "storage/SerializeUtil.h"
#include "storage_fixture.h"

namespace {

class FileHelperTest : public StorageFixture {
 protected:
  void SetUp() override {
    // The base comes first because it provides data_, which the folder loop below needs.
    StorageFixture::SetUp();
    // The saved app version is the host's, which the services answer, as at the app's start-up.
    ConnectServicesToLowerLayers();
    for (const char* folder : PathDefine::kCreatedAtStart) ASSERT_TRUE(FileUtil::CreateDirectoryIfNeed(data_ + folder));
  }
  static void Put(const std::string& path, std::string_view content) {
    // The stream is a temporary, so the file is flushed and closed by the end of the statement. It
    // writes through the standard library and is untouched by an injected file system.
    std::ofstream(path, std::ios::binary) << content;
  }
  static bool Has(const std::string& path) { return std::filesystem::exists(path); }
  static std::string Content(const std::string& path) {
    auto t = engine::files::ReadAllText(path);
    // The marker keeps a missing file apart from an empty one in a comparison.
    return t ? *t : "<missing>";
  }

  // The version fields hold deliberately stale values, "old" and 9, so a test can tell that saving
  // replaced them. The first number of a step is its room and the last its y.
  static PictureSaveData Progress(const std::string& id) {
    PictureSaveData save;
    save.appVersion = "old";
    save.dataVersion = 9;
    save.picNameID = id;
    save.timestamp = "1750000000";
    save.record.steps = {{2, 3, 4}, {5, 6, 7}};
    return save;
  }
};

TEST_F(FileHelperTest, ProgressIsStampedScrambledAndReadBack) {
  auto save = Progress("p1");
  const std::string path = FileHelper::SavePicData(save);
  EXPECT_EQ(path, PathDefine::GetPicSaveDataPath("p1"));
  // SavePicData stamps the caller's own object as well as the file, so the old versions are gone
  // from it after the call.
  EXPECT_EQ(save.appVersion, "editor_ver");
  EXPECT_EQ(save.dataVersion, 0);

  auto raw = *engine::files::ReadAllBytes(path);
  EXPECT_NE(raw.front(), '{');  // scrambled on disk
  SerializeUtil::DecodeBytes(raw);
  // The 27 characters run through the comma after the first value, so this also pins appVersion as
  // the first key.
  EXPECT_EQ(std::string(raw.begin(), raw.end()).substr(0, 27), R"({"appVersion":"editor_ver",)");

  const auto back = FileHelper::LoadPicSaveData("p1");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->appVersion, "editor_ver");
  EXPECT_EQ(back->dataVersion, 0);
  ASSERT_EQ(back->record.steps.size(), 2u);
  EXPECT_EQ(back->record.steps[1].roomID, 5);
  EXPECT_EQ(back->record.steps[1].y, 7);
}

TEST_F(FileHelperTest, MissingOrDamagedProgressReadsAsNoneAndStaysOnDisk) {
  EXPECT_FALSE(FileHelper::LoadPicSaveData(""));
  EXPECT_FALSE(FileHelper::LoadPicSaveData("never"));
  const std::string path = PathDefine::GetPicSaveDataPath("bad");
  // Bytes that do not decode to a record, placed under the name a real save would have.
  Put(path, "\x01\x02 not a record");
  EXPECT_FALSE(FileHelper::LoadPicSaveData("bad"));
  EXPECT_TRUE(Has(path));  // never deleted: a damaged save is kept for whoever can mend it
}

TEST_F(FileHelperTest, ASaveInterruptedBeforeTheRenameKeepsTheOldProgress) {
  auto first = Progress("p");
  EXPECT_FALSE(FileHelper::SavePicData(first).empty());
  auto second = Progress("p");
  second.record.steps.push_back({99, 0, 0});
  auto faults = std::make_shared<engine::FaultInjectingFileSystem>();
  // Stops the save after its first write, when the new content has been written but has not yet
  // taken the place of the old file.
  faults->CrashAfter(engine::FaultInjectingFileSystem::Op::Write, 1);
  engine::SetFileSystem(faults);
  EXPECT_EQ(FileHelper::SavePicData(second), "");  // the failed write is reported, not answered with the path
  // The normal file system must be back before loading, or the read would go through the crashed
  // one.
  engine::SetFileSystem(nullptr);
  const auto back = FileHelper::LoadPicSaveData("p");
  ASSERT_TRUE(back);
  // Two steps are the first save; three would mean the interrupted one had got through.
  EXPECT_EQ(back->record.steps.size(), 2u);
}

TEST_F(FileHelperTest, HostileIdsWriteNothing) {
  // Each id would change the folder or name a folder itself if it were pasted into a path. Saving
  // and loading refuse it, while deleting answers true because nothing of it remains.
  for (const char* id : {"../../x", "a/b", ".", ".."}) {
    auto save = Progress(id);
    EXPECT_EQ(FileHelper::SavePicData(save), "") << id;
    EXPECT_FALSE(FileHelper::LoadPicSaveData(id)) << id;
    EXPECT_FALSE(FileHelper::SaveDynamicConfigData(id, engine::Bytes{1})) << id;
    EXPECT_TRUE(FileHelper::DeletePicSaveDataAndTex(id)) << id << ": nothing of it is left";
  }
  EXPECT_EQ(AllFiles(), std::vector<std::string>{});
}

TEST_F(FileHelperTest, PaintedThumbnailsOnlyForPaintedKinds) {
  auto tex = engine::Texture2D::Create(4, 4);
  // These kinds are not painted thumbnails, so saving one is refused even with a valid id and
  // texture. The empty id and the null texture are refused in the same way.
  for (const auto kind : {PicTextureType::NoPaint_Low, PicTextureType::NetImageIcon, PicTextureType::NoPaint_Middle,
                          PicTextureType::NoPaint_High}) {
    EXPECT_FALSE(FileHelper::SavePaintedTexture("p", kind, tex.get())) << ToString(kind);
  }
  EXPECT_FALSE(FileHelper::SavePaintedTexture("", PicTextureType::Paint_Low, tex.get()));
  EXPECT_FALSE(FileHelper::SavePaintedTexture("p", PicTextureType::Paint_Low, nullptr));
  EXPECT_EQ(AllFiles(), std::vector<std::string>{});

  const auto path = FileHelper::SavePaintedTexture("p", PicTextureType::Paint_Middle, tex.get());
  ASSERT_TRUE(path);
  EXPECT_EQ(*path, data_ + "/VelmoDraw/p_m.png");
  // Starts at 1x1, so a width of 4 afterwards can only come from the decoded file.
  auto decoded = engine::Texture2D::Create(1, 1);
  EXPECT_TRUE(decoded->LoadImage(*engine::files::ReadAllBytes(*path)));
  EXPECT_EQ(decoded->width(), 4);
}

TEST_F(FileHelperTest, DeleteProgressAndPaintedThumbnailsOnly) {
  // The unpainted thumbnail and the downloaded image are not the player's work. They must survive
  // when the progress and the three painted sizes are removed.
  const std::string kept[] = {PathDefine::GetPicTexturePath("p", PicTextureType::NoPaint_Low, false),
                              PathDefine::GetDownloadedImageDataPath("p")};
  const std::string gone[] = {PathDefine::GetPicSaveDataPath("p"),
                              PathDefine::GetPicTexturePath("p", PicTextureType::Paint_Low, false),
                              PathDefine::GetPicTexturePath("p", PicTextureType::Paint_Middle, false),
                              PathDefine::GetPicTexturePath("p", PicTextureType::Paint_High, false)};
  for (const auto& p : kept) Put(p, "k");
  for (const auto& p : gone) Put(p, "g");
  EXPECT_TRUE(FileHelper::DeletePicSaveDataAndTex("p"));
  for (const auto& p : kept) EXPECT_TRUE(Has(p)) << p;
  for (const auto& p : gone) EXPECT_FALSE(Has(p)) << p;
  EXPECT_TRUE(FileHelper::DeletePicSaveDataAndTex("p"));  // nothing left: no error
}

TEST_F(FileHelperTest, MD5RecordsRoundTripAndDamageReadsAsNone) {
  // The flag chooses between two separate record files. The test saves under true and uses false
  // for the null and damaged cases, so neither disturbs the other.
  EXPECT_FALSE(FileHelper::LoadMD5Info(true));
  ConfigMD5Info info;
  info.version = "12";
  info.PicEntry("p1").md5 = "abc";
  EXPECT_TRUE(FileHelper::SaveMD5Info(&info, true));
  // A null record counts as success but creates no file.
  EXPECT_TRUE(FileHelper::SaveMD5Info(nullptr, false));
  EXPECT_FALSE(Has(PathDefine::GetConfigMD5DataPath(false)));
  auto back = FileHelper::LoadMD5Info(true);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->version, "12");
  // PicEntry was called for an id the record did not have, and it added the entry.
  ASSERT_EQ(back->picMD5s.size(), 1u);
  EXPECT_EQ(back->picMD5s[0].md5, "abc");
  EXPECT_EQ(Content(PathDefine::GetConfigMD5DataPath(true)), info.ToStoredText());

  // Three kinds of damage: text that is not base64, valid base64 whose content is not JSON, and an
  // empty file. Each must read as none and leave the file where it is.
  for (const char* damaged : {"not base64 !", "bm90IGpzb24=" /* "not json" */, ""}) {
    Put(PathDefine::GetConfigMD5DataPath(false), damaged);
    EXPECT_FALSE(FileHelper::LoadMD5Info(false)) << damaged;
    EXPECT_TRUE(Has(PathDefine::GetConfigMD5DataPath(false)));
  }
}

TEST_F(FileHelperTest, TotalConfigCopies) {
  EXPECT_FALSE(FileHelper::LoadConfigDataStr());
  // Saving an empty text answers true but writes nothing, so true does not promise that a file
  // exists.
  EXPECT_TRUE(FileHelper::SaveConfigDataStr(""));
  EXPECT_FALSE(Has(PathDefine::TotalConfigDataPath_InSandbox()));
  // The two escaped bytes are one accented letter in UTF-8, which must come through base64
  // unchanged.
  EXPECT_TRUE(FileHelper::SaveConfigDataStr("{\"doc\":\"\xC3\xA9\"}"));
  EXPECT_EQ(Content(PathDefine::TotalConfigDataPath_InSandbox()),
            SerializeUtil::EncodeToBase64String("{\"doc\":\"\xC3\xA9\"}"));
  EXPECT_EQ(FileHelper::LoadConfigDataStr(), "{\"doc\":\"\xC3\xA9\"}");
  // The percent sign is outside the base64 alphabet, so decoding fails and the load gives none.
  Put(PathDefine::TotalConfigDataPath_InSandbox(), "%%%");
  EXPECT_FALSE(FileHelper::LoadConfigDataStr());

  EXPECT_FALSE(FileHelper::LoadConfigDataRaw_BackgroundLoad());
  EXPECT_TRUE(FileHelper::SaveConfigDataRaw_BackgroundLoad(std::nullopt));
  EXPECT_FALSE(Has(PathDefine::TotalConfigDataPath_BackgroundLoad_InSandbox()));
  // This copy is kept as raw bytes, and the leading zero shows that the content is not treated as
  // a C string.
  EXPECT_TRUE(FileHelper::SaveConfigDataRaw_BackgroundLoad(engine::Bytes{0, 1, 2}));
  EXPECT_EQ(FileHelper::LoadConfigDataRaw_BackgroundLoad(), (engine::Bytes{0, 1, 2}));
  EXPECT_TRUE(FileHelper::DeleteConfigDataRaw_BackgroundLoad());
  EXPECT_FALSE(FileHelper::LoadConfigDataRaw_BackgroundLoad());
  // Deleting a file that is already gone still counts as success.
  EXPECT_TRUE(FileHelper::DeleteConfigDataRaw_BackgroundLoad());
}

TEST_F(FileHelperTest, RuntimeConfigsKeepTheEarlierCopyOnEmptySaves) {
  EXPECT_FALSE(FileHelper::LoadDynamicConfigData(""));
  EXPECT_FALSE(FileHelper::LoadDynamicConfigData("Event"));
  EXPECT_TRUE(FileHelper::SaveDynamicConfigData("Event", engine::Bytes{7}));
  // An empty or absent payload is accepted without touching the file, so the 7 stored before must
  // still be there at the end. An empty name, by contrast, is a failure.
  EXPECT_TRUE(FileHelper::SaveDynamicConfigData("Event", engine::Bytes{}));
  EXPECT_TRUE(FileHelper::SaveDynamicConfigData("Event", std::nullopt));
  EXPECT_FALSE(FileHelper::SaveDynamicConfigData("", engine::Bytes{8}));
  EXPECT_EQ(FileHelper::LoadDynamicConfigData("Event"), (engine::Bytes{7}));
}

TEST_F(FileHelperTest, RoomAnalysisIsOnlyRead) {
  // Saving is refused, and the load after it confirms that nothing was stored. The file read
  // further down is put there by hand.
  EXPECT_FALSE(FileHelper::SaveRoomAnalysisData("p", engine::Bytes{1}));
  EXPECT_FALSE(FileHelper::LoadRoomAnalysisData("p"));
  EXPECT_TRUE(FileUtil::CreateDirectoryIfNeed(PathDefine::RoomAnalysisFolderPath()));
  Put(PathDefine::GetRoomAnalysisDataPath("p"), "r");
  EXPECT_EQ(FileHelper::LoadRoomAnalysisData("p"), (engine::Bytes{'r'}));
}

TEST_F(FileHelperTest, VideoCacheTrim) {
  struct Case {
    int files;
    int left;
  };
  // Up to five files are left alone; above that, three are deleted in one go. So 6 become 3, and 9
  // become 6, which is still above five after a single call.
  for (const auto c : {Case{0, 0}, Case{5, 5}, Case{6, 3}, Case{9, 6}}) {
    const std::string folder = PathDefine::VideoCacheFolderPath();
    std::filesystem::remove_all(folder);
    // The subfolders must neither count towards the limit nor be deleted, which is why the loop
    // below counts regular files alone.
    std::filesystem::create_directories(folder + "sub-a");
    std::filesystem::create_directories(folder + "sub-b");
    for (int i = 0; i < c.files; ++i) Put(folder + "v" + std::to_string(i) + ".mp4", "v");
    EXPECT_TRUE(FileHelper::CheckVideoCacheFileAndDeleteSomeIfNeed());
    int left = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder)) left += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(left, c.left) << c.files;
    if (c.files == 6) {
      EXPECT_FALSE(Has(folder + "v0.mp4"));  // the oldest go
    }
    EXPECT_TRUE(Has(folder + "sub-a"));
  }
  std::filesystem::remove_all(PathDefine::VideoCacheFolderPath());
  // A missing folder is nothing to trim, and it counts as success.
  EXPECT_TRUE(FileHelper::CheckVideoCacheFileAndDeleteSomeIfNeed());  // no folder: nothing
}

TEST_F(FileHelperTest, VideoCacheTrimDeletesTheOldestWhateverTheirNames) {
  const std::string folder = PathDefine::VideoCacheFolderPath();
  std::filesystem::create_directories(folder);
  // Names in the reverse order of their age: "z..." is the oldest.
  const char* names[] = {"z0.mp4", "y1.mp4", "x2.mp4", "c3.mp4", "b4.mp4", "a5.mp4"};
  const auto now = std::filesystem::file_time_type::clock::now();
  for (int i = 0; i < 6; ++i) {
    Put(folder + names[i], "v");
    // Ages run from 10 hours for "z0.mp4" down to 5 hours for "a5.mp4". Deleting in name order
    // would take a5, b4 and c3, the three that must stay.
    std::filesystem::last_write_time(folder + names[i], now - std::chrono::hours(10 - i));
  }
  EXPECT_TRUE(FileHelper::CheckVideoCacheFileAndDeleteSomeIfNeed());
  // Six files are one over the limit, so the three oldest go and indexes 3 to 5 remain.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Has(folder + names[i]), i >= 3) << names[i];
}

}  // namespace

// Every writer of the data layer tells a failed write from a stored file (each is made to fail by the file system).
TEST_F(FileHelperTest, EveryWriterReportsAFailedWrite) {
  auto tex = engine::Texture2D::Create(4, 4);
  const ConfigMD5Info md5;
  // Brings writers with different answers down to one bool: an optional path, a path that is empty
  // on failure, and plain bools.
  struct Writer {
    const char* name;
    std::function<bool()> write;
  };
  const std::vector<Writer> writers = {
      {"SavePaintedTexture",
       [&] { return FileHelper::SavePaintedTexture("p", PicTextureType::Paint_High, tex.get()).has_value(); }},
      {"SavePicData",
       [] {
         auto s = Progress("p");
         return !FileHelper::SavePicData(s).empty();
       }},
      {"SaveMD5Info", [&] { return FileHelper::SaveMD5Info(&md5, true); }},
      {"SaveConfigDataStr", [] { return FileHelper::SaveConfigDataStr("{}"); }},
      {"SaveConfigDataRaw_BackgroundLoad",
       [] {
         return FileHelper::SaveConfigDataRaw_BackgroundLoad(engine::Bytes{1, 2});
       }},
      {"SaveDynamicConfigData", [] { return FileHelper::SaveDynamicConfigData("d", engine::Bytes{1}); }},
      {"FileUtil::WriteAllText", [this] { return FileUtil::WriteAllText(data_ + "/t.txt", "t"); }},
      {"FileUtil::WriteAllBytesDurable",
       [this] { return FileUtil::WriteAllBytesDurable(data_ + "/b.bin", engine::Bytes{1}); }},
  };
  for (const Writer& w : writers) {
    // A fresh injector for each writer, so its count starts at zero and the first write of that
    // writer is the one that fails.
    auto faults = std::make_shared<engine::FaultInjectingFileSystem>();
    faults->FailNth(engine::FaultInjectingFileSystem::Op::Write, 1);
    engine::SetFileSystem(faults);
    // Drops earlier messages, so the "cannot write" found below belongs to this writer.
    logs_.clear();
    EXPECT_FALSE(w.write()) << w.name << ": a failed write is reported as one";
    EXPECT_TRUE(Logged("cannot write")) << w.name << ": and logged";
    engine::SetFileSystem(nullptr);
    // The same call with the normal file system must succeed, which shows that the failure came
    // from the injected fault and not from the arguments.
    EXPECT_TRUE(w.write()) << w.name;
  }
}

// A thumbnail whose name is taken (here by a folder) is not answered with its path.
TEST_F(FileHelperTest, APaintedThumbnailThatCannotBeStoredAnswersNone) {
  auto tex = engine::Texture2D::Create(4, 4);
  const std::string path = PathDefine::GetPicTexturePath("p", PicTextureType::Paint_Low, false);
  // The folder is not empty, so it cannot simply be replaced by a file of that name.
  std::filesystem::create_directories(path + "/inside");
  EXPECT_FALSE(FileHelper::SavePaintedTexture("p", PicTextureType::Paint_Low, tex.get()));
  // The failed save must leave the folder in place and not clear it away to make room.
  EXPECT_TRUE(std::filesystem::is_directory(path));
  std::filesystem::remove_all(path);
  // Once the name is free, the same call stores the picture and answers with its path.
  EXPECT_EQ(FileHelper::SavePaintedTexture("p", PicTextureType::Paint_Low, tex.get()), path);
}
