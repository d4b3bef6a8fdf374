/*
 * Renders a world-space canvas through a camera into a small target and checks single pixels for
 * the image or the background. A shared scene fixes the scale at two pixels per world unit, so
 * positions convert directly to pixel columns. The world is stepped once after the scene is built,
 * then the camera is rendered by hand and the pixels are read. One test moves and hides the image;
 * the other moves it in a custom vertex stage.
 */
#include <gtest/gtest.h>

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_system.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/rasterizer.h"
#include "engine/render/render_target.h"
#include "engine/render/shader.h"
#include "support/test_world.h"

namespace {

using namespace engine;

// Flushes before the read because the pixels are taken straight from the target's image memory.
// The offset assumes rows of exactly width times 4 bytes, and x and y must lie inside the target
// since nothing checks them.
Color32 PixelOf(RenderTarget& rt, int x, int y) {
  Rasterizer::Flush();
  const TextureImage img = rt.deviceImage();
  return pixel::Read(TextureFormat::ARGB32, img.data + (static_cast<std::size_t>(y) * img.width + x) * 4);
}

// A world canvas at the origin with a 4 x 4 red image, seen by an orthographic camera 10 units back that shows
// 20 x 10 units on a 40 x 20 target.
struct WorldCanvasScene {
  RenderTargetPtr target = RenderTarget::Create(40, 20, 24);
  Camera* cam = nullptr;
  Image* image = nullptr;
  WorldCanvasScene() {
    SceneObject* camObj = SceneObject::Create("cam");
    camObj->SetTag("MainCamera");
    cam = camObj->AddComponent<Camera>();
    cam->orthographic = true;
    // This is half the visible height: 10 units over 20 pixel rows, and 20 units over 40 columns
    // at the same scale.
    cam->orthographicSize = 5;
    cam->targetTexture = target;
    cam->backgroundColor = {0, 0, 1, 1};
    camObj->transform()->SetPosition({0, 0, -10});
    SceneObject* root = SceneObject::Create("world ui");
    root->AddComponent<Canvas>()->render_mode = RenderMode::WorldSpace;
    SceneObject* img = SceneObject::Create("img", root->transform());
    EnsureRectTransform(img)->set_size_delta({4, 4});
    image = img->AddComponent<Image>();
    image->set_color({1, 0, 0, 1});
  }
};

Color32 kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255};

// At two pixels per unit the image covers x from -2 to 2, which is columns 16 to 23, so 24 already
// shows the background. Moving it by 6 units puts its centre at column 20 + 12 = 32. No frame is
// stepped after the move, so Render itself must pick up the new position.
TEST(WorldCanvas, CamerasDrawWorldCanvasesOnLayersTheySee) {
  testing_support::TestWorld world;
  WorldCanvasScene s;
  world.StepFrame();
  s.cam->Render();
  EXPECT_EQ(PixelOf(*s.target, 20, 10), kRed);
  EXPECT_EQ(PixelOf(*s.target, 23, 10), kRed) << "the image's right edge lies 2 units (4 pixels) right of the centre";
  EXPECT_EQ(PixelOf(*s.target, 24, 10), kBlue);
  s.image->transform()->SetPosition({6, 0, 0});
  s.cam->Render();
  EXPECT_EQ(PixelOf(*s.target, 20, 10), kBlue) << "placed by its world transform";
  EXPECT_EQ(PixelOf(*s.target, 32, 10), kRed);
  // Clears bit 0, the layer of these objects, which were given no other.
  s.cam->cullingMask = ~1;
  s.cam->Render();
  EXPECT_EQ(PixelOf(*s.target, 32, 10), kBlue) << "not on a layer the camera sees";
}

// Adds 6 to x in the vertex stage. The 12 pixel shift seen later comes out only if positions
// arrive in world units, before projection.
void ShiftRight(VertexIn& v, const DrawUniforms&) { v.position[0] += 6; }
Color RedFragment(const FragmentIn& in, const DrawUniforms&) { return in.color; }
void BindNothing(const MaterialView&, DrawUniforms&) {}

TEST(WorldCanvas, AProgramsVertexStageSeesWorldSpace) {
  testing_support::TestWorld world;
  // Keeps a repeated run in the same process from registering the name a second time.
  if (!ShaderRegistry::Contains("Test/ShiftRight")) {
    ShaderProgramDesc d;
    ShaderPass p;
    p.blend = BlendMode::AlphaOver;
    p.vertex = ShiftRight;
    p.fragment = RedFragment;
    d.passes.push_back(p);
    d.bind = BindNothing;
    ShaderRegistry::Register("Test/ShiftRight", d);
  }
  WorldCanvasScene s;
  s.image->set_material(Material::Create("Test/ShiftRight"));
  world.StepFrame();
  s.cam->Render();
  EXPECT_EQ(PixelOf(*s.target, 20, 10), kBlue);
  EXPECT_EQ(PixelOf(*s.target, 32, 10), kRed) << "moved by 6 world units, 12 pixels";
}

}  // namespace
