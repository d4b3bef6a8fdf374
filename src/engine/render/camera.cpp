/*
 * Turns a camera's transform and lens fields into matrices, coordinate conversions and rays, and
 * draws the visible renderers through them. The world and screen conversions chain through
 * viewport space, and HalfHeightAt supplies the one lens formula that both directions share, so
 * they stay inverses of each other. pixelRect feeds aspect, which feeds the projection and the
 * conversions. The constructor and destructor keep a process-wide list of cameras that main()
 * searches, while Render also reads a second shared list of extra passes.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/render/gl.h"
#include "engine/render/rasterizer.h"
#include "engine/render/renderer.h"

namespace engine {
namespace {

// The list holds plain pointers and owns nothing; the destructor must remove its entry or the list
// would dangle. As a function-local static it is built on first use, whatever the order of static
// initialisation.
std::vector<Camera*>& Registry() {
  static std::vector<Camera*> all;
  return all;
}

std::vector<std::function<void(Camera&)>>& WorldPasses() {
  static std::vector<std::function<void(Camera&)>> passes;
  return passes;
}

// False when the whole box lies outside one plane of the view volume.
bool InView(const Matrix4x4& viewProjection, const Bounds& b) {
  // Counts, for each of the six planes, how many of the eight corners lie beyond it. A box outside
  // the volume but not wholly beyond a single plane is kept, so the test may draw too much but
  // does not drop a visible box.
  int outside[6] = {};
  for (int i = 0; i < 8; ++i) {
    // The bits of i pick min or max per axis: i = 5 (binary 101) is max x, min y, max z.
    const Vector3 c{(i & 1) ? b.max().x : b.min().x, (i & 2) ? b.max().y : b.min().y, (i & 4) ? b.max().z : b.min().z};
    const Vector4 p = viewProjection * Vector4(c, 1);
    // Comparing with w instead of dividing by it keeps the test valid for corners at or behind the
    // eye, where a perspective w is zero or negative.
    outside[0] += p.x<-p.w, outside[1] += p.x> p.w;
    outside[2] += p.y<-p.w, outside[3] += p.y> p.w;
    outside[4] += p.z<-p.w, outside[5] += p.z> p.w;
  }
  for (int n : outside)
    if (n == 8) return false;
  return true;
}

float HalfHeightAt(const Camera& c, float z) {
  // Orthographic ignores z. In perspective a 60 degree view at z = 10 gives 10 * tan(30°), about
  // 5.77, and a negative z gives a negative height.
  return c.orthographic ? c.orthographicSize : z * std::tan(c.fieldOfView * mathf::kDeg2Rad * 0.5f);
}

}  // namespace

Camera::Camera() { Registry().push_back(this); }
Camera::~Camera() { std::erase(Registry(), this); }

const std::vector<Camera*>& Camera::allCameras() { return Registry(); }

Delegate<Camera*>& Camera::onPreRender() {
  static Delegate<Camera*> d;
  return d;
}
// Returns the number of passes after adding, so the first call gets 1. A pass must not call this
// while Render is looping over the list, because push_back may move its storage.
int Camera::AddWorldPass(std::function<void(Camera&)> pass) {
  WorldPasses().push_back(std::move(pass));
  return static_cast<int>(WorldPasses().size());
}

Delegate<Camera*>& Camera::onPostRender() {
  static Delegate<Camera*> d;
  return d;
}

bool Camera::Usable() const { return IsAlive() && !IsPendingDestroy() && IsActiveAndEnabled(); }

Camera* Camera::main() {
  for (Camera* c : Registry())
    if (c->Usable() && c->sceneObject()->CompareTag("MainCamera")) return c;
  return nullptr;
}

int Camera::targetWidth() const { return targetTexture ? targetTexture->width() : ScreenTarget::width(); }
int Camera::targetHeight() const { return targetTexture ? targetTexture->height() : ScreenTarget::height(); }

RectInt Camera::pixelRect() const {
  const float w = static_cast<float>(targetWidth()), h = static_cast<float>(targetHeight());
  // Rounds the edges rather than the size, so neighbouring viewports meet exactly. On a target 101
  // wide, halves at 0 and 0.5 become pixels 0..51 and 51..101, with no gap or overlap.
  const int x0 = static_cast<int>(std::lround(rect.x * w)), y0 = static_cast<int>(std::lround(rect.y * h));
  const int x1 = static_cast<int>(std::lround((rect.x + rect.width) * w));
  const int y1 = static_cast<int>(std::lround((rect.y + rect.height) * h));
  // At least one pixel each way, because aspect() and ScreenToViewportPoint divide by these sizes.
  return {x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
}

float Camera::aspect() const {
  const RectInt r = pixelRect();
  return static_cast<float>(r.width) / static_cast<float>(r.height);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  const Transform* t = transform();
  // Unit scale on purpose: the transform's own scale must not change view distances, and
  // ViewportToWorldPoint does not apply it either.
  return Matrix4x4::TRS(t->position(), t->rotation(), Vector3::One()).Inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
  Matrix4x4 p;
  const float n = nearClipPlane, f = farClipPlane;
  if (orthographic) {
    p.m[0][0] = 1.0f / (orthographicSize * aspect());
    p.m[1][1] = 1.0f / orthographicSize;
    // Maps z = n to -1 and z = f to 1. w has to stay 1 here, which comes from the matrix's initial
    // bottom row.
    p.m[2][2] = 2.0f / (f - n);
    p.m[2][3] = -(f + n) / (f - n);
    return p;
  }
  const float c = 1.0f / std::tan(fieldOfView * mathf::kDeg2Rad * 0.5f);
  p.m[0][0] = c / aspect();
  p.m[1][1] = c;
  // With w = z, a point at z = n gets clip z = -n and one at z = f gets f, so the division by w
  // yields -1 and 1.
  p.m[2][2] = (f + n) / (f - n);
  p.m[2][3] = -2.0f * f * n / (f - n);
  p.m[3][2] = 1;
  p.m[3][3] = 0;
  return p;
}

Vector3 Camera::ViewportToView(Vector3 v) const {
  // With size 5 and aspect 2, an orthographic viewport x of 1 becomes (1 - 0.5) * 2 * 10 = 10
  // units to the right.
  const float halfH = HalfHeightAt(*this, v.z), halfW = halfH * aspect();
  return {(v.x - 0.5f) * 2.0f * halfW, (v.y - 0.5f) * 2.0f * halfH, v.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
  const Transform* t = transform();
  const Vector3 view = ViewportToView(viewport);
  return t->position() + t->right() * view.x + t->up() * view.y + t->forward() * view.z;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  const Vector3 v = worldToCameraMatrix().MultiplyPoint3x4(world);
  const float halfH = HalfHeightAt(*this, v.z), halfW = halfH * aspect();
  // On the eye plane of a perspective camera the half height is 0, so the centre stands in for a
  // division by zero. Behind the eye it is negative, which mirrors x and y; callers must check
  // that z is positive.
  if (halfH == 0) return {0.5f, 0.5f, v.z};
  return {v.x / (2.0f * halfW) + 0.5f, v.y / (2.0f * halfH) + 0.5f, v.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
  const RectInt r = pixelRect();
  return {static_cast<float>(r.x) + v.x * static_cast<float>(r.width),
          static_cast<float>(r.y) + v.y * static_cast<float>(r.height), v.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
  const RectInt r = pixelRect();
  return {(s.x - static_cast<float>(r.x)) / static_cast<float>(r.width),
          (s.y - static_cast<float>(r.y)) / static_cast<float>(r.height), s.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
  // In perspective the direction is the near point minus the eye, so nearClipPlane must not be 0
  // or no direction is left.
  const Vector3 origin = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
  if (orthographic) return Ray(origin, transform()->forward());
  return Ray(origin, origin - transform()->position());
}

Ray Camera::ScreenPointToRay(Vector3 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

// Does not test Usable() or compare depth with other cameras; the caller chooses which cameras
// draw and in what order.
void Camera::Render() {
  // Raised before the target and matrices are read, so changes a handler makes to this camera take
  // effect in this draw.
  onPreRender().Raise(this);
  RenderTarget& target = targetTexture ? *targetTexture : ScreenTarget::Get();
  // DepthOnly resets depth but keeps the colours already there. The clear stays inside
  // pixelRect(), leaving the parts of other cameras on the same target alone.
  if (clearFlags != CameraClearFlags::Nothing)
    Rasterizer::Clear(target, true, clearFlags == CameraClearFlags::SolidColor, backgroundColor, 1.0f, pixelRect());
  // Opaque (queue < 2500) front to back, then the rest by sorting layer, order and creation.
  struct Item {
    Renderer* r;
    int queue;
    float depth;
  };
  std::vector<Item> opaque, rest;
  const Matrix4x4 view = worldToCameraMatrix();
  const Matrix4x4 viewProjection = projectionMatrix() * view;
  for (Renderer* r : Renderer::All()) {
    // A layer 5 renderer needs bit 5 (value 32) of the mask; the default -1 has every bit set.
    if (!r->Visible() || ((cullingMask >> r->sceneObject()->layer()) & 1) == 0) continue;
    if (!InView(viewProjection, r->bounds())) continue;
    const MaterialPtr& m = r->sharedMaterial();
    // A renderer without a material counts as queue 2000 and so lands in the opaque list.
    const int queue = m ? m->renderQueue() : 2000;
    const float z = view.MultiplyPoint3x4(r->bounds().center).z;
    (queue < 2500 ? opaque : rest).push_back({r, queue, z});
  }
  std::stable_sort(opaque.begin(), opaque.end(), [](const Item& a, const Item& b) { return a.depth < b.depth; });
  // Depth plays no part here: layer 1 with order 5 still draws before layer 2 with order 0, and
  // the creation index settles ties so the order stays the same between frames.
  std::stable_sort(rest.begin(), rest.end(), [](const Item& a, const Item& b) {
    if (a.r->sortingLayerID != b.r->sortingLayerID) return a.r->sortingLayerID < b.r->sortingLayerID;
    if (a.r->sortingOrder != b.r->sortingOrder) return a.r->sortingOrder < b.r->sortingOrder;
    return a.r->creationIndex() < b.r->creationIndex();
  });
  for (const Item& i : opaque) i.r->Draw(*this);
  for (const Item& i : rest) i.r->Draw(*this);
  for (auto& pass : WorldPasses()) pass(*this);
  onPostRender().Raise(this);
}

}  // namespace engine
