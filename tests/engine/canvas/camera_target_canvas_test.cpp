#include <gtest/gtest.h>

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_scaler.h"
#include "engine/canvas/canvas_system.h"
#include "engine/canvas/event_system.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/rasterizer.h"
#include "engine/render/render_target.h"
#include "support/test_world.h"

namespace {

using namespace engine;

Color32 PixelOf(RenderTarget& rt, int x, int y) {
  Rasterizer::Flush();
  const TextureImage img = rt.deviceImage();
  return pixel::Read(TextureFormat::ARGB32, img.data + (static_cast<std::size_t>(y) * img.width + x) * 4);
}

const Color32 kRed{255, 0, 0, 255};
const Color32 kClear{0, 0, 0, 0};

// A camera-mode canvas seen through a disabled camera that renders into a 64 x 32 texture, cleared to transparent,
// holding a red 16 x 8 image at (8, 4) from the canvas centre: its pixels are x 32..47 and y 16..23 of the target.
struct TargetCanvasScene {
  RenderTargetPtr target = RenderTarget::Create(64, 32);
  Camera* cam = nullptr;
  Canvas* canvas = nullptr;
  Image* image = nullptr;
  TargetCanvasScene() {
    SceneObject* camObj = SceneObject::Create("bubble camera");
    cam = camObj->AddComponent<Camera>();
    cam->orthographic = true;
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = {0, 0, 0, 0};
    cam->targetTexture = target;
    cam->SetEnabled(false);
    SceneObject* root = SceneObject::Create("bubble canvas");
    EnsureRectTransform(root);
    canvas = root->AddComponent<Canvas>();
    canvas->render_mode = RenderMode::ScreenSpaceCamera;
    canvas->world_camera = Handle<Camera>(cam);
    SceneObject* img = SceneObject::Create("img", root->transform());
    RectTransform* rt = EnsureRectTransform(img);
    rt->set_size_delta({16, 8});
    rt->set_anchored_position({8, 4});
    image = img->AddComponent<Image>();
    image->set_color({1, 0, 0, 1});
  }
};

// The image fills its rectangle of the target and nothing else: every pixel is checked.
TEST(CameraTargetCanvas, ItsGraphicsDrawIntoTheCamerasTextureInsideTheirRectangleOnly) {
  testing_support::TestWorld world;
  CanvasSystem::RegisterPrograms();
  ScreenTarget::SetSize(200, 100);
  TargetCanvasScene s;
  s.cam->Render();
  int inside = 0, outside = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 64; ++x) {
      const bool in = x >= 32 && x < 48 && y >= 16 && y < 24;
      const Color32 p = PixelOf(*s.target, x, y);
      if (in) inside += p == kRed;
      else outside += p == kClear;
    }
  EXPECT_EQ(inside, 16 * 8);
  EXPECT_EQ(outside, 64 * 32 - 16 * 8);
  EXPECT_TRUE(s.canvas->draws_into_camera_target());
  EXPECT_FLOAT_EQ(s.canvas->GetComponent<RectTransform>()->size_delta().x, 64.f) << "laid out over the target";
}

// Such a canvas is not the screen's: a frame's screen render and the tap lists leave it out, and a camera other
// than its own draws nothing of it. Without a target texture the canvas is the screen's again.
TEST(CameraTargetCanvas, TheScreenAndOtherCamerasNeverShowIt) {
  testing_support::TestWorld world;
  CanvasSystem::RegisterPrograms();
  ScreenTarget::SetSize(200, 100);
  TargetCanvasScene s;
  CanvasSystem::update(200, 100);
  for (const CanvasDrawList& list : CanvasSystem::draw_lists())
    EXPECT_NE(list.canvas, s.canvas) << "not in the screen's draw (and tap) lists";
  Rasterizer::Clear(ScreenTarget::Get(), true, true, Color{0, 0, 0, 0}, 1.f, {0, 0, 200, 100});
  CanvasSystem::render(ScreenTarget::Get());
  EXPECT_EQ(CanvasSystem::drawn_count(), 0);
  EXPECT_EQ(PixelOf(ScreenTarget::Get(), 100 + 8, 50 + 4), kClear);

  RenderTargetPtr other = RenderTarget::Create(64, 32);
  SceneObject* otherObj = SceneObject::Create("other camera");
  Camera* otherCam = otherObj->AddComponent<Camera>();
  otherCam->targetTexture = other;
  otherCam->backgroundColor = {0, 0, 0, 0};
  otherCam->SetEnabled(false);
  otherCam->Render();
  EXPECT_EQ(PixelOf(*other, 40, 20), kClear) << "another camera's texture stays empty";

  s.cam->targetTexture.reset();
  EXPECT_FALSE(s.canvas->draws_into_camera_target());
  CanvasSystem::update(200, 100);
  bool listed = false;
  for (const CanvasDrawList& list : CanvasSystem::draw_lists()) listed = listed || list.canvas == s.canvas;
  EXPECT_TRUE(listed) << "without a target it is drawn on the screen as before";
}

// A canvas activated and filled just before the camera renders by hand is laid out in that render (no frame runs in
// between), and a scaler sees the target's size.
TEST(CameraTargetCanvas, ItIsLaidOutInTheRenderThatDrawsIt) {
  testing_support::TestWorld world;
  CanvasSystem::RegisterPrograms();
  TargetCanvasScene s;
  auto* scaler = s.canvas->sceneObject()->AddComponent<CanvasScaler>();
  scaler->mode = CanvasScaler::ScaleMode::ConstantPixelSize;
  scaler->scale_factor = 2.f;
  s.image->rect_transform()->set_anchored_position({-8, -4});
  s.cam->Render();
  // At twice the size the image covers 32 x 16 pixels centred 16, 8 below and left of the target's centre.
  EXPECT_EQ(PixelOf(*s.target, 0, 0), kRed);
  EXPECT_EQ(PixelOf(*s.target, 31, 15), kRed);
  EXPECT_EQ(PixelOf(*s.target, 32, 16), kClear);
}

}  // namespace
