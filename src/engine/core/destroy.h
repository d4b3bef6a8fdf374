#pragma once

#include "engine/core/object.h"

namespace engine {

// Destroy(x) for a scene object (with its subtree), a component or an asset. At the call: handles answer null,
// routines stop, lookups and renderers skip x, and only its disable and destroy hooks remain. x stays in its
// parent's child list until the end-of-frame destroy pass (detach it first when destroying children in a loop).
// The pass, in call order, per object: OnDisable for the subtree, then OnDestroy in pre-order, then release; a
// destroy made during the pass joins it. Destroying the Transform is refused (destroy the object). Main thread.
void Destroy(Object* x);
// Runs the hooks and detaches at once; the memory still goes in the pass, so a raw pointer stays valid until then
// (never store one).
void DestroyImmediate(Object* x);

}  // namespace engine
