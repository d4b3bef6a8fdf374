/*
 * Holds the pixels of drawing targets, tracks which target is current, and pools temporary ones
 * between frames. Memory comes late: a new target has only a size, and its buffers appear on the
 * first Create() or pixel access. The rasteriser records draws and runs them later, so code that
 * frees, switches or reads a target first flushes or discards that work. The current target, the
 * pool and the screen target are shared state of this unit; when no live target is active, drawing
 * falls back to the screen.
 */
#include "engine/render/render_target.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/rasterizer.h"

namespace engine {
namespace {

constexpr int kTemporaryIdleFrames = 60;

// Weak, so being active does not keep a target alive; active() notices an expired one and goes
// back to the screen.
std::weak_ptr<RenderTarget> g_active;
bool g_active_is_screen = true;

// The pool holds a strong reference even while a target is lent out, so a caller that drops its
// handle without releasing leaves the entry marked in use.
struct PoolEntry {
  RenderTargetPtr target;
  bool inUse = false;
  int idleFrames = 0;
};
std::vector<PoolEntry> g_pool;

int g_screen_w = 1080, g_screen_h = 1920;
std::shared_ptr<RenderTarget> g_screen;

}  // namespace

RenderTargetPtr RenderTarget::Create(int width, int height, int depthBits, TextureFormat format, std::string name) {
  if (format != TextureFormat::ARGB32) {
    LOG_ERROR("RenderTarget '" + name + "': format " + std::string(pixel::FormatName(format)) +
              " is not supported (ARGB32 only)");
    return nullptr;
  }
  if (width < 1 || height < 1 || width > kMaxTextureSide || height > kMaxTextureSide) {
    LOG_ERROR("RenderTarget '" + name + "': size " + std::to_string(width) + "x" + std::to_string(height) + " refused");
    return nullptr;
  }
  return std::make_shared<RenderTarget>(width, height, depthBits, std::move(name));
}

RenderTarget::RenderTarget(int width, int height, int depthBits, std::string name)
    : Texture(width, height, std::move(name)), depth_bits_(depthBits) {}

RenderTarget::~RenderTarget() {
  // Draws recorded for this target are dropped because their destination is going away. Other
  // recorded draws must run now, while these pixels still exist.
  if (Rasterizer::PendingFor(this)) {
    Rasterizer::DiscardFor(this);
  } else if (Rasterizer::HasPending()) {
    Rasterizer::Flush();  // recorded draws may read this target
  }
}

bool RenderTarget::Create() {
  if (!alive()) return false;
  if (!created_) {
    // The cast comes first so the whole product is computed in size_t. A 1080 x 1920 target takes
    // 8,294,400 colour bytes and, with depth, 2,073,600 floats, which start at 1 rather than 0.
    color_.assign(static_cast<std::size_t>(width_) * height_ * 4, 0);
    if (depth_bits_ > 0) depth_.assign(static_cast<std::size_t>(width_) * height_, 1.0f);
    created_ = true;
  }
  return true;
}

void RenderTarget::Release() {
  if (Rasterizer::PendingFor(this)) {
    Rasterizer::DiscardFor(this);
  } else if (Rasterizer::HasPending()) {
    Rasterizer::Flush();
  }
  // Swapping with an empty vector gives the memory back; clear() would keep the capacity, which
  // memoryBytes() counts.
  std::vector<std::uint8_t>().swap(color_);
  std::vector<float>().swap(depth_);
  created_ = false;
}

void RenderTarget::Resize(int width, int height) {
  // Must come before the new size is set: the old buffers fit the old size, and the next use
  // allocates for the new one.
  Release();
  width_ = std::clamp(width, 1, kMaxTextureSide);
  height_ = std::clamp(height, 1, kMaxTextureSide);
}

std::uint8_t* RenderTarget::colorData() {
  if (!created_) Create();
  return color_.empty() ? nullptr : color_.data();
}

float* RenderTarget::depthData() {
  if (!created_) Create();
  // Null for a target made without depth bits, and also for a destroyed one, since Create() then
  // allocates nothing.
  return depth_.empty() ? nullptr : depth_.data();
}

TextureImage RenderTarget::deviceImage() const {
  if (!alive()) return {};
  // Recorded draws are run first so the image contains them. The const_cast below is needed
  // because a first read may allocate the pixels.
  if (Rasterizer::PendingFor(this)) Rasterizer::Flush();
  auto* self = const_cast<RenderTarget*>(this);
  return {TextureFormat::ARGB32, width_, height_, 1, self->colorData(), filter_, wrap_};
}

void RenderTarget::ReleaseMemory() {
  Release();
  if (g_active.lock().get() == this) setActive(nullptr);
}

RenderTargetPtr RenderTarget::active() {
  if (g_active_is_screen) return nullptr;
  RenderTargetPtr rt = g_active.lock();
  if (!rt || !rt->alive()) {
    g_active_is_screen = true;
    g_active.reset();
    return nullptr;
  }
  return rt;
}

void RenderTarget::setActive(const RenderTargetPtr& target) {
  if (target && !target->alive()) {
    LOG_ERROR("setActive: render target '" + target->name() + "' was destroyed");
    return;
  }
  RenderTarget* now = &Current();
  RenderTarget* next = target ? target.get() : &ScreenTarget::Get();
  // Flushes only on a real change, so setting the same target again costs nothing. It must precede
  // the assignment, while the old target is still current.
  if (now != next) Rasterizer::Flush();
  g_active = target;
  g_active_is_screen = !target;
}

RenderTarget& RenderTarget::Current() {
  RenderTargetPtr rt = active();
  return rt ? *rt : ScreenTarget::Get();
}

RenderTargetPtr RenderTarget::GetTemporary(int width, int height, int depthBits, TextureFormat format) {
  for (PoolEntry& e : g_pool) {
    RenderTarget& t = *e.target;
    // A temporary whose filter or wrap mode the borrower changed no longer matches, so it is not
    // handed out again and ages out once released.
    if (!e.inUse && t.alive() && t.width() == width && t.height() == height && t.depthBits() == depthBits &&
        t.filterMode() == FilterMode::Bilinear && t.wrapMode() == WrapMode::Clamp && format == TextureFormat::ARGB32) {
      e.inUse = true;
      e.idleFrames = 0;
      return e.target;
    }
  }
  // Numbered by pool size: with three entries the next is "TempBuffer 3". Names can repeat after
  // entries leave the pool.
  RenderTargetPtr rt = Create(width, height, depthBits, format, "TempBuffer " + std::to_string(g_pool.size()));
  if (!rt) return nullptr;
  g_pool.push_back({rt, true, 0});
  return rt;
}

void RenderTarget::ReleaseTemporary(const RenderTargetPtr& target) {
  if (!target) return;
  for (PoolEntry& e : g_pool) {
    if (e.target != target) continue;
    if (!e.inUse) {
      LOG_ERROR("ReleaseTemporary: '" + target->name() + "' was already released");
      return;
    }
    e.inUse = false;
    e.idleFrames = 0;
    return;
  }
  LOG_ERROR("ReleaseTemporary: '" + target->name() + "' is not a temporary render target");
}

void RenderTarget::EndFrameTemporaries() {
  // The count rises only for released entries, so a target goes on the 60th call after its
  // release; reuse sets it back to 0.
  for (PoolEntry& e : g_pool)
    if (!e.inUse && ++e.idleFrames >= kTemporaryIdleFrames) e.target->Destroy();
  std::erase_if(g_pool, [](const PoolEntry& e) { return !e.target->alive(); });
}

void RenderTarget::ClearTemporaryPool() {
  // Includes targets still lent out: their holders keep a handle whose alive() is false.
  for (PoolEntry& e : g_pool) e.target->Destroy();
  g_pool.clear();
}

int RenderTarget::TemporaryPoolSize() { return static_cast<int>(g_pool.size()); }

RenderTarget& ScreenTarget::Get() {
  // A new screen size takes effect here, not in SetSize(). The old target's recorded draws are
  // discarded and the target replaced, so do not keep the returned reference across a size change.
  if (!g_screen || g_screen->width() != g_screen_w || g_screen->height() != g_screen_h) {
    if (g_screen) Rasterizer::DiscardFor(g_screen.get());
    g_screen = std::make_shared<RenderTarget>(g_screen_w, g_screen_h, 24, "Screen");
  }
  return *g_screen;
}

void ScreenTarget::SetSize(int width, int height) {
  if (width < 1 || height < 1) {
    LOG_ERROR("screen size " + std::to_string(width) + "x" + std::to_string(height) + " refused");
    return;
  }
  g_screen_w = std::min(width, kMaxTextureSide);
  g_screen_h = std::min(height, kMaxTextureSide);
}

int ScreenTarget::width() { return g_screen_w; }
int ScreenTarget::height() { return g_screen_h; }

}  // namespace engine
