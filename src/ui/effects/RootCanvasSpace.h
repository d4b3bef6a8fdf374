#pragma once

#include "engine/canvas/graphic.h"
#include "engine/core/vector.h"

// A world point in the local space of the root canvas above a graphic (the point itself without a canvas).
engine::Vector3 ToRootCanvasSpace(const engine::Graphic& graphic, engine::Vector3 world);
