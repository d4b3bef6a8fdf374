/*
 * Converts points between screen pixels, world space, a rect's local space and a canvas's local
 * space. The screen-to-rect conversions are stacked: the containment test asks for a local point,
 * which asks for a world point found by casting a ray at the rect's plane. A miss travels back up
 * as an empty optional and ends as false in the test.
 */
#include "engine/canvas/rect_transform_utility.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/transform.h"
#include "engine/physics/ray.h"
#include "engine/render/camera.h"

namespace engine {

std::optional<Vector3> RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rt, Vector2 screen,
                                                                                const Camera* camera) {
  const Transform* t = rt.transform();
  const Vector3 normal = t->rotation() * Vector3{0, 0, -1};
  const Plane plane(normal, t->position());
  Ray ray;
  if (camera) {
    ray = camera->ScreenPointToRay(Vector3{screen.x, screen.y, 0.f});
  } else {
    // Pixels are world units here, so the ray keeps the screen's x and y and only finds the
    // plane's depth there.
    ray = Ray(Vector3{screen.x, screen.y, -100.f}, Vector3{0, 0, 1});
  }
  float enter = 0.f;
  if (!plane.Raycast(ray, enter)) return std::nullopt;
  return ray.GetPoint(enter);
}

std::optional<Vector2> RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rt, Vector2 screen,
                                                                                const Camera* camera) {
  const auto world = ScreenPointToWorldPointInRectangle(rt, screen, camera);
  if (!world) return std::nullopt;
  const Vector3 local = rt.transform()->InverseTransformPoint(*world);
  return Vector2{local.x, local.y};
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 world) {
  if (!camera) return {world.x, world.y};
  const Vector3 s = camera->WorldToScreenPoint(world);
  return {s.x, s.y};
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rt, Vector2 screen, const Camera* camera) {
  const auto local = ScreenPointToLocalPointInRectangle(rt, screen, camera);
  if (!local) return false;
  const Rect r = rt.rect();
  // All four edges count as inside, so a point on an edge shared by two rects is in both.
  return local->x >= r.x && local->x <= r.xMax() && local->y >= r.y && local->y <= r.yMax();
}

Vector3 RectTransformUtility::WorldToRootCanvasLocal(const RectTransform& rt, Vector3 world) {
  Transform* root = nullptr;
  // The walk goes on past the first hit, so the outermost active canvas wins; with none, the point
  // comes back unchanged.
  for (Transform* t = rt.transform(); t; t = t->parent()) {
    if (auto* c = t->sceneObject()->GetComponent<Canvas>(); c && c->IsActiveAndEnabled()) root = t;
  }
  return root ? root->InverseTransformPoint(world) : world;
}

}  // namespace engine
