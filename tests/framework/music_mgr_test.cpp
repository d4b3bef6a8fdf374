/*
 * Checks LVMusicMgr, which plays short sounds through a pool of sources and background music
 * through a single source. The pool class LVMusicSource is also tested alone for its limit and its
 * named players. Silent clips of known length stand behind most tests, and frames are stepped by
 * hand, so source counts and fade volumes can be worked out in advance. Sound and music each have
 * their own switch, and the two treat requests made while switched off differently.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/scene_object.h"
#include "framework/audio/LVMusicMgr.h"
#include "support/test_world.h"

namespace {

class MusicMgr : public ::testing::Test {
 protected:
  testing_support::TestWorld world;
  // Silent clips are enough, since the tests look at names, counts and volumes. The names matter:
  // sounds are looked up and stopped by them.
  engine::AudioClipPtr boom = engine::AudioClip::Silent("boom", 1.f);
  engine::AudioClipPtr shot = engine::AudioClip::Silent("shot", 1.f);
  engine::AudioClipPtr song = engine::AudioClip::Silent("song", 30.f);
};

TEST_F(MusicMgr, SameClipTwiceInOneFramePlaysOnceAndTheNextFrameAgain) {
  LVMusicMgr* mgr = LVMusicMgr::Instance();
  ASSERT_NE(mgr, nullptr);
  EXPECT_TRUE(mgr->PlaySound2D(boom));
  EXPECT_TRUE(mgr->PlaySound2D(boom));  // dropped, still answered true
  EXPECT_TRUE(mgr->PlaySound3D(shot, {1, 2, 3}));
  EXPECT_FALSE(mgr->PlaySound2D(engine::AudioClipPtr{}));
  // One source for boom and one for shot: neither the repeat nor the null clip took any.
  EXPECT_EQ(mgr->soundSource().UsingCount(), 2);
  EXPECT_TRUE(mgr->IsSoundPlaying("boom"));
  world.StepFrame();
  EXPECT_TRUE(mgr->PlaySound2D(boom));
  // The two one-second clips of the previous frame are still playing, so the new boom needs a
  // third source.
  EXPECT_EQ(mgr->soundSource().UsingCount(), 3);
}

TEST_F(MusicMgr, DeferredModesPlayInTheirPassAndASwitchedOffSoundPlaysNothing) {
  LVMusicMgr* mgr = LVMusicMgr::Instance();
  mgr->m_PlayMode = PlayMode::LateUpdate;
  // In a deferred mode the answer only says that the request was taken. The source is used later,
  // in the LateUpdate pass of the stepped frame.
  EXPECT_TRUE(mgr->PlaySound2D(boom));
  EXPECT_EQ(mgr->soundSource().UsingCount(), 0);
  world.StepFrame();
  EXPECT_EQ(mgr->soundSource().UsingCount(), 1);

  std::vector<bool> seen;
  mgr->onSoundEnableChanged.push_back([&](bool on) { seen.push_back(on); });
  // Switching off also stops what is playing, so the count falls from 1 to 0.
  mgr->DisableSound();
  EXPECT_EQ(mgr->soundSource().UsingCount(), 0);
  mgr->m_PlayMode = PlayMode::Immediately;
  EXPECT_FALSE(mgr->PlaySound2D(shot));  // nothing played: the answer says so
  EXPECT_FALSE(mgr->PlaySound2D(shot)) << "a repeat in the same frame is not answered by the failed request";
  EXPECT_EQ(mgr->soundSource().UsingCount(), 0);
  // Already off, so no callback is made: seen holds {false, true} and not a second false.
  mgr->DisableSound();
  mgr->EnableSound();
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

TEST_F(MusicMgr, PoolLimitRefusesSourcesAndFinishedOnesReturn) {
  engine::SceneObject* root = engine::SceneObject::Create("root");
  LVMusicSource pool;
  // Asks for 5 sources up front with a limit of 2. The limit wins.
  pool.Init(root, 5, 2);
  EXPECT_EQ(pool.SourceCount(), 2);
  EXPECT_TRUE(pool.PlayClip2D(boom, 1.f));
  EXPECT_TRUE(pool.PlayClip3D(shot, {4, 0, 0}, 0.5f));
  EXPECT_FALSE(pool.PlayClip2D(boom, 1.f));
  // Named players draw on the same limit as one-shot clips, so none can be made until a source is
  // freed below.
  EXPECT_EQ(pool.CreateSoundPlayer("loop"), nullptr);
  pool.StopClipAll("boom");
  EXPECT_FALSE(pool.IsSoundPlaying("boom"));
  EXPECT_TRUE(pool.IsSoundPlaying("shot"));

  LVMusicPlayer* player = pool.CreateSoundPlayer("loop");
  ASSERT_NE(player, nullptr);
  player->Loop(true);
  player->Is2D(false);
  EXPECT_FALSE(player->Is2D());
  player->Play(song);
  EXPECT_TRUE(player->IsPlaying());
  pool.StopAndReleaseSoundPlayer("loop");
  // The source still in use is the one playing shot.
  EXPECT_EQ(pool.UsingCount(), 1);
  pool.StopAll();
  EXPECT_FALSE(pool.IsPlaying());

  LVMusicSource unlimited;
  // A limit of 0 means no limit, so the pool grows by a source for each clip that is still
  // playing.
  unlimited.Init(root, 0, 0);
  for (int i = 0; i < 12; ++i) EXPECT_TRUE(unlimited.PlayClip2D(boom, 1.f));
  EXPECT_EQ(unlimited.SourceCount(), 12);
}

TEST_F(MusicMgr, FadesAreLinearOverTheFrameDeltaAndCallBackWhenDone) {
  // With 0.1 s a frame, the 0.4 s fade to 0.8 rises by 0.2 each frame: 0.4 after two frames and
  // 0.8 after four.
  world.SetFrameDelta(0.1);
  LVMusicMgr* mgr = LVMusicMgr::Instance();
  bool inDone = false;
  ASSERT_TRUE(mgr->PlayBGMFadeIn(song, 0.4f, 0.8f, [&] { inDone = true; }));
  engine::AudioSource* bgm = mgr->bgmSource();
  EXPECT_TRUE(bgm->is_playing());
  EXPECT_FLOAT_EQ(bgm->volume(), 0.f);
  world.StepFrames(2);
  EXPECT_NEAR(bgm->volume(), 0.4f, 1e-4);
  world.StepFrames(2);
  EXPECT_NEAR(bgm->volume(), 0.8f, 1e-4);
  // Full volume is reached in the fourth frame, but the callback only comes in the fifth.
  EXPECT_FALSE(inDone);
  world.StepFrame();
  EXPECT_TRUE(inDone);

  bool outDone = false;
  // The fade starts from the current 0.8 and takes two frames. Here the callback and the stop come
  // in the same frame as the end of the fade.
  mgr->StopBGMFadeOut(0.2f, [&] { outDone = true; });
  world.StepFrame();
  EXPECT_NEAR(bgm->volume(), 0.4f, 1e-4);
  world.StepFrame();
  EXPECT_TRUE(outDone);
  EXPECT_FALSE(bgm->is_playing());

  bool idleDone = false;
  // Nothing is playing, so there is nothing to fade and the callback runs inside the call.
  mgr->StopBGMFadeOut(1.f, [&] { idleDone = true; });
  EXPECT_TRUE(idleDone);
}

TEST_F(MusicMgr, SwitchedOffMusicKeepsItsClipAndStartsWhenSwitchedOn) {
  LVMusicMgr* mgr = LVMusicMgr::Instance();
  mgr->DisableBGM();
  // Answers true although nothing is heard: the clip is kept and EnableBGM starts it. A sound
  // requested while switched off is refused instead.
  ASSERT_TRUE(mgr->PlayBGM(song, 0.5f));
  EXPECT_FALSE(mgr->IsBGMPlaying());
  mgr->EnableBGM();
  EXPECT_TRUE(mgr->IsBGMPlayingWith(song));
  EXPECT_FALSE(mgr->PlayBGM(engine::AudioClipPtr{}));
  EXPECT_FALSE(mgr->PlayBGM("no_such_clip"));
  // Passing true also drops the clip, so the source no longer holds on to it.
  mgr->StopBGM(true);
  EXPECT_EQ(mgr->bgmSource()->clip(), nullptr);
}

TEST_F(MusicMgr, PreloadsTheSoundFoldersAndLoadsOnDemandFromTheFirstFolderWithASeparator) {
  LVMusicMgr* mgr = LVMusicMgr::Instance();
  ASSERT_NE(mgr->GetAudioClip("shoot"), nullptr);                 // preloaded from the second folder
  engine::AudioClipPtr loaded = mgr->LoadAudioClip("explosion");  // "Audios/explosion" + "/" + "explosion"
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->name(), "explosion");
  EXPECT_EQ(mgr->GetAudioClip(""), nullptr);
}

}  // namespace
