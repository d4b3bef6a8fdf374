#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/texture.h"

namespace engine {

class RenderTarget;
using RenderTargetPtr = std::shared_ptr<RenderTarget>;

// A texture the rasteriser draws into: ARGB32 colour (bytes A, R, G, B; rows bottom-up) and, with depthBits > 0, a
// float depth per pixel. Bilinear, clamped, no mips. Memory is allocated by Create() or at first use, zeroed;
// Release() frees it and the next use re-creates zeros. Main thread only.
class RenderTarget final : public Texture {
 public:
  // Another format than ARGB32 logs and gives none.
  static RenderTargetPtr Create(int width, int height, int depthBits = 0, TextureFormat format = TextureFormat::ARGB32,
                                std::string name = "");
  RenderTarget(int width, int height, int depthBits, std::string name);
  ~RenderTarget() override;

  bool Create();
  bool IsCreated() const { return created_; }
  void Release();
  void DiscardContents() {}
  int depthBits() const { return depth_bits_; }
  TextureFormat format() const { return TextureFormat::ARGB32; }
  // Resizes (the screen target on a window resize); contents become zeros.
  void Resize(int width, int height);

  // The current drawing target: none means the screen.
  static RenderTargetPtr active();
  static void setActive(const RenderTargetPtr& target);
  // What drawing and read-backs use now: the active target, else the screen target.
  static RenderTarget& Current();

  // Temporary targets: a released one of equal descriptor (size, depth, format, filter, wrap) is reused, else a new
  // one is made. Contents are whatever was left. Releasing twice, or a target that is not a temporary, logs.
  static RenderTargetPtr GetTemporary(int width, int height, int depthBits = 0,
                                      TextureFormat format = TextureFormat::ARGB32);
  static void ReleaseTemporary(const RenderTargetPtr& target);
  // Called once a frame: temporaries unused for 60 frames are destroyed.
  static void EndFrameTemporaries();
  // Destroys every pooled temporary (world reset).
  static void ClearTemporaryPool();
  static int TemporaryPoolSize();

  // The pixels for drawing; creates them on first use. Pending draws are not flushed here.
  std::uint8_t* colorData();
  float* depthData();

  TextureImage deviceImage() const override;
  std::size_t memoryBytes() const override { return color_.capacity() + depth_.capacity() * sizeof(float); }

 private:
  void ReleaseMemory() override;

  int depth_bits_;
  bool created_ = false;
  std::vector<std::uint8_t> color_;
  std::vector<float> depth_;
};

// The screen's target (ARGB32 + depth), re-made when the screen size changes.
class ScreenTarget {
 public:
  static RenderTarget& Get();
  static void SetSize(int width, int height);
  static int width();
  static int height();
};

// Restores the render target that was active when it was made, so a draw into an off-screen target leaves the
// caller's target as it found it on every return path.
class ActiveTargetScope {
 public:
  ActiveTargetScope() : previous_(RenderTarget::active()) {}
  ~ActiveTargetScope() { RenderTarget::setActive(previous_); }
  ActiveTargetScope(const ActiveTargetScope&) = delete;
  ActiveTargetScope& operator=(const ActiveTargetScope&) = delete;

 private:
  RenderTargetPtr previous_;
};

// Gives a made target back at once (pixels released, target destroyed) and drops the handle; a null one is left.
inline void DestroyTarget(RenderTargetPtr& target) {
  if (!target) return;
  target->Release();
  target->Destroy();
  target.reset();
}

}  // namespace engine
