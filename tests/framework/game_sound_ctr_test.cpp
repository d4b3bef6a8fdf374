/*
 * Drives GameSoundCtr with game and UI events and checks its three audio sources: background
 * music, preview and the colour-finished sound. The tests step frames of kDelta seconds, so delays
 * and fades can be checked at known points. StartRun gives a new world and empty stores; a test
 * then sends remote values and stores a choice before it first asks for GameSoundCtr::Instance().
 * Painting() is the usual starting point, with the music at full volume.
 */
#include "app_shell/GameSoundCtr.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ads_analytics/ExtraConfigManager.h"
#include "framework/GameSystem.h"
#include "framework/GlobalData.h"
#include "content/configuration/ServerConfig.h"
#include "engine/core/destroy.h"
#include "engine/io/preferences.h"
#include "framework/audio/GameMusicList.h"
#include "framework/hubs/GameResponse.h"
#include "framework/hubs/UIAction.h"
#include "platform/event_recorder.h"
#include "framework/GamePrefs.h"
#include "support/test_world.h"

namespace {

constexpr double kDelta = 0.05;  // 20 frames a second: fade checkpoints fall on whole frames

class GameSoundCtrTest : public ::testing::Test {
 protected:
  void SetUp() override { StartRun(); }
  // A fresh world (a destroyed scene singleton stays gone until the world is reset), store and remote values.
  void StartRun() {
    // The old world must be gone before the new one is built; assigning straight from make_unique
    // would build the new one while the old still lives.
    world.reset();
    world = std::make_unique<testing_support::TestWorld>();
    // The store is emptied before the managers are created again, so nothing from an earlier run
    // is there for them to read.
    engine::Preferences::DeleteAll();
    ExtraConfigManager::ResetForTests();
    ServerConfig::ResetInstanceForTests();
    ServerConfig::Instance();
    ExtraConfigManager::Instance().Init();
    platform::EventRecorder::Get().Clear();
    GameMusicList::ResetOrder();
    world->SetFrameDelta(kDelta);
  }
  // The world is still alive here, as the fixture releases it afterwards. The statics are cleared
  // so that later tests in the same process do not inherit them.
  void TearDown() override {
    ServerConfig::ResetInstanceForTests();
    ExtraConfigManager::ResetForTests();
    engine::Preferences::DeleteAll();
    GameMusicList::ResetOrder();
  }

  // Delivers all pairs as one server message through the SDK callback. The map is a local that
  // lives only for the call.
  static void Remote(std::vector<std::pair<std::string, std::string>> values) {
    SDK::ServerConfigMap map;
    for (auto& [k, v] : values) map.emplace_back(k, v);
    ExtraConfigManager::Instance().OnSDKReceiveServerConfig(&map);
  }
  // Sets the name together with the flag, the same pair that a confirmed choice leaves behind.
  static void ChooseStored(const std::string& name) {
    GlobalData::setChoosingGameMusicName(name);
    GamePrefs::SetBool(GameSoundCtr::kHasChooseGameMusicKey, true);
  }
  // Adding 0.5 rounds to the nearest frame. A plain cast would cut a quotient that lands just
  // below a whole number, so 2.1 s could become 41 frames instead of 42.
  void Frames(double seconds) { world->StepFrames(static_cast<int>(seconds / kDelta + 0.5)); }

  // Layout B, a stored choice of track 2, painting entered and the fade-in over (2 s + the fade-out frame).
  GameSoundCtr* Painting() {
    Remote({{"gameplay_layout", "B"}});
    ChooseStored("gameplay_02");
    GameSoundCtr* ctr = GameSoundCtr::Instance();
    RaiseEvent(GameResponse::Paint::onPaintInitFinish);
    // 42 frames: 20 of delay, 1 for the fade-out of the empty source, 20 of fade-in and 1 more for
    // the fade to be over.
    Frames(2.1);
    return ctr;
  }
  // Acts as the music window does: the event first tells the controller which index is selected,
  // then the confirm call acts on it, so the order matters. Index 0 is silence and goes out as
  // mute.
  static void ConfirmFromWindow(GameSoundCtr* ctr, int index) {
    RaiseEvent(UIAction::onMusicChange, [&](MusicChangedArgs& a) {
      a.choosingMusicIndex = index;
      a.isGameMusicMute = index == 0;
    });
    ctr->ConfirmChooseMusic();
  }
  // The bgmusic property is recorded as an event under kNotSent, so its values are picked out by
  // event name and returned in the recorder's order.
  static std::vector<std::string> MusicProperties() {
    std::vector<std::string> values;
    for (const auto& e : platform::EventRecorder::Get().EventsOf(platform::EventRecorder::kNotSent))
      if (e.name == "property:bgmusic") values.push_back(e.params["value"].get<std::string>());
    return values;
  }
  // A source without a clip gives an empty name, so a test can compare names without checking for
  // null first.
  static std::string ClipName(const engine::AudioSource* s) { return s->clip() ? s->clip()->name() : ""; }

  std::unique_ptr<testing_support::TestWorld> world;
};

TEST_F(GameSoundCtrTest, EnteringPaintWaitsASecondThenFadesTheChosenTrackInOverASecond) {
  Remote({{"gameplay_layout", "B"}});
  ChooseStored("gameplay_02");
  GameSoundCtr* ctr = GameSoundCtr::Instance();
  engine::AudioSource* bg = ctr->backgroundSource();
  RaiseEvent(GameResponse::Paint::onPaintInitFinish);
  EXPECT_TRUE(ctr->IsInGame());
  EXPECT_FALSE(ctr->IsBanningMusic());
  Frames(1.0);
  EXPECT_EQ(bg->clip(), nullptr) << "still in the one-second delay";
  world->StepFrame();  // the delay ended in the last frame; this is the (empty) source's fade-out frame
  EXPECT_EQ(ClipName(bg), "gameplay_02");
  EXPECT_TRUE(bg->is_playing());
  EXPECT_TRUE(bg->loop);
  // The ramp rises by 0.05 a frame, so these 10 frames reach 0.5 and the next 10 reach 1.
  Frames(0.5);
  EXPECT_NEAR(bg->volume(), 0.5f, 1e-4);
  Frames(0.5);
  EXPECT_NEAR(bg->volume(), 1.f, 1e-4);
  world->StepFrame();
  EXPECT_FALSE(ctr->IsFadingIn());
}

struct FadeOutCase {
  const char* what;
  bool finish;  // finishing the picture rather than leaving it
  float startVolume;
  std::vector<std::pair<double, float>> checkpoints;  // seconds after the event, volume then
};

TEST_F(GameSoundCtrTest, LeavingFadesOutLinearlyFromTheCurrentVolume) {
  // The volume falls by 1 per fade time from wherever it is: 0.5 over a 0.4 s fade is silent after 0.2 s.
  const FadeOutCase cases[] = {
      {"leave at half volume", false, 0.5f, {{0.1, 0.25f}, {0.1, 0.f}}},
      {"leave at full volume", false, 1.f, {{0.2, 0.5f}, {0.2, 0.f}}},
      {"finish at full volume", true, 1.f, {{0.7, 0.5f}, {0.7, 0.f}}},
  };
  for (const FadeOutCase& c : cases) {
    GameSoundCtr* ctr = Painting();
    engine::AudioSource* bg = ctr->backgroundSource();
    ASSERT_TRUE(bg->is_playing()) << c.what;
    // The fade-in is already over, so nothing overwrites this volume before the event.
    bg->set_volume(c.startVolume);
    if (c.finish) RaiseEvent(GameResponse::Paint::onFinishAllPaint);
    else RaiseEvent(GameResponse::Paint::onExitPaint);
    EXPECT_FALSE(ctr->IsInGame());
    // Each step is counted from the checkpoint before it: two steps of 0.1 s look at 0.1 s and 0.2
    // s after the event.
    for (const auto& [seconds, volume] : c.checkpoints) {
      Frames(seconds);
      EXPECT_NEAR(bg->volume(), volume, 1e-4) << c.what;
    }
    // Leaves two frames after the volume reaches 0 for the source to stop and drop its clip.
    world->StepFrames(2);
    EXPECT_FALSE(bg->is_playing()) << c.what;
    EXPECT_EQ(bg->clip(), nullptr) << c.what << ": the clip is let go";
    // The next row needs a controller whose picture has not been left or finished yet.
    StartRun();
  }
}

TEST_F(GameSoundCtrTest, LeavingDuringTheStartDelayPlaysNothing) {
  Remote({{"gameplay_layout", "B"}});
  ChooseStored("gameplay_01");
  GameSoundCtr* ctr = GameSoundCtr::Instance();
  RaiseEvent(GameResponse::Paint::onPaintInitFinish);
  // Half of the one-second start delay, so the track has not been loaded when the player leaves.
  Frames(0.5);
  RaiseEvent(GameResponse::Paint::onExitPaint);
  // Longer than the delay and the fade-in together, so a start that had not been cancelled would
  // show.
  Frames(3.0);
  EXPECT_EQ(ctr->backgroundSource()->clip(), nullptr);
}

TEST_F(GameSoundCtrTest, PauseAndResumeKeepTheTrackPosition) {
  GameSoundCtr* ctr = Painting();
  engine::AudioSource* bg = ctr->backgroundSource();
  // The track has already run for about a second during its fade-in, so after one more second its
  // position is well past 1.
  Frames(1.0);
  const float position = bg->time();
  ASSERT_GT(position, 1.f);
  GameSystem::Instance()->PauseGame();
  EXPECT_FALSE(bg->is_playing());
  EXPECT_EQ(bg->clip(), nullptr);
  // Pausing takes the clip off the source, so the position has to be kept by the controller for
  // the resume.
  EXPECT_FLOAT_EQ(ctr->PauseTimeOf(bg), position);
  // Time spent paused must not move the saved position.
  Frames(1.0);
  GameSystem::Instance()->ResumeGame();
  EXPECT_TRUE(bg->is_playing());
  EXPECT_EQ(ClipName(bg), "gameplay_02");
  EXPECT_FLOAT_EQ(bg->time(), position);
  EXPECT_FLOAT_EQ(bg->volume(), 1.f) << "back at once, not faded";
}

TEST_F(GameSoundCtrTest, PauseDuringAPreviewKeepsThePreviewAndDropsTheMusic) {
  GameSoundCtr* ctr = Painting();
  engine::AudioSource* bg = ctr->backgroundSource();
  engine::AudioSource* preview = ctr->previewSource();
  ctr->TryListenMusic(3);
  Frames(0.5);  // the music is fading out, the preview waits
  // Comes 0.5 s into the 0.8 s fade-out of the music. The pause ends that fade at once, leaving
  // the source without a clip and at volume 0.
  GameSystem::Instance()->PauseGame();
  EXPECT_EQ(bg->clip(), nullptr);
  EXPECT_FLOAT_EQ(bg->volume(), 0.f);
  // Resuming starts the preview even though it was still waiting when the game was paused, and
  // does not bring back the music.
  GameSystem::Instance()->ResumeGame();
  EXPECT_EQ(ClipName(preview), "gameplay_03") << "the preview is the active source";
  EXPECT_TRUE(preview->is_playing());
  EXPECT_FALSE(bg->is_playing());
  // Lets the preview run, so that the second pause has a position of its own to save and restore.
  Frames(0.5);
  const float position = preview->time();
  GameSystem::Instance()->PauseGame();
  EXPECT_FLOAT_EQ(ctr->PauseTimeOf(preview), position);
  GameSystem::Instance()->ResumeGame();
  EXPECT_FLOAT_EQ(preview->time(), position);
}

TEST_F(GameSoundCtrTest, LayoutAPlaysNothingAndIgnoresPauseAndResume) {
  ChooseStored("gameplay_02");
  GameSoundCtr* ctr = GameSoundCtr::Instance();
  // No layout has been sent in this run, so the default applies, and it bans music despite the
  // stored choice.
  RaiseEvent(GameResponse::Paint::onPaintInitFinish);
  EXPECT_TRUE(ctr->IsBanningMusic());
  Frames(3.0);
  EXPECT_EQ(ctr->backgroundSource()->clip(), nullptr);
  // An odd volume used as a marker: a pause that acted would set 0 and a resume would set 1, so
  // finding 0.3 again shows that neither touched the source.
  ctr->backgroundSource()->set_volume(0.3f);
  GameSystem::Instance()->PauseGame();
  GameSystem::Instance()->ResumeGame();
  EXPECT_EQ(ctr->backgroundSource()->clip(), nullptr);
  EXPECT_FLOAT_EQ(ctr->backgroundSource()->volume(), 0.3f);
}

TEST_F(GameSoundCtrTest, CancellingAPreviewBringsTheMusicBackWhereThePreviewBegan) {
  GameSoundCtr* ctr = Painting();
  engine::AudioSource* bg = ctr->backgroundSource();
  engine::AudioSource* preview = ctr->previewSource();
  Frames(1.0);
  // The position when the preview begins, to which the music has to return after the cancel.
  const float position = bg->time();
  ctr->TryListenMusic(1);
  EXPECT_TRUE(ctr->IsTryListening());
  EXPECT_EQ(ctr->GetTryListeningMusicIndex(), 1);
  Frames(0.4);
  EXPECT_NEAR(bg->volume(), 0.5f, 1e-4) << "0.8 s fade-out";
  // Makes 1.0 s in all since the preview was asked for, which is past the 0.8 s fade-out.
  Frames(0.6);
  EXPECT_EQ(bg->clip(), nullptr);
  world->StepFrames(2);  // the preview's own (empty) fade-out frame
  EXPECT_EQ(ClipName(preview), "gameplay_01");
  Frames(1.0);
  EXPECT_TRUE(ctr->IsTryListeningMusic());
  // The tolerance is a little more than the 0.05 by which the volume changes in one frame.
  EXPECT_NEAR(preview->volume(), 1.f, 0.06f);

  ctr->CancelTryListenMusic();
  EXPECT_FALSE(ctr->IsTryListening());
  EXPECT_EQ(ctr->GetTryListeningMusicIndex(), 0);
  // Unlike entering a picture, cancelling has no one-second delay: the music is back within two
  // frames.
  world->StepFrames(2);  // the music's (empty) fade-out frame
  EXPECT_EQ(ClipName(bg), "gameplay_02");
  // Up to two frames of 0.05 s may have played since the restart, hence 0.11.
  EXPECT_NEAR(bg->time(), position, 0.11f);
  // The two sources fade at the same time: the preview is gone after 0.4 s while the music still
  // needs its full second.
  Frames(0.5);
  EXPECT_EQ(preview->clip(), nullptr) << "0.4 s fade-out of the preview";
  Frames(0.6);
  EXPECT_NEAR(bg->volume(), 1.f, 1e-4);
}

TEST_F(GameSoundCtrTest, ConfirmingDuringAPreviewCarriesThePreviewOnAsTheMusic) {
  GameSoundCtr* ctr = Painting();
  engine::AudioSource* bg = ctr->backgroundSource();
  engine::AudioSource* preview = ctr->previewSource();
  ctr->TryListenMusic(3);
  // 32 frames. The preview starts after about 21 of them, so it is near the middle of its
  // one-second fade-in, which the two volume assertions below make sure of.
  Frames(1.6);  // music gone, preview fading in
  ASSERT_EQ(ClipName(preview), "gameplay_03");
  // Kept for the comparison below, because the preview source gives up its clip on confirming.
  const engine::AudioClipPtr clip = preview->clip();
  const float position = preview->time();
  const float volume = preview->volume();
  ASSERT_GT(volume, 0.f);
  ASSERT_LT(volume, 1.f);

  // The music source takes over clip, position and volume, so the listener hears no break, and the
  // preview source is emptied.
  ConfirmFromWindow(ctr, 3);
  EXPECT_EQ(bg->clip(), clip) << "the same clip, not a reload";
  EXPECT_FLOAT_EQ(bg->time(), position);
  EXPECT_FLOAT_EQ(bg->volume(), volume);
  EXPECT_TRUE(bg->is_playing());
  EXPECT_EQ(preview->clip(), nullptr);
  EXPECT_FLOAT_EQ(preview->volume(), 0.f);
  EXPECT_FALSE(ctr->IsTryListening());
  // More than the rest of the ramp needs. The ramp goes on from the volume taken over and must
  // stop at 1 without overshooting.
  Frames(1.0);
  EXPECT_FLOAT_EQ(bg->volume(), 1.f) << "the ramp ends at exactly 1";

  EXPECT_EQ(ctr->GetChoosingBGMusicIndex(), 3);
  EXPECT_EQ(GlobalData::choosingGameMusicName(), "gameplay_03");
  EXPECT_TRUE(GamePrefs::GetBool(GameSoundCtr::kHasChooseGameMusicKey));
  EXPECT_FALSE(GlobalData::isGameMusicMute());
  // Choosing silence is reported as "close" instead of a track name.
  ConfirmFromWindow(ctr, 0);
  EXPECT_TRUE(GlobalData::isGameMusicMute());
  EXPECT_EQ(MusicProperties(), (std::vector<std::string>{"gameplay_03", "close"}));
}

TEST_F(GameSoundCtrTest, PreviewingSilenceFadesTheMusicOutAndPlaysNothing) {
  GameSoundCtr* ctr = Painting();
  ctr->TryListenMusic(0);
  Frames(3.0);
  EXPECT_EQ(ctr->backgroundSource()->clip(), nullptr);
  EXPECT_EQ(ctr->previewSource()->clip(), nullptr);
  // The two queries differ for index 0: a preview is still open, but there is no preview music to
  // hear.
  EXPECT_FALSE(ctr->IsTryListeningMusic());
  EXPECT_TRUE(ctr->IsTryListening());
}

TEST_F(GameSoundCtrTest, IndicesOutsideTheListAreIgnoredAndLogged) {
  // A caller's fault, so an error: the app keeps only errors in its log.
  world->ExpectLog(engine::LogType::Error, "not in the list");
  GameSoundCtr* ctr = Painting();
  // The list has indices 0 to 3, so 4 is the first one past its end.
  for (int bad : {-1, 4, 100}) {
    ctr->TryListenMusic(bad);
    EXPECT_FALSE(ctr->IsTryListening()) << bad;
    // The event goes through its own index check, and a refused index leaves the earlier choice of
    // 2 in place.
    RaiseEvent(UIAction::onMusicChange, [&](MusicChangedArgs& a) { a.choosingMusicIndex = bad; });
    EXPECT_EQ(ctr->GetChoosingBGMusicIndex(), 2) << bad;
  }
  EXPECT_TRUE(ctr->IsBGMusicPlaying()) << "the music went on";
  // Three bad values, each refused once as a preview and once as a selection.
  EXPECT_EQ(world->CountLogs(engine::LogType::Error, "not in the list"), 6);
  EXPECT_TRUE(MusicProperties().empty());
  EXPECT_EQ(GlobalData::choosingGameMusicName(), "gameplay_02");
}

TEST_F(GameSoundCtrTest, TheRemoteDefaultCountsOnlyUntilThePlayerChooses) {
  struct Case {
    const char* what;
    const char* remote;  // bg_music; null: not sent
    bool chosenBefore;
    int expected;
  } cases[] = {
      {"no remote name: silence", nullptr, false, 0},
      {"remote track", "gameplay_03", false, 3},
      {"remote name that is no track", "rain", false, 0},
      {"a choice outranks the remote", "gameplay_03", true, 1},
  };
  for (const Case& c : cases) {
    StartRun();
    Remote({{"gameplay_layout", "B"}});
    // Sent as a second message. The layout from the first one has to survive it, since the "remote
    // track" row expects music.
    if (c.remote) Remote({{"bg_music", c.remote}});
    if (c.chosenBefore) ChooseStored("gameplay_01");
    GameSoundCtr* ctr = GameSoundCtr::Instance();
    RaiseEvent(GameResponse::Paint::onPaintInitFinish);
    EXPECT_EQ(ctr->GetChoosingBGMusicIndex(), c.expected) << c.what;
    // Long enough for the delay and the fade-in, so a track that was going to start is playing by
    // now, and silence is really silence.
    Frames(2.1);
    EXPECT_EQ(ctr->IsBGMusicPlaying(), c.expected != 0) << c.what;
  }
}

TEST_F(GameSoundCtrTest, TheColourFinishedSoundRestartsFromTheBeginning) {
  GameSoundCtr* ctr = GameSoundCtr::Instance();
  engine::AudioSource* sound = ctr->soundSource();
  ctr->PlaySingleColorFinishSound();
  ASSERT_NE(sound->clip(), nullptr);
  EXPECT_TRUE(sound->is_playing());
  EXPECT_FALSE(sound->loop);
  // Moves the position away from 0; otherwise the restart below could not be told from doing
  // nothing.
  world->StepFrames(5);
  ASSERT_GT(sound->time(), 0.f);
  const engine::AudioClipPtr clip = sound->clip();
  ctr->PlaySingleColorFinishSound();
  EXPECT_EQ(sound->clip(), clip) << "loaded once";
  EXPECT_FLOAT_EQ(sound->time(), 0.f);
  EXPECT_TRUE(sound->is_playing());
}

TEST_F(GameSoundCtrTest, ADestroyedControllerHearsNoMoreEvents) {
  GameSoundCtr* ctr = Painting();
  // Destroying the scene object has to take its subscriptions with it.
  engine::DestroyImmediate(ctr->sceneObject());
  EXPECT_FALSE(GameResponse::Paint::onPaintInitFinish.HasHandlers());
  EXPECT_FALSE(UIAction::onMusicChange.HasHandlers());
  // With a subscription left over, this and the pause and resume below would call into the
  // destroyed controller.
  RaiseEvent(GameResponse::Paint::onExitPaint);
  GameSystem::Instance()->PauseGame();
  GameSystem::Instance()->ResumeGame();
  world->StepFrames(3);
}

}  // namespace

#include "content/content_startup.h"

namespace {

TEST_F(GameSoundCtrTest, TheRemoteTrackOrderComesFromGlobalValue3003) {
  struct Case {
    const char* value;
    const char* firstTrack;
    int storedIndex;  // the index of the stored "gameplay_03"
  } cases[] = {
      {"gameplay_03,gameplay_01,gameplay_02", "gameplay_03", 1},
      {",gameplay_02,,gameplay_03,gameplay_01,", "gameplay_02", 2},
      {"gameplay_03,gameplay_01", "gameplay_01", 3},
      {"gameplay_03,gameplay_01,gameplay_09", "gameplay_01", 3},
  };
  for (const Case& c : cases) {
    StartRun();
    world->ExpectLog(engine::LogType::Error, "track order ignored");
    // The order value is spliced into the JSON between two raw strings, as the data of Global
    // entry 3003.
    content_startup::LoadBuiltIn(*world, std::string(R"({"Global": [{"c_id": 3003, "c_data": ")") + c.value +
                                             R"("}], "Picture": [{"c_name": "p", "c_class": "Animals"}]})");
    // The choice is stored by name, so a new order changes its index but not the track.
    GlobalData::setChoosingGameMusicName("gameplay_03");
    // Created after the data and the stored name are in place, because both decide the index
    // checked below. Refused values keep the built-in order, where gameplay_03 is at 3.
    GameSoundCtr* ctr = GameSoundCtr::Instance();
    EXPECT_EQ(GameMusicList::musicNames()[1], c.firstTrack) << c.value;
    EXPECT_EQ(ctr->GetChoosingBGMusicIndex(), c.storedIndex) << c.value;
  }
}

}  // namespace
