#pragma once

#include <functional>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/delegate.h"
#include "engine/core/math.h"
#include "engine/physics/ray.h"
#include "engine/render/color.h"
#include "engine/render/rect.h"
#include "engine/render/render_target.h"

namespace engine {

enum class CameraClearFlags { SolidColor, DepthOnly, Nothing };

// A camera looks along its transform's +z (view space = camera space, +z forward, y up). Screen coordinates are
// pixels of the target from its bottom-left; viewport coordinates are 0..1 over the camera's rect; z is the depth
// along the view direction.
//   orthographic: world = position + right * (vx - .5) * 2 * size * aspect + up * (vy - .5) * 2 * size + forward * z
//   perspective:  the same with size replaced by the half height at z, z * tan(fieldOfView / 2)
// Cameras exist in creation order; a camera draws when enabled and active. Main thread only.
class Camera final : public Behaviour {
 public:
  Camera();
  ~Camera() override;

  bool orthographic = false;
  float orthographicSize = 5;  // half height in world units
  float fieldOfView = 60;      // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  float depth = 0;  // draw order: lower first
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  Color backgroundColor{0.19215687f, 0.3019608f, 0.4745098f, 0};
  int cullingMask = -1;
  RenderTargetPtr targetTexture;  // none = the screen
  Rect rect{0, 0, 1, 1};          // normalised viewport

  // The target's size in pixels (the screen's without a target texture) and the camera's part of it.
  int targetWidth() const;
  int targetHeight() const;
  RectInt pixelRect() const;
  int pixelWidth() const { return pixelRect().width; }
  int pixelHeight() const { return pixelRect().height; }
  float aspect() const;

  Matrix4x4 worldToCameraMatrix() const;
  // View space (+z forward) to clip space; NDC z runs -1 (near) to 1 (far).
  Matrix4x4 projectionMatrix() const;

  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;
  // From the near plane, unit direction (the forward axis when orthographic).
  Ray ViewportPointToRay(Vector3 viewport) const;
  Ray ScreenPointToRay(Vector3 screen) const;

  // Draws this camera now: onPreRender, clear, renderers in its culling mask whose bounds meet the view volume,
  // onPostRender.
  void Render();

  // The first enabled, active camera tagged "MainCamera", or none.
  static Camera* main();
  static const std::vector<Camera*>& allCameras();
  // Before each camera draws and after (handlers filter by camera).
  static Delegate<Camera*>& onPreRender();
  static Delegate<Camera*>& onPostRender();
  // Drawn by every camera after its renderers and before onPostRender, in registration order (world-space
  // canvases register here). Once per process, from a module's registration function.
  static int AddWorldPass(std::function<void(Camera&)> pass);

  bool Usable() const;

 private:
  Vector3 ViewportToView(Vector3 viewport) const;
};

}  // namespace engine
