/*
 * Mixes the clips of the registered sources into one stereo stream and keeps the sources' clocks.
 * Each source gets a voice when it is added; step runs on the main thread, advances the times and
 * copies source state into the voices' atomics through sync. The device thread calls mix, which
 * reads those atomics and keeps its own play position. Replaced clips wait in a list until the mix
 * counter has moved on far enough.
 */
#include "engine/audio/audio_system.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"

namespace engine {
namespace {

void DeviceCallback(void* user, Uint8* stream, int len) {
  auto* system = static_cast<AudioSystem*>(user);
  // SDL gives the length in bytes, and a stereo float frame takes 8: 8192 bytes are 1024 frames.
  system->mix(reinterpret_cast<float*>(stream), len / static_cast<int>(sizeof(float) * AudioSystem::kChannels));
}

}  // namespace

AudioSystem& AudioSystem::instance() {
  static AudioSystem system;
  return system;
}

AudioSystem::AudioSystem() : voices_(new Voice[kVoices]), voice_used_(kVoices, false) {}

AudioSystem::~AudioSystem() { close_device(); }

bool AudioSystem::open_device() {
  if (device_ != 0) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    LOG_WARNING(std::string("audio: no audio subsystem, using the silent device: ") + SDL_GetError());
    return false;
  }
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_F32SYS;
  want.channels = kChannels;
  want.samples = 1024;
  want.callback = DeviceCallback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // The last argument, 0, allows no format changes, so SDL converts where needed and the callback
  // can count on 48 kHz float stereo.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    LOG_WARNING(std::string("audio: no output device, using the silent device: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // SDL opens devices paused; without this the callback would not run.
  SDL_PauseAudioDevice(device_, 0);
  LOG_INFO("audio: output device open (48 kHz stereo)");
  return true;
}

void AudioSystem::close_device() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  device_ = 0;
  retired_.clear();  // the callback no longer runs
}

void AudioSystem::add(AudioSource* s) {
  sources_.push_back(s);
  for (int i = 0; i < kVoices; ++i) {
    if (!voice_used_[static_cast<size_t>(i)]) {
      voice_used_[static_cast<size_t>(i)] = true;
      s->voice_ = i;
      voices_[i].playing.store(false);
      voices_[i].clip.store(nullptr);
      return;
    }
  }
  LOG_WARNING("audio: more than 32 sources; the newest plays silently");
}

void AudioSystem::remove(AudioSource* s) {
  sources_.erase(std::remove(sources_.begin(), sources_.end(), s), sources_.end());
  if (s->voice_ >= 0) {
    voices_[s->voice_].playing.store(false);
    voices_[s->voice_].clip.store(nullptr);
    voice_used_[static_cast<size_t>(s->voice_)] = false;
    s->voice_ = -1;
  }
}

void AudioSystem::retire(AudioClipPtr clip) {
  if (!clip) return;
  // The mixing thread may still be reading it: keep it until two more mixes have run.
  if (device_ != 0) retired_.push_back({std::move(clip), mix_count_.load() + 2});
}

void AudioSystem::sync(AudioSource& s, bool paused) {
  if (s.voice_ < 0) return;
  Voice& v = voices_[s.voice_];
  // A clip without samples counts as null here, so its voice stays silent while step still runs
  // the source's time.
  const AudioClip* clip = s.clip_ && s.clip_->has_samples() ? s.clip_.get() : nullptr;
  v.volume.store(s.mute ? 0.f : s.volume_);
  v.loop.store(s.loop);
  if (s.seek_pending_ || v.clip.load() != clip) {
    v.clip.store(clip);
    // The frame is stored before the serial is raised, so a mix that sees the new serial also
    // finds the new position. 0.5 seconds at 44100 Hz is frame 22050.
    v.seek_frame.store(clip ? static_cast<double>(s.time_) * clip->frequency() : 0.0);
    v.seek_serial.fetch_add(1);
    s.seek_pending_ = false;
  }
  v.playing.store(s.playing_ && !paused && clip != nullptr);
}

void AudioSystem::step(float unscaled_delta, bool app_paused) {
  const float dt = std::max(0.f, unscaled_delta);
  for (AudioSource* s : sources_) {
    if (!app_paused && s->playing_) {
      const float length = s->clip_ ? s->clip_->length() : 0.f;
      s->time_ += dt;
      if (s->time_ >= length) {
        if (s->loop && length > 0.f) {
          // With a 2 second clip, 1.9 + 0.3 = 2.2 wraps to 0.2. No seek is raised, because the
          // voice wraps its own position in mix.
          s->time_ = std::fmod(s->time_, length);
        } else {
          s->playing_ = false;
          s->time_ = 0.f;
          s->seek_pending_ = true;
        }
      }
    }
    sync(*s, app_paused);
  }
  // Runs after the loop, when each source's voice has already been given its current clip.
  const std::uint64_t mixed = mix_count_.load();
  retired_.erase(
      std::remove_if(retired_.begin(), retired_.end(), [&](const Retired& r) { return mixed >= r.after_mix; }),
      retired_.end());
}

void AudioSystem::mix(float* out, int frames) {
  std::memset(out, 0, sizeof(float) * static_cast<size_t>(frames) * kChannels);
  for (int vi = 0; vi < kVoices; ++vi) {
    Voice& v = voices_[vi];
    const std::uint32_t serial = v.seek_serial.load();
    // A changed serial means a seek: take the new position and let an ended voice sound again.
    if (serial != v.seen_serial) {
      v.seen_serial = serial;
      v.position = v.seek_frame.load();
      v.ended = false;
    }
    const AudioClip* clip = v.clip.load();
    if (!clip || !v.playing.load() || v.ended) continue;
    const float volume = v.volume.load();
    const bool loop = v.loop.load();
    const std::int64_t n = clip->frames();
    const int ch = clip->channels();
    const float* s = clip->samples().data();
    // Source frames per output frame: a 24000 Hz clip gives 0.5, so every second output frame
    // falls halfway between two source frames and is interpolated.
    const double ratio = static_cast<double>(clip->frequency()) / kRate;
    double pos = v.position;
    for (int f = 0; f < frames; ++f) {
      if (pos >= static_cast<double>(n)) {
        if (!loop || n == 0) {
          v.ended = true;
          break;
        }
        pos = std::fmod(pos, static_cast<double>(n));
      }
      const std::int64_t i0 = static_cast<std::int64_t>(pos);
      std::int64_t i1 = i0 + 1;
      // The last frame has no successor: a loop blends into frame 0, otherwise the last frame is
      // repeated, which keeps the index in range.
      if (i1 >= n) i1 = loop ? 0 : n - 1;
      const float k = static_cast<float>(pos - static_cast<double>(i0));
      const float l0 = s[i0 * ch], l1 = s[i1 * ch];
      // Mono feeds both sides; channels after the second are not heard.
      const float r0 = ch > 1 ? s[i0 * ch + 1] : l0, r1 = ch > 1 ? s[i1 * ch + 1] : l1;
      out[f * 2] += (l0 + (l1 - l0) * k) * volume;
      out[f * 2 + 1] += (r0 + (r1 - r0) * k) * volume;
      pos += ratio;
    }
    v.position = pos;
  }
  for (int i = 0; i < frames * kChannels; ++i) out[i] = std::clamp(out[i], -1.f, 1.f);
  // Counted last, once this mix has finished reading clips, because retire measures its waiting
  // time by this counter.
  mix_count_.fetch_add(1);
}

}  // namespace engine
