// The batch form of the programs for perspective triangles against their per-pixel form, and the area sampling of
// textures seen from afar.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/texture2d.h"
#include "support/test_world.h"

namespace engine {
namespace {

// A program's pass without its batch form: the rasteriser then runs the fragment function pixel by pixel.
std::string PerPixelCopyOf(const std::string& program) {
  const std::string name = "Test/PerPixel/" + program;
  if (!ShaderRegistry::Contains(name)) {
    const Shader* s = Shader::Find(program);
    ShaderProgramDesc d;
    d.renderQueue = s->renderQueue();
    ShaderPass pass = s->pass(0);
    pass.gather = nullptr;
    d.passes.push_back(pass);
    d.bind = s->bind();
    d.properties = {"_MainTex", "_Color"};
    ShaderRegistry::Register(name, d);
  }
  return name;
}

Texture2DPtr Pattern(int side, bool mips, FilterMode filter) {
  auto t = Texture2D::Create(side, side, TextureFormat::RGBA32, mips);
  std::vector<Color32> px(static_cast<std::size_t>(side) * side);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x)
      px[static_cast<std::size_t>(y) * side + x] =
          Color32(static_cast<std::uint8_t>(x * 37 + y * 11), static_cast<std::uint8_t>(y * 53),
                  ((x ^ y) & 1) ? 255 : 0, static_cast<std::uint8_t>(128 + x));
  t->SetPixels32(px);
  t->Apply(mips);
  t->SetFilterMode(filter);
  return t;
}

struct PerspectiveScene : ::testing::Test {
  testing_support::TestWorld world;
  RenderTargetPtr target = RenderTarget::Create(64, 48, 24);
  Camera* cam = nullptr;
  MeshRenderer* plane = nullptr;

  void SetUp() override {
    SceneObject* c = SceneObject::Create("camera");
    c->transform()->SetPosition({0, 1, -3});
    c->transform()->SetLocalEulerAngles({15, 0, 0});
    cam = c->AddComponent<Camera>();
    cam->fieldOfView = 60;
    cam->targetTexture = target;
    cam->backgroundColor = {0.1f, 0.2f, 0.3f, 1};
    // A floor running away from the camera, with colours that differ per vertex.
    SceneObject* p = SceneObject::Create("floor");
    p->transform()->SetLocalEulerAngles({80, 20, 0});
    p->transform()->SetLocalScale({4, 6, 1});
    plane = p->AddComponent<MeshRenderer>();
    plane->mesh = Mesh::Quad();
    plane->mesh->colors = {{1, 0.5f, 0.25f, 1}, {0.2f, 1, 0.6f, 0.5f}, {1, 1, 1, 1}, {0.4f, 0.3f, 1, 0.8f}};
  }

  std::vector<std::uint8_t> Draw(const std::string& program, const Texture2DPtr& tex) {
    auto m = Material::Create(program);
    m->SetMainTexture(tex);
    m->SetColor("_Color", Color{0.9f, 0.8f, 1, 1});
    plane->SetSharedMaterial(m);
    cam->Render();
    const TextureImage img = target->deviceImage();
    return std::vector<std::uint8_t>(img.data, img.data + static_cast<std::size_t>(img.width) * img.height * 4);
  }
};

// Same bytes from both forms, for every program with a batch form and every kind of texture they meet.
TEST_F(PerspectiveScene, TheBatchFormGivesTheBytesOfThePerPixelForm) {
  SceneObject::Create("sun")->AddComponent<Light>()->intensity = 0.7f;
  SceneObject::Create("ambient")->AddComponent<AmbientLight>();
  const struct {
    const char* name;
    bool mips;
    FilterMode filter;
  } textures[] = {
      {"bilinear", false, FilterMode::Bilinear},
      {"point", false, FilterMode::Point},
      {"mip chain, bilinear", true, FilterMode::Bilinear},
      {"mip chain, trilinear", true, FilterMode::Trilinear},
  };
  for (const char* program : {"Engine/Unlit", "Engine/UnlitTransparent", "Engine/UnlitArea", "Engine/Lit"}) {
    for (const auto& t : textures) {
      for (int side : {0, 4, 256}) {  // none, enlarged, seen smaller than its texels
        SCOPED_TRACE(std::string(program) + ", " + t.name + ", " + std::to_string(side));
        const Texture2DPtr tex = side ? Pattern(side, t.mips, t.filter) : nullptr;
        const std::vector<std::uint8_t> batch = Draw(program, tex);
        const std::vector<std::uint8_t> perPixel = Draw(PerPixelCopyOf(program), tex);
        ASSERT_EQ(batch.size(), perPixel.size());
        int differing = 0;
        for (std::size_t i = 0; i < batch.size(); ++i) differing += batch[i] != perPixel[i];
        EXPECT_EQ(differing, 0);
      }
    }
  }
}

// Stripes one texel wide seen 8 times smaller than their texels: sampled at one point a pixel lands on black or white
// by chance (what shimmers as the walker moves); area sampling gives every pixel nearly the same grey.
TEST_F(PerspectiveScene, AreaSamplingAveragesATextureSeenSmallerThanItsTexels) {
  auto stripes = Texture2D::Create(512, 512, TextureFormat::RGBA32, false);
  std::vector<Color32> px(512 * 512);
  for (int y = 0; y < 512; ++y)
    for (int x = 0; x < 512; ++x)
      px[static_cast<std::size_t>(y) * 512 + x] = (x & 1) ? Color32{255, 255, 255, 255} : Color32{0, 0, 0, 255};
  stripes->SetPixels32(px);
  stripes->Apply(false);
  // Facing the camera, 64 pixels across the target for 512 texels.
  plane->transform()->SetLocalEulerAngles({0, 0, 0});
  plane->transform()->SetLocalScale({1, 1, 1});
  plane->transform()->SetPosition({0, 1, 0});
  cam->transform()->SetLocalEulerAngles({0, 0, 0});
  cam->orthographic = true;
  cam->orthographicSize = 0.5f;
  plane->mesh->colors.clear();
  auto spread = [&](const std::string& program) {
    const std::vector<std::uint8_t> img = Draw(program, stripes);
    int lo = 255, hi = 0;
    for (int y = 8; y < 40; ++y)
      for (int x = 8; x < 56; ++x) {
        const int g = img[(static_cast<std::size_t>(y) * 64 + x) * 4 + 2];
        lo = std::min(lo, g), hi = std::max(hi, g);
      }
    return std::pair{lo, hi};
  };
  const auto [pointLo, pointHi] = spread("Engine/Unlit");
  EXPECT_GT(pointHi - pointLo, 100) << "the stripes alias under one tap a pixel";
  const auto [areaLo, areaHi] = spread("Engine/UnlitArea");
  EXPECT_LE(areaHi - areaLo, 24) << "measured 96..108; one tap a pixel: 34..170";
  EXPECT_GT(areaLo, 64);
  EXPECT_LT(areaHi, 192);
}

// Up close (a texel covers several pixels) area sampling reads exactly what Unlit reads.
TEST_F(PerspectiveScene, AreaSamplingOfAnEnlargedTextureIsUnlit) {
  const Texture2DPtr tex = Pattern(4, false, FilterMode::Bilinear);
  EXPECT_EQ(Draw("Engine/UnlitArea", tex), Draw("Engine/Unlit", tex));
}

}  // namespace
}  // namespace engine
