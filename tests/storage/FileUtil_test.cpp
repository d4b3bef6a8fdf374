/*
 * Runs the file helpers against a real folder under data_ and checks the URLs they build from
 * plain path strings. Most tests make a write, delete or directory call and then look at the disk
 * through a separate read or std::filesystem, so a wrong answer of true does not pass unnoticed.
 * The interrupted-write test also swaps the process-wide file system for one with injected faults,
 * and has to take it out again before it looks at the result.
 */
#include "storage/FileUtil.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "engine/io/fault_injecting_file_system.h"
#include "engine/io/files.h"
#include "storage_fixture.h"

namespace {

class FileUtilTest : public StorageFixture {
 protected:
  // Turns a failed read into a marker text, so a comparison with the expected content fails with a
  // readable message instead of dereferencing an empty result.
  std::string Read(const std::string& path) {
    auto text = engine::files::ReadAllText(path);
    return text ? *text : "<missing>";
  }
};

TEST_F(FileUtilTest, WritesReplaceTheWholeFile) {
  const std::string path = data_ + "/f.txt";
  EXPECT_TRUE(FileUtil::WriteAllText(path, "a longer first text"));
  // The second text is shorter on purpose: a write that did not truncate the file would leave
  // "shortger first text".
  EXPECT_TRUE(FileUtil::WriteAllText(path, "short"));
  EXPECT_EQ(Read(path), "short");
  // The zero byte would end a C string early and 0xFF is not valid UTF-8, so the bytes come back
  // unchanged only if they are written as raw data.
  const std::uint8_t bytes[] = {0, 1, 2, 0xFF};
  EXPECT_TRUE(FileUtil::WriteAllBytesDurable(path, bytes));
  EXPECT_EQ(engine::files::ReadAllBytes(path), engine::files::Bytes(std::begin(bytes), std::end(bytes)));
}

TEST_F(FileUtilTest, FailedWritesLogAndAnswerFalse) {
  struct Case {
    std::string path;
    bool text;
    const char* message;
  };
  const Case cases[] = {
      {data_ + "/missing-folder/f", true, "FileUtil: WriteAllText() error! msg = "},
      {data_ + "/missing-folder/f", false, "FileUtil: WriteAllBytes() error! msg = "},
      {"", false, "FileUtil: WriteAllBytes() error! msg = "},
  };
  for (const auto& c : cases) {
    // Two rows expect the same message, so a line left over from the row before would satisfy the
    // check below.
    logs_.clear();
    const bool ok = c.text ? FileUtil::WriteAllText(c.path, "x") : FileUtil::WriteAllBytes(c.path, {});
    EXPECT_FALSE(ok) << c.path;
    EXPECT_TRUE(Logged(c.message)) << c.path;
  }
  // A failed write must not create the missing parent as a side effect.
  EXPECT_FALSE(std::filesystem::exists(data_ + "/missing-folder"));
}

// A crash between writing the temporary file and renaming it over the old one leaves the old content readable.
TEST_F(FileUtilTest, AWriteInterruptedBeforeTheRenameKeepsTheOldFile) {
  const std::string path = data_ + "/save";
  ASSERT_TRUE(FileUtil::WriteAllTextDurable(path, "old save"));
  using Op = engine::FaultInjectingFileSystem::Op;
  const std::function<void(engine::FaultInjectingFileSystem&)> faults_before_rename[] = {
      [](auto& fs) { fs.CrashAfter(Op::Write, 1); },  // killed right after the temporary file was written
      [](auto& fs) { fs.FailNth(Op::Sync, 1); },      // the flush fails
      [](auto& fs) { fs.FailNth(Op::Rename, 1); },    // the rename fails
  };
  for (const auto& inject : faults_before_rename) {
    // A new file system for each fault starts its operation counts from zero, so "the first Sync"
    // means the first one of this write.
    auto faults = std::make_shared<engine::FaultInjectingFileSystem>();
    inject(*faults);
    engine::SetFileSystem(faults);
    EXPECT_FALSE(FileUtil::WriteAllTextDurable(path, "new save"));
    // Taken out before Read, so that the check sees the disk without the injected faults.
    engine::SetFileSystem(nullptr);
    EXPECT_EQ(Read(path), "old save");
  }
}

TEST_F(FileUtilTest, CreateDirectoryIfNeedMakesEveryParent) {
  EXPECT_FALSE(FileUtil::CreateDirectoryIfNeed(""));
  // The path has several levels to create and ends in a slash, which must not be taken for one
  // more, nameless directory.
  EXPECT_TRUE(FileUtil::CreateDirectoryIfNeed(data_ + "/a/b/c/"));
  EXPECT_TRUE(std::filesystem::is_directory(data_ + "/a/b/c"));
  EXPECT_TRUE(FileUtil::CreateDirectoryIfNeed(data_ + "/a/b/c"));  // existing: nothing happens
  EXPECT_TRUE(std::filesystem::is_directory(data_ + "/a/b/c"));
}

TEST_F(FileUtilTest, DeleteFolderContentKeepsTheFolder) {
  EXPECT_FALSE(FileUtil::DeleteFolderContentRecursive(""));
  EXPECT_FALSE(FileUtil::DeleteFolderContentRecursive(data_ + "/none"));
  EXPECT_FALSE(std::filesystem::exists(data_ + "/none"));

  const std::string folder = data_ + "/cache";
  std::filesystem::create_directories(folder + "/sub/deeper");
  // The stream is a temporary, so the file is written and closed at the end of the statement,
  // before the delete below.
  std::ofstream(folder + "/a.png") << "a";
  std::ofstream(folder + "/sub/deeper/b.png") << "b";
  EXPECT_TRUE(FileUtil::DeleteFolderContentRecursive(folder));
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_TRUE(std::filesystem::is_empty(folder));
}

TEST_F(FileUtilTest, PackageAndFileAddresses) {
  engine::Roots::SetPackageFiles("/opt/brim vale/assets/files");
  // The space becomes %20 and a slash is added at the end, so a relative file name can be appended
  // directly.
  EXPECT_EQ(FileUtil::GetStreamingAssetsPathForWWW(), "file:///opt/brim%20vale/assets/files/");
  EXPECT_EQ(FileUtil::ToFileUrl("/data/PaintRaw/p1.lv"), "file:///data/PaintRaw/p1.lv");
  // A raw # would start a fragment and cut the path. The percent sign must be escaped once only:
  // escaping it after the space would turn %20 into %2520.
  EXPECT_EQ(FileUtil::ToFileUrl("/d/a b#1%.lv"), "file:///d/a%20b%231%25.lv");
}

}  // namespace
