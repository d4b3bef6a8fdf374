#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/core/vector.h"

// One pooled effect source: its clip, the source and its object (held by handles, so a destroyed one is skipped).
struct AudioSourceInfo {
  engine::AudioClipPtr clip;
  engine::Handle<engine::AudioSource> source;
  engine::Handle<engine::SceneObject> go;
};

class LVMusicSource;

// A named holder of one pooled source for longer sounds (loops, sounds the caller stops itself).
class LVMusicPlayer {
 public:
  virtual ~LVMusicPlayer() = default;
  virtual const std::string& Name() const = 0;
  virtual bool IsPlaying() const = 0;
  virtual bool Is2D() const = 0;
  virtual void Is2D(bool value) = 0;
  virtual float Volume() const = 0;
  virtual void Volume(float value) = 0;
  virtual bool Loop() const = 0;
  virtual void Loop(bool value) = 0;
  virtual void Play(engine::AudioClipPtr clip) = 0;
  virtual void Play(const std::string& soundName) = 0;
  virtual void Stop() = 0;
  virtual void Release() = 0;
};

class SoundPlayer : public LVMusicPlayer {
 public:
  SoundPlayer(std::shared_ptr<AudioSourceInfo> info, LVMusicSource* pool, std::string name)
      : audioSourceInfo(std::move(info)), soundSource(pool), name(std::move(name)) {}
  const std::string& Name() const override { return name; }
  bool IsPlaying() const override;
  bool Is2D() const override;
  void Is2D(bool value) override;
  float Volume() const override;
  void Volume(float value) override;
  bool Loop() const override;
  void Loop(bool value) override;
  void Play(engine::AudioClipPtr clip) override;
  // The music manager's clip of that name.
  void Play(const std::string& soundName) override;
  void Stop() override;
  // Returns the source to the pool and leaves the pool's player list; the player is gone after this call.
  void Release() override;

  std::shared_ptr<AudioSourceInfo> audioSourceInfo;
  LVMusicSource* soundSource = nullptr;
  std::string name;
};

// The pool of effect sources under one root: idle -> in use -> idle when finished, stopped or returned.
// m_MaxCount <= 0 means no limit. Main thread only.
class LVMusicSource {
 public:
  using InfoPtr = std::shared_ptr<AudioSourceInfo>;

  void Init(engine::SceneObject* root, int preInitSourceCount, int maxCount);
  int SourceCount() const { return static_cast<int>(m_AudioSourceIdleList.size() + m_AudioSourceUsingList.size()); }
  InfoPtr CreateAudioSource();
  InfoPtr PopIdleSource();
  void PushSource(const InfoPtr& info);
  bool IsPlaying() const { return !m_AudioSourceUsingList.empty(); }
  bool IsSoundPlaying(const std::string& soundName) const;
  void StopAll();
  void StopClipAll(const engine::AudioClipPtr& clip);
  void StopClipAll(const std::string& clipName);
  LVMusicPlayer* CreateSoundPlayer(const std::string& name);
  void StopAndReleaseSoundPlayer(const std::string& name);
  // Removes (and deletes) the player.
  void RemoveSoundPlayer(SoundPlayer* player);
  bool PlayClip2D(const engine::AudioClipPtr& clip, float volume);
  bool PlayClip3D(const engine::AudioClipPtr& clip, engine::Vector3 position, float volume);
  // Recycles every source in use that no longer plays.
  void OnUpdate();
  int UsingCount() const { return static_cast<int>(m_AudioSourceUsingList.size()); }

 private:
  static void ResetInfo(AudioSourceInfo& info);
  bool PlayClip(const engine::AudioClipPtr& clip, const engine::Vector3* position, float volume);
  void MoveToIdle(size_t usingIndex);

  std::vector<InfoPtr> m_AudioSourceIdleList;
  std::vector<InfoPtr> m_AudioSourceUsingList;
  std::vector<std::unique_ptr<SoundPlayer>> m_SoundPlayerList;
  engine::Handle<engine::SceneObject> m_Root;
  int m_MaxCount = 0;
};
