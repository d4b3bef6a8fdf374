/*
 * Runs the scene helpers against a small live world: child lists and coordinates, sprites cut from
 * atlases, click intervals, texture handles built from a template, and delayed tween actions. The
 * fixture points the package root into the world's data directory, so assets that a test writes
 * with Put or PutPng are found by the ordinary lookups. Files therefore have to be written before
 * the helper that loads them is called. Timed tests set a fixed frame delta and step whole frames,
 * which makes elapsed time exact.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/selectable.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/io/files.h"
#include "engine/io/roots.h"
#include "engine/io/templates.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture2d.h"
#include "framework/LVMETHODExt.h"
#include "framework/LVPathDirty.h"
#include "framework/resources/LVTextureHandle.h"
#include "framework/LVTweenCheck.h"
#include "framework/SpTools.h"
#include "support/test_world.h"

namespace {

using engine::SceneObject;
using engine::Transform;

class SceneHelpersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Templates name components by type string, such as "LVTextureHandle", so the types have to be
    // registered before one is instantiated.
    RegisterFrameworkTypes();
    engine::Roots::SetPackage(world_.DataDir() + "/assets");
    EXPECT_TRUE(engine::files::CreateDirectories(world_.DataDir() + "/assets/resources/UI/Atlas"));
    // SpTools keeps its state in statics; clearing it here and in TearDown keeps one test's
    // atlases out of the next.
    SpTools::Clear();
  }
  void TearDown() override { SpTools::Clear(); }
  void Put(const std::string& rel, std::string_view text) {
    // A failed ASSERT inside a helper returns from the helper alone; the calling test is marked
    // failed but carries on.
    ASSERT_TRUE(engine::files::WriteAllText(world_.DataDir() + "/assets/resources/" + rel, text));
  }
  void PutPng(const std::string& rel, const std::string& name) {
    // The image is 8 by 4 pixels, which the atlas test relies on for its two 4 by 4 sprites.
    auto tex = engine::Texture2D::Create(8, 4, engine::TextureFormat::RGBA32, false, name);
    ASSERT_TRUE(engine::files::WriteAllBytes(world_.DataDir() + "/assets/resources/" + rel, tex->EncodeToPNG()));
  }
  testing_support::TestWorld world_;
};

TEST_F(SceneHelpersTest, ChildListsAndCoordinates) {
  SceneObject* root = SceneObject::Create("root");
  SceneObject* a = SceneObject::Create("a", root->transform());
  SceneObject::Create("a1", a->transform());
  SceneObject* b = SceneObject::Create("b", root->transform());
  EXPECT_FALSE(LVMETHODExt::GetChilds(nullptr));
  const auto only_b =
      LVMETHODExt::GetChilds(root->transform(), [](Transform* t) { return t->sceneObject()->name() == "b"; });
  ASSERT_EQ(only_b->size(), 1u);
  EXPECT_EQ((*only_b)[0], b->transform());
  std::vector<Transform*> all;
  LVMETHODExt::GetAllChildRecurse(root->transform(), &all);
  std::vector<std::string> names;
  for (Transform* t : all) names.push_back(t->sceneObject()->name());
  // The walk is depth first with a parent before its children, and the starting node itself is not
  // in the list.
  EXPECT_EQ(names, (std::vector<std::string>{"a", "a1", "b"}));

  root->transform()->SetLocalPosition({10, 0, 0});
  LVMETHODExt::SetPositionY(b->transform(), 5);
  LVMETHODExt::SetLocalPositionX(b->transform(), 2);
  // Local x 2 under a parent at x 10 gives world x 12. The y of 5 was set as a world position and
  // is untouched by the later change of local x.
  EXPECT_EQ(b->transform()->position().x, 12);
  EXPECT_EQ(b->transform()->position().y, 5);
  LVMETHODExt::SetLocalPositionZ(nullptr, 1);  // a missing node is ignored

  auto* added = LVMETHODExt::GetOrAddComponent<LVPathDirty>(b);
  // The second call has to find the component added by the first instead of adding another.
  EXPECT_EQ(LVMETHODExt::GetOrAddComponent<LVPathDirty>(b), added);
  added->nodesList = {{1, 2, 3}};
  auto path = added->GetPath();
  path[0].x = 9;
  EXPECT_EQ(added->nodesList[0].x, 1);  // a copy
  LVMETHODExt::DestroyImmediateComponentIfExist<LVPathDirty>(b->transform());
  EXPECT_FALSE(b->GetComponent<LVPathDirty>());
}

// The coroutine keeps a reference to the log, so the vector has to outlive the routine.
engine::Routine Inner(std::vector<int>& log) {
  log.push_back(2);
  co_yield engine::WaitSeconds{100};
  log.push_back(3);
}
engine::Routine Outer(std::vector<int>& log) {
  log.push_back(1);
  // Yielding a routine runs it to its end before the outer one goes on, which puts 2 and 3 between
  // 1 and 4.
  co_yield Inner(log);
  log.push_back(4);
  co_yield engine::NextFrame{};
  log.push_back(5);
}

TEST_F(SceneHelpersTest, ExecuteToEndRunsNestedRoutinesFirst) {
  std::vector<int> log;
  engine::Routine r = Outer(log);
  // No frame is stepped here, so 3 and 5 can reach the log only if the waits, including the one of
  // 100 seconds, are passed over instead of waited out.
  LVMETHODExt::ExecuteToEnd(r);
  EXPECT_EQ(log, (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(SceneHelpersTest, SpritesFromPackagedAtlases) {
  PutPng("UI/Atlas/ui_main.png", "ui_main");
  // "star" takes the left half of the image and "dot" the right half; "dot" gives no pivot, so the
  // field is optional.
  Put("UI/Atlas/ui_main.atlas", R"({"sprites":[{"name":"star","x":0,"y":0,"w":4,"h":4,"pivot":[0.5,0]},
                                              {"name":"dot","x":4,"y":0,"w":4,"h":4}]})");
  EXPECT_FALSE(SpTools::GetSprite("", "ui_main"));
  EXPECT_FALSE(SpTools::GetSprite("star", ""));
  const auto star = SpTools::GetSprite("star", "ui_main");
  ASSERT_TRUE(star);
  EXPECT_EQ(star->name, "star(Clone)");
  EXPECT_EQ(star->rect.width, 4);
  EXPECT_FALSE(SpTools::GetSprite("moon", "ui_main"));
  EXPECT_FALSE(SpTools::GetSprite("star", "no_atlas"));

  SceneObject* obj = SceneObject::Create("icon");
  engine::EnsureRectTransform(obj);
  auto* image = obj->AddComponent<engine::Image>();
  EXPECT_TRUE(LVMETHODExt::SetSprite(image, "dot", "ui_main"));
  EXPECT_EQ(image->sprite()->name, "dot(Clone)");
  // A missing sprite returns false and also clears the "dot" that was showing, so a caller cannot
  // count on the old picture staying.
  EXPECT_FALSE(LVMETHODExt::SetSprite(image, "moon", "ui_main"));
  EXPECT_FALSE(image->sprite());  // set even when none was found
  EXPECT_FALSE(LVMETHODExt::SetSprite(nullptr, "dot", "ui_main"));

  // An image's alpha is clamped: 3 reads back as 1, while 0.25 is kept.
  LVMETHODExt::SetAlpha(image, 3);
  EXPECT_EQ(LVMETHODExt::GetAlpha(image), 1);
  LVMETHODExt::SetAlpha(image, 0.25f);
  EXPECT_EQ(LVMETHODExt::GetAlpha(image), 0.25f);
  EXPECT_EQ(LVMETHODExt::GetAlpha(nullptr), 0);
  auto* sprite = SceneObject::Create("sprite")->AddComponent<engine::SpriteRenderer>();
  LVMETHODExt::SetAlpha(sprite, 1.5f);
  EXPECT_EQ(sprite->color.a, 1.5f);  // a sprite renderer's alpha is not clamped
  EXPECT_EQ(sprite->color.r, 1);
}

TEST_F(SceneHelpersTest, ClickIntervalGoesThroughTheGuard) {
  SceneObject* obj = SceneObject::Create("button");
  engine::EnsureRectTransform(obj);
  auto* button = obj->AddComponent<engine::Button>();
  world_.SetFrameDelta(0.25);
  LVMETHODExt::AddClickInterval(button, 0.5f);
  EXPECT_FALSE(button->interactable());
  // Three frames of 0.25 s make 0.75 s, which is past the 0.5 s interval, so the button accepts
  // clicks again.
  world_.StepFrames(3);
  EXPECT_TRUE(button->interactable());
  LVMETHODExt::AddClickInterval(nullptr, 1);  // ignored
}

TEST_F(SceneHelpersTest, TextureHandleFromATemplate) {
  PutPng("UI/bg.png", "bg");
  PutPng("UI/frame.png", "frame");
  Put("UI/Holder.prefab", R"({"format":1,"root":{"name":"Holder","components":[{"type":"LVTextureHandle",
      "fields":{"textures":[{"asset":"UI/bg"},{"asset":"UI/frame"}]}}]}})");
  SceneObject* obj = engine::Templates::Instantiate("UI/Holder");
  ASSERT_TRUE(obj);
  auto* handle = obj->GetComponent<LVTextureHandle>();
  ASSERT_EQ(handle->textures.size(), 2u);
  // The key is the texture's own name, "frame", not the asset path "UI/frame" written in the
  // template.
  EXPECT_EQ(handle->GetTexture("frame")->name(), "frame");
  EXPECT_FALSE(handle->GetTexture("none"));
}

// A tween that finishes inside PlayTween, so it has no playing state to report.
struct Fade : LVTweenCheck {
  void PlayTween(std::function<void()> onComplete) override { onComplete(); }
  bool IsPlaying() const override { return false; }
};

TEST_F(SceneHelpersTest, TweenCheckDelaysOnGameTime) {
  world_.SetFrameDelta(0.25);
  auto* fade = SceneObject::Create("fade")->AddComponent<Fade>();
  bool done = false;
  fade->DelayDoAction(1.0f, [&] { done = true; });
  // Three frames are 0.75 s, short of the 1 s delay; two more make 1.25 s and the action has run.
  world_.StepFrames(3);
  EXPECT_FALSE(done);
  world_.StepFrames(2);
  EXPECT_TRUE(done);
  bool back = false;
  // Fade does not override backward play. The completion callback still arrives within the call,
  // so a caller waiting for it is not left hanging, although CanPlayTweenBackwards answers false.
  fade->PlayTweenBackwards([&] { back = true; });
  EXPECT_TRUE(back);
  EXPECT_FALSE(fade->CanPlayTweenBackwards());
}

}  // namespace
