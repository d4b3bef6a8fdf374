/*
 * Tests reading a mesh from JSON and drawing it. The parser tests check the streams and submeshes
 * of a good file, and that malformed ones give null with a message. The drawing tests render the
 * same two-halves mesh through an orthographic camera into a small target and read back single
 * pixels to see which material drew there and whether back faces were dropped.
 */
#include "engine/render/mesh_json.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/texture2d.h"
#include "support/test_world.h"

namespace engine {
namespace {

// Two triangles side by side in x (left: x -1..0, right: x 0..1), y -1..1, each its own submesh, wound clockwise
// seen from -z (their front, the side a default camera looks at).
constexpr const char* kTwoHalves = R"({
  "positions": [-1, -1, 0,  -1, 1, 0,  0, 1, 0,  0, -1, 0,  1, 1, 0,  1, -1, 0],
  "uv": [0, 0, 0, 1, 1, 1, 1, 0, 1, 1, 1, 0],
  "submeshes": [[0, 1, 2, 0, 2, 3], [3, 2, 4, 3, 4, 5]]
})";

TEST(MeshJson, AGoodFileGivesEveryStreamAndItsSubmeshes) {
  std::string error;
  const MeshPtr m = ParseMeshJson(kTwoHalves, "halves", &error);
  ASSERT_NE(m, nullptr) << error;
  EXPECT_EQ(m->name, "halves");
  EXPECT_EQ(m->vertices.size(), 6u);
  EXPECT_EQ(m->uv.size(), 6u);
  // The text has no normals, and a missing optional stream stays empty instead of being filled in.
  EXPECT_TRUE(m->normals.empty());
  ASSERT_EQ(m->submeshes.size(), 2u);
  // Both submeshes share one index list: 6 + 6 = 12.
  EXPECT_EQ(m->triangles.size(), 12u);
  EXPECT_EQ(m->TrianglesOfSlot(1), (std::vector<std::uint32_t>{3, 2, 4, 3, 4, 5}));
  EXPECT_TRUE(m->TrianglesOfSlot(2).empty()) << "a slot past the last submesh draws nothing";
  // The x positions run from -1 to 1, so the box is 2 wide.
  EXPECT_FLOAT_EQ(m->bounds().size().x, 2.f);
}

// The rows that parse as objects break one rule and keep the rest valid. With a single vertex the
// sole valid index is 0, so both 1 and -1 must be refused.
TEST(MeshJson, ABadFileGivesNoneAndSaysWhy) {
  const struct {
    const char* name;
    const char* text;
  } cases[] = {
      {"not JSON", "{"},
      {"not an object", "[1, 2]"},
      {"no positions", R"({"submeshes": [[0, 0, 0]]})"},
      {"positions not triples", R"({"positions": [0, 0], "submeshes": [[0, 0, 0]]})"},
      {"a text among positions", R"({"positions": [0, "a", 0], "submeshes": [[0, 0, 0]]})"},
      {"uv of the wrong length", R"({"positions": [0, 0, 0], "uv": [0], "submeshes": [[0, 0, 0]]})"},
      {"colours of the wrong length", R"({"positions": [0, 0, 0], "colors": [1, 1, 1], "submeshes": [[0, 0, 0]]})"},
      {"no submeshes", R"({"positions": [0, 0, 0]})"},
      {"a submesh not in triples", R"({"positions": [0, 0, 0], "submeshes": [[0, 0]]})"},
      {"an index out of range", R"({"positions": [0, 0, 0], "submeshes": [[0, 0, 1]]})"},
      {"a negative index", R"({"positions": [0, 0, 0], "submeshes": [[0, 0, -1]]})"},
  };
  for (const auto& c : cases) {
    // Declared inside the loop so that a message from an earlier row cannot make a silent failure
    // pass.
    std::string error;
    EXPECT_EQ(ParseMeshJson(c.text, "bad", &error), nullptr) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
  }
}

// Shared helpers for the drawing tests: one-colour textures and materials, a camera on the mesh's
// front side, and pixel readback.
struct MeshDrawing : ::testing::Test {
  testing_support::TestWorld world;

  static Texture2DPtr Solid(Color32 c) {
    auto tex = Texture2D::Create(2, 2, TextureFormat::RGBA32);
    tex->SetPixels32(std::vector<Color32>(4, c));
    tex->Apply();
    return tex;
  }
  static MaterialPtr Unlit(Color32 c) {
    auto m = Material::Create("Engine/Unlit");
    m->SetMainTexture(Solid(c));
    return m;
  }
  static Color32 PixelOf(RenderTarget& rt, int x, int y) {
    const TextureImage img = rt.deviceImage();
    // Pixels are 4 bytes each and rows follow one another without gaps: (14, 10) in a target 40
    // wide is at (10 * 40 + 14) * 4 = 1656.
    return pixel::Read(TextureFormat::ARGB32, img.data + (static_cast<std::size_t>(y) * img.width + x) * 4);
  }
  static Camera* MakeCamera(const RenderTargetPtr& target) {
    SceneObject* obj = SceneObject::Create("camera");
    obj->transform()->SetPosition({0, 0, -10});
    auto* cam = obj->AddComponent<Camera>();
    cam->orthographic = true;
    // Half the visible height, so the view covers y from -1 to 1, exactly the height of the test
    // mesh. The width follows the target's shape.
    cam->orthographicSize = 1;
    cam->targetTexture = target;
    cam->backgroundColor = {0, 0, 0, 1};
    return cam;
  }
};

// Submesh i draws with material slot i: the left half takes slot 0's colour, the right half slot 1's.
TEST_F(MeshDrawing, EachSubmeshDrawsWithItsSlot) {
  // Twice as wide as high, so x runs from -2 to 2 at 10 pixels per unit. The left half covers
  // columns 10 to 20 and the right half 20 to 30, which puts the pixels read at columns 14 and 26
  // well inside them.
  auto target = RenderTarget::Create(40, 20, 24);
  Camera* cam = MakeCamera(target);
  SceneObject* obj = SceneObject::Create("halves");
  auto* r = obj->AddComponent<MeshRenderer>();
  r->mesh = ParseMeshJson(kTwoHalves, "halves");
  ASSERT_NE(r->mesh, nullptr);
  r->SetSharedMaterials({Unlit({255, 0, 0, 255}), Unlit({0, 255, 0, 255})});
  cam->Render();
  EXPECT_EQ(PixelOf(*target, 14, 10), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(PixelOf(*target, 26, 10), (Color32{0, 255, 0, 255}));
}

// Back-face culling per pass drops the triangles seen from behind; off (the default) draws both sides.
TEST_F(MeshDrawing, BackFacesAreCulledOnlyWhenThePassAsks) {
  const Shader* unlit = Shader::Find("Engine/Unlit");
  ASSERT_NE(unlit, nullptr);
  // A copy of the built-in pass with nothing but the cull mode changed, so any difference in the
  // picture comes from culling.
  ShaderPass pass = unlit->pass(0);
  pass.cull = CullMode::Back;
  // Registering a name twice is refused, so the check lets this test run again in the same
  // process.
  if (!ShaderRegistry::Contains("Test/UnlitCullBack"))
    ShaderRegistry::Register("Test/UnlitCullBack",
                             ShaderProgramDesc{2000, {pass}, unlit->bind(), {"_MainTex", "_Color"}});
  auto target = RenderTarget::Create(20, 20, 24);
  Camera* cam = MakeCamera(target);
  SceneObject* obj = SceneObject::Create("halves");
  auto* r = obj->AddComponent<MeshRenderer>();
  r->mesh = ParseMeshJson(kTwoHalves, "halves");
  // Column 10 of 20 has its centre at x = 0.05, in the right half unturned and in the left half
  // after a 180 degree turn, so the one material has to draw both halves.
  r->mesh->submeshes.clear();  // every slot draws the whole mesh
  for (const char* program : {"Engine/Unlit", "Test/UnlitCullBack"}) {
    for (float yaw : {0.f, 180.f}) {
      SCOPED_TRACE(testing::Message() << program << " turned " << yaw);
      auto m = Material::Create(program);
      m->SetMainTexture(Solid({255, 255, 255, 255}));
      r->SetSharedMaterial(m);
      obj->transform()->SetLocalEulerAngles({0, yaw, 0});
      cam->Render();
      // Of the four combinations just one hides the mesh. The pixel then shows the black
      // background, red 0; otherwise the white texture gives 255.
      const bool culled = std::string(program) == "Test/UnlitCullBack" && yaw == 180.f;
      EXPECT_EQ(PixelOf(*target, 10, 10).r, culled ? 0 : 255);
    }
  }
}

}  // namespace
}  // namespace engine
