/*
 * Keeps pixels in two buffers with the same layout, the CPU copy that callers edit and the device
 * image that samplers read, and moves changes from the first to the second. Setters write the CPU
 * copy and record what changed; Apply turns that record into a rectangle, and Upload copies it and
 * rebuilds or copies the mips. Once the image is shared, the CPU copy serves both roles and the
 * copying step falls away. Draws are recorded and run later, so code that replaces or frees a
 * buffer they may read flushes the rasterizer first.
 */
#include "engine/render/texture2d.h"

#include <algorithm>
#include <cstring>

#include "engine/core/log.h"
#include "engine/render/image_codec.h"
#include "engine/render/rasterizer.h"
#include "engine/render/render_target.h"
#include "engine/render/render_settings.h"

namespace engine {
namespace {

// Logs and clamps instead of failing, so construction ends with usable sides: 0 becomes 1 and 9000
// becomes 8192.
int ClampSide(int side, const std::string& name) {
  if (side >= 1 && side <= kMaxTextureSide) return side;
  LOG_ERROR("Texture '" + name + "': side " + std::to_string(side) + " outside 1.." + std::to_string(kMaxTextureSide));
  return std::clamp(side, 1, kMaxTextureSide);
}

}  // namespace

// Ownership by shared_ptr is what lets DestroyAtEndOfFrame hold the texture until the pass;
// without it that call destroys at once.
std::shared_ptr<Texture2D> Texture2D::Create(int width, int height, TextureFormat format, bool mipChain,
                                             std::string name) {
  return std::make_shared<Texture2D>(width, height, format, mipChain, std::move(name));
}

// The base starts at 1 x 1 because ClampSide needs the name for its log line, and the name has by
// then been moved into the base. Hence this->name() below: the parameter is already emptied.
Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain, std::string name)
    : Texture(1, 1, std::move(name)), format_(format) {
  width_ = ClampSide(width, this->name());
  height_ = ClampSide(height, this->name());
  // A full chain halves both sides down to 1 x 1: 8 x 2 gives 8 x 2, 4 x 1, 2 x 1 and 1 x 1, so 4
  // levels. Sides, format and levels must be set before ChainSize() reads them.
  levels_ = mipChain ? pixel::FullChainLevels(width_, height_) : 1;
  cpu_ = ZeroedBytes(ChainSize());
  device_ = ZeroedBytes(ChainSize());
}

// Does nothing when already shared or destroyed. An unreadable texture has released its CPU copy,
// so the device buffer is moved into its place; readable_ stays false and the getters and setters
// still refuse.
void Texture2D::ShareDeviceImageWithCpuCopy() {
  if (shared_ || !alive()) return;
  if (Rasterizer::HasPending()) Rasterizer::Flush();  // recorded draws read the device image about to go
  // A readable texture keeps its CPU copy (writes not yet uploaded show at once); one made unreadable keeps what
  // the samplers saw.
  if (!readable_) cpu_ = std::move(device_);
  device_.Release();
  shared_ = true;
}

// With a separate device image recorded draws cannot see CPU writes, so there is nothing to run
// first.
void Texture2D::BeforeCpuWrite() const {
  if (shared_ && Rasterizer::HasPending()) Rasterizer::Flush();
}

// Tests alive() first because destruction also clears readable_; the other order would log a
// destroyed texture as merely not readable.
bool Texture2D::CheckReadable(const char* operation) const {
  if (!alive()) {
    LOG_ERROR(std::string(operation) + " on a destroyed texture '" + name() + "'");
    return false;
  }
  if (!readable_) {
    LOG_ERROR(std::string(operation) + ": texture '" + name() + "' is not readable");
    return false;
  }
  return true;
}

Color32 Texture2D::GetPixel32(int x, int y) const {
  if (!CheckReadable("GetPixel")) return {};
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  const int bpp = pixel::BytesPerPixel(format_);
  return pixel::Read(format_, cpu_.data() + (static_cast<std::size_t>(y) * width_ + x) * bpp);
}

void Texture2D::SetPixel32(int x, int y, Color32 c) {
  if (!CheckReadable("SetPixel")) return;
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  BeforeCpuWrite();
  const int bpp = pixel::BytesPerPixel(format_);
  // Changes level 0 of the CPU copy alone; the mips wait for an Apply that rebuilds them.
  pixel::Write(format_, cpu_.data() + (static_cast<std::size_t>(y) * width_ + x) * bpp, c);
  // The record is one bounding rectangle: writes at (0, 0) and (9, 4) make Apply copy 10 x 5
  // texels, including those between them.
  written_ = written_.Union({x, y, 1, 1});
}

std::vector<Color32> Texture2D::GetPixels32() const {
  if (!CheckReadable("GetPixels32")) return {};
  const std::size_t n = static_cast<std::size_t>(width_) * height_;
  std::vector<Color32> out(n);
  // The output is filled as RGBA32 bytes, which relies on Color32 being four bytes in the order r,
  // g, b, a. SetPixels32 relies on the same layout.
  pixel::Convert(format_, cpu_.data(), TextureFormat::RGBA32, reinterpret_cast<std::uint8_t*>(out.data()), n);
  return out;
}

bool Texture2D::SetPixels32(std::span<const Color32> colors) {
  if (!CheckReadable("SetPixels32")) return false;
  const std::size_t n = static_cast<std::size_t>(width_) * height_;
  if (colors.size() != n) {
    LOG_ERROR("SetPixels32 on '" + name() + "': " + std::to_string(colors.size()) + " colours for " +
              std::to_string(width_) + "x" + std::to_string(height_));
    return false;
  }
  BeforeCpuWrite();
  pixel::Convert(TextureFormat::RGBA32, reinterpret_cast<const std::uint8_t*>(colors.data()), format_, cpu_.data(), n);
  whole_dirty_ = true;
  return true;
}

std::span<std::uint8_t> Texture2D::GetRawTextureData() {
  if (!CheckReadable("GetRawTextureData")) return {};
  BeforeCpuWrite();
  // Stays set after Apply, since the caller may keep the span and write again; later Applies
  // therefore upload the whole texture until Reset clears it. Reset also replaces the buffer, so a
  // span taken before it must not be used afterwards.
  raw_exposed_ = true;
  return cpu_.span();
}

bool Texture2D::LoadRawTextureData(std::span<const std::uint8_t> bytes) {
  if (!CheckReadable("LoadRawTextureData")) return false;
  // For a 4 x 4 RGBA32 texture with mips, 64 bytes replace level 0 and leave the stored mips
  // alone, while 84 (64 + 16 + 4) replace the whole chain.
  const std::size_t level0 = pixel::LevelBytes(format_, width_, height_, 0);
  if (bytes.size() != level0 && bytes.size() != cpu_.size()) {
    LOG_ERROR("LoadRawTextureData on '" + name() + "': " + std::to_string(bytes.size()) + " bytes, expected " +
              std::to_string(level0) + (levels_ > 1 ? " or " + std::to_string(cpu_.size()) : std::string()));
    return false;
  }
  BeforeCpuWrite();
  std::memcpy(cpu_.data(), bytes.data(), bytes.size());
  whole_dirty_ = true;
  return true;
}

// The flush has to happen in this body, because the buffers are freed as members right after it.
Texture2D::~Texture2D() {
  // Recorded draws may still read this device image.
  if (Rasterizer::HasPending()) Rasterizer::Flush();
}

// Brings the device image up to date for `rect` of level 0, which must already lie inside the
// texture. copyMipsAsStored matters only without updateMipmaps: it sends the CPU mips as they are,
// so mips loaded as raw data survive.
void Texture2D::Upload(RectInt rect, bool updateMipmaps, bool copyMipsAsStored) {
  if (Rasterizer::HasPending()) Rasterizer::Flush();  // draws recorded before the upload see the old image
  const int bpp = pixel::BytesPerPixel(format_);
  auto copy_rows = [&](int level, RectInt r) {
    // device_ is empty here, so copying would write through a buffer that does not exist.
    if (shared_) return;  // the samplers read the CPU copy itself
    const int lw = pixel::LevelSide(width_, level);
    const std::size_t base = pixel::LevelOffset(format_, width_, height_, level);
    const std::size_t row_bytes = static_cast<std::size_t>(r.width) * bpp;
    // Rows of full width are contiguous, so one memcpy covers them; a narrower rectangle has to
    // skip the rest of each row. Both buffers share one layout, so the same offset serves source
    // and destination.
    if (r.x == 0 && r.width == lw) {  // whole rows: one copy
      const std::size_t at = base + static_cast<std::size_t>(r.y) * lw * bpp;
      std::memcpy(device_.data() + at, cpu_.data() + at, row_bytes * r.height);
      return;
    }
    for (int y = r.y; y < r.yMax(); ++y) {
      const std::size_t at = base + (static_cast<std::size_t>(y) * lw + r.x) * bpp;
      std::memcpy(device_.data() + at, cpu_.data() + at, row_bytes);
    }
  };
  if (!rect.empty()) copy_rows(0, rect);
  if (levels_ == 1) return;
  if (updateMipmaps) {
    // Earlier uploads that skipped the mips left no record of where level 0 changed, so a stale
    // chain is rebuilt from the whole level.
    RectInt r = mips_stale_ ? RectInt{0, 0, width_, height_} : rect;
    // Levels go in ascending order because each is averaged from the one just rebuilt.
    for (int k = 1; k < levels_ && !r.empty(); ++k) {
      const int sw = pixel::LevelSide(width_, k - 1), sh = pixel::LevelSide(height_, k - 1);
      const int dw = pixel::LevelSide(width_, k), dh = pixel::LevelSide(height_, k);
      // Maps the changed texels to the smaller level: columns 5..7 touch columns 2..3. Sides round
      // down, so the last column of an odd side may feed no texel: in a row of 5, column 4 maps to
      // 2 while the next level ends at 1, the rectangle comes out empty and the smaller levels
      // need no change.
      const int x0 = r.x / 2, y0 = r.y / 2;
      const int x1 = std::min((r.xMax() - 1) / 2, dw - 1), y1 = std::min((r.yMax() - 1) / 2, dh - 1);
      r = (x1 < x0 || y1 < y0) ? RectInt{} : RectInt{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
      if (r.empty()) break;
      pixel::DownsampleBox(format_, cpu_.data() + pixel::LevelOffset(format_, width_, height_, k - 1), sw, sh,
                           cpu_.data() + pixel::LevelOffset(format_, width_, height_, k), dw, r);
      copy_rows(k, r);
    }
    mips_stale_ = false;
  } else {
    if (copyMipsAsStored) {
      for (int k = 1; k < levels_; ++k) copy_rows(k, {0, 0, pixel::LevelSide(width_, k), pixel::LevelSide(height_, k)});
    } else if (!rect.empty()) {
      // Level 0 has moved on without its mips; the next upload with updateMipmaps then rebuilds
      // them in full, however small its rectangle.
      mips_stale_ = true;
    }
  }
}

bool Texture2D::Apply(bool updateMipmaps, bool makeNoLongerReadable) {
  if (!CheckReadable("Apply")) return false;
  const bool whole = whole_dirty_ || raw_exposed_;
  const RectInt rect = whole ? RectInt{0, 0, width_, height_} : written_;
  // `whole` is passed on as copyMipsAsStored, so with updateMipmaps false a whole upload also
  // carries the stored mips.
  Upload(rect, updateMipmaps, whole);
  written_ = {};
  whole_dirty_ = false;
  if (makeNoLongerReadable) {
    readable_ = false;
    // A shared CPU copy is what the samplers read, so it must stay; the texture just stops being
    // readable.
    if (!shared_) cpu_.Release();
  }
  return true;
}

// Leaves the pending record untouched, so a later Apply may copy these texels again. A rectangle
// wholly outside uploads no level 0 texels and still returns true.
bool Texture2D::ApplyRect(int x, int y, int width, int height, bool updateMipmaps) {
  if (!CheckReadable("ApplyRect")) return false;
  // Writes outside the rectangle stay pending for a later Apply.
  Upload(RectInt{x, y, width, height}.ClippedTo(width_, height_), updateMipmaps, false);
  return true;
}

bool Texture2D::ReadPixels(const RectInt& source, int destX, int destY, bool recalculateMipMaps) {
  if (!CheckReadable("ReadPixels")) return false;
  RenderTarget& target = RenderTarget::Current();
  // Recorded draws must land in the target before its pixels are read. This also covers the flush
  // a shared image needs before its CPU copy changes.
  if (Rasterizer::HasPending()) Rasterizer::Flush();
  const std::uint8_t* src = target.colorData();
  if (!src) return false;
  // Clip the source to the target, then the destination to this texture, moving both together.
  RectInt r = source;
  int dx = destX, dy = destY;
  const RectInt in_target = r.ClippedTo(target.width(), target.height());
  // Cutting the source's left or bottom edge shifts the destination equally: source x = -2 with
  // destX = 0 starts at source 0 and lands at 2. The second clip does the reverse, so destX = -3
  // advances the source by 3.
  dx += in_target.x - r.x, dy += in_target.y - r.y;
  r = in_target;
  const RectInt in_dest = RectInt{dx, dy, r.width, r.height}.ClippedTo(width_, height_);
  r.x += in_dest.x - dx, r.y += in_dest.y - dy;
  r.width = in_dest.width, r.height = in_dest.height;
  // No overlap counts as success with nothing written.
  if (r.empty()) return true;
  const int bpp = pixel::BytesPerPixel(format_);
  for (int row = 0; row < r.height; ++row) {
    const std::uint8_t* from = src + (static_cast<std::size_t>(r.y + row) * target.width() + r.x) * 4;
    std::uint8_t* to = cpu_.data() + (static_cast<std::size_t>(in_dest.y + row) * width_ + in_dest.x) * bpp;
    pixel::Convert(TextureFormat::ARGB32, from, format_, to, static_cast<std::size_t>(r.width));
  }
  written_ = written_.Union(in_dest);
  if (recalculateMipMaps && levels_ > 1) {
    for (int k = 1; k < levels_; ++k)
      pixel::DownsampleBox(format_, cpu_.data() + pixel::LevelOffset(format_, width_, height_, k - 1),
                           pixel::LevelSide(width_, k - 1), pixel::LevelSide(height_, k - 1),
                           cpu_.data() + pixel::LevelOffset(format_, width_, height_, k), pixel::LevelSide(width_, k),
                           {0, 0, pixel::LevelSide(width_, k), pixel::LevelSide(height_, k)});
    // A whole upload carries the mips just built even when the next Apply is told not to rebuild
    // them.
    whole_dirty_ = true;
  }
  return true;
}

// Replaces size, format and both buffers, dropping pending-write records but keeping shared_.
// Callers check the sizes beforehand. The new device image is zeros until an Upload.
void Texture2D::Reset(int width, int height, TextureFormat format, int levels, std::vector<std::uint8_t> level0) {
  if (Rasterizer::HasPending()) Rasterizer::Flush();
  width_ = width;
  height_ = height;
  format_ = format;
  levels_ = levels;
  readable_ = true;
  written_ = {};
  whole_dirty_ = raw_exposed_ = mips_stale_ = false;
  // A buffer that fills the chain is adopted without a copy. A 4 x 4 RGB24 image is 48 bytes:
  // adopted without mips, but with them the chain needs 63, so it is copied into a zeroed buffer
  // and the mips stay zero until built.
  if (level0.size() == ChainSize()) {
    cpu_ = ZeroedBytes(std::move(level0));
  } else {
    cpu_ = ZeroedBytes(ChainSize());
    // memcpy must never be given a null pointer, even for 0 bytes, and an empty buffer may have none.
    const size_t n = std::min(level0.size(), cpu_.size());
    if (n > 0) std::memcpy(cpu_.data(), level0.data(), n);
  }
  device_ = shared_ ? ZeroedBytes() : ZeroedBytes(ChainSize());
}

bool Texture2D::Reinitialize(int width, int height) { return Reinitialize(width, height, format_, levels_ > 1); }

// Refuses bad sides, unlike the constructor, so the existing pixels survive a wrong request. An
// unreadable texture is accepted and becomes readable, as its CPU copy is replaced anyway.
bool Texture2D::Reinitialize(int width, int height, TextureFormat format, bool mipChain) {
  if (!alive()) {
    LOG_ERROR("Reinitialize on a destroyed texture '" + name() + "'");
    return false;
  }
  if (width < 1 || height < 1 || width > kMaxTextureSide || height > kMaxTextureSide) {
    LOG_ERROR("Reinitialize of '" + name() + "' to " + std::to_string(width) + "x" + std::to_string(height) +
              " refused");
    return false;
  }
  Reset(width, height, format, mipChain ? pixel::FullChainLevels(width, height) : 1, {});
  return true;
}

bool Texture2D::LoadImage(std::span<const std::uint8_t> bytes, bool markNonReadable) {
  if (!alive()) {
    LOG_ERROR("LoadImage on a destroyed texture '" + name() + "'");
    return false;
  }
  // Decoding finishes before anything is changed, which is what leaves the texture intact on
  // failure.
  DecodeResult decoded = DecodeImage(bytes);
  if (!decoded.ok()) {
    LOG_ERROR("LoadImage of '" + name() + "' failed: " + decoded.error);
    return false;
  }
  DecodedImage& img = decoded.image;
  const bool chain = levels_ > 1;
  Reset(img.width, img.height, img.format, chain ? pixel::FullChainLevels(img.width, img.height) : 1,
        std::move(img.pixels));
  // Reset supplied level 0 alone, so the mips are built here from the decoded pixels.
  Upload({0, 0, width_, height_}, true, false);
  if (markNonReadable) {
    readable_ = false;
    if (!shared_) cpu_.Release();
  }
  return true;
}

// Encodes level 0 of the CPU copy, so writes not yet applied are included.
std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
  if (!CheckReadable("EncodeToPNG")) return {};
  EncodeResult r = EncodePng(format_, cpu_.data(), width_, height_, RenderSettings::Get().pngLevel);
  if (!r.ok()) LOG_ERROR("EncodeToPNG of '" + name() + "' failed: " + r.error);
  // A member of a local is not moved implicitly on return; without std::move the bytes would be
  // copied.
  return std::move(r.bytes);
}

std::vector<std::uint8_t> Texture2D::EncodeToJPG() const { return EncodeToJPG(RenderSettings::Get().jpegQuality); }

std::vector<std::uint8_t> Texture2D::EncodeToJPG(int quality) const {
  if (!CheckReadable("EncodeToJPG")) return {};
  EncodeResult r = EncodeJpeg(format_, cpu_.data(), width_, height_, quality);
  if (!r.ok()) LOG_ERROR("EncodeToJPG of '" + name() + "' failed: " + r.error);
  return std::move(r.bytes);
}

// The pointer is borrowed: it holds until the buffers are replaced, shared or released, and the
// methods doing that flush recorded draws first.
TextureImage Texture2D::deviceImage() const {
  if (!alive()) return {};
  return {format_, width_, height_, levels_, shared_ ? cpu_.data() : device_.data(), filter_, wrap_};
}

// Destroy() calls this after clearing alive_, so deviceImage() already reports an empty image.
void Texture2D::ReleaseMemory() {
  if (Rasterizer::HasPending()) Rasterizer::Flush();
  cpu_.Release();
  device_.Release();
  readable_ = false;
}

}  // namespace engine
