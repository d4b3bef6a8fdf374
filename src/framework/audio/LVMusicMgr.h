#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/handle.h"
#include "engine/core/vector.h"
#include "framework/audio/LVMusicSource.h"
#include "framework/SceneSingleton.h"

// The fixed resource folders of the music manager: preloaded at start; the first is the folder of clips loaded on
// demand.
struct LVMusicDefine {
  static inline const std::vector<std::string> soundsPaths = {"Audios/explosion", "Audios/shoot"};
};

// When effect requests play: at once, in the next per-frame pass, or in the late pass.
enum class PlayMode { Immediately = 0, Update = 1, LateUpdate = 2 };

struct SoundPlayInfo {
  std::string soundName;
  engine::AudioClipPtr clip;
  bool is3D = false;
  engine::Vector3 position;
  float volume = 1.f;
  PlayMode playMode = PlayMode::Immediately;
};

// A general game sound manager: one background-music source ("[_BGM]") with a switch and linear fades, and a pool
// of one-shot effect sources ("[_SOUND]") where the same clip requested twice in one frame plays once.
// Fades advance in the manager's per-frame pass by the frame's delta. Main thread only.
class LVMusicMgr : public SceneSingleton<LVMusicMgr> {
 public:
  using Callback = std::function<void()>;
  using SwitchHandler = std::function<void(bool)>;

  void EnableBGM();
  void DisableBGM();
  void StopBGM(bool clearCurrentClip);
  void SetBGMVolume(float volume);
  bool IsBGMPlaying() const;
  bool IsBGMPlayingWith(const std::string& soundName);
  bool IsBGMPlayingWith(const engine::AudioClipPtr& clip) const;
  bool PlayBGM(const std::string& soundName, float volume = 1.f);
  bool PlayBGM(const engine::AudioClipPtr& clip, float volume = 1.f);
  bool PlayBGMFadeIn(const std::string& soundName, float fadeInTime, float volume = 1.f, Callback onFinish = {});
  bool PlayBGMFadeIn(const engine::AudioClipPtr& clip, float fadeInTime, float volume = 1.f, Callback onFinish = {});
  void StopBGMFadeOut(float fadeOutTime, Callback onFinish = {});
  void CrossFadeBGM(const std::string& soundName, float fadeOutTime, float fadeInTime, float volume = 1.f);
  void CrossFadeBGM(const engine::AudioClipPtr& clip, float fadeOutTime, float fadeInTime, float volume = 1.f);

  void EnableSound();
  void DisableSound();
  void StopAllSound() { m_SoundSource.StopAll(); }
  void StopSound(const engine::AudioClipPtr& clip) { m_SoundSource.StopClipAll(clip); }
  void StopSound(const std::string& clipName) { m_SoundSource.StopClipAll(clipName); }
  bool IsSoundPlaying(const std::string& soundName) const { return m_SoundSource.IsSoundPlaying(soundName); }
  bool PlaySound2D(const std::string& soundName, float volume = 1.f);
  bool PlaySound2D(const engine::AudioClipPtr& clip, float volume = 1.f);
  bool PlaySound3D(const std::string& soundName, engine::Vector3 position, float volume = 1.f);
  bool PlaySound3D(const engine::AudioClipPtr& clip, engine::Vector3 position, float volume = 1.f);
  LVMusicPlayer* CreateSoundPlayer() { return m_SoundSource.CreateSoundPlayer(""); }
  LVMusicPlayer* CreateSoundPlayer(const std::string& name) { return m_SoundSource.CreateSoundPlayer(name); }
  void StopAndReleaseSoundPlayer(const std::string& name) { m_SoundSource.StopAndReleaseSoundPlayer(name); }

  engine::AudioClipPtr GetAudioClip(const std::string& soundName);
  // The clip "<first folder>/<name>" from the resources, or null.
  engine::AudioClipPtr LoadAudioClip(const std::string& soundName) const;

  PlayMode m_PlayMode = PlayMode::Immediately;
  std::vector<SwitchHandler> onBGMEnableChanged;
  std::vector<SwitchHandler> onSoundEnableChanged;

  engine::AudioSource* bgmSource() const { return m_BGM.Get(); }
  LVMusicSource& soundSource() { return m_SoundSource; }
  bool IsBGMOn() const { return m_IsBGMOn; }
  bool IsSoundOn() const { return m_IsSoundOn; }
  bool IsFading() const { return static_cast<bool>(m_Fade); }

 protected:
  void OnInit() override;
  void Update() override;
  void LateUpdate() override;

 private:
  struct Fade {
    bool fadeIn = true;
    float p = 0.f;
    float speed = 1.f;
    float volume = 1.f;  // the target (in) or start volume (out)
    Callback onFinish;
  };
  bool _PlaySound(const engine::AudioClipPtr& clip, bool is3D, engine::Vector3 position, float volume, PlayMode mode);
  bool PlayRequest(const SoundPlayInfo& info);
  void PlayList();
  void StepFade(double dt);
  void LoadSounds();
  static void Raise(const std::vector<SwitchHandler>& handlers, bool value);

  std::map<std::string, engine::AudioClipPtr> m_AudioClipsDic;
  engine::Handle<engine::AudioSource> m_BGM;
  engine::Handle<engine::SceneObject> m_SoundRoot;
  LVMusicSource m_SoundSource;
  std::vector<SoundPlayInfo> m_SoundPlayList;
  bool m_IsBGMOn = true;
  bool m_IsSoundOn = true;
  std::unique_ptr<Fade> m_Fade;
};
