#pragma once

#include <optional>
#include <vector>

#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/core/handle.h"
#include "engine/render/rect.h"

namespace engine {

class Camera;
class RenderTarget;

// One graphic in a canvas's draw list: its clip rect in screen pixels (from the rect masks above it), whether it is
// culled (wholly outside the clip) and whether it draws (a mask that hides its graphic does not).
// The lists live from one canvas pass to the next, across a destroy pass: users outside the render slot (raycasts in
// the next input phase) go through the handles, which answer null once the object is destroyed.
struct CanvasDrawItem {
  Graphic* graphic = nullptr;  // valid within the render slot that built the list
  Handle<Graphic> handle;
  std::optional<Rect> clip;
  bool culled = false;
  bool drawn = true;
};

// A canvas that takes its own place in the draw order (a root, or a nested canvas with override sorting), with the
// graphics it draws inline in depth-first order, later siblings on top.
struct CanvasDrawList {
  Canvas* canvas = nullptr;  // valid within the render slot that built the list
  Handle<Canvas> canvas_handle;
  std::vector<CanvasDrawItem> items;
};

// The canvas stage of the render slot. update(): scalers, screen fit, rect placement, layout rebuilds and the draw
// lists (graphic depths); render(): meshes through "UI/Default" (or the graphic's material) into the target, canvases
// in order (layer, sorting order, creation), lists back to front. Raycasts use the lists of the last update.
// Main thread only.
class CanvasSystem {
 public:
  static void update(int screen_width, int screen_height);
  static void render(RenderTarget& target);
  // World-space canvases through one camera (the camera's world pass): root world canvases on a layer the camera
  // sees, in canvas order, graphics depth-first; vertices go local -> world -> the program's vertex stage (which sees
  // world space) -> the camera's projection. Rect masks do not clip here. Returns the graphics drawn.
  static int render_world(Camera& camera);
  // The root camera-mode canvases seen through this camera that draw into its target texture (Canvas): laid out
  // over the target, then drawn like an overlay list into it. Returns the graphics drawn.
  static int render_camera_targets(Camera& camera);
  static const std::vector<CanvasDrawList>& draw_lists();
  // Registers "UI/Default" (texture(uv0) x vertex colour, alpha over); call once at start-up.
  static void RegisterPrograms();
  // Graphics drawn in the last render (diagnostics, tests).
  static int drawn_count();
};

// Screen-space bounds of a rect transform's world corners (overlay canvases: world units are pixels).
Rect ScreenRectOf(const RectTransform& rt);

}  // namespace engine
