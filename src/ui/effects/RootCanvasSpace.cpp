/*
 * Converts a world position for the fill effects, which call this from OnApply to place their
 * centre; a missing canvas or root leaves the point unchanged.
 */
#include "ui/effects/RootCanvasSpace.h"

#include "engine/canvas/canvas.h"
#include "engine/core/transform.h"

engine::Vector3 ToRootCanvasSpace(const engine::Graphic& graphic, engine::Vector3 world) {
  engine::Canvas* canvas = graphic.canvas();
  engine::Canvas* root = canvas ? canvas->root_canvas() : nullptr;
  return root ? root->transform()->InverseTransformPoint(world) : world;
}
