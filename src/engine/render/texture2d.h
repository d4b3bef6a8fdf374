#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/zeroed_bytes.h"
#include "engine/render/color.h"
#include "engine/render/rect.h"
#include "engine/render/texture.h"

namespace engine {

// A texture with a CPU copy (read and written by get/set/raw, only while readable) and a device image (what
// samplers see). Writes stay unseen until Apply/ApplyRect. Rows are stored bottom-up: row 0 is the bottom of the
// picture, pixel (x, y) is at index x + y * width. Main thread only.
class Texture2D final : public Texture {
 public:
  // Sides are clamped to 1..8192 (with an error). Zeroed and readable.
  static std::shared_ptr<Texture2D> Create(int width, int height, TextureFormat format = TextureFormat::RGBA32,
                                           bool mipChain = false, std::string name = "");
  Texture2D(int width, int height, TextureFormat format, bool mipChain, std::string name);
  ~Texture2D() override;

  TextureFormat format() const { return format_; }
  bool hasMipChain() const { return levels_ > 1; }
  int mipmapCount() const { return levels_; }
  bool isReadable() const { return readable_ && alive(); }

  // Level 0 through the format's read/write rules. Get clamps coordinates; an out-of-range set is ignored.
  Color32 GetPixel32(int x, int y) const;
  Color GetPixel(int x, int y) const { return Color::From32(GetPixel32(x, y)); }
  void SetPixel32(int x, int y, Color32 c);
  void SetPixel(int x, int y, const Color& c) { SetPixel32(x, y, c.To32()); }
  // w * h colours of level 0, bottom row first; empty when not readable.
  std::vector<Color32> GetPixels32() const;
  // Exactly w * h colours, else logs and does nothing.
  bool SetPixels32(std::span<const Color32> colors);

  // The CPU copy itself (level 0 then the mips), no copy; empty when not readable. Writing through it marks the
  // whole texture for the next Apply.
  std::span<std::uint8_t> GetRawTextureData();
  // Exactly the level-0 size or the whole chain's, else logs and returns false.
  bool LoadRawTextureData(std::span<const std::uint8_t> bytes);

  // Uploads level 0 (and the mips, rebuilt by a 2 x 2 box when asked) to the device image. Only the rectangle that
  // SetPixel wrote is copied unless the raw data may have changed. makeNoLongerReadable frees the CPU copy for good.
  bool Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);
  // Uploads only the clipped rectangle of level 0 and the mip texels covering it: byte-identical to Apply when every
  // write since the last upload lay inside.
  bool ApplyRect(int x, int y, int width, int height, bool updateMipmaps = true);

  // Copies `source` of the active target (RenderTarget::active(), else the screen) to (destX, destY) of the CPU copy,
  // converted from ARGB32 and clipped to both; no Apply. recalculateMipMaps rebuilds the CPU mips from it.
  bool ReadPixels(const RectInt& source, int destX, int destY, bool recalculateMipMaps = false);

  // New size and format (or the same), zeroed and readable again.
  bool Reinitialize(int width, int height);
  bool Reinitialize(int width, int height, TextureFormat format, bool mipChain);

  // Decodes PNG or JPEG into this texture: resizes it, sets ARGB32 (PNG) or RGB24 (JPEG), keeps name, filter, wrap and
  // the mip flag, uploads. Fails with a log line and leaves the texture untouched.
  bool LoadImage(std::span<const std::uint8_t> bytes, bool markNonReadable = false);
  // Empty (and logged) when not readable or on failure.
  std::vector<std::uint8_t> EncodeToPNG() const;
  std::vector<std::uint8_t> EncodeToJPG() const;
  std::vector<std::uint8_t> EncodeToJPG(int quality) const;

  // From now on samplers read the CPU copy itself and the device image is dropped: a write is seen without an
  // upload (draws recorded before it are run first; writes not yet uploaded show at once), Apply only rebuilds the
  // mips. For owners that write the CPU copy only when they upload (the paint textures): it saves a full-size
  // buffer and the copy of every upload. Kept across Reinitialize and LoadImage.
  void ShareDeviceImageWithCpuCopy();
  bool sharesDeviceImage() const { return shared_; }

  TextureImage deviceImage() const override;
  std::size_t memoryBytes() const override { return cpu_.size() + device_.size(); }

 private:
  void ReleaseMemory() override;
  bool CheckReadable(const char* operation) const;
  std::size_t ChainSize() const { return pixel::ChainBytes(format_, width_, height_, levels_); }
  void Upload(RectInt rect, bool updateMipmaps, bool copyMipsAsStored);
  void Reset(int width, int height, TextureFormat format, int levels, std::vector<std::uint8_t> level0);
  // A shared image is about to change under draws already recorded: run them first.
  void BeforeCpuWrite() const;

  TextureFormat format_;
  int levels_ = 1;
  bool readable_ = true;
  // Both start as zero pages: nothing is written until a pixel is.
  ZeroedBytes cpu_;
  ZeroedBytes device_;  // empty when shared_
  bool shared_ = false;
  RectInt written_;           // union of SetPixel writes since the last upload
  bool whole_dirty_ = false;  // replaced by SetPixels32/LoadRawTextureData since the last upload
  bool raw_exposed_ = false;  // the raw span was handed out: any byte may change at any time
  bool mips_stale_ = false;   // level 0 was uploaded without rebuilding the mips
};

using Texture2DPtr = std::shared_ptr<Texture2D>;

}  // namespace engine
