#pragma once

#include <map>
#include <memory>
#include <string>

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
  bool IsBGMusicPlaying() const { return gameBGAudioSource && gameBGAudioSource->is_playing(); }
  bool IsTryListeningMusic() const { return gameTryListenAudioSource && gameTryListenAudioSource->is_playing(); }
  int GetChoosingBGMusicIndex() const { return choosingBGMusicIndex; }
  int GetTryListeningMusicIndex() const { return tryListenIndex; }
  // True when not painting or the paint view is not layout B.
  bool IsBanningMusic() const;
  bool IsTryListening() const { return isTryListening; }
  bool IsInGame() const { return isInGame; }
  bool IsFadingOut() const { return engine::IsRoutineRunning(stopMusicCor); }
  bool IsFadingIn() const { return engine::IsRoutineRunning(playMusicCor); }
  float PauseTimeOf(const engine::AudioSource* source) const;

  engine::AudioSource* backgroundSource() const { return gameBGAudioSource; }
  engine::AudioSource* previewSource() const { return gameTryListenAudioSource; }
  engine::AudioSource* soundSource() const { return gameSoundAudioSource; }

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

  engine::Routine SmoothlyStopMusic(engine::AudioSource* source, float reduceTime);
  engine::Routine SmoothlyPlayMusic(engine::AudioSource* source, int musicIndex, float addVolumnTime, float resumeTime);
  engine::Routine DelayPlayMusic(engine::AudioSource* source, int musicIndex, float delay, float smoothTime);
  engine::Routine RaiseVolumeToFull(engine::AudioSource* source);

  engine::AudioSource* gameBGAudioSource = nullptr;
  engine::AudioSource* gameTryListenAudioSource = nullptr;
  engine::AudioSource* gameSoundAudioSource = nullptr;
  // Handles go stale when their routine ends; a nested fade-out therefore never clears the handle of another one.
  engine::RoutineHandle stopMusicCor;
  engine::RoutineHandle playMusicCor;
  std::map<const engine::AudioSource*, float> musicPauseTime;
  int choosingBGMusicIndex = 0;
  int tryListenIndex = 0;
  bool isTryListening = false;
  bool isInGame = false;
};
