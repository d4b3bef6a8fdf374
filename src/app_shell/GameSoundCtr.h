#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/core/handle.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/routine.h"
#include "framework/hubs/GameResponseArgs.h"
#include "framework/SceneSingleton.h"
#include "framework/hubs/UIActionArgs.h"

// The one controller of the painting music (track list in GameMusicList): the chosen track fades in a second after
// a picture is ready and fades out when the player leaves (0.4 s) or finishes (1.4 s); the app going to the
// background silences it and coming back resumes it where it was; the music window previews a track on a second
// source, then confirms (the preview carries on as the music) or cancels (the music comes back where it paused).
// A third source plays the colour-finished sound. Music plays only in the layout-B paint view.
// Fades step once per frame by the scaled frame delta, so they stand still at time scale 0. Main thread only.
class GameSoundCtr : public SceneSingleton<GameSoundCtr> {
 public:
  static constexpr const char* kHasChooseGameMusicKey = "__HasChooseGameMusic";
  static constexpr const char* kFinishColorSoundPath = "Music/GameSoundResource1";
  static constexpr int kMusicOrderGlobalId = 3003;

  // ---- the music window ----
  // Previews track `musicIndex` (0: silence); an index outside the list is ignored with a warning.
  void TryListenMusic(int musicIndex);
  void CancelTryListenMusic();
  void ConfirmChooseMusic();

  // ---- the paint screen ----
  void PlaySingleColorFinishSound();

  // ---- queries ----
  bool IsBGMusicPlaying() const;
  bool IsTryListeningMusic() const;
  int GetChoosingBGMusicIndex() const { return choosingBGMusicIndex; }
  int GetTryListeningMusicIndex() const { return tryListenIndex; }
  // True when not painting or the paint view is not layout B.
  bool IsBanningMusic() const;
  bool IsTryListening() const { return isTryListening; }
  bool IsInGame() const { return isInGame; }
  bool IsFadingOut() const { return engine::IsRoutineRunning(stopMusicCor); }
  bool IsFadingIn() const { return engine::IsRoutineRunning(playMusicCor); }
  float PauseTimeOf(const engine::AudioSource* source) const;

  // The three sources on this object; null once destroyed.
  engine::AudioSource* backgroundSource() const { return gameBGAudioSource.Get(); }
  engine::AudioSource* previewSource() const { return gameTryListenAudioSource.Get(); }
  engine::AudioSource* soundSource() const { return gameSoundAudioSource.Get(); }

 protected:
  void OnInit() override;
  void OnDestroy() override;

 private:
  // ---- hub handlers ----
  void OnEnterPaint(std::shared_ptr<PaintInitFinishArgs> args);
  void OnExitPaint(std::shared_ptr<ExitPaintArgs> args);
  void OnFinishPaint(std::shared_ptr<FinishAllPaintArgs> args);
  void OnConfirmChangeMusic(std::shared_ptr<MusicChangedArgs> args);
  void Instance_onPauseGame();
  void Instance_onResumeGame();

  void GetMusicOrder();
  void SetDefaultMusic(const std::string& musicName);
  void SetChoosingMusicByConfig();
  void ChooseMusic(int index);
  void ExitPaint(float fadeOutTime);
  static bool IsPaintViewB();

  void PlayMusic(engine::AudioSource* source, bool smoothly, int index, float smoothTime);
  void StopMusic(engine::AudioSource* source, bool smoothly, float smoothTime);
  void PauseMusic(engine::AudioSource* source, bool smoothly);
  void ResumeMusic(engine::AudioSource* source, bool smoothly, float smoothTime);
  void StopSmoothlyCoroutine();
  // Stops the source, drops its clip from the resource cache and clears it.
  static void StopAndUnload(engine::AudioSource* source);
  // The clip of a track; none for silence (0) and for an index outside the list (warned).
  static engine::AudioClipPtr LoadTrack(int index);

  // The fades hold their source by handle and end when it is gone.
  using SourceHandle = engine::Handle<engine::AudioSource>;
  engine::Routine SmoothlyStopMusic(SourceHandle source, float reduceTime);
  engine::Routine SmoothlyPlayMusic(SourceHandle source, int musicIndex, float addVolumnTime, float resumeTime);
  engine::Routine DelayPlayMusic(SourceHandle source, int musicIndex, float delay, float smoothTime);
  engine::Routine RaiseVolumeToFull(SourceHandle source);

  engine::Handle<engine::AudioSource> gameBGAudioSource;
  engine::Handle<engine::AudioSource> gameTryListenAudioSource;
  engine::Handle<engine::AudioSource> gameSoundAudioSource;
  // Handles go stale when their routine ends; a nested fade-out therefore never clears the handle of another one.
  engine::RoutineHandle stopMusicCor;
  engine::RoutineHandle playMusicCor;
  std::map<std::int32_t, float> musicPauseTime;  // by the source's instance id
  int choosingBGMusicIndex = 0;
  int tryListenIndex = 0;
  bool isTryListening = false;
  bool isInGame = false;
};
