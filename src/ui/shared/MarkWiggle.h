#pragma once

#include "engine/tween/tween.h"

namespace engine {
class Transform;
}

// The endless 4-second wiggle of a watermark mark about its Z axis, shared by every badge that shows one; the caller
// kills the returned loop. A null mark gives an empty sequence.
engine::Tween PlayMarkWiggle(engine::Transform* mark);
