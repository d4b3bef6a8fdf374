#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"

namespace engine {

class AudioSystem;

// A player of one clip, as a component. Main thread only. play/stop/pause act at the call; the end of a non-looping
// clip is seen in the audio step, which then stops the source and resets its time to 0. Time runs in real
// (unscaled) seconds and stands still while the app is paused. With play_on_awake the clip starts when the source is
// enabled; disabling it stops it.
class AudioSource : public Behaviour {
 public:
  AudioSource();
  ~AudioSource() override;
  AudioSource(const AudioSource&) = delete;
  AudioSource& operator=(const AudioSource&) = delete;

  void OnEnable() override;
  void OnDisable() override;

  void set_clip(AudioClipPtr clip);
  const AudioClipPtr& clip() const { return clip_; }

  void play();  // from `time()`
  void stop();  // time back to 0
  void pause();
  bool is_playing() const { return playing_; }

  bool loop = false;
  bool mute = false;
  bool play_on_awake = true;
  float spatial_blend = 0.f;  // kept for callers; mixing is always 2D

  float volume() const { return volume_; }
  void set_volume(float v);  // clamped to 0..1
  float time() const { return time_; }
  void set_time(float seconds);  // clamped to 0..clip length

 private:
  friend class AudioSystem;
  AudioClipPtr clip_;
  bool playing_ = false;
  bool seek_pending_ = false;
  float volume_ = 1.f;
  float time_ = 0.f;
  int voice_ = -1;
};

}  // namespace engine
