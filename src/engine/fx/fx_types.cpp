/*
 * Gives animation clips a JSON form and registers the effect components with their editable
 * fields, so that they can be found by name. RegisterFxTypes has to run before anything looks
 * these types up, and running it again changes nothing.
 */
#include "engine/core/type_registry.h"
#include "engine/fx/animation.h"
#include "engine/fx/animator.h"
#include "engine/fx/particle_sprites.h"
#include "engine/fx/particle_system.h"
#include "engine/io/codec/json_math.h"

namespace engine {

// to_json below stores the wrap mode through this table, as a number rather than a name.
NLOHMANN_JSON_SERIALIZE_ENUM(AnimationWrapMode, {{AnimationWrapMode::Once, 0},
                                                 {AnimationWrapMode::Loop, 1},
                                                 {AnimationWrapMode::PingPong, 2},
                                                 {AnimationWrapMode::ClampForever, 3}})

void to_json(nlohmann::json& j, const AnimationClip& c) {
  j = nlohmann::json{{"name", c.name}, {"length", c.length}, {"wrapMode", c.wrapMode}};
}
// A clip without a name throws; a missing length becomes 1 and a missing wrap mode becomes 0.
void from_json(const nlohmann::json& j, AnimationClip& c) {
  c.name = j.at("name").get<std::string>();
  c.length = j.value("length", 1.0f);
  c.wrapMode = static_cast<AnimationWrapMode>(j.value("wrapMode", 0));
}

void RegisterFxTypes() {
  // ParticleSystem is registered first, so finding it means an earlier call has already been here.
  if (TypeRegistry::Find("ParticleSystem")) return;
  TypeRegistry::Register<ParticleSystem>("ParticleSystem")
      .Field("duration", &ParticleSystem::duration)
      .Field("looping", &ParticleSystem::looping)
      .Field("startDelay", &ParticleSystem::startDelay)
      .Field("startLifetime", &ParticleSystem::startLifetime)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("useUnscaledTime", &ParticleSystem::useUnscaledTime)
      .Field("sortingOrder", &ParticleSystem::sortingOrder);
  // Image is the base class of ParticleSprites and is named here beside it.
  TypeRegistry::Register<ParticleSprites, Image>("ParticleSprites")
      .Field("count", &ParticleSprites::count)
      .Field("speed", &ParticleSprites::speed)
      .Field("size", &ParticleSprites::size);
  TypeRegistry::Register<Animation>("Animation")
      .Field("clips", &Animation::clips)
      .Field("clip", &Animation::clip)
      .Field("playAutomatically", &Animation::playAutomatically);
  TypeRegistry::Register<Animator>("Animator").Field("controller", &Animator::controller);
}

}  // namespace engine
