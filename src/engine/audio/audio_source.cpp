/*
 * Holds the play state of one clip on the main thread. The calls here only change fields and raise
 * seek_pending_; the audio system's step later carries them to the source's voice.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"

namespace engine {

AudioSource::AudioSource() { AudioSystem::instance().add(this); }

AudioSource::~AudioSource() {
  // Comes first so that the voice lets go of the clip pointer before the clip is given up for
  // release.
  AudioSystem::instance().remove(this);
  AudioSystem::instance().retire(std::move(clip_));
}

void AudioSource::OnEnable() {
  if (play_on_awake && clip_) play();
}

void AudioSource::OnDisable() { stop(); }

void AudioSource::set_clip(AudioClipPtr clip) {
  if (clip == clip_) return;
  AudioSystem::instance().retire(std::move(clip_));
  clip_ = std::move(clip);
  time_ = 0.f;
  seek_pending_ = true;
}

void AudioSource::play() {
  if (!clip_) {
    LOG_WARNING("audio source: play without a clip");
    return;
  }
  // A time at the clip's end starts over; any other is kept, so play after pause resumes.
  if (time_ >= clip_->length()) time_ = 0.f;
  playing_ = true;
  seek_pending_ = true;
}

void AudioSource::stop() {
  playing_ = false;
  time_ = 0.f;
  seek_pending_ = true;
}

void AudioSource::pause() { playing_ = false; }

void AudioSource::set_volume(float v) { volume_ = std::clamp(v, 0.f, 1.f); }

void AudioSource::set_time(float seconds) {
  const float length = clip_ ? clip_->length() : 0.f;
  time_ = std::clamp(seconds, 0.f, length);
  seek_pending_ = true;
}

}  // namespace engine
