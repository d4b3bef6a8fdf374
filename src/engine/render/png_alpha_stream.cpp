// The fast road of the alpha-only PNG decode. libpng spent most of its time in zlib's inflate; ISA-L inflates the same
// stream in a fraction of that, into a band of rows small enough to stay in cache, and the alpha lane alone is
// unfiltered from it. The road is strict: whatever it does not recognise as a well-formed file of its three forms
// (a bad CRC, an unknown critical chunk, a short or overlong stream, a window other than zlib's usual one, ...) makes
// it step aside, and the libpng road decides, so a damaged file fails exactly as it always did.
#include <isa-l/igzip_lib.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/render/png_alpha_decode.h"

namespace engine {
namespace {

// libpng refuses any chunk but the image data larger than this (its default chunk allocation limit); such a file goes
// to libpng for its verdict.
constexpr std::uint32_t kLargestChunk = 8000000;
// Rows are inflated this many bytes at a time, at least one row.
constexpr std::size_t kBandBytes = 128 * 1024;

std::uint32_t ReadU32(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

bool IsLetter(std::uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

struct Layout {
  std::uint32_t width = 0, height = 0;
  int channels = 0;  // 1 palette, 2 grey+alpha, 4 RGBA
  std::uint8_t alphaOfIndex[256];
  std::vector<std::span<const std::uint8_t>> idat;
};

// Walks every chunk to IEND, checking each CRC as libpng does, and keeps the image data's pieces. False for anything
// the fast road leaves to libpng.
bool ReadLayout(std::span<const std::uint8_t> bytes, Layout& out) {
  std::memset(out.alphaOfIndex, 0xFF, sizeof out.alphaOfIndex);
  std::size_t at = 8;
  bool haveHeader = false, havePalette = false, haveTrns = false, inIdat = false, idatDone = false;
  std::uint32_t paletteEntries = 0;
  while (true) {
    if (bytes.size() - at < 12) return false;
    const std::uint32_t length = ReadU32(bytes.data() + at);
    if (length > kLargestChunk || bytes.size() - at - 12 < length) return false;
    const std::uint8_t* type = bytes.data() + at + 4;
    const std::uint8_t* data = type + 4;
    if (!IsLetter(type[0]) || !IsLetter(type[1]) || !IsLetter(type[2]) || !IsLetter(type[3])) return false;
    const auto crc = static_cast<std::uint32_t>(crc32(0, type, length + 4));
    if (crc != ReadU32(data + length)) return false;
    const bool isIdat = std::memcmp(type, "IDAT", 4) == 0;
    if (inIdat && !isIdat) idatDone = true;
    if (!haveHeader) {
      if (std::memcmp(type, "IHDR", 4) != 0 || length != 13) return false;
      out.width = ReadU32(data);
      out.height = ReadU32(data + 4);
      const int depth = data[8], colour = data[9];
      if (depth != 8 || data[10] != 0 || data[11] != 0 || data[12] != 0) return false;
      out.channels = colour == 3 ? 1 : colour == 4 ? 2 : colour == 6 ? 4 : 0;
      if (out.channels == 0 || out.width < 1 || out.height < 1) return false;
      if (out.width > static_cast<std::uint32_t>(kMaxImageSide) ||
          out.height > static_cast<std::uint32_t>(kMaxImageSide))
        return false;
      haveHeader = true;
    } else if (isIdat) {
      if (idatDone || (out.channels == 1 && !havePalette)) return false;
      inIdat = true;
      if (length > 0) out.idat.emplace_back(data, length);
    } else if (std::memcmp(type, "IEND", 4) == 0) {
      return length == 0 && inIdat && !out.idat.empty();
    } else if (std::memcmp(type, "PLTE", 4) == 0) {
      if (out.channels != 1 || havePalette || inIdat || length == 0 || length % 3 != 0 || length > 3 * 256) {
        return false;
      }
      havePalette = true;
      paletteEntries = length / 3;
    } else if (std::memcmp(type, "tRNS", 4) == 0) {
      if (out.channels != 1 || !havePalette || haveTrns || inIdat || length == 0 || length > paletteEntries) {
        return false;
      }
      haveTrns = true;
      for (std::uint32_t i = 0; i < length; ++i) out.alphaOfIndex[i] = data[i];
    } else if (type[0] >= 'A' && type[0] <= 'Z') {
      return false;  // IHDR again, or a critical chunk libpng would refuse
    }
    at += 12 + length;
  }
}

inline std::uint8_t Paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = p > a ? p - a : a - p, pb = p > b ? p - b : b - p, pc = p > c ? p - c : c - p;
  return static_cast<std::uint8_t>((pa <= pb && pa <= pc) ? a : pb <= pc ? b : c);
}

// Undoes one row's filter on one channel: `raw` holds the row's bytes after its filter byte, starting at the channel,
// `Stride` apart; `prior` is the channel's value in the row above (zeros above the first row).
template <int Stride>
bool UnfilterLane(int filter, const std::uint8_t* raw, const std::uint8_t* prior, std::uint8_t* out, std::uint32_t w) {
  switch (filter) {
    case 0:
      for (std::uint32_t x = 0; x < w; ++x) out[x] = raw[Stride * x];
      return true;
    case 1: {
      std::uint8_t a = 0;
      for (std::uint32_t x = 0; x < w; ++x) out[x] = a = static_cast<std::uint8_t>(raw[Stride * x] + a);
      return true;
    }
    case 2:
      for (std::uint32_t x = 0; x < w; ++x) out[x] = static_cast<std::uint8_t>(raw[Stride * x] + prior[x]);
      return true;
    case 3: {
      int a = 0;
      for (std::uint32_t x = 0; x < w; ++x)
        out[x] = static_cast<std::uint8_t>(a = (raw[Stride * x] + ((a + prior[x]) >> 1)) & 0xFF);
      return true;
    }
    case 4: {
      int a = 0, c = 0;
      for (std::uint32_t x = 0; x < w; ++x) {
        const int b = prior[x];
        a = static_cast<std::uint8_t>(raw[Stride * x] + Paeth(a, b, c));
        out[x] = static_cast<std::uint8_t>(a);
        c = b;
      }
      return true;
    }
    default: return false;  // libpng names the bad filter
  }
}

// Feeds the image data's pieces to ISA-L and hands out whole bands of rows.
class BandInflater {
 public:
  explicit BandInflater(const std::vector<std::span<const std::uint8_t>>& pieces)
      : pieces_(pieces), state_(std::make_unique<inflate_state>()) {
    isal_inflate_init(state_.get());
    state_->crc_flag = ISAL_ZLIB;
  }

  // Fills all of `out`; false when the stream is damaged or ends early.
  bool Fill(std::uint8_t* out, std::size_t size) {
    state_->next_out = out;
    state_->avail_out = static_cast<std::uint32_t>(size);
    while (state_->avail_out > 0) {
      if (state_->block_state == ISAL_BLOCK_FINISH || !Step()) return false;
    }
    return true;
  }

  // After the last row: the stream must end, its checksum right, with no byte of data or input left over.
  bool Finish() {
    std::uint8_t spare = 0;
    while (state_->block_state != ISAL_BLOCK_FINISH) {
      state_->next_out = &spare;
      state_->avail_out = 1;
      if (!Step() || state_->avail_out == 0) return false;
    }
    return state_->avail_in == 0 && next_ == pieces_.size();
  }

 private:
  // One call of the inflater, given the next piece once its input ran out (it may still hold output of its own to
  // hand out after the last piece). False when the stream is damaged, or when the call moved nothing.
  bool Step() {
    if (state_->avail_in == 0 && next_ < pieces_.size() && !NextPiece()) return false;
    const std::uint32_t inBefore = state_->avail_in, outBefore = state_->avail_out;
    const auto blockBefore = state_->block_state;
    if (isal_inflate(state_.get()) != ISAL_DECOMP_OK) return false;
    return state_->avail_in != inBefore || state_->avail_out != outBefore || state_->block_state != blockBefore;
  }

  bool NextPiece() {
    const auto piece = pieces_[next_++];
    if (next_ == 1) {
      // zlib's own header, with the 32 KiB window libpng's zlib would hold the stream to.
      if (piece.size() < 2 || piece[0] != 0x78 || (piece[1] & 0x20) != 0 || ((piece[0] << 8) | piece[1]) % 31 != 0) {
        return false;
      }
    }
    state_->next_in = const_cast<std::uint8_t*>(piece.data());
    state_->avail_in = static_cast<std::uint32_t>(piece.size());
    return true;
  }

  const std::vector<std::span<const std::uint8_t>>& pieces_;
  std::unique_ptr<inflate_state> state_;
  std::size_t next_ = 0;
};

template <int Channels>
bool UnfilterBand(const Layout& layout, const std::uint8_t* band, std::uint32_t firstRow, std::uint32_t rows,
                  std::vector<std::uint8_t>& priorIndex, std::vector<std::uint8_t>& indexRow, std::uint8_t* pixels) {
  const std::uint32_t w = layout.width, h = layout.height;
  const std::size_t stride = 1 + static_cast<std::size_t>(w) * Channels;
  // A palette row's indices: the band's own bytes when the row is not filtered (as palette line art usually is),
  // else unfiltered into indexRow; `priorIndices` points at the row above's, in the band or in priorIndex.
  const std::uint8_t* priorIndices = priorIndex.data();
  for (std::uint32_t k = 0; k < rows; ++k) {
    const std::uint32_t y = firstRow + k;
    const std::uint8_t* raw = band + stride * k;
    // The file's top row becomes row h - 1, so the row above in the file is the next one up in memory.
    std::uint8_t* out = pixels + static_cast<std::size_t>(h - 1 - y) * w;
    if constexpr (Channels == 1) {
      const bool plain = raw[0] == 0;
      if (!plain && !UnfilterLane<1>(raw[0], raw + 1, priorIndices, indexRow.data(), w)) return false;
      const std::uint8_t* indices = plain ? raw + 1 : indexRow.data();
      for (std::uint32_t x = 0; x < w; ++x) out[x] = layout.alphaOfIndex[indices[x]];
      if (plain && k + 1 < rows) {
        priorIndices = indices;  // the next row is in this band too
      } else {
        // The band's bytes are overwritten by the next band: the indices move to priorIndex.
        if (plain) {
          std::memcpy(priorIndex.data(), indices, w);
        } else {
          priorIndex.swap(indexRow);
        }
        priorIndices = priorIndex.data();
      }
    } else {
      const std::uint8_t* prior = y == 0 ? priorIndex.data() : out + w;
      if (!UnfilterLane<Channels>(raw[0], raw + Channels, prior, out, w)) return false;
    }
  }
  return true;
}

template <int Channels>
bool DecodeRows(const Layout& layout, std::uint8_t* pixels) {
  const std::uint32_t w = layout.width, h = layout.height;
  const std::size_t stride = 1 + static_cast<std::size_t>(w) * Channels;
  const auto bandRows = static_cast<std::uint32_t>(std::max<std::size_t>(1, kBandBytes / stride));
  std::vector<std::uint8_t> band(stride * bandRows);
  // Zeros above the first row; for a palette image, the indices of the row above and of this one.
  std::vector<std::uint8_t> priorIndex(w, 0), indexRow(Channels == 1 ? w : 0);
  BandInflater inflater(layout.idat);
  for (std::uint32_t y = 0; y < h; y += bandRows) {
    const std::uint32_t rows = std::min(bandRows, h - y);
    if (!inflater.Fill(band.data(), stride * rows)) return false;
    if (!UnfilterBand<Channels>(layout, band.data(), y, rows, priorIndex, indexRow, pixels)) return false;
  }
  return inflater.Finish();
}

}  // namespace

std::optional<DecodeResult> DecodePngAlphaStreamed(std::span<const std::uint8_t> bytes) {
  Layout layout;
  if (bytes.size() < 8 || !ReadLayout(bytes, layout)) return std::nullopt;
  DecodeResult result;
  DecodedImage& image = result.image;
  image.width = static_cast<int>(layout.width);
  image.height = static_cast<int>(layout.height);
  image.format = TextureFormat::Alpha8;
  image.pixels.resize(static_cast<std::size_t>(layout.width) * layout.height);
  const bool decoded = layout.channels == 1   ? DecodeRows<1>(layout, image.pixels.data())
                       : layout.channels == 2 ? DecodeRows<2>(layout, image.pixels.data())
                                              : DecodeRows<4>(layout, image.pixels.data());
  if (!decoded) return std::nullopt;
  return result;
}

}  // namespace engine
