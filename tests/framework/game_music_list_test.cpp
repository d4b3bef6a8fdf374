/*
 * Checks the track order held by GameMusicList, where index 0 is the empty name for silence, and
 * that the assets behind the names load. GetMusicOrder replaces a static order when it accepts a
 * comma-separated value, so each test starts with ResetOrder and those that change the order reset
 * it again at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/audio/GameMusicList.h"
#include "support/test_world.h"

namespace {

using Names = std::vector<std::string>;
const Names kBuiltIn = {"", "gameplay_01", "gameplay_02", "gameplay_03"};

struct OrderCase {
  const char* value;
  bool taken;
  Names expected;
};

TEST(GameMusicList, RemoteOrderMustBeAPermutationOfTheKnownTracks) {
  testing_support::TestWorld world;
  world.ExpectLog(engine::LogType::Error, "track order ignored");
  // Empty pieces between commas are skipped, so the second row still names three tracks. A
  // missing, unknown or repeated name refuses the whole value.
  const OrderCase cases[] = {
      {"gameplay_03,gameplay_01,gameplay_02", true, {"", "gameplay_03", "gameplay_01", "gameplay_02"}},
      {",,gameplay_02,,gameplay_03,gameplay_01,", true, {"", "gameplay_02", "gameplay_03", "gameplay_01"}},
      {"", false, kBuiltIn},
      {"gameplay_03,gameplay_01", false, kBuiltIn},
      {"gameplay_03,gameplay_01,gameplay_04", false, kBuiltIn},
      {"gameplay_01,gameplay_01,gameplay_02", false, kBuiltIn},  // a repeat would lose gameplay_03
      {"gameplay_01,gameplay_02,gameplay_03,gameplay_01", false, kBuiltIn},
  };
  for (const OrderCase& c : cases) {
    // Without this, a refused row would show the order accepted by the row before it.
    GameMusicList::ResetOrder();
    EXPECT_EQ(GameMusicList::GetMusicOrder(c.value), c.taken) << c.value;
    EXPECT_EQ(GameMusicList::musicNames(), c.expected) << c.value;
  }
  // Five rows are refused, but the empty value is not logged, which leaves four.
  EXPECT_EQ(world.CountLogs(engine::LogType::Error, "track order ignored"), 4) << "every refused non-empty value";
  GameMusicList::ResetOrder();
}

TEST(GameMusicList, StoredNamesAndIndicesFallBackToSilence) {
  GameMusicList::ResetOrder();
  ASSERT_TRUE(GameMusicList::GetMusicOrder("gameplay_03,gameplay_01,gameplay_02"));
  EXPECT_EQ(GameMusicList::IndexOf("gameplay_03"), 1);
  EXPECT_EQ(GameMusicList::IndexOf(""), 0);
  // An unknown name shares index 0 with silence, so a stored track that has gone plays nothing.
  EXPECT_EQ(GameMusicList::IndexOf("gameplay_09"), 0);
  EXPECT_EQ(GameMusicList::ClipPath(1), "Music/gameplay_03");
  for (int bad : {-1, 4, 100}) {
    EXPECT_FALSE(GameMusicList::IsValidIndex(bad));
    EXPECT_EQ(GameMusicList::ClipPath(bad), "");
  }
  GameMusicList::ResetOrder();
}

}  // namespace

#include "engine/audio/audio_clip.h"
#include "engine/io/resources.h"
#include "support/test_world.h"

namespace {

TEST(GameMusicAssets, EveryTrackAndTheRewardSoundLoadFromThePackage) {
  testing_support::TestWorld world;
  GameMusicList::ResetOrder();
  std::vector<std::string> paths = {"Music/GameSoundResource1"};
  // Starts at 1 because silence has no clip to load.
  for (int i = 1; i < static_cast<int>(GameMusicList::musicNames().size()); ++i)
    paths.push_back(GameMusicList::ClipPath(i));
  for (const std::string& path : paths) {
    auto clip = engine::Resources::Load<engine::AudioClip>(path);
    ASSERT_NE(clip, nullptr) << path;
    EXPECT_GT(clip->length(), 0.5f) << path;
  }
}

}  // namespace
