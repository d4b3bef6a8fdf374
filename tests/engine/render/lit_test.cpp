#include "engine/render/lit_program.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/destroy.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/texture2d.h"
#include "support/test_world.h"

namespace engine {
namespace {

// A camera at z -10 looking along +z at the built-in quad (which faces -z) filling a tiny target.
struct LitDrawing : ::testing::Test {
  testing_support::TestWorld world;
  RenderTargetPtr target = RenderTarget::Create(8, 8, 24);
  Camera* cam = nullptr;
  MeshRenderer* quad = nullptr;
  MaterialPtr material;

  void SetUp() override {
    SceneObject* c = SceneObject::Create("camera");
    c->transform()->SetPosition({0, 0, -10});
    cam = c->AddComponent<Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 0.5f;
    cam->targetTexture = target;
    cam->backgroundColor = {0, 0, 0, 1};
    SceneObject* q = SceneObject::Create("quad");
    quad = q->AddComponent<MeshRenderer>();
    quad->mesh = Mesh::Quad();
    material = Material::Create("Engine/Lit");
    auto white = Texture2D::Create(2, 2, TextureFormat::RGBA32);
    white->SetPixels32(std::vector<Color32>(4, Color32{255, 255, 255, 255}));
    white->Apply();
    material->SetMainTexture(white);
    quad->SetSharedMaterial(material);
  }

  static Light* AddLight(LightType type, Vector3 position, Vector3 euler, Color color, float intensity, float range) {
    SceneObject* o = SceneObject::Create("light");
    o->transform()->SetPosition(position);
    o->transform()->SetLocalEulerAngles(euler);
    auto* l = o->AddComponent<Light>();
    l->type = type;
    l->color = color;
    l->intensity = intensity;
    l->range = range;
    return l;
  }
  static void AddAmbient(Color c) { SceneObject::Create("ambient")->AddComponent<AmbientLight>()->color = c; }

  Color32 Centre() {
    cam->Render();
    const TextureImage img = target->deviceImage();
    return pixel::Read(TextureFormat::ARGB32, img.data + (static_cast<std::size_t>(4) * img.width + 4) * 4);
  }
};

TEST(LitProgram, IsRegisteredOpaqueWithItsInputs) {
  testing_support::TestWorld world;
  const Shader* lit = Shader::Find("Engine/Lit");
  ASSERT_NE(lit, nullptr);
  EXPECT_EQ(Material::Create("Engine/Lit")->renderQueue(), 2000);
  EXPECT_EQ(lit->pass(0).blend, BlendMode::Replace);
}

// Every case lights the quad facing the camera (its normal -z) and reads the red channel at its centre.
TEST_F(LitDrawing, AmbientAndEachKindOfLightAddUpByLambert) {
  const struct {
    const char* name;
    float ambient;
    LightType type;
    Vector3 position, euler;  // a directional light shines along its forward axis (+z turned by euler)
    float intensity, range;
    int red;
  } cases[] = {
      {"nothing shines", 0, LightType::Directional, {}, {0, 180, 0}, 0, 10, 0},
      {"ambient only", 0.25f, LightType::Directional, {}, {0, 180, 0}, 0, 10, 64},
      {"head-on directional", 0.25f, LightType::Directional, {}, {0, 0, 0}, 0.5f, 10, 191},
      {"directional at 60 degrees", 0, LightType::Directional, {}, {0, 60, 0}, 1, 10, 128},
      {"directional from behind", 0.25f, LightType::Directional, {}, {0, 180, 0}, 1, 10, 64},
      {"point in range", 0, LightType::Point, {0, 0, -2}, {}, 1, 4, 53},  // corners at 2.12: 0.47^2 * 0.94
      {"point beyond its range", 0.25f, LightType::Point, {0, 0, -5}, {}, 1, 4, 64},
      {"strong light saturates", 0.5f, LightType::Directional, {}, {0, 0, 0}, 2, 10, 255},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.ambient > 0) AddAmbient({c.ambient, c.ambient, c.ambient, 1});
    AddLight(c.type, c.position, c.euler, Color::White(), c.intensity, c.range);
    EXPECT_NEAR(Centre().r, c.red, 1);
    for (SceneObject* o : std::vector<SceneObject*>{SceneObject::Find("light"), SceneObject::Find("ambient")})
      if (o) DestroyImmediate(o);
  }
}

TEST_F(LitDrawing, TextureColourVertexColourAndLightMultiplyPerChannel) {
  AddAmbient({0.5f, 0.5f, 0.5f, 1});
  AddLight(LightType::Directional, {}, {0, 0, 0}, Color{0.5f, 0, 0, 1}, 1, 10);  // red only: r 1.0, g 0.5, b 0.5
  material->SetColor("_Color", Color{1, 1, 0.5f, 1});
  quad->mesh = Mesh::Quad();
  quad->mesh->colors.assign(4, Color{0.5f, 1, 1, 1});
  const Color32 c = Centre();
  EXPECT_NEAR(c.r, 128, 1);  // 1 * 1 * 0.5 * 1.0
  EXPECT_NEAR(c.g, 128, 1);  // 1 * 1 * 1 * 0.5
  EXPECT_NEAR(c.b, 64, 1);   // 1 * 0.5 * 1 * 0.5
  EXPECT_EQ(c.a, 255);
}

TEST_F(LitDrawing, ADisabledOrInactiveLightAndAnInactiveAmbientGiveNothing) {
  AddAmbient({0.25f, 0.25f, 0.25f, 1});
  Light* l = AddLight(LightType::Directional, {}, {0, 0, 0}, Color::White(), 0.5f, 10);
  EXPECT_NEAR(Centre().r, 191, 1);
  l->SetEnabled(false);
  EXPECT_NEAR(Centre().r, 64, 1);
  l->SetEnabled(true);
  l->sceneObject()->SetActive(false);
  EXPECT_NEAR(Centre().r, 64, 1);
  SceneObject::Find("ambient")->SetActive(false);
  EXPECT_EQ(Centre().r, 0);
}

// Normals go to the world by the inverse transpose: a quad turned 45 degrees under a parent stretched along x leans
// towards the light (n . l = 0.894); carrying the normal by the object's matrix itself would give 0.447.
TEST_F(LitDrawing, NormalsFollowTheObjectThroughTurnsAndUnevenScale) {
  AddLight(LightType::Directional, {}, {0, 0, 0}, Color::White(), 1, 10);
  SceneObject* parent = SceneObject::Create("stretch");
  parent->transform()->SetLocalScale({2, 1, 1});
  quad->transform()->SetParent(parent->transform(), Keep::Local);
  quad->transform()->SetLocalEulerAngles({0, 45, 0});
  EXPECT_NEAR(Centre().r, 228, 2);
  quad->transform()->SetLocalEulerAngles({0, 180, 0});  // facing away
  EXPECT_EQ(Centre().r, 0);
}

// Lit per vertex: a point light near one corner brightens that corner, and the colour runs smoothly across.
TEST_F(LitDrawing, APointLightNearACornerLightsThatCornerMost) {
  AddLight(LightType::Point, {-0.5f, -0.5f, -0.3f}, {}, Color::White(), 1, 1.2f);
  cam->Render();
  const TextureImage img = target->deviceImage();
  auto red = [&](int x, int y) {
    return pixel::Read(TextureFormat::ARGB32, img.data + (static_cast<std::size_t>(y) * img.width + x) * 4).r;
  };
  EXPECT_GT(red(0, 0), red(4, 4));
  EXPECT_GT(red(4, 4), red(7, 7));
  EXPECT_GT(red(0, 0), 100);
}

}  // namespace
}  // namespace engine
