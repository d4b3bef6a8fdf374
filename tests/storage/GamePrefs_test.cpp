/*
 * Checks typed preferences: integers, floats, strings, and booleans kept as integers, with
 * defaults for absent keys. All tests use one process-wide store, so the fixture reloads it before
 * and after each of them. Writes count only on the thread registered as the main one, which the
 * fixture makes the test's own thread; the last test writes from a second thread and expects no
 * trace of it.
 */
#include "framework/GamePrefs.h"

#include <thread>

#include "engine/core/main_thread.h"
#include "engine/io/preferences.h"
#include "framework/GamePrefsKey.h"
#include "storage_fixture.h"

namespace {

class GamePrefsTest : public StorageFixture {
 protected:
  // The base fixture goes first because the store's file lies in its data folder. The main thread
  // is registered before any test body runs, since a write from an unregistered thread would be
  // dropped. The reload then discards values still in memory from an earlier test.
  void SetUp() override {
    StorageFixture::SetUp();
    engine::SetMainThreadToCurrent();
    engine::Preferences::Reload();
  }
  void TearDown() override {
    engine::Preferences::Reload();
    engine::ForgetMainThread();
    StorageFixture::TearDown();
  }
};

TEST_F(GamePrefsTest, BooleansAreTheIntegersOneAndZero) {
  GamePrefs::SetBool("b", true);
  // The default 7 differs from both possible values, so a 1 or 0 proves that the key was really
  // stored.
  EXPECT_EQ(GamePrefs::GetInt("b", 7), 1);
  GamePrefs::SetBool("b", false);
  EXPECT_EQ(GamePrefs::GetInt("b", 7), 0);
  EXPECT_FALSE(GamePrefs::GetBool("b", true));

  // Only 1 reads as true. The key exists, so 2 gives false whatever default is passed.
  GamePrefs::SetInt("two", 2);
  EXPECT_FALSE(GamePrefs::GetBool("two", true));
  EXPECT_FALSE(GamePrefs::GetBool("two", false));

  EXPECT_TRUE(GamePrefs::GetBool("missing", true));
  EXPECT_FALSE(GamePrefs::GetBool("missing", false));
  EXPECT_EQ(GamePrefs::GetInt("missing", 0), 0);
  EXPECT_FALSE(GamePrefs::HasKey("missing"));
}

TEST_F(GamePrefsTest, TypedValuesAndDefaults) {
  GamePrefs::SetInt("i", -5);
  GamePrefs::SetFloat("f", 1.5f);
  // The two escaped bytes form one UTF-8 character and must come back byte for byte.
  GamePrefs::SetString("s", "t\xC3\xA9xt");
  EXPECT_EQ(GamePrefs::GetInt("i"), -5);
  EXPECT_FLOAT_EQ(GamePrefs::GetFloat("f"), 1.5f);
  EXPECT_EQ(GamePrefs::GetString("s"), "t\xC3\xA9xt");
  EXPECT_EQ(GamePrefs::GetString("nothing", "1980-1-1"), "1980-1-1");
  GamePrefs::DeleteKey("i");
  EXPECT_FALSE(GamePrefs::HasKey("i"));
  GamePrefs::DeleteAll();
  EXPECT_FALSE(GamePrefs::HasKey("s"));
}

TEST_F(GamePrefsTest, KeysThatShareATextShareAValue) {
  // These constants are different names for one stored text, so one flag switches all of them.
  // Giving one of them a text of its own would separate it from values already stored.
  GamePrefs::SetBool(GamePrefsKey::IsHideWatchAdToUnLockPic, true);
  EXPECT_TRUE(GamePrefs::GetBool(GamePrefsKey::IsHideWatchAdRemoveMark));
  EXPECT_TRUE(GamePrefs::GetBool(GamePrefsKey::IsHideRemoveWaterMarkTip));
  GamePrefs::SetBool(GamePrefsKey::IsHideRemoveGetHintTip, true);
  EXPECT_TRUE(GamePrefs::GetBool(GamePrefsKey::WatchAdTipKey));
  EXPECT_STREQ(GamePrefsKey::HideColoredStatus, "Filled");
  EXPECT_STREQ(GamePrefsKey::IsAutoSwitchColorBlock, "Switched");
}

TEST_F(GamePrefsTest, SaveMakesValuesDurableInThePrivateFolder) {
  GamePrefs::SetString("__OwnerPic", "{}");
  EXPECT_TRUE(GamePrefs::Save());
  // Reloading drops what is in memory, so the value read next can only come from the file that
  // Save wrote.
  engine::Preferences::Reload();
  EXPECT_EQ(GamePrefs::GetString("__OwnerPic"), "{}");
  EXPECT_EQ(engine::Preferences::FilePath(), data_ + "/prefs.json");
}

class GamePrefsThreads : public GamePrefsTest {};

TEST_F(GamePrefsThreads, WritesOffTheMainThreadAreDroppedSilently) {
  GamePrefs::SetString("k", "old");
  int logged = 0;
  engine::SetLogSink([&](engine::LogType, std::string_view) { ++logged; });
  std::thread writer([] {
    GamePrefs::SetString("k", "new");
    GamePrefs::SetInt("i", 1);
    GamePrefs::SetFloat("f", 1);
    GamePrefs::SetBool("b", true);
    EXPECT_EQ(GamePrefs::GetString("k"), "old");  // reads work on any thread
  });
  // The join guarantees that every write attempt is over before the checks read the store and the
  // counter.
  writer.join();
  // The sink refers to the local counter, so it must be removed before this function returns.
  engine::SetLogSink(nullptr);
  EXPECT_EQ(GamePrefs::GetString("k"), "old");
  EXPECT_FALSE(GamePrefs::HasKey("i"));
  EXPECT_FALSE(GamePrefs::HasKey("b"));
  EXPECT_EQ(logged, 0);
}

}  // namespace
