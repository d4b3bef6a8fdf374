/*
 * Checks the camera's conversions and rays as numbers and its drawing as pixels, then component
 * fields kept by copies or read from JSON. The drawing tests mostly point a camera from MakeCamera
 * at a small RenderTarget, call Render and read the result back through PixelOf. Raycasts against
 * a collider on a quad tell independently where a screen point lies on it. The screen size is
 * shared state: tests that depend on it set it first, and those that pick another size put back
 * 1080 by 1920.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/io/files.h"
#include "engine/physics/physics.h"
#include "engine/render/image_codec.h"
#include "engine/render/mesh.h"
#include "engine/render/render_stage.h"
#include "engine/render/renderer.h"
#include "engine/render/texture2d.h"
#include "support/test_world.h"

namespace engine {
namespace {

struct Cameras : ::testing::Test {
  testing_support::TestWorld world;

  // The default tag is the one Camera::main() looks for; a camera that must not be found there
  // gets another tag.
  static Camera* MakeCamera(bool ortho, Vector3 pos, const char* tag = "MainCamera") {
    SceneObject* obj = SceneObject::Create("camera");
    obj->SetTag(tag);
    obj->transform()->SetPosition(pos);
    auto* cam = obj->AddComponent<Camera>();
    cam->orthographic = ortho;
    return cam;
  }
  static void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
  }
};

TEST_F(Cameras, ViewportAndScreenConversionsRoundTrip) {
  ScreenTarget::SetSize(1080, 1920);
  Camera* ortho = MakeCamera(true, {1, 2, -10});
  Camera* persp = MakeCamera(false, {0, 0, 0}, "Untagged");
  const float aspect = 1080.0f / 1920.0f, t30 = std::tan(30.0f * mathf::kDeg2Rad);
  // Viewport z is the distance in front of the camera. With the orthographic one at (1, 2, -10)
  // and a half height of 5, (0, 0, 10) lies at x = 1 - 5 * 0.5625 = -1.8125, y = 2 - 5 = -3 and z
  // = -10 + 10 = 0. In perspective the offset grows with depth, by t30 per unit: at depth 10, y =
  // 10 * 0.577 = 5.77.
  const struct {
    Camera* cam;
    Vector3 viewport, world;
  } cases[] = {
      {ortho, {0.5f, 0.5f, 10}, {1, 2, 0}},
      {ortho, {0, 0, 10}, {1 - 5 * aspect, -3, 0}},
      {ortho, {1, 1, 3}, {1 + 5 * aspect, 7, -7}},
      {persp, {0.5f, 0.5f, 4}, {0, 0, 4}},
      {persp, {1, 0.5f, 2}, {2 * t30 * aspect, 0, 2}},
      {persp, {0, 1, 10}, {-10 * t30 * aspect, 10 * t30, 10}},
  };
  for (const auto& c : cases) {
    ExpectNear(c.cam->ViewportToWorldPoint(c.viewport), c.world);
    ExpectNear(c.cam->WorldToViewportPoint(c.world), c.viewport);
    const Vector3 screen = c.cam->ViewportToScreenPoint(c.viewport);
    // Pixel values run up to 1920, where float error is larger than in viewport units, hence the
    // wider tolerance.
    ExpectNear(screen, {c.viewport.x * 1080, c.viewport.y * 1920, c.viewport.z}, 1e-2f);
    ExpectNear(c.cam->ScreenToWorldPoint(screen), c.world);
  }
  EXPECT_EQ(Camera::main(), ortho);
  // The perspective camera stays enabled, but its tag is Untagged, so no main camera is left.
  ortho->SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(Cameras, ACameraRectOffsetsScreenPoints) {
  ScreenTarget::SetSize(1000, 500);
  Camera* cam = MakeCamera(true, {0, 0, -1});
  // The right half of a 1000 by 500 screen: 500 by 500 pixels from x = 500, so the aspect is 1.
  // Screen x = 750 then maps to (750 - 500) / 500 = 0.5.
  cam->rect = {0.5f, 0, 0.5f, 1};
  EXPECT_EQ(cam->pixelRect(), (RectInt{500, 0, 500, 500}));
  EXPECT_FLOAT_EQ(cam->aspect(), 1.0f);
  ExpectNear(cam->ScreenToViewportPoint({750, 250, 0}), {0.5f, 0.5f, 0});
  ScreenTarget::SetSize(1080, 1920);
}

TEST_F(Cameras, RaysStartOnTheNearPlane) {
  Camera* ortho = MakeCamera(true, {0, 0, -10});
  Ray r = ortho->ViewportPointToRay({0.25f, 0.75f, 0});
  ExpectNear(r.direction, {0, 0, 1});
  EXPECT_NEAR(r.origin.z, -10 + ortho->nearClipPlane, 1e-4);
  Camera* persp = MakeCamera(false, {0, 0, 0});
  persp->transform()->SetRotation(Quaternion::Euler(0, 90, 0));  // looking along +x
  r = persp->ViewportPointToRay({0.5f, 0.5f, 0});
  ExpectNear(r.direction, {1, 0, 0});
  ExpectNear(r.origin, {persp->nearClipPlane, 0, 0});
  // The plane stands at x = 5 and faces the camera. The ray starts on the near plane, not at the
  // camera, which shortens the distance by nearClipPlane.
  Plane plane({-1, 0, 0}, {5, 0, 0});
  float enter = 0;
  EXPECT_TRUE(plane.Raycast(r, enter));
  EXPECT_NEAR(enter, 5 - persp->nearClipPlane, 1e-4);
  EXPECT_FALSE(plane.Raycast(Ray({0, 0, 0}, {0, 1, 0}), enter));   // parallel
  EXPECT_FALSE(plane.Raycast(Ray({0, 0, 0}, {-1, 0, 0}), enter));  // behind
}

TEST_F(Cameras, CornerRaysOverAScreenFillingPictureHitItsCorners) {
  ScreenTarget::SetSize(1080, 1920);
  Camera* cam = MakeCamera(true, {0, 0, -10});
  SceneObject* picture = SceneObject::Create("picture");
  picture->AddComponent<MeshRenderer>()->mesh = Mesh::Quad();
  picture->AddComponent<BoxCollider>();
  // The view is 10 high and 10 * aspect wide, so this scale makes the unit quad fill it exactly.
  picture->transform()->SetLocalScale({2 * 5 * cam->aspect(), 10, 1});
  // The corner pixels are sampled at their centres, 0.5 / 1080 = 0.00046 of the width from the
  // edge, which stays within the tolerance of 1e-3.
  const struct {
    Vector3 screen;
    float u, v;
  } cases[] = {{{0.5f, 0.5f, 0}, 0, 0}, {{1079.5f, 1919.5f, 0}, 1, 1}, {{540, 960, 0}, 0.5f, 0.5f}};
  for (const auto& c : cases) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(cam->ScreenPointToRay(c.screen), hit));
    const Vector3 local = picture->transform()->InverseTransformPoint(hit.point);
    EXPECT_NEAR(local.x + 0.5f, c.u, 1e-3);
    EXPECT_NEAR(local.y + 0.5f, c.v, 1e-3);
  }
}

Texture2DPtr Solid(Color32 c) {
  auto tex = Texture2D::Create(2, 2, TextureFormat::RGBA32);
  tex->SetPixels32(std::vector<Color32>(4, c));
  tex->Apply();
  return tex;
}

// Row 0 is the bottom of the picture. The position is not checked, so it must lie within the
// target.
Color32 PixelOf(RenderTarget& rt, int x, int y) {
  const TextureImage img = rt.deviceImage();
  return pixel::Read(TextureFormat::ARGB32, img.data + (static_cast<std::size_t>(y) * img.width + x) * 4);
}

TEST_F(Cameras, RendersMeshRenderersInItsCullingMask) {
  auto target = RenderTarget::Create(40, 20, 24);
  for (bool ortho : {true, false}) {
    SCOPED_TRACE(ortho ? "orthographic" : "perspective");
    Camera* cam = MakeCamera(ortho, {0, 0, -10});
    cam->targetTexture = target;
    cam->backgroundColor = {0, 0, 1, 1};
    SceneObject* quad = SceneObject::Create("quad");
    auto* r = quad->AddComponent<MeshRenderer>();
    r->mesh = Mesh::Quad();
    auto mat = Material::Create("Engine/Unlit");
    mat->SetMainTexture(Solid({255, 0, 0, 255}));
    r->SetSharedMaterial(mat);
    // At distance 10 the quad covers 4 of 10 units of height, or 8 of 20 pixels, in the
    // orthographic view and about 7 pixels in perspective, so the middle shows the quad and the
    // corner shows the background.
    quad->transform()->SetLocalScale({4, 4, 1});
    int before = 0;
    auto connection = Camera::onPreRender().Connect([&before, cam](Camera* c) { before += c == cam; });
    cam->Render();
    EXPECT_EQ(before, 1);
    EXPECT_EQ(PixelOf(*target, 20, 10), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(PixelOf(*target, 0, 0), (Color32{0, 0, 255, 255}));
    cam->cullingMask = ~1;  // not the Default layer
    cam->Render();
    EXPECT_EQ(PixelOf(*target, 20, 10), (Color32{0, 0, 255, 255}));
    // Both rounds share the world and the target, so this round's camera and quad leave before the
    // next pair arrives.
    cam->sceneObject()->SetActive(false);
    quad->SetActive(false);
  }
}

TEST_F(Cameras, MaterialClonesOnceAndSharedMaterialNever) {
  SceneObject* obj = SceneObject::Create("r");
  auto* r = obj->AddComponent<MeshRenderer>();
  auto shared = Material::Create("Engine/Unlit");
  r->SetSharedMaterial(shared);
  EXPECT_EQ(r->sharedMaterial(), shared);
  // The first material() call clones the shared material and installs the clone, so from here on
  // sharedMaterial() returns the clone too, and a further call does not clone again.
  const MaterialPtr own = r->material();
  EXPECT_NE(own, shared);
  EXPECT_EQ(own->name(), shared->name());
  EXPECT_EQ(r->material(), own);
  EXPECT_EQ(r->sharedMaterial(), own);
}

TEST_F(Cameras, TheRenderSlotDrawsCamerasAndScreenshotsWriteThePicture) {
  ScreenTarget::SetSize(64, 32);
  Camera* cam = MakeCamera(true, {0, 0, -10});
  cam->backgroundColor = {0, 1, 0, 1};
  // Switched on for this one frame; the capture below reads what StepFrame drew.
  RenderStage::SetEnabled(true);
  world.StepFrame();
  RenderStage::SetEnabled(false);
  const std::string path = world.DataDir() + "/shot.png";
  ASSERT_TRUE(Screenshot::Capture(path));
  std::optional<std::vector<std::uint8_t>> bytes = files::ReadAllBytes(path);
  ASSERT_TRUE(bytes.has_value());
  DecodeResult png = DecodePng(*bytes);
  ASSERT_TRUE(png.ok());
  EXPECT_EQ(png.image.width, 64);
  EXPECT_EQ(png.image.pixels[1], 0);    // ARGB: R
  EXPECT_EQ(png.image.pixels[2], 255);  // G
  ASSERT_TRUE(Screenshot::CaptureCamera(*cam, 16, 8, world.DataDir() + "/cam.png"));
  EXPECT_EQ(DecodePng(*files::ReadAllBytes(world.DataDir() + "/cam.png")).image.height, 8);
  ScreenTarget::SetSize(1080, 1920);
}

}  // namespace
}  // namespace engine

#include "engine/render/sprite_renderer.h"

namespace engine {
namespace {

TEST_F(Cameras, SpriteRenderersDrawTheirSpriteRegionTintedAtItsPivot) {
  auto target = RenderTarget::Create(20, 20);
  Camera* cam = MakeCamera(true, {0, 0, -10});
  cam->orthographicSize = 1;  // the view spans -1..1: 10 pixels a unit
  cam->targetTexture = target;
  cam->backgroundColor = {0, 0, 0, 1};
  auto tex = Texture2D::Create(2, 1, TextureFormat::RGBA32);
  tex->SetPixel32(0, 0, {255, 255, 255, 255});
  tex->SetPixel32(1, 0, {0, 255, 0, 255});
  // Point filtering keeps the green texel from bleeding into the white one at the edge of the
  // region.
  tex->SetFilterMode(FilterMode::Point);
  tex->Apply();
  SceneObject* obj = SceneObject::Create("sprite");
  auto* r = obj->AddComponent<SpriteRenderer>();
  r->sprite = Sprite::Create(tex, {0, 0, 1, 1}, {0, 0}, 1);  // the white texel, 1 unit, pivot bottom-left
  r->color = {1, 0, 0, 1};
  cam->Render();
  EXPECT_EQ(PixelOf(*target, 15, 15), (Color32{255, 0, 0, 255}));  // (0.5, 0.5) units: inside, tinted red
  EXPECT_EQ(PixelOf(*target, 5, 5), (Color32{0, 0, 0, 255}));      // left of and below the pivot
  EXPECT_NEAR(r->bounds().max().x, 1, 1e-5);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(Cameras, PerspectiveDrawingInterpolatesTextureCoordinatesInDepth) {
  // A floor-like quad tilted away from the camera, its texture a ramp that stores u in red: every pixel must show the
  // u of the point the pixel's ray hits, which an affine mapping would get wrong by many steps mid-quad.
  auto target = RenderTarget::Create(64, 64, 24);
  Camera* cam = MakeCamera(false, {0, 0, -2});
  cam->targetTexture = target;
  auto ramp = Texture2D::Create(256, 1, TextureFormat::RGBA32);
  for (int x = 0; x < 256; ++x) ramp->SetPixel32(x, 0, {static_cast<std::uint8_t>(x), 0, 0, 255});
  ramp->SetFilterMode(FilterMode::Point);
  ramp->Apply();
  SceneObject* quad = SceneObject::Create("floor");
  auto* r = quad->AddComponent<MeshRenderer>();
  r->mesh = Mesh::Quad();
  auto mat = Material::Create("Engine/Unlit");
  mat->SetMainTexture(ramp);
  r->SetSharedMaterial(mat);
  quad->AddComponent<BoxCollider>();
  quad->transform()->SetLocalScale({3, 3, 1});
  // Turned by 70 degrees, the 3-unit quad runs from z = -1.41 to 1.41, so its edges are 0.59 and
  // 3.41 from the camera and depth changes nearly sixfold across it.
  quad->transform()->SetRotation(Quaternion::Euler(0, 70, 0));  // u runs away from the camera
  cam->Render();
  int checked = 0;
  for (int x = 2; x < 62; x += 3) {
    RaycastHit hit;
    if (!Physics::Raycast(cam->ScreenPointToRay({x + 0.5f, 32.5f, 0}), hit)) continue;
    const float u = quad->transform()->InverseTransformPoint(hit.point).x + 0.5f;
    // Red equals the index of the texel: u = 0.5 gives 128. At u = 1 the product is 256, which the
    // clamp brings back to the last texel.
    const int expected = std::clamp(static_cast<int>(std::floor(u * 256)), 0, 255);
    EXPECT_NEAR(PixelOf(*target, x, 32).r, expected, 2) << "x " << x;
    ++checked;
  }
  // More than half of the 20 columns must hit the quad; without this the loop could skip them all
  // and still pass.
  EXPECT_GT(checked, 10);
}

TEST_F(Cameras, RenderersOutsideTheViewAreNotDrawn) {
  auto target = RenderTarget::Create(8, 8);
  Camera* cam = MakeCamera(true, {0, 0, -10});
  cam->targetTexture = target;
  SceneObject* quad = SceneObject::Create("quad");
  auto* r = quad->AddComponent<MeshRenderer>();
  r->mesh = Mesh::Quad();
  r->SetSharedMaterial(Material::Create("Engine/Unlit"));
  quad->transform()->SetLocalScale({20, 20, 1});
  // The view spans -5 to 5. At x = 100 the quad starts at 90, and at z = -20 it is behind the
  // camera at -10. At x = 10 its centre is outside, but it reaches back to 0 and covers the
  // sampled pixel, so culling has to go by extent and not by position.
  const struct {
    Vector3 position;
    bool drawn;
  } cases[] = {{{0, 0, 0}, true}, {{100, 0, 0}, false}, {{0, 0, -20}, false}, {{10, 0, 0}, true}};
  for (const auto& c : cases) {
    quad->transform()->SetPosition(c.position);
    cam->Render();
    EXPECT_EQ(PixelOf(*target, 4, 4), c.drawn ? Color32(255, 255, 255, 255) : cam->backgroundColor.To32());
  }
}

}  // namespace
}  // namespace engine

#include "engine/core/instantiate.h"
#include "engine/core/type_registry.h"

namespace engine {
namespace {

TEST_F(Cameras, CopiesKeepTheRegisteredFieldsAndTemplatesReadThem) {
  SceneObject* src = SceneObject::Create("picture");
  auto* cam = src->AddComponent<Camera>();
  cam->orthographic = true;
  cam->orthographicSize = 7;
  cam->clearFlags = CameraClearFlags::DepthOnly;
  auto* r = src->AddComponent<MeshRenderer>();
  r->mesh = Mesh::Quad();
  r->SetSharedMaterial(Material::Create("Engine/Sprite"));
  r->sortingOrder = 4;
  src->AddComponent<BoxCollider>()->isTrigger = true;
  SceneObject* copy = Instantiate(src);
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->GetComponent<Camera>()->orthographic);
  EXPECT_EQ(copy->GetComponent<Camera>()->orthographicSize, 7);
  EXPECT_EQ(copy->GetComponent<Camera>()->clearFlags, CameraClearFlags::DepthOnly);
  EXPECT_EQ(copy->GetComponent<MeshRenderer>()->mesh, r->mesh);
  EXPECT_EQ(copy->GetComponent<MeshRenderer>()->sharedMaterial(), r->sharedMaterial());
  EXPECT_EQ(copy->GetComponent<MeshRenderer>()->sortingOrder, 4);
  EXPECT_TRUE(copy->GetComponent<BoxCollider>()->isTrigger);
  // The collider was given no size, so the copy derives (1, 1, 0) from the quad mesh that was
  // copied with it.
  EXPECT_EQ(copy->GetComponent<BoxCollider>()->resolvedSize(), (Vector3{1, 1, 0}));

  // template fields as JSON
  const TypeInfo* info = TypeRegistry::Find("MeshRenderer");
  ASSERT_NE(info, nullptr);
  SceneObject* built = SceneObject::Create("built");
  auto* br = built->AddComponent<MeshRenderer>();
  // A field that is not registered would skip its branch silently; the checks after the loop are
  // there to catch that.
  for (const FieldInfo* f : info->AllFields()) {
    if (f->name == "mesh") {
      EXPECT_TRUE(f->from_json(*br, "Quad"));
    }
    if (f->name == "material") {
      EXPECT_TRUE(f->from_json(*br, nlohmann::json{{"shader", "Engine/Unlit"}, {"color", {1, 0, 0, 1}}}));
      // A shader that is not a string is refused, and the material read just before must survive
      // the attempt: its red is checked below.
      EXPECT_FALSE(f->from_json(*br, nlohmann::json{{"shader", 3}}));
    }
  }
  ASSERT_NE(br->mesh, nullptr);
  ASSERT_NE(br->sharedMaterial(), nullptr);
  EXPECT_EQ(br->sharedMaterial()->GetColor("_Color"), (Color{1, 0, 0, 1}));
}

}  // namespace
}  // namespace engine
