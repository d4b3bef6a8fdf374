#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

class AudioSource;

// The mixer: 48 kHz stereo float. With an SDL2 audio device the device thread calls mix(); without one (no device,
// headless, --mute) the system is silent but sources still advance their time in step(). Main thread except mix().
class AudioSystem {
 public:
  static constexpr int kRate = 48000;
  static constexpr int kChannels = 2;
  static constexpr int kVoices = 32;

  static AudioSystem& instance();

  // Opens the default SDL2 output; false (logged) leaves the silent device.
  bool open_device();
  void close_device();
  bool has_device() const { return device_ != 0; }

  // The audio slot of the frame: advances playing sources by the real delta, ends finished clips, and hands the
  // voices their state. While the app is paused nothing advances and nothing sounds.
  void step(float unscaled_delta, bool app_paused = false);

  // Fills `frames` stereo frames. Never allocates or waits: voices are read through atomics.
  void mix(float* out, int frames);

  int source_count() const { return static_cast<int>(sources_.size()); }

 private:
  friend class AudioSource;
  struct Voice {
    std::atomic<const AudioClip*> clip{nullptr};
    std::atomic<bool> playing{false};
    std::atomic<bool> loop{false};
    std::atomic<float> volume{1.f};
    std::atomic<std::uint32_t> seek_serial{0};
    std::atomic<double> seek_frame{0.0};
    // Owned by the mixing thread.
    double position = 0.0;
    std::uint32_t seen_serial = 0;
    bool ended = false;
  };
  struct Retired {
    AudioClipPtr clip;
    std::uint64_t after_mix;
  };

  AudioSystem();
  ~AudioSystem();
  void add(AudioSource* s);
  void remove(AudioSource* s);
  void retire(AudioClipPtr clip);
  void sync(AudioSource& s, bool paused);

  std::vector<AudioSource*> sources_;
  std::unique_ptr<Voice[]> voices_;
  std::vector<bool> voice_used_;
  std::vector<Retired> retired_;
  std::atomic<std::uint64_t> mix_count_{0};
  std::uint32_t device_ = 0;
};

}  // namespace engine
