/*
 * Plays looping music while a picture is painted, previews tracks for the music window, and plays
 * a short sound when a colour is finished, each on its own audio source. Hub and system events
 * drive it, and the music needs paint view 1. Fades run as routines kept in playMusicCor and
 * stopMusicCor; pausing, resuming and the music window's actions cancel both first, so that no old
 * fade works against a new one. A pause unloads the clip and keeps its position in musicPauseTime,
 * and a resume loads the track again and seeks there.
 */
#include "app_shell/GameSoundCtr.h"

#include <algorithm>

#include "ads_analytics/StatisticsHelper.h"
#include "framework/GameSystem.h"
#include "framework/GlobalData.h"
#include "content/catalogue/DataHelper.h"
#include "content/configuration/ServerConfigHelper.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/io/resources.h"
#include "framework/audio/GameMusicList.h"
#include "framework/hubs/GameResponse.h"
#include "framework/hubs/UIAction.h"
#include "framework/GamePrefs.h"

namespace {

constexpr float kPauseFadeTime = 0.8f;   // the fade-out before a pause, a preview and every fade-in
constexpr float kExitFadeTime = 0.4f;    // leaving a picture; cancelling a preview
constexpr float kFinishFadeTime = 1.4f;  // finishing a picture
constexpr float kFadeInTime = 1.f;
constexpr float kStartDelay = 1.f;

float FrameDelta() { return static_cast<float>(engine::Time::Delta()); }

engine::AudioSource* AddMusicSource(engine::SceneObject* host, bool loop) {
  auto* source = host->AddComponent<engine::AudioSource>();
  // Without this the source could start by itself; playback here is started explicitly after a
  // clip is set.
  source->play_on_awake = false;
  source->loop = loop;
  return source;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------------
// Set-up

void GameSoundCtr::OnInit() {
  gameBGAudioSource = AddMusicSource(sceneObject(), true);
  gameBGAudioSource->set_volume(0.f);
  gameTryListenAudioSource = AddMusicSource(sceneObject(), true);
  gameTryListenAudioSource->set_volume(0.f);
  gameSoundAudioSource = AddMusicSource(sceneObject(), false);
  // Both music sources get an entry here because PauseMusic updates existing entries and adds
  // none.
  musicPauseTime = {{gameBGAudioSource->InstanceId(), 0.f}, {gameTryListenAudioSource->InstanceId(), 0.f}};

  // The order has to be settled before the saved name is turned into an index, since a track's
  // index depends on it.
  GetMusicOrder();
  SetDefaultMusic(GlobalData::choosingGameMusicName());

  GameResponse::Paint::onPaintInitFinish.Add(this, &GameSoundCtr::OnEnterPaint);
  GameResponse::Paint::onExitPaint.Add(this, &GameSoundCtr::OnExitPaint);
  GameResponse::Paint::onFinishAllPaint.Add(this, &GameSoundCtr::OnFinishPaint);
  UIAction::onMusicChange.Add(this, &GameSoundCtr::OnConfirmChangeMusic);
  if (GameSystem* system = GameSystem::Instance()) {
    system->onPauseGame.Add(this, &GameSoundCtr::Instance_onPauseGame);
    system->onResumeGame.Add(this, &GameSoundCtr::Instance_onResumeGame);
  }
  // The callback finds the controller at each call and captures nothing, so it can outlive this
  // object; without a controller it answers 1.
  GlobalData::musicTrackIndex = [] {
    GameSoundCtr* ctr = GameSoundCtr::InstanceNotAutoCreate();
    return ctr ? ctr->GetChoosingBGMusicIndex() : 1;
  };
}

void GameSoundCtr::OnDestroy() {
  SceneSingleton<GameSoundCtr>::OnDestroy();
  GameResponse::Paint::onPaintInitFinish.Remove(this, &GameSoundCtr::OnEnterPaint);
  GameResponse::Paint::onExitPaint.Remove(this, &GameSoundCtr::OnExitPaint);
  GameResponse::Paint::onFinishAllPaint.Remove(this, &GameSoundCtr::OnFinishPaint);
  UIAction::onMusicChange.Remove(this, &GameSoundCtr::OnConfirmChangeMusic);
  // The game system may already be gone at shutdown, and asking for it must not create a new one.
  if (GameSystem* system = GameSystem::InstanceNotAutoCreate()) {
    system->onPauseGame.Remove(this, &GameSoundCtr::Instance_onPauseGame);
    system->onResumeGame.Remove(this, &GameSoundCtr::Instance_onResumeGame);
  }
}

void GameSoundCtr::GetMusicOrder() {
  // Set up once a run: start from the built-in order so the remote one is applied to that.
  GameMusicList::ResetOrder();
  GameMusicList::GetMusicOrder(DataHelper::GetGlobalConfigStr(kMusicOrderGlobalId).value_or(""));
}

void GameSoundCtr::SetDefaultMusic(const std::string& musicName) {
  choosingBGMusicIndex = GameMusicList::IndexOf(musicName);
}

// The configured track applies until the player has chosen one: ChooseMusic sets the key, and from
// then on the index is left as it is.
void GameSoundCtr::SetChoosingMusicByConfig() {
  if (!GamePrefs::GetBool(kHasChooseGameMusicKey, false)) SetDefaultMusic(ServerConfigHelper::GetBgMusicName());
}

// The index must already be valid, as it goes into the name list unchecked; OnConfirmChangeMusic
// tests it first. The choice is saved by name, so it still finds its track when a later run has a
// different order.
void GameSoundCtr::ChooseMusic(int index) {
  choosingBGMusicIndex = index;
  GlobalData::setChoosingGameMusicName(GameMusicList::musicNames()[static_cast<size_t>(index)]);
  GamePrefs::SetBool(kHasChooseGameMusicKey, true);
}

bool GameSoundCtr::IsPaintViewB() { return ServerConfigHelper::UseNewOrOldPaintView() == 1; }

bool GameSoundCtr::IsBanningMusic() const { return !isInGame || !IsPaintViewB(); }

bool GameSoundCtr::IsBGMusicPlaying() const { return gameBGAudioSource && gameBGAudioSource->is_playing(); }
bool GameSoundCtr::IsTryListeningMusic() const {
  return gameTryListenAudioSource && gameTryListenAudioSource->is_playing();
}

// A source that has no entry, or is null, starts from the beginning.
float GameSoundCtr::PauseTimeOf(const engine::AudioSource* source) const {
  if (!source) return 0.f;
  auto it = musicPauseTime.find(source->InstanceId());
  return it == musicPauseTime.end() ? 0.f : it->second;
}

// ---------------------------------------------------------------------------------------------------------------
// Painting

void GameSoundCtr::OnEnterPaint(std::shared_ptr<PaintInitFinishArgs>) {
  isInGame = true;
  if (!IsPaintViewB()) return;
  SetChoosingMusicByConfig();
  // The -1 is resolved in PlayMusic after the delay, so a track chosen during that second is the
  // one that plays.
  playMusicCor = StartRoutine(DelayPlayMusic(gameBGAudioSource, -1, kStartDelay, kFadeInTime));
}

void GameSoundCtr::OnExitPaint(std::shared_ptr<ExitPaintArgs>) {
  isInGame = false;
  ExitPaint(kExitFadeTime);
}

void GameSoundCtr::OnFinishPaint(std::shared_ptr<FinishAllPaintArgs>) {
  isInGame = false;
  ExitPaint(kFinishFadeTime);
}

void GameSoundCtr::ExitPaint(float fadeOutTime) {
  // The start may still be waiting in its delay or fading in; left running, it would bring the
  // music up after the picture is closed.
  if (IsRoutineRunning(playMusicCor)) StopRoutine(playMusicCor);
  playMusicCor = {};
  StopMusic(gameBGAudioSource.Get(), true, fadeOutTime);
}

// ---------------------------------------------------------------------------------------------------------------
// Background and foreground

void GameSoundCtr::Instance_onPauseGame() {
  // Outside a picture, or in the other paint view, there is no music to pause.
  if (!isInGame || !IsPaintViewB()) return;
  // A fade left running would go on changing the volume, or load a clip again, after the pause.
  StopSmoothlyCoroutine();
  engine::AudioSource* active = (isTryListening ? gameTryListenAudioSource : gameBGAudioSource).Get();
  engine::AudioSource* other = (isTryListening ? gameBGAudioSource : gameTryListenAudioSource).Get();
  // Stops at once and does not fade, saving the position first.
  PauseMusic(active, false);
  // During a preview the background may still be fading out. It is unloaded without saving its
  // position here, because TryListenMusic has already done so.
  if (other && other->clip()) {
    StopAndUnload(other);
    other->set_volume(0.f);
  }
}

void GameSoundCtr::Instance_onResumeGame() {
  if (!isInGame || !IsPaintViewB()) return;
  StopSmoothlyCoroutine();
  // With smoothly false the fade time is not used: the track comes back at full volume at once.
  ResumeMusic((isTryListening ? gameTryListenAudioSource : gameBGAudioSource).Get(), false, kFadeInTime);
}

// ---------------------------------------------------------------------------------------------------------------
// The music window

void GameSoundCtr::TryListenMusic(int musicIndex) {
  if (!GameMusicList::IsValidIndex(musicIndex)) {
    LOG_ERROR("GameSoundCtr: preview of track " + std::to_string(musicIndex) + " ignored (not in the list)");
    return;
  }
  StopSmoothlyCoroutine();
  isTryListening = true;
  tryListenIndex = musicIndex;
  // Saves the background's position and starts its fade-out, which takes at most 0.8 s from full
  // volume.
  PauseMusic(gameBGAudioSource.Get(), true);
  // Asked after the pause was requested: a background that is still fading is playing, so the
  // preview waits kStartDelay. That is 1 s against the 0.8 s fade, so the two tracks do not
  // overlap. A silent background needs no wait.
  if (!IsBGMusicPlaying()) PlayMusic(gameTryListenAudioSource.Get(), true, musicIndex, kFadeInTime);
  else playMusicCor = StartRoutine(DelayPlayMusic(gameTryListenAudioSource, musicIndex, kStartDelay, kFadeInTime));
}

// The two fades use different handles, the preview's going out in stopMusicCor and the
// background's coming in through playMusicCor, so both can run together and still be cancelled.
void GameSoundCtr::CancelTryListenMusic() {
  StopSmoothlyCoroutine();
  StopMusic(gameTryListenAudioSource.Get(), true, kExitFadeTime);
  ResumeMusic(gameBGAudioSource.Get(), true, kFadeInTime);
  isTryListening = false;
  tryListenIndex = 0;
}

// Hands the preview's clip, position and volume to the background source, so the chosen track
// plays on without a restart or a jump in loudness. With no preview clip, the chosen track is
// loaded instead.
void GameSoundCtr::ConfirmChooseMusic() {
  StopSmoothlyCoroutine();
  engine::AudioSource* bg = gameBGAudioSource.Get();
  engine::AudioSource* preview = gameTryListenAudioSource.Get();
  if (!bg || !preview) return;
  const float position = preview->time();
  engine::AudioClipPtr clip = preview->clip() ? preview->clip() : LoadTrack(choosingBGMusicIndex);
  // The old background clip is unloaded only if it differs; unloading the same one would take away
  // the track about to play.
  if (bg->clip() && bg->clip() != clip) engine::Resources::Unload(bg->clip());
  bg->set_clip(clip);
  bg->set_time(position);
  // Track 0 is silence and has no clip, so there is nothing to start.
  if (clip) bg->play();
  if (isTryListening) bg->set_volume(preview->volume());

  preview->stop();
  preview->set_clip(nullptr);  // the background holds it now: not unloaded
  isTryListening = false;
  preview->set_volume(0.f);

  // A preview confirmed halfway through its fade-in arrives with a volume below 1; the rest of the
  // rise is finished on the background source.
  if (bg->volume() < 1.f) playMusicCor = StartRoutine(RaiseVolumeToFull(bg));
}

void GameSoundCtr::OnConfirmChangeMusic(std::shared_ptr<MusicChangedArgs> args) {
  if (!args) return;
  const int index = args->choosingMusicIndex;
  if (!GameMusicList::IsValidIndex(index)) {
    LOG_ERROR("GameSoundCtr: chosen track " + std::to_string(index) + " ignored (not in the list)");
    return;
  }
  ChooseMusic(index);
  // The saved position belongs to the old track; without the reset a later resume would enter the
  // new track in the middle.
  if (gameBGAudioSource) musicPauseTime[gameBGAudioSource->InstanceId()] = 0.f;
  // Index 0, the silent choice, is reported as "close" and the others by their track name.
  StatisticsHelper::Send_MusicChangeProperty(index == 0 ? std::string("close")
                                                        : GameMusicList::musicNames()[static_cast<size_t>(index)]);
}

// ---------------------------------------------------------------------------------------------------------------
// The colour-finished sound

void GameSoundCtr::PlaySingleColorFinishSound() {
  if (!gameSoundAudioSource) return;
  // Loaded at the first use and kept on the source, so later calls replay it without loading.
  if (!gameSoundAudioSource->clip())
    gameSoundAudioSource->set_clip(engine::Resources::Load<engine::AudioClip>(kFinishColorSoundPath));
  if (!gameSoundAudioSource->clip()) return;
  gameSoundAudioSource->stop();  // from the start
  gameSoundAudioSource->play();
}

// ---------------------------------------------------------------------------------------------------------------
// Sources

engine::AudioClipPtr GameSoundCtr::LoadTrack(int index) {
  if (!GameMusicList::IsValidIndex(index)) {
    LOG_ERROR("GameSoundCtr: track " + std::to_string(index) + " is not in the list; nothing plays");
    return nullptr;
  }
  if (index == 0) return nullptr;  // silence
  return engine::Resources::Load<engine::AudioClip>(GameMusicList::ClipPath(index));
}

// Stops before unloading, so the source is not playing a clip that is being released, then drops
// its own reference.
void GameSoundCtr::StopAndUnload(engine::AudioSource* source) {
  if (!source) return;
  source->stop();
  if (source->clip()) engine::Resources::Unload(source->clip());
  source->set_clip(nullptr);
}

// Both handles are cleared as well as stopped, so a later action does not take a finished routine
// for its own.
void GameSoundCtr::StopSmoothlyCoroutine() {
  if (IsRoutineRunning(stopMusicCor)) StopRoutine(stopMusicCor);
  if (IsRoutineRunning(playMusicCor)) StopRoutine(playMusicCor);
  stopMusicCor = {};
  playMusicCor = {};
}

void GameSoundCtr::PlayMusic(engine::AudioSource* source, bool smoothly, int index, float smoothTime) {
  if (!source) return;
  if (index < 0) index = choosingBGMusicIndex;
  if (smoothly) {
    // When DelayPlayMusic calls this, playMusicCor still names the delay routine. Replacing it
    // with the fade's handle is what lets StopSmoothlyCoroutine reach the fade.
    playMusicCor = StartRoutine(SmoothlyPlayMusic(source, index, smoothTime, 0.f));
    return;
  }
  if (source->clip()) engine::Resources::Unload(source->clip());
  source->set_clip(LoadTrack(index));
  source->set_volume(1.f);
  if (source->clip()) source->play();
}

void GameSoundCtr::StopMusic(engine::AudioSource* source, bool smoothly, float smoothTime) {
  if (!source) return;
  if (smoothly) {
    stopMusicCor = StartRoutine(SmoothlyStopMusic(source, smoothTime));
    return;
  }
  StopAndUnload(source);
}

void GameSoundCtr::PauseMusic(engine::AudioSource* source, bool smoothly) {
  // A source without a clip has no position worth saving. When a second preview follows the first,
  // this keeps the background position saved earlier from being overwritten.
  if (!source || !source->clip()) return;
  // Read before the fade starts: paused at 42 s with a 0.8 s fade, the track later resumes at 42
  // and not at 42.8.
  if (auto it = musicPauseTime.find(source->InstanceId()); it != musicPauseTime.end()) it->second = source->time();
  if (smoothly) stopMusicCor = StartRoutine(SmoothlyStopMusic(source, kPauseFadeTime));
  else StopAndUnload(source);
}

void GameSoundCtr::ResumeMusic(engine::AudioSource* source, bool smoothly, float smoothTime) {
  if (!source) return;
  // The track follows from the source and not from isTryListening, so CancelTryListenMusic can
  // resume the background before it clears that flag.
  const int index = source == gameTryListenAudioSource.Get() ? tryListenIndex : choosingBGMusicIndex;
  const float position = PauseTimeOf(source);
  if (smoothly) {
    playMusicCor = StartRoutine(SmoothlyPlayMusic(source, index, smoothTime, position));
    return;
  }
  source->set_clip(LoadTrack(index));
  source->set_time(position);
  source->set_volume(1.f);
  if (source->clip()) source->play();
}

// ---------------------------------------------------------------------------------------------------------------
// Fades: each advances once a frame by the scaled delta.

engine::Routine GameSoundCtr::SmoothlyStopMusic(SourceHandle handle, float reduceTime) {
  // The source can be destroyed between frames, so it is fetched from the handle again after each
  // wait.
  engine::AudioSource* source = handle.Get();
  if (!source || !source->clip()) {
    co_yield engine::NextFrame{};
    co_return;
  }
  // Linear from wherever the volume is: 1 per reduceTime seconds.
  float timer = source->volume() * reduceTime;
  // At volume 0.5 with reduceTime 0.8 the timer starts at 0.4; a frame of 0.1 s leaves 0.3 and
  // sets the volume to 0.375. At volume 0 the loop is skipped and the clip is unloaded at once.
  while (timer > 0.f) {
    co_yield engine::NextFrame{};
    if (!(source = handle.Get())) co_return;
    timer -= FrameDelta();
    source->set_volume(std::max(0.f, timer / reduceTime));
  }
  StopAndUnload(source);
  co_yield engine::NextFrame{};
}

engine::Routine GameSoundCtr::SmoothlyPlayMusic(SourceHandle handle, int musicIndex, float addVolumnTime,
                                                float resumeTime) {
  // Whatever this source still plays is faded out and unloaded first, so the new clip does not cut
  // it off.
  co_yield SmoothlyStopMusic(handle, kPauseFadeTime);
  engine::AudioSource* source = handle.Get();
  if (!source) co_return;
  source->set_clip(LoadTrack(musicIndex));
  source->set_time(resumeTime);
  // The ramp's own start value: a source left at full volume without a clip must not blare for a frame.
  source->set_volume(0.f);
  if (source->clip()) source->play();
  float timer = addVolumnTime;
  // With addVolumnTime 1, a frame of 0.25 s leaves 0.75 and gives volume 0.25. The time must be
  // above 0, because this loop is what raises the volume from 0.
  while (timer > 0.f) {
    co_yield engine::NextFrame{};
    if (!(source = handle.Get())) co_return;
    timer -= FrameDelta();
    source->set_volume(std::max(0.f, 1.f - timer / addVolumnTime));
    // Starts the track again if the source stopped during the ramp.
    if (source->clip() && !source->is_playing()) source->play();
  }
}

engine::Routine GameSoundCtr::DelayPlayMusic(SourceHandle handle, int musicIndex, float delay, float smoothTime) {
  // The wait is part of playMusicCor, so leaving the picture or starting another action during it
  // cancels the music before it is loaded.
  co_yield engine::WaitSeconds{delay};
  PlayMusic(handle.Get(), true, musicIndex, smoothTime);
}

engine::Routine GameSoundCtr::RaiseVolumeToFull(SourceHandle handle) {
  for (engine::AudioSource* source = handle.Get(); source && source->volume() < 1.f; source = handle.Get()) {
    co_yield engine::NextFrame{};
    if (!(source = handle.Get())) co_return;
    // Rises by 1 per second from the current volume, so 0.6 needs about 0.4 s. From 0.99 on it is
    // set to exactly 1, which ends the loop.
    const float volume = source->volume() + FrameDelta();
    source->set_volume(volume >= 0.99f ? 1.f : volume);
  }
}
