#include "engine/render/texture.h"

#include <atomic>
#include <vector>

namespace engine {
namespace {

std::atomic<int> g_live{0};
std::atomic<std::uint64_t> g_next_id{1};
// Held strongly so that a texture queued for destruction stays usable until the pass.
std::vector<std::shared_ptr<Texture>> g_pending;

}  // namespace

Texture::Texture(int width, int height, std::string name)
    : width_(width), height_(height), name_(std::move(name)), id_(g_next_id++) {
  ++g_live;
}

Texture::~Texture() {
  if (alive_) --g_live;
}

void Texture::Destroy() {
  if (!alive_) return;
  alive_ = false;
  --g_live;
  ReleaseMemory();
}

void Texture::DestroyAtEndOfFrame() {
  if (!alive_ || pending_destroy_) return;
  std::shared_ptr<Texture> self = weak_from_this().lock();
  if (!self) {  // not shared: nothing else can reach it, so freeing now is the same
    Destroy();
    return;
  }
  pending_destroy_ = true;
  g_pending.push_back(std::move(self));
}

int Texture::LiveCount() { return g_live.load(); }

void RunPendingTextureDestroys() {
  // A destroy queued while the pass runs joins it.
  for (std::size_t i = 0; i < g_pending.size(); ++i) g_pending[i]->Destroy();
  g_pending.clear();
}

}  // namespace engine
