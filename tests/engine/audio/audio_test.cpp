/*
 * Tests the audio path from bytes to mixed output. Clips are decoded from WAV data built in
 * memory, loaded from a Vorbis file or made from samples; a source then plays one, and
 * AudioSystem::step moves its time by hand. No real time passes, so positions can be checked
 * against the sum of the steps. The mixer tests call step before mix, because the pause state
 * given to step decides whether a voice is heard.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "support/test_world.h"

namespace engine {
namespace {

// Builds a WAV file with a 44-byte header followed by 16-bit samples, interleaved by channel. RIFF
// numbers are little-endian, so both number helpers write the lowest byte first whatever the
// host's order.
std::vector<std::uint8_t> Wav16(int rate, int channels, const std::vector<std::int16_t>& samples) {
  std::vector<std::uint8_t> b;
  auto put32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  auto put16 = [&](std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
  };
  auto tag = [&](const char* t) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(t[i]));
  };
  const auto data_bytes = static_cast<std::uint32_t>(samples.size() * 2);
  tag("RIFF");
  // The RIFF size leaves out its own 8 bytes: 4 for "WAVE", 24 for the format chunk and 8 for the
  // data chunk's header make 36. Four samples add 8, giving 44.
  put32(36 + data_bytes);
  tag("WAVE");
  tag("fmt ");
  put32(16);
  // Format 1 is plain PCM.
  put16(1);
  put16(static_cast<std::uint16_t>(channels));
  put32(static_cast<std::uint32_t>(rate));
  // Bytes per second, then bytes per frame: 8000 Hz stereo gives 32000 and 4.
  put32(static_cast<std::uint32_t>(rate * channels * 2));
  put16(static_cast<std::uint16_t>(channels * 2));
  put16(16);
  tag("data");
  put32(data_bytes);
  for (auto s : samples) put16(static_cast<std::uint16_t>(s));
  return b;
}

TEST(AudioClipTest, DecodesPcmWav) {
  // Four samples in two channels are two frames, and 16384 / 32768 gives 0.5.
  auto clip = AudioClip::Decode(Wav16(8000, 2, {16384, -16384, 0, 32767}), "beep");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_EQ(clip->frequency(), 8000);
  EXPECT_EQ(clip->frames(), 2);
  EXPECT_FLOAT_EQ(clip->samples()[0], 0.5f);
  EXPECT_FLOAT_EQ(clip->samples()[1], -0.5f);
  EXPECT_FLOAT_EQ(clip->length(), 2.f / 8000.f);
}

TEST(AudioClipTest, TruncatedWavKeepsWhatArrived) {
  auto bytes = Wav16(8000, 1, {1000, 2000, 3000, 4000});
  // Five of the 8 data bytes remain, while the header still promises 8. Two whole samples fit, so
  // two frames must come out.
  bytes.resize(bytes.size() - 3);  // the last sample and a half are missing
  auto clip = AudioClip::Decode(bytes, "cut");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->frames(), 2);
}

TEST(AudioClipTest, BadDataIsLoggedAndGivesNothing) {
  std::vector<std::string> errors;
  SetLogSink([&](LogType t, std::string_view text) {
    if (t == LogType::Error) errors.emplace_back(text);
  });
  const std::vector<std::vector<std::uint8_t>> cases = {
      {},
      {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'},         // no chunks
      {'O', 'g', 'g', 'S', 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},  // not a Vorbis stream
      {'I', 'D', '3', 4, 0, 0},
  };
  for (const auto& bytes : cases) EXPECT_EQ(AudioClip::Decode(bytes, "bad"), nullptr);
  // The sink refers to the local errors list, so it is taken out before that list goes.
  SetLogSink(nullptr);
  // One error for each bad input, the empty one included.
  EXPECT_EQ(errors.size(), cases.size());
}

TEST(AudioClipTest, LoadsOggVorbisByPathWithoutExtension) {
  auto clip = AudioClip::Load(std::string(BRIMVALE_SOURCE_DIR) + "/tests/engine/audio/data/tone");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name(), "tone");
  EXPECT_EQ(clip->channels(), 1);
  EXPECT_EQ(clip->frequency(), 22050);
  EXPECT_NEAR(clip->length(), 0.5f, 0.01f);
  float peak = 0.f;
  for (float s : clip->samples()) peak = std::max(peak, std::abs(s));
  EXPECT_GT(peak, 0.1f);  // the tone was made at amplitude 1/8
}

class AudioSourceTest : public ::testing::Test {
 protected:
  // Switches play_on_awake off, so that in these tests a source starts only through play().
  AudioSource& source() {
    auto* s = SceneObject::Create("speaker")->AddComponent<AudioSource>();
    s->play_on_awake = false;
    return *s;
  }
  testing_support::TestWorld world;
  AudioSystem& audio = AudioSystem::instance();
};

TEST_F(AudioSourceTest, NonLoopingClipEndsAtItsLengthAndResetsTime) {
  AudioSource& s = source();
  s.set_clip(AudioClip::Silent("one second", 1.f));
  s.play();
  for (int i = 0; i < 9; ++i) audio.step(0.1f);
  EXPECT_TRUE(s.is_playing());
  EXPECT_NEAR(s.time(), 0.9f, 1e-4f);
  // 0.9 + 0.15 passes the end at 1 s; the overshoot is dropped and time goes back to 0.
  audio.step(0.15f);
  EXPECT_FALSE(s.is_playing());
  EXPECT_FLOAT_EQ(s.time(), 0.f);
}

TEST_F(AudioSourceTest, LoopingClipWraps) {
  AudioSource& s = source();
  s.set_clip(AudioClip::Silent("loop", 1.f));
  s.loop = true;
  s.play();
  // 1.3 s into a loop of 1 s leaves 0.3: the remainder is kept, not reset.
  for (int i = 0; i < 13; ++i) audio.step(0.1f);
  EXPECT_TRUE(s.is_playing());
  EXPECT_NEAR(s.time(), 0.3f, 1e-3f);
}

TEST_F(AudioSourceTest, TimeThenPlayStartsThereAndPauseKeepsIt) {
  AudioSource& s = source();
  s.set_clip(AudioClip::Silent("clip", 2.f));
  s.set_time(1.5f);
  s.play();
  audio.step(0.25f);
  EXPECT_NEAR(s.time(), 1.75f, 1e-4f);
  s.pause();
  audio.step(1.f);
  EXPECT_FALSE(s.is_playing());
  EXPECT_NEAR(s.time(), 1.75f, 1e-4f);
  s.stop();
  EXPECT_FLOAT_EQ(s.time(), 0.f);
  // A time past the end is held at the clip's length of 2 s.
  s.set_time(5.f);
  EXPECT_FLOAT_EQ(s.time(), 2.f);
}

TEST_F(AudioSourceTest, AppPauseFreezesTimeAndVolumeIsClamped) {
  AudioSource& s = source();
  s.set_clip(AudioClip::Silent("clip", 2.f));
  s.play();
  // Unlike pause(), an app pause leaves the source playing; only its time stands still.
  audio.step(0.5f, /*app_paused=*/true);
  EXPECT_FLOAT_EQ(s.time(), 0.f);
  EXPECT_TRUE(s.is_playing());
  s.set_volume(3.f);
  EXPECT_FLOAT_EQ(s.volume(), 1.f);
  s.set_volume(-1.f);
  EXPECT_FLOAT_EQ(s.volume(), 0.f);
}

TEST_F(AudioSourceTest, PlayWithoutAClipDoesNothing) {
  world.ExpectLog(LogType::Warning, "play without a clip");
  AudioSource& s = source();
  s.play();
  EXPECT_FALSE(s.is_playing());
}

TEST_F(AudioSourceTest, MixerAddsVoicesAtTheirVolumeAndResamples) {
  // A 24 kHz mono ramp plays at half speed against the 48 kHz output, linearly interpolated.
  AudioSource& a = source();
  AudioSource& b = source();
  // Each output frame moves the ramp by 24000 / 48000 = 0.5 sample, so it gives 0, 0.25, 0.5, 0.75
  // and so on, and its three samples last six output frames.
  a.set_clip(AudioClip::FromSamples("ramp", 24000, 1, {0.f, 0.5f, 1.f}));
  a.play();
  b.set_clip(AudioClip::FromSamples("stereo", 48000, 2, {0.2f, -0.2f, 0.2f, -0.2f, 0.2f, -0.2f}));
  b.set_volume(0.5f);
  b.play();
  // A step of zero length lets the mixer see the sources without moving them off time 0.
  audio.step(0.f);
  float out[16];
  // The output is interleaved stereo: frame n starts at out[2n], so out[6] is frame 3 and out[14]
  // the last one.
  audio.mix(out, 8);
  EXPECT_NEAR(out[0], 0.1f, 1e-6f);  // a 0 + b 0.1
  EXPECT_NEAR(out[1], -0.1f, 1e-6f);
  EXPECT_NEAR(out[2], 0.35f, 1e-6f);  // a 0.25 + b 0.1
  EXPECT_NEAR(out[6], 0.75f, 1e-6f);  // a 0.75, b has ended after three frames
  EXPECT_NEAR(out[14], 0.f, 1e-6f);   // both ended
}

TEST_F(AudioSourceTest, PausedVoiceIsSilent) {
  AudioSource& a = source();
  a.set_clip(AudioClip::FromSamples("dc", 48000, 1, std::vector<float>(100, 0.5f)));
  a.play();
  audio.step(0.f, true);
  float out[4];
  audio.mix(out, 2);
  EXPECT_FLOAT_EQ(out[0], 0.f);
  // The voice comes back without another play().
  audio.step(0.f);
  audio.mix(out, 2);
  EXPECT_FLOAT_EQ(out[0], 0.5f);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenEnabledAndDisablingStops) {
  SceneObject* o = SceneObject::Create("speaker");
  // Inactive while the clip is set, so that activating the object is what starts it. play_on_awake
  // keeps its default here.
  o->SetActive(false);
  auto* s = o->AddComponent<AudioSource>();
  s->set_clip(AudioClip::Silent("music", 10.f));
  EXPECT_FALSE(s->is_playing());
  o->SetActive(true);
  EXPECT_TRUE(s->is_playing());
  audio.step(1.f);
  // Disabling is a stop rather than a pause: the position is lost.
  s->SetEnabled(false);
  EXPECT_FALSE(s->is_playing());
  EXPECT_FLOAT_EQ(s->time(), 0.f);
}

}  // namespace
}  // namespace engine
