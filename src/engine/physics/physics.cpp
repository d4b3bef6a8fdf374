#include "engine/physics/physics.h"

#include <array>
#include <cstdint>

#include "engine/core/scene_object.h"

namespace engine {
namespace {

std::array<std::uint32_t, Layers::kCount> g_ignored{};  // bit b of row a: a and b do not collide

}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, bool hitTriggers) {
  bool found = false;
  RaycastHit best;
  for (Collider* c : Collider::All()) {
    if (!c->Participates() || (c->isTrigger && !hitTriggers)) continue;
    const int layer = c->sceneObject()->layer();
    if (((layerMask >> layer) & 1) == 0) continue;
    RaycastHit h;
    if (!c->Raycast(ray, maxDistance, h)) continue;
    if (!found || h.distance < best.distance) {  // strictly nearer: ties stay with the older collider
      best = h;
      found = true;
    }
  }
  if (found) hit = best;
  return found;
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || b < 0 || a >= Layers::kCount || b >= Layers::kCount) return;
  const std::uint32_t ba = 1u << b, bb = 1u << a;
  g_ignored[static_cast<std::size_t>(a)] = ignore ? (g_ignored[static_cast<std::size_t>(a)] | ba) : (g_ignored[static_cast<std::size_t>(a)] & ~ba);
  g_ignored[static_cast<std::size_t>(b)] = ignore ? (g_ignored[static_cast<std::size_t>(b)] | bb) : (g_ignored[static_cast<std::size_t>(b)] & ~bb);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
  if (a < 0 || b < 0 || a >= Layers::kCount || b >= Layers::kCount) return false;
  return (g_ignored[static_cast<std::size_t>(a)] >> b) & 1u;
}

void Physics::Reset() { g_ignored.fill(0); }

}  // namespace engine
