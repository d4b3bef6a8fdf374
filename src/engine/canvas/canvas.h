#pragma once

#include <vector>

#include "engine/canvas/rect_transform.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace engine {

class Camera;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// A surface that UI graphics draw on. A root canvas in overlay mode covers the screen: its rect is screen / scale
// factor ("canvas active size") and one of its units is `scale_factor` pixels, so world units are pixels. Nested
// canvases inherit the factor; with override sorting they take their own place in the draw order, else they draw
// inline with their parent. Camera mode is drawn like overlay (on top of the cameras' output, plane distance kept
// for conversions); world mode canvases use their transform as placed.
// A root camera-mode canvas whose world camera renders into a texture belongs to that texture instead: it is laid
// out over the texture's size (its scaler sees that size), drawn only when that camera renders (after the camera's
// world renderers) and never on the screen, so taps do not reach it.
class Canvas final : public Behaviour {
 public:
  RenderMode render_mode = RenderMode::ScreenSpaceOverlay;
  int sorting_layer = 0;
  int sorting_order = 0;
  bool override_sorting = false;
  float plane_distance = 100.f;
  Handle<Camera> world_camera;  // camera mode: the camera it is seen through (none: the screen)

  bool is_root() const;
  Canvas* root_canvas();
  float scale_factor() const;
  void set_scale_factor(float f);
  // (0, 0, screen width, screen height) for screen-space canvases.
  Rect pixel_rect() const;
  // The order it draws in among canvases: its own when root or overriding, else its parent's.
  int effective_sorting_order() const;
  // Creation order, the last tie-break of the draw order.
  int creation_index() const { return creation_; }

  // A root camera-mode canvas whose world camera has a target texture (see above).
  bool draws_into_camera_target() const;
  // Places a root screen-space canvas over the screen (size, position, scale); the canvas pass calls it.
  void fit_to_screen(int width, int height);

  // Enabled canvases in the order they were enabled.
  static const std::vector<Canvas*>& all();

  void OnEnable() override;
  void OnDisable() override;

 private:
  float scale_factor_ = 1.f;
  int creation_ = 0;
};

}  // namespace engine
