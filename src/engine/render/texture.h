#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/texture_format.h"

namespace engine {

// What a sampler reads: the device image of a texture or render target, all levels packed level 0 first.
struct TextureImage {
  TextureFormat format = TextureFormat::RGBA32;
  int width = 0, height = 0, levels = 0;
  const std::uint8_t* data = nullptr;
  FilterMode filter = FilterMode::Bilinear;
  WrapMode wrap = WrapMode::Clamp;

  bool empty() const { return data == nullptr; }
};

// One live texture as the diagnostics list it.
struct LiveTextureInfo {
  std::string name;
  int width = 0, height = 0;
  std::size_t bytes = 0;  // CPU and device memory held
};

// Base of textures and render targets. Textures are shared assets (std::shared_ptr), referenced by owners and by
// material properties alike; Destroy() frees the pixels at once and every reference then reads it as missing
// (alive() false). Main thread only.
class Texture : public std::enable_shared_from_this<Texture> {
 public:
  virtual ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int width() const { return width_; }
  int height() const { return height_; }
  FilterMode filterMode() const { return filter_; }
  void SetFilterMode(FilterMode f) { filter_ = f; }
  WrapMode wrapMode() const { return wrap_; }
  void SetWrapMode(WrapMode w) { wrap_ = w; }
  // Never reused within a run.
  std::uint64_t InstanceId() const { return id_; }

  // False once destroyed; a destroyed texture samples as missing and refuses every operation.
  bool alive() const { return alive_; }
  // Frees the texture now.
  void Destroy();
  // Frees it in the end-of-frame destroy pass (RunPendingTextureDestroys); it stays usable until then.
  void DestroyAtEndOfFrame();

  // The image samplers read; empty once destroyed.
  virtual TextureImage deviceImage() const = 0;
  // CPU and device memory held, for diagnostics.
  virtual std::size_t memoryBytes() const = 0;

  // Textures and render targets created and not yet destroyed (leak tests read it).
  static int LiveCount();
  // What they are (name and size), in no order; main thread, for leak hunts and the benchmarks.
  static std::vector<LiveTextureInfo> LiveTextures();

 protected:
  Texture(int width, int height, std::string name);
  virtual void ReleaseMemory() = 0;

  int width_, height_;
  FilterMode filter_ = FilterMode::Bilinear;
  WrapMode wrap_ = WrapMode::Clamp;

 private:
  std::string name_;
  std::uint64_t id_;
  bool alive_ = true;
  bool pending_destroy_ = false;
};

// Destroys the textures queued by DestroyAtEndOfFrame, in call order. The frame loop's destroy pass calls it.
void RunPendingTextureDestroys();

// Largest side a texture or image may have.
inline constexpr int kMaxTextureSide = 8192;

}  // namespace engine
