#include "app_shell/SetMatTexFromAtlas.h"

#include <gtest/gtest.h>

#include "engine/canvas/sprite.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/render/texture2d.h"
#include "support/test_world.h"

namespace {

using testing_support::TestWorld;

// A sprite w pixels wide is drawn 100 units wide; without a usable sprite the object keeps its own scale.
TEST(SetMatTexFromAtlasTest, ScalesToItsSpriteWidth) {
  struct Case {
    float spriteWidth;  // 0: an empty rect; < 0: no sprite at all
    float scale;
  } cases[] = {{200.f, 0.5f}, {50.f, 2.f}, {100.f, 1.f}, {0.f, 3.f}, {-1.f, 3.f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spriteWidth);
    TestWorld world;
    if (c.spriteWidth <= 0.f) world.ExpectLog(engine::LogType::Warning, "SetMatTexFromAtlas");
    engine::SceneObject* obj = engine::SceneObject::Create("Sprite");
    obj->SetActive(false);
    obj->transform()->SetLocalScale({3.f, 3.f, 3.f});
    auto* renderer = obj->AddComponent<engine::SpriteRenderer>();
    if (c.spriteWidth >= 0.f) {
      renderer->sprite = engine::Sprite::Create(engine::Texture2D::Create(256, 256), {0, 0, c.spriteWidth, 64});
    }
    auto* fit = obj->AddComponent<SetMatTexFromAtlas>();
    fit->targetSp = renderer;
    obj->SetActive(true);  // its wake comes with the first activation, once the template bound its field
    const engine::Vector3 s = obj->transform()->localScale();
    EXPECT_FLOAT_EQ(s.x, c.scale);
    EXPECT_FLOAT_EQ(s.y, c.scale);
    EXPECT_FLOAT_EQ(s.z, c.spriteWidth > 0.f ? 0.f : 3.f);
  }
}

}  // namespace
