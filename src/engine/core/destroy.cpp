/*
 * Both calls go to World::DestroyObject, whose flag picks deferred or immediate; null or a failed
 * thread check does nothing.
 */
#include "engine/core/destroy.h"

#include "engine/core/main_thread.h"
#include "engine/core/world.h"

namespace engine {

void Destroy(Object* x) {
  if (!x || !RequireMainThread("Destroy")) return;
  World::DestroyObject(*x, false);
}

void DestroyImmediate(Object* x) {
  if (!x || !RequireMainThread("DestroyImmediate")) return;
  World::DestroyObject(*x, true);
}

}  // namespace engine
