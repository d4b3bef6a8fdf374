/*
 * Registers lights and ambients in two static lists of raw pointers from their constructors,
 * removes them in their destructors, and filters the lists at each query. There is no lock, so all
 * of this belongs on one thread.
 */
#include "engine/render/light.h"

#include <algorithm>

namespace engine {
namespace {

std::vector<Light*>& Lights() {
  static std::vector<Light*> all;
  return all;
}
std::vector<AmbientLight*>& Ambients() {
  static std::vector<AmbientLight*> all;
  return all;
}

template <class T>
bool Shines(const T* c) {
  return c->IsAlive() && !c->IsPendingDestroy() && c->IsActiveAndEnabled();
}

}  // namespace

Light::Light() { Lights().push_back(this); }
Light::~Light() { std::erase(Lights(), this); }

std::vector<const Light*> Light::Shining() {
  std::vector<const Light*> out;
  for (const Light* l : Lights())
    if (Shines(l)) out.push_back(l);
  return out;
}

AmbientLight::AmbientLight() { Ambients().push_back(this); }
AmbientLight::~AmbientLight() { std::erase(Ambients(), this); }

Color AmbientLight::Total() {
  Color sum{0, 0, 0, 1};
  // Channels aren't clamped: three ambients of 0.4 give 1.2.
  for (const AmbientLight* a : Ambients())
    if (Shines(a)) sum = {sum.r + a->color.r, sum.g + a->color.g, sum.b + a->color.b, 1};
  return sum;
}

}  // namespace engine
