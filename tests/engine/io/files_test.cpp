/*
 * Exercises the file helpers against a fresh temporary folder: whole-file writes, tolerant reads,
 * sorted listings, deletion, name and path checks, and the configurable root folders. Log lines
 * are captured so tests can tell a quiet failure from a reported one. For the durability test a
 * fault-injecting file system replaces the real one through a process-wide setting, which teardown
 * clears again.
 */
#include "engine/io/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/fault_injecting_file_system.h"
#include "engine/io/roots.h"

namespace {

namespace files = engine::files;
using Op = engine::FaultInjectingFileSystem::Op;

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/brimvale-files-XXXXXX";
    root_ = mkdtemp(tmpl);
    engine::SetLogSink([this](engine::LogType, std::string_view text) { log_.emplace_back(text); });
  }
  // The sink captures this fixture, so it must be removed before the fixture goes away.
  void TearDown() override {
    engine::SetLogSink(nullptr);
    engine::SetFileSystem(nullptr);
    std::filesystem::remove_all(root_);
  }
  std::string P(const std::string& rel) const { return root_ + "/" + rel; }
  std::string root_;
  std::vector<std::string> log_;
};

TEST_F(FilesTest, WritesReplaceWholeFilesAndLeaveNoTemp) {
  ASSERT_TRUE(files::WriteAllText(P("a.json"), "first"));
  // The second write goes over an existing file, so both creating and replacing are covered;
  // "second" is the 6 bytes checked below.
  ASSERT_TRUE(files::WriteDurableText(P("a.json"), "second"));
  EXPECT_EQ(*files::ReadAllText(P("a.json")), "second");
  EXPECT_FALSE(files::Exists(P("a.json.tmp")));
  EXPECT_EQ(*files::Size(P("a.json")), 6u);
  EXPECT_TRUE(files::ModifiedTime(P("a.json")));

  EXPECT_FALSE(files::WriteAllText(P("missing/a.json"), "x"));  // the parent must exist
  ASSERT_EQ(log_.size(), 1u);
  // rfind with position 0 can match only at the start, which makes this a prefix test; the
  // system's reason after it is left open.
  EXPECT_EQ(log_[0].rfind("write failed: " + P("missing/a.json") + ": ", 0), 0u) << log_[0];
}

TEST_F(FilesTest, ReadingStripsTheByteOrderMarkAndMissingFilesAreQuietlyAbsent) {
  // The first three bytes are the UTF-8 byte-order mark and are dropped. The final 0xFF is not
  // valid UTF-8 and comes back as the three-byte replacement character, so 6 bytes in give 5 out.
  ASSERT_TRUE(files::WriteAllBytes(P("bom.txt"), std::vector<std::uint8_t>{0xEF, 0xBB, 0xBF, 'h', 'i', 0xFF}));
  EXPECT_EQ(*files::ReadAllText(P("bom.txt")), "hi\xEF\xBF\xBD");
  EXPECT_FALSE(files::ReadAllBytes(P("nothing")));
  EXPECT_FALSE(files::ReadAllBytes(root_));  // a folder is not a file
  EXPECT_EQ(log_.size(), 1u);                // only the folder read is logged
}

TEST_F(FilesTest, FaultsKeepTheOldFile) {
  ASSERT_TRUE(files::WriteDurableText(P("save.json"), "old"));
  auto faulty = std::make_shared<engine::FaultInjectingFileSystem>();
  engine::SetFileSystem(faulty);

  // Each fault is armed just before the save it should hit, and counting starts there: 1 means the
  // next operation of that kind.
  faulty->FailNth(Op::Write, 1);
  EXPECT_FALSE(files::WriteDurableText(P("save.json"), "new"));
  EXPECT_EQ(*files::ReadAllText(P("save.json")), "old");

  faulty->FailNth(Op::Rename, 1);
  EXPECT_FALSE(files::WriteDurableText(P("save.json"), "new"));
  EXPECT_EQ(*files::ReadAllText(P("save.json")), "old");
  // A failed rename cleans up its temporary file, unlike the crash further down.
  EXPECT_FALSE(files::Exists(P("save.json.tmp")));

  faulty->FailNth(Op::Sync, 1);  // the file's own fsync
  EXPECT_FALSE(files::WriteDurableText(P("save.json"), "new"));
  EXPECT_EQ(*files::ReadAllText(P("save.json")), "old");

  faulty->CrashAfter(Op::Write, 1);  // killed between writing the temp and the rename
  EXPECT_FALSE(files::WriteDurableText(P("save.json"), "new"));
  // After a crash the cleanup doesn't happen either, so the real file system goes back in before
  // the folder is inspected, as after a restart.
  EXPECT_TRUE(faulty->crashed());
  engine::SetFileSystem(nullptr);
  EXPECT_EQ(*files::ReadAllText(P("save.json")), "old");
  EXPECT_TRUE(files::Exists(P("save.json.tmp")));                        // left behind by the "crash"
  EXPECT_EQ(files::List(root_), std::vector<std::string>{"save.json"});  // but never listed
  EXPECT_EQ(files::ReadAllText(P("save.json")), "old");
}

TEST_F(FilesTest, ListingIsSortedAndDepthFirst) {
  ASSERT_TRUE(files::CreateDirectories(P("b/c/d")));
  ASSERT_TRUE(files::CreateDirectories(P("b/c/d")));  // existing is fine
  for (const char* f : {"b/z.txt", "b/c/x.txt", "a.txt", "B.txt", "b/c/d/e"}) ASSERT_TRUE(files::WriteAllText(P(f), f));
  // Order is by byte value: 'B' is 0x42 and 'a' is 0x61, so B.txt comes first. The plain listing
  // names the folder b without entering it.
  EXPECT_EQ(files::List(root_), (std::vector<std::string>{"B.txt", "a.txt", "b"}));
  // A folder comes directly before its own contents, so b/c/d/e precedes b/c/x.txt.
  EXPECT_EQ(files::ListRecursive(root_),
            (std::vector<std::string>{"B.txt", "a.txt", "b", "b/c", "b/c/d", "b/c/d/e", "b/c/x.txt", "b/z.txt"}));
}

TEST_F(FilesTest, DeleteFolderContentsKeepsTheFolderAndNeverFollowsLinks) {
  const std::string outside = P("outside");
  ASSERT_TRUE(files::CreateDirectories(outside));
  ASSERT_TRUE(files::WriteAllText(outside + "/keep.txt", "k"));
  ASSERT_TRUE(files::CreateDirectories(P("cache/sub")));
  ASSERT_TRUE(files::WriteAllText(P("cache/sub/f"), "f"));
  // The link sits inside the folder to be emptied and points at a sibling; the link must go while
  // its target keeps keep.txt.
  ASSERT_EQ(symlink(outside.c_str(), P("cache/link").c_str()), 0);

  EXPECT_TRUE(files::DeleteFolderContents(P("cache")));
  EXPECT_TRUE(files::DirExists(P("cache")));
  EXPECT_TRUE(files::List(P("cache")).empty());
  EXPECT_TRUE(files::Exists(outside + "/keep.txt"));
  // A folder that doesn't exist counts as already empty, so this succeeds.
  EXPECT_TRUE(files::DeleteFolderContents(P("never-made")));
}

TEST_F(FilesTest, SafeNamesAndResolveInside) {
  // Letters, digits, underscore, dash and single inner dots pass. Empty names, a leading dot, two
  // dots in a row, separators of either kind, spaces and non-ASCII bytes are refused.
  const std::pair<const char*, bool> names[] = {
      {"pic_01.lv", true}, {"a-b.c", true}, {"", false},         {".hidden", false}, {"a..b", false},
      {"a/b", false},      {"a b", false},  {"\xC3\xA9", false}, {"..", false},      {"x\\y", false}};
  for (const auto& [name, safe] : names) EXPECT_EQ(files::IsSafeName(name), safe) << name;

  ASSERT_TRUE(files::CreateDirectories(P("data/pics")));
  ASSERT_EQ(symlink("/tmp", P("data/escape").c_str()), 0);
  // The target need not exist, nor its parent folders, so a path can be resolved before it is
  // created.
  EXPECT_EQ(files::ResolveInside(P("data"), "pics/a.lv"), P("data/pics/a.lv"));
  EXPECT_EQ(files::ResolveInside(P("data"), "new/deeper/a.lv"), P("data/new/deeper/a.lv"));
  EXPECT_FALSE(files::ResolveInside(P("data"), "../x"));
  EXPECT_FALSE(files::ResolveInside(P("data"), "pics//a"));
  EXPECT_FALSE(files::ResolveInside(P("data"), "/etc/passwd"));
  // Nothing in this text looks wrong; it is refused because escape is a link leading out of the
  // root.
  EXPECT_FALSE(files::ResolveInside(P("data"), "escape/x"));
}

TEST(FilePaths, ExtensionsOnlyAtTheEnd) {
  // One extension is removed at most, and a dot in a folder name doesn't count: a.b/c stays whole.
  const std::pair<const char*, const char*> cases[] = {{"Data/ConfigData.json.bytes", "Data/ConfigData.json"},
                                                       {"a.b/c", "a.b/c"},
                                                       {"ui/win.prefab", "ui/win"},
                                                       {"plain", "plain"}};
  for (const auto& [in, out] : cases) EXPECT_EQ(files::WithoutExtension(in), out);
  EXPECT_EQ(files::Extension("a.b/c.png"), ".png");
  EXPECT_EQ(files::Join("a/", "/b"), "a/b");
  EXPECT_EQ(files::Parent("a/b/c"), "a/b");
  EXPECT_EQ(files::FileName("a/b/c.x"), "c.x");
}

TEST(Roots, AreSettableAndTrimmed) {
  engine::Roots::SetPackage("/opt/brimvale/assets/");
  EXPECT_EQ(engine::Roots::PackageResources(), "/opt/brimvale/assets/resources");
  EXPECT_EQ(engine::Roots::PackageFiles(), "/opt/brimvale/assets/files");
  engine::Roots::SetPrivateData("/tmp/x/");
  EXPECT_EQ(engine::Roots::PrivateData(), "/tmp/x");
  // The explicit root has to be dropped first, since the environment variable is consulted when
  // none is set. The roots are shared by the whole process, hence the second Reset at the end.
  engine::Roots::Reset();
  setenv("BRIMVALE_DATA_DIR", "/tmp/from-env", 1);
  EXPECT_EQ(engine::Roots::PrivateData(), "/tmp/from-env");
  unsetenv("BRIMVALE_DATA_DIR");
  engine::Roots::Reset();
}

}  // namespace
