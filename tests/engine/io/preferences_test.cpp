/*
 * Tests a process-wide store of typed preferences kept in prefs.json under the private data root.
 * Setters change memory, Save writes the file, and Reload drops memory so that the next lookups
 * reflect the disk; the tests use that pair to imitate a restart. The fixture points the root at a
 * fresh folder before reloading, so no values leak in from elsewhere. Later tests cover damaged
 * files, writes from another thread and saves that fail midway.
 */
#include "engine/io/preferences.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/roots.h"

namespace {

using engine::Preferences;

class PreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/brimvale-prefs-XXXXXX";
    dir_ = mkdtemp(tmpl);
    engine::Roots::SetPrivateData(dir_);
    Preferences::Reload();
    engine::SetLogSink([this](engine::LogType, std::string_view text) { log_.emplace_back(text); });
  }
  void TearDown() override {
    engine::SetLogSink(nullptr);
    // The thread check and the store outlive a single test, so both are reset here.
    Preferences::SetMainThreadTest(nullptr);
    Preferences::Reload();
    engine::Roots::Reset();
    std::filesystem::remove_all(dir_);
  }
  std::string dir_;
  std::vector<std::string> log_;
};

TEST_F(PreferencesTest, TypedValuesWithDefaultsForMissingOrOtherType) {
  Preferences::SetInt("coins", 7);
  Preferences::SetFloat("volume", 0.3f);
  Preferences::SetString("name", "\xE5\x9B\xBE");
  EXPECT_EQ(Preferences::GetInt("coins"), 7);
  EXPECT_EQ(Preferences::GetFloat("volume"), 0.3f);
  EXPECT_EQ(Preferences::GetString("name"), "\xE5\x9B\xBE");
  EXPECT_EQ(Preferences::GetInt("volume", -1), -1);  // another type gives the default
  EXPECT_EQ(Preferences::GetString("missing", "d"), "d");
  EXPECT_TRUE(Preferences::HasKey("coins"));
  Preferences::DeleteKey("coins");
  EXPECT_FALSE(Preferences::HasKey("coins"));
}

TEST_F(PreferencesTest, SaveWritesTheFileInInsertionOrderAndReloads) {
  Preferences::SetString("z", "last");
  Preferences::SetInt("a", -3);
  Preferences::SetFloat("f", 1.4f);
  ASSERT_TRUE(Preferences::Save());
  // Each value is wrapped in an object whose key gives its type: s for text, i for int, f for
  // float. That is how a reload can still tell an int from a float.
  EXPECT_EQ(*engine::files::ReadAllText(dir_ + "/prefs.json"), R"({"z":{"s":"last"},"a":{"i":-3},"f":{"f":1.4}})");
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetFloat("f"), 1.4f);
  EXPECT_EQ(Preferences::GetInt("a"), -3);
  Preferences::DeleteAll();
  ASSERT_TRUE(Preferences::Save());
  Preferences::Reload();
  EXPECT_FALSE(Preferences::HasKey("z"));
}

TEST_F(PreferencesTest, ADamagedFileIsKeptAsBadAndTheStoreStartsEmpty) {
  // Four kinds of damage: broken syntax, an unknown type key, a fraction stored as an int, and a
  // root that isn't an object. One bad entry condemns the whole file.
  for (const char* bad : {"{not json", R"({"k":{"x":1}})", R"({"k":{"i":1.5}})", R"([1])"}) {
    ASSERT_TRUE(engine::files::WriteAllText(dir_ + "/prefs.json", bad));
    Preferences::Reload();
    EXPECT_FALSE(Preferences::HasKey("k")) << bad;
    EXPECT_FALSE(engine::files::Exists(dir_ + "/prefs.json")) << bad;
    // The rename replaces the .bad file of the previous round, so the latest damaged content is
    // the one kept.
    EXPECT_EQ(*engine::files::ReadAllText(dir_ + "/prefs.json.bad"), bad);
  }
  EXPECT_EQ(log_.size(), 4u);
}

using PreferencesThreads = PreferencesTest;

TEST_F(PreferencesThreads, WritesOffTheMainThreadAreDropped) {
  const std::thread::id main = std::this_thread::get_id();
  Preferences::SetMainThreadTest([main] { return std::this_thread::get_id() == main; });
  // join makes sure the write attempt is over before the key is looked up.
  std::thread([] { Preferences::SetInt("k", 1); }).join();
  EXPECT_FALSE(Preferences::HasKey("k"));
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_EQ(log_[0], "preference write off the main thread dropped: k");
}

}  // namespace

#include "engine/io/fault_injecting_file_system.h"

namespace {

TEST_F(PreferencesTest, AFailedOrInterruptedSaveKeepsTheLastGoodFile) {
  Preferences::SetInt("coins", 1);
  ASSERT_TRUE(Preferences::Save());
  auto faulty = std::make_shared<engine::FaultInjectingFileSystem>();
  engine::SetFileSystem(faulty);
  using Op = engine::FaultInjectingFileSystem::Op;
  // The value in memory becomes 2 while the disk keeps 1, so the final check can tell which one a
  // reload finds.
  for (const Op op : {Op::Write, Op::Rename, Op::Sync}) {
    Preferences::SetInt("coins", 2);
    faulty->FailNth(op, 1);
    EXPECT_FALSE(Preferences::Save());
  }
  faulty->CrashAfter(Op::Write, 1);  // killed after the temp file, before the rename
  EXPECT_FALSE(Preferences::Save());
  // The fixture's teardown leaves the file system alone, so the real one has to be restored here.
  engine::SetFileSystem(nullptr);
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetInt("coins"), 1);  // the last good save, never a torn file
  // Three injected failures and the crash make four failed saves, with at least one log line
  // apiece.
  EXPECT_GE(log_.size(), 4u);
}

}  // namespace
