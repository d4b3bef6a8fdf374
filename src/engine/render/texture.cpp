#include "engine/render/texture.h"

#include <atomic>
#include <mutex>
#include <unordered_set>
#include <vector>

namespace engine {
namespace {

std::atomic<int> g_live{0};
std::atomic<std::uint64_t> g_next_id{1};
// Held strongly so that a texture queued for destruction stays usable until the pass.
std::vector<std::shared_ptr<Texture>> g_pending;
// The live ones, for the diagnostics listing; textures may be made and dropped on worker threads. Only members of
// this base are read under the lock: a derived part may already be gone while its destructor waits for it.
std::mutex g_live_mutex;
std::unordered_set<const Texture*> g_live_set;

void AddLive(const Texture* t) {
  ++g_live;
  std::lock_guard lock(g_live_mutex);
  g_live_set.insert(t);
}

void RemoveLive(const Texture* t) {
  --g_live;
  std::lock_guard lock(g_live_mutex);
  g_live_set.erase(t);
}

}  // namespace

Texture::Texture(int width, int height, std::string name)
    : width_(width), height_(height), name_(std::move(name)), id_(g_next_id++) {
  AddLive(this);
}

Texture::~Texture() {
  if (alive_) RemoveLive(this);
}

void Texture::Destroy() {
  if (!alive_) return;
  alive_ = false;
  RemoveLive(this);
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

std::vector<LiveTextureInfo> Texture::LiveTextures() {
  std::lock_guard lock(g_live_mutex);
  std::vector<LiveTextureInfo> out;
  out.reserve(g_live_set.size());
  for (const Texture* t : g_live_set) out.push_back({t->name(), t->width(), t->height(), t->memoryBytes()});
  return out;
}

void RunPendingTextureDestroys() {
  // A destroy queued while the pass runs joins it.
  for (std::size_t i = 0; i < g_pending.size(); ++i) g_pending[i]->Destroy();
  g_pending.clear();
}

}  // namespace engine
