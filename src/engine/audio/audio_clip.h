#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Decoded sound: interleaved float samples at the clip's own rate. A metadata clip has a length but no samples and
// plays silence.
class AudioClip {
 public:
  // WAV (PCM 8/16/24/32-bit, float 32) or Ogg Vorbis, told apart by their signatures. Bad data logs and gives null.
  static std::shared_ptr<AudioClip> Decode(std::span<const std::uint8_t> bytes, std::string name);
  // A clip by resource path without extension: "<base>.ogg", then "<base>.wav". Missing or bad: logged, null.
  static std::shared_ptr<AudioClip> Load(std::string_view base_path);
  static std::shared_ptr<AudioClip> Silent(std::string name, float length_seconds);
  // Samples made in code (tests, generated tones).
  static std::shared_ptr<AudioClip> FromSamples(std::string name, int frequency, int channels,
                                                std::vector<float> samples);

  const std::string& name() const { return name_; }
  int frequency() const { return frequency_; }
  int channels() const { return channels_; }
  std::int64_t frames() const { return frames_; }
  float length() const { return length_; }
  const std::vector<float>& samples() const { return samples_; }
  bool has_samples() const { return !samples_.empty(); }

 private:
  std::string name_;
  int frequency_ = 48000;
  int channels_ = 1;
  std::int64_t frames_ = 0;
  float length_ = 0.f;
  std::vector<float> samples_;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace engine
