/*
 * Advances bodies by fixed steps, tracks touching trigger pairs and answers ray casts. A step
 * integrates all eligible bodies before pushing them out of solid colliders, then checks trigger
 * pairs at the resulting positions and tells listeners of exits and enters. The layer matrix and
 * the pair list are shared state that lasts between steps until Reset(). World shapes are rebuilt
 * for each overlap test, so a move made earlier in the step affects later tests.
 */
#include "engine/physics/physics.h"

#include <array>
#include <cstdint>

#include "engine/core/engine.h"
#include "engine/core/handle.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"

#include <vector>

namespace engine {
namespace {

std::array<std::uint32_t, Layers::kCount> g_ignored{};  // bit b of row a: a and b do not collide

constexpr float kGravity = -9.81f;
// Leaving one collider can push a body into another, as in a corner, so the pushes repeat up to
// this many times.
constexpr int kDepenetrationPasses = 4;

struct TriggerPair {
  Handle<Collider> a, b;
  std::int32_t idA, idB;  // instance ids: the pair's identity even after a side is gone
};
std::vector<TriggerPair> g_pairs;  // touching pairs, in creation order

bool LayersCollide(const Collider& a, const Collider& b) {
  return !Physics::GetIgnoreLayerCollision(a.sceneObject()->layer(), b.sceneObject()->layer());
}

void Integrate(Rigidbody& body, float dt) {
  Transform* t = body.transform();
  // Velocity changes before position, so a body at rest already moves in its first step: with dt
  // 0.02, its y velocity becomes -0.1962 and it drops about 0.0039.
  if (body.useGravity) body.velocity.y += kGravity * dt;
  // Frozen axes are zeroed after gravity, so a body frozen on y builds up no falling speed.
  if (body.constraints & RigidbodyConstraints::FreezePositionX) body.velocity.x = 0;
  if (body.constraints & RigidbodyConstraints::FreezePositionY) body.velocity.y = 0;
  if (body.constraints & RigidbodyConstraints::FreezePositionZ) body.velocity.z = 0;
  if (body.constraints & RigidbodyConstraints::FreezeRotationX) body.angularVelocity.x = 0;
  if (body.constraints & RigidbodyConstraints::FreezeRotationY) body.angularVelocity.y = 0;
  if (body.constraints & RigidbodyConstraints::FreezeRotationZ) body.angularVelocity.z = 0;
  if (body.velocity.SqrMagnitude() > 0) t->SetPosition(t->position() + body.velocity * dt);
  const float w = body.angularVelocity.Magnitude();
  // Multiplying on the left turns about world axes, and the check on w avoids dividing by zero. A
  // speed of pi over 0.5 s turns 90 degrees.
  if (w > 0) t->SetRotation(Quaternion::AngleAxis(w * dt * mathf::kRad2Deg, body.angularVelocity / w) * t->rotation());
}

void Depenetrate(Rigidbody& body) {
  std::vector<Collider*> own;
  for (Collider* c : Collider::All())
    if (c->Participates() && !c->isTrigger && c->attachedRigidbody() == &body) own.push_back(c);
  if (own.empty()) return;
  Transform* t = body.transform();
  for (int pass = 0; pass < kDepenetrationPasses; ++pass) {
    bool moved = false;
    for (Collider* mine : own) {
      for (Collider* other : Collider::All()) {
        if (other == mine || !other->Participates() || other->isTrigger || other->attachedRigidbody() == &body ||
            !LayersCollide(*mine, *other))
          continue;
        Vector3 push;
        // Contact without measurable depth is skipped, so a body merely resting on another
        // collider lets the passes end early.
        if (!shapes::Overlap(mine->WorldShape(), other->WorldShape(), &push) || push.SqrMagnitude() < 1e-12f) continue;
        if (body.constraints & RigidbodyConstraints::FreezePositionX) push.x = 0;
        if (body.constraints & RigidbodyConstraints::FreezePositionY) push.y = 0;
        if (body.constraints & RigidbodyConstraints::FreezePositionZ) push.z = 0;
        // The whole push goes to this body, even when the other collider has a body of its own;
        // mass plays no part.
        t->SetPosition(t->position() + push);
        const Vector3 n = push.Normalized();
        const float into = Vector3::Dot(body.velocity, n);
        // Only the part heading into the contact is removed: velocity (3, -2, 0) against normal
        // (0, 1, 0) becomes (3, 0, 0), so the body slides on.
        if (into < 0) body.velocity -= n * into;
        moved = true;
      }
    }
    if (!moved) break;
  }
}

// The listeners of one side: components of the collider's object and of its body's object (once).
void Deliver(Collider* self, Collider* other, bool enter) {
  if (!self) return;
  std::vector<SceneObject*> targets{self->sceneObject()};
  // When the collider sits on the body's own object, adding it again would notify its listeners
  // twice.
  if (Rigidbody* body = self->attachedRigidbody(); body && body->sceneObject() != self->sceneObject())
    targets.push_back(body->sceneObject());
  for (SceneObject* obj : targets) {
    for (TriggerListener* l : obj->GetComponents<TriggerListener>()) {
      // Caught per listener, so one that throws a std::exception does not keep the others from
      // being told.
      try {
        enter ? l->OnTriggerEnter(other) : l->OnTriggerExit(other);
      } catch (const std::exception& e) {
        LOG_EXCEPTION(std::string("Exception in ") + (enter ? "OnTriggerEnter" : "OnTriggerExit") + " on '" +
                      obj->name() + "': " + e.what());
      }
    }
  }
}

bool Touching(Collider& a, Collider& b) {
  if (!a.Participates() || !b.Participates()) return false;
  if (!a.isTrigger && !b.isTrigger) return false;
  // Two colliders without bodies do not pair, even if both are triggers.
  if (!a.attachedRigidbody() && !b.attachedRigidbody()) return false;
  if (!LayersCollide(a, b)) return false;
  return shapes::Overlap(a.WorldShape(), b.WorldShape(), nullptr);
}

void UpdateTriggers() {
  // Exits first, in pair creation order.
  std::vector<TriggerPair> kept, exited;
  for (const TriggerPair& p : g_pairs) {
    Collider* a = p.a.Get();
    Collider* b = p.b.Get();
    (a && b && Touching(*a, *b) ? kept : exited).push_back(p);
  }
  // Updated before the callbacks run, so the list no longer holds a pair whose exit is being
  // delivered.
  g_pairs = kept;
  for (const TriggerPair& p : exited) {
    Deliver(p.a.Get(), p.b.Get(), false);
    Deliver(p.b.Get(), p.a.Get(), false);
  }
  // Then the new pairs, in collider creation order.
  const std::vector<Collider*> all = Collider::All();
  std::vector<TriggerPair> entered;
  for (std::size_t i = 0; i < all.size(); ++i) {
    for (std::size_t j = i + 1; j < all.size(); ++j) {
      Collider* a = all[i];
      Collider* b = all[j];
      // This scan visits each pair of colliders once, so 4 colliders mean 6 checks; pairs kept
      // from earlier steps must not enter again.
      const bool known = std::any_of(g_pairs.begin(), g_pairs.end(), [&](const TriggerPair& p) {
        return (p.idA == a->InstanceId() && p.idB == b->InstanceId()) ||
               (p.idA == b->InstanceId() && p.idB == a->InstanceId());
      });
      if (known || !Touching(*a, *b)) continue;
      entered.push_back({Handle<Collider>(a), Handle<Collider>(b), a->InstanceId(), b->InstanceId()});
    }
  }
  // Enters are delivered only after the scan, so callbacks cannot disturb it.
  for (const TriggerPair& p : entered) {
    g_pairs.push_back(p);
    Deliver(p.a.Get(), p.b.Get(), true);
    Deliver(p.b.Get(), p.a.Get(), true);
  }
}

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
  // Both rows are written because a lookup reads just row a: ignoring 3 and 5 sets bit 5 of row 3
  // and bit 3 of row 5.
  const std::uint32_t ba = 1u << b, bb = 1u << a;
  g_ignored[static_cast<std::size_t>(a)] =
      ignore ? (g_ignored[static_cast<std::size_t>(a)] | ba) : (g_ignored[static_cast<std::size_t>(a)] & ~ba);
  g_ignored[static_cast<std::size_t>(b)] =
      ignore ? (g_ignored[static_cast<std::size_t>(b)] | bb) : (g_ignored[static_cast<std::size_t>(b)] & ~bb);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
  if (a < 0 || b < 0 || a >= Layers::kCount || b >= Layers::kCount) return false;
  return (g_ignored[static_cast<std::size_t>(a)] >> b) & 1u;
}

void Physics::Step(float dt) {
  const std::vector<Rigidbody*> bodies = Rigidbody::All();
  for (Rigidbody* b : bodies)
    if (b->IsAlive() && !b->IsPendingDestroy() && !b->isKinematic && b->sceneObject()->ActiveInHierarchy())
      Integrate(*b, dt);
  // Kinematic bodies are skipped here and above, but still count as bodies for trigger pairs.
  for (Rigidbody* b : bodies)
    if (b->IsAlive() && !b->IsPendingDestroy() && !b->isKinematic && b->sceneObject()->ActiveInHierarchy())
      Depenetrate(*b);
  UpdateTriggers();
}

void Physics::Reset() {
  g_ignored.fill(0);
  // Pairs are dropped without exit callbacks.
  g_pairs.clear();
}

void RegisterPhysicsModule() {
  static bool registered = false;
  // A second registration would step physics twice in each physics phase.
  if (registered) return;
  registered = true;
  Engine::AddPhaseHandler(FramePhase::Physics, [] { Physics::Step(static_cast<float>(Time::FixedDelta())); });
  World::AddStaticReset([] {
    Physics::Reset();
    Layers::Reset();
  });
}

}  // namespace engine
