/*
 * Decodes WAV and Ogg Vorbis bytes into interleaved float samples and builds clips from them. Load
 * reads a file into memory and hands it to Decode, which picks a decoder by the first four bytes.
 * Both decoders fill the same rate, channel count and sample vector, and FromSamples turns these
 * into a clip. A decoder logs its own failure and returns false, which Decode turns into null.
 */
#include "engine/audio/audio_clip.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"

namespace engine {
namespace {

// Builds the value byte by byte, so neither the machine's byte order nor the alignment of p
// matters: 80 BB 00 00 gives 0xBB80, or 48000. The caller checks that four bytes are there.
std::uint32_t Le32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t Le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

// Walks the chunks once, only noting the format and where the samples lie, and converts after the
// loop, so the two chunks may come in either order. If one repeats, the last wins.
bool DecodeWav(std::span<const std::uint8_t> b, const std::string& name, int& rate, int& channels,
               std::vector<float>& out) {
  auto fail = [&](const char* why) {
    LOG_ERROR("audio clip '" + name + "': bad WAV: " + why);
    return false;
  };
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
    return fail("no RIFF/WAVE header");
  }
  int format = 0, bits = 0;
  channels = 0;
  rate = 0;
  const std::uint8_t* data = nullptr;
  size_t data_size = 0;
  size_t pos = 12;
  while (pos + 8 <= b.size()) {
    const std::uint8_t* chunk = b.data() + pos;
    const std::uint32_t size = Le32(chunk + 4);
    const size_t body = pos + 8;
    const size_t available = b.size() - body;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (size < 16 || available < 16) return fail("short fmt chunk");
      format = Le16(chunk + 8);
      channels = Le16(chunk + 10);
      rate = static_cast<int>(Le32(chunk + 12));
      bits = Le16(chunk + 22);
      if (format == 0xFFFE && size >= 40 && available >= 40) format = Le16(chunk + 32);  // extensible: sub-format
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      data = chunk + 8;
      data_size = std::min<size_t>(size, available);  // a truncated file keeps what arrived
    }
    // Chunks are padded to an even length and size leaves out the pad byte: a 5-byte body moves
    // pos on by 8 + 5 + 1 = 14.
    pos = body + size + (size & 1u);
    if (size > available) break;
  }
  // Also catches a file without a fmt chunk, where both values are still 0, and a rate too large
  // for int, which the cast makes negative.
  if (channels < 1 || channels > 8 || rate < 1000 || rate > 384000) return fail("unsupported channels or rate");
  if (!data) return fail("no data chunk");
  const bool pcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
  const bool flt = format == 3 && bits == 32;
  if (!pcm && !flt) return fail("unsupported sample format");
  const size_t bytes_per = static_cast<size_t>(bits / 8);
  // Rounds down to whole frames: 10 bytes of 16-bit stereo are 5 samples, 5 / 2 gives 2 frames, so
  // count is 4 and the odd sample is dropped.
  const size_t count = data_size / bytes_per / static_cast<size_t>(channels) * static_cast<size_t>(channels);
  out.resize(count);
  for (size_t i = 0; i < count; ++i) {
    const std::uint8_t* s = data + i * bytes_per;
    float v = 0.f;
    if (flt) {
      std::uint32_t u = Le32(s);
      std::memcpy(&v, &u, 4);
    } else if (bits == 8) {
      v = (static_cast<int>(s[0]) - 128) / 128.f;
    } else if (bits == 16) {
      v = static_cast<std::int16_t>(Le16(s)) / 32768.f;
    } else if (bits == 24) {
      // The three bytes go to the top of the word so that the sample's sign bit becomes the
      // word's; the later shift by 8 then extends it. FF FF FF becomes 0xFFFFFF00, then -1.
      std::int32_t x =
          static_cast<std::int32_t>(static_cast<std::uint32_t>(s[0]) << 8 | static_cast<std::uint32_t>(s[1]) << 16 |
                                    static_cast<std::uint32_t>(s[2]) << 24);
      v = static_cast<float>(x >> 8) / 8388608.f;
    } else {
      v = static_cast<float>(static_cast<std::int32_t>(Le32(s))) / 2147483648.f;
    }
    out[i] = v;
  }
  return true;
}

struct MemoryReader {
  std::span<const std::uint8_t> bytes;
  size_t pos = 0;
};

// Works like fread: the result counts whole items and is 0 at the end of the data. The subtraction
// can't wrap, because OggSeek refuses any target past the end.
size_t OggRead(void* ptr, size_t size, size_t n, void* src) {
  auto* r = static_cast<MemoryReader*>(src);
  const size_t want = size * n;
  const size_t got = std::min(want, r->bytes.size() - r->pos);
  std::memcpy(ptr, r->bytes.data() + r->pos, got);
  r->pos += got;
  return size ? got / size : 0;
}
// The end itself is a valid target, since the library seeks there to find the stream's length.
// Targets outside the data give -1 and leave pos unchanged.
int OggSeek(void* src, ogg_int64_t offset, int whence) {
  auto* r = static_cast<MemoryReader*>(src);
  ogg_int64_t base = whence == SEEK_SET   ? 0
                     : whence == SEEK_CUR ? static_cast<ogg_int64_t>(r->pos)
                                          : static_cast<ogg_int64_t>(r->bytes.size());
  const ogg_int64_t to = base + offset;
  if (to < 0 || to > static_cast<ogg_int64_t>(r->bytes.size())) return -1;
  r->pos = static_cast<size_t>(to);
  return 0;
}
long OggTell(void* src) { return static_cast<long>(static_cast<MemoryReader*>(src)->pos); }

bool DecodeOgg(std::span<const std::uint8_t> b, const std::string& name, int& rate, int& channels,
               std::vector<float>& out) {
  MemoryReader reader{b, 0};
  OggVorbis_File vf;
  ov_callbacks cb{OggRead, OggSeek, nullptr, OggTell};
  if (ov_open_callbacks(&reader, &vf, nullptr, 0, cb) != 0) {
    LOG_ERROR("audio clip '" + name + "': bad Ogg Vorbis stream");
    return false;
  }
  const vorbis_info* info = ov_info(&vf, -1);
  channels = info ? info->channels : 0;
  rate = info ? static_cast<int>(info->rate) : 0;
  if (channels < 1 || channels > 8 || rate < 1000) {
    ov_clear(&vf);
    LOG_ERROR("audio clip '" + name + "': unsupported Ogg Vorbis layout");
    return false;
  }
  out.clear();
  int section = 0;
  for (;;) {
    float** pcm = nullptr;
    const long n = ov_read_float(&vf, &pcm, 4096, &section);
    // A hole is a gap in the data, not the end; the next read goes on after it.
    if (n == OV_HOLE) continue;
    if (n < 0) {
      LOG_WARNING("audio clip '" + name + "': Ogg Vorbis stream damaged; kept what decoded");
      break;
    }
    if (n == 0) break;
    for (long i = 0; i < n; ++i) {
      // The library hands out one array per channel, so stereo is woven here into L0 R0 L1 R1.
      for (int c = 0; c < channels; ++c) out.push_back(pcm[c][i]);
    }
  }
  ov_clear(&vf);
  return true;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Decode(std::span<const std::uint8_t> bytes, std::string name) {
  int rate = 0, channels = 0;
  std::vector<float> samples;
  bool ok = false;
  if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0) {
    ok = DecodeWav(bytes, name, rate, channels, samples);
  } else if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) {
    ok = DecodeOgg(bytes, name, rate, channels, samples);
  } else {
    LOG_ERROR("audio clip '" + name + "': neither WAV nor Ogg Vorbis");
  }
  if (!ok) return nullptr;
  return FromSamples(std::move(name), rate, channels, std::move(samples));
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view base_path) {
  for (const char* ext : {".ogg", ".wav"}) {
    const std::string path = std::string(base_path) + ext;
    std::ifstream in(path, std::ios::binary);
    if (!in) continue;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t slash = base_path.find_last_of('/');
    std::string name(slash == std::string_view::npos ? base_path : base_path.substr(slash + 1));
    return Decode(bytes, std::move(name));
  }
  LOG_ERROR("audio clip not found: " + std::string(base_path));
  return nullptr;
}

std::shared_ptr<AudioClip> AudioClip::Silent(std::string name, float length_seconds) {
  auto clip = std::make_shared<AudioClip>();
  clip->name_ = std::move(name);
  clip->length_ = std::max(0.f, length_seconds);
  // Uses the default 48000 Hz, so 0.5 seconds count as 24000 frames although no samples exist.
  clip->frames_ = static_cast<std::int64_t>(clip->length_ * static_cast<float>(clip->frequency_));
  return clip;
}

// Keeps samples_ exactly frames * channels long, which the mixer's indexing relies on: 7 samples
// in 2 channels make 3 frames, and the seventh is cut. Raising both rates to at least 1 avoids
// dividing by zero.
std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, int frequency, int channels,
                                                  std::vector<float> samples) {
  auto clip = std::make_shared<AudioClip>();
  clip->name_ = std::move(name);
  clip->frequency_ = std::max(1, frequency);
  clip->channels_ = std::max(1, channels);
  clip->frames_ = static_cast<std::int64_t>(samples.size()) / clip->channels_;
  samples.resize(static_cast<size_t>(clip->frames_ * clip->channels_));
  clip->samples_ = std::move(samples);
  clip->length_ = static_cast<float>(static_cast<double>(clip->frames_) / clip->frequency_);
  return clip;
}

}  // namespace engine
