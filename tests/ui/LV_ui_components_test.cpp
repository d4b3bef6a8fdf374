/*
 * Drives three UI helpers against a test world: a pool handle that clones and recycles labels, a
 * guard that blocks a button for an interval after it is registered, and a component that works
 * out which part of a texture to sample. In the pool tests an object travels from TakeOut back
 * through PutBack, directly or through the PoolContext it carries, and that context can outlive
 * the handle. The button test depends on the frame step set at its start, since its waits are
 * measured by stepping frames.
 */
#include <gtest/gtest.h>

#include "engine/canvas/rect_transform.h"
#include "engine/canvas/selectable.h"
#include "engine/core/destroy.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "support/test_world.h"
#include "framework/LV_BtnControl.h"
#include "ui/LV_CornerRadius.h"
#include "framework/pools/LV_UIPoolHandle.h"

namespace {

using engine::SceneObject;

// A poolable label for the pool tests.
class PooledLabel : public engine::Behaviour, public LVPoolObj {
 public:
  void OnSpawn() override { ++spawns; }
  void OnUnspawn() override {}
  int PreInitCountInPool() const override { return 3; }
  // This differs from the pre-fill count of 3, so a pool's size tells whether it was pre-filled or
  // grown on demand.
  int IncreaseCountInPool() const override { return 2; }
  // A maximum of 0 does not stop the pool from growing in these tests.
  int MaxCountInPool() const override { return 0; }
  SceneObject* attachedObject() const override { return sceneObject(); }
  std::shared_ptr<PoolContext> poolContext() const override { return context; }
  void setPoolContext(std::shared_ptr<PoolContext> c) override { context = std::move(c); }
  std::shared_ptr<PoolContext> context;
  int spawns = 0;
};

class LV_UIPoolHandleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    owner = SceneObject::Create("Numbers");
    prefab = SceneObject::Create("NumberLabel");
    prefab->AddComponent<PooledLabel>();
    prefab->SetActive(false);
  }
  testing_support::TestWorld world;
  SceneObject* owner = nullptr;
  SceneObject* prefab = nullptr;
};

TEST_F(LV_UIPoolHandleTest, FirstTakeOutGrowsAnUnfilledPool) {
  LV_UIPoolHandle handle(owner->transform());
  ASSERT_NE(handle.poolsHolder(), nullptr);
  EXPECT_EQ(handle.poolsHolder()->name(), "[UIPoolSet]");
  EXPECT_EQ(handle.poolsHolder()->transform()->parent(), owner->transform());
  LVPoolObj* a = handle.TakeOut(prefab);
  ASSERT_NE(a, nullptr);
  auto* pool = handle.GetPool(prefab->InstanceId());
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->Count(), 2);  // grown by IncreaseCountInPool, not pre-filled
  // Of the two objects made, one was handed out, which leaves one idle.
  EXPECT_EQ(pool->idleCount(), 1);
  ASSERT_TRUE(a->poolContext());
  EXPECT_EQ(a->poolContext()->poolId, prefab->InstanceId());
  EXPECT_TRUE(a->attachedObject()->ActiveSelf());
  EXPECT_EQ(handle.poolsHolder()->transform()->GetChild(0)->sceneObject()->name(), "pool_NumberLabel");
}

TEST_F(LV_UIPoolHandleTest, PutBackTwiceAfterPutBackAllOrToAnotherHandleIsRefused) {
  LV_UIPoolHandle handle(owner->transform());
  LV_UIPoolHandle other(owner->transform());
  handle.PreInitPool(prefab);
  EXPECT_EQ(handle.GetPool(prefab->InstanceId())->idleCount(), 3);
  LVPoolObj* a = handle.TakeOut(prefab);
  LVPoolObj* b = handle.TakeOut(prefab);
  // A handle refuses an object that came from another handle, even when both have the same owner.
  EXPECT_FALSE(other.PutBack(a));
  EXPECT_TRUE(a->poolContext()->putback(a));  // through its context
  EXPECT_FALSE(a->attachedObject()->ActiveSelf());
  EXPECT_FALSE(handle.PutBack(a));
  handle.PutBackAll();
  // PutBackAll clears the function inside the context, so whoever still holds b can test it and
  // see that the object has already gone back.
  EXPECT_FALSE(b->poolContext()->putback);
  EXPECT_FALSE(handle.PutBack(b));
  EXPECT_EQ(handle.GetPool(prefab->InstanceId())->usingCount(), 0);
}

TEST_F(LV_UIPoolHandleTest, TemplatesWithoutAPoolableComponentOrNullAreRefused) {
  LV_UIPoolHandle handle(owner->transform());
  SceneObject* plain = SceneObject::Create("Plain");
  EXPECT_EQ(handle.TakeOut(plain), nullptr);
  EXPECT_EQ(handle.TakeOut(static_cast<SceneObject*>(nullptr)), nullptr);
  EXPECT_EQ(handle.GetPool(plain->InstanceId()), nullptr);
}

TEST_F(LV_UIPoolHandleTest, PutBackAfterTheHandleIsGoneDoesNothing) {
  std::shared_ptr<PoolContext> context;
  {
    LV_UIPoolHandle handle(owner->transform());
    context = handle.TakeOut(prefab)->poolContext();
  }
  // The shared pointer keeps the context alive after the handle is destroyed. Its function must
  // still be callable at this point and report failure, since it is called here without being
  // tested first.
  EXPECT_FALSE(context->putback(nullptr));
}

TEST_F(LV_UIPoolHandleTest, ImpPreFillsItsTargetOnce) {
  SceneObject* host = SceneObject::Create("Host");
  // The host stays inactive until target is set, so the component already has its template when
  // activation makes it fill the pool.
  host->SetActive(false);
  auto* imp = host->AddComponent<LV_UIPoolHandleImp>();
  imp->target = engine::Handle<SceneObject>(prefab);
  host->SetActive(true);
  ASSERT_NE(imp->poolSet(), nullptr);
  EXPECT_EQ(imp->poolSet()->GetPool(prefab->InstanceId())->idleCount(), 3);
}

TEST(LV_BtnControlTest, AGuardedButtonWaitsItsIntervalAndAReAddRestartsIt) {
  testing_support::TestWorld world;
  // At 0.05 s a frame, the 0.2 s interval lasts four frames. After 2 + 3 frames b has waited 0.25
  // s, while a, restarted after the first two, has waited only 0.15 s. Two more frames bring a to
  // 0.25 s.
  world.SetFrameDelta(0.05);
  SceneObject* a = SceneObject::Create("a");
  engine::EnsureRectTransform(a);
  auto* btn_a = a->AddComponent<engine::Button>();
  SceneObject* b = SceneObject::Create("b");
  engine::EnsureRectTransform(b);
  auto* btn_b = b->AddComponent<engine::Button>();
  LV_BtnControl* guard = LV_BtnControl::Instance();
  ASSERT_NE(guard, nullptr);
  guard->AddClickInterval(nullptr, 1.f);
  guard->AddClickInterval(btn_a, 0.2f);
  guard->AddClickInterval(btn_b, 0.2f);
  EXPECT_FALSE(btn_a->interactable());
  world.StepFrames(2);
  guard->AddClickInterval(btn_a, 0.2f);  // restarts a's wait
  // The null button added nothing, and the second registration of btn_a reused its entry.
  EXPECT_EQ(guard->btnList()->size(), 2u);
  world.StepFrames(3);
  EXPECT_TRUE(btn_b->interactable());
  EXPECT_FALSE(btn_a->interactable());
  world.StepFrames(2);
  EXPECT_TRUE(btn_a->interactable());
  EXPECT_TRUE(guard->btnList()->empty());
}

TEST(LV_CornerRadiusTest, AdaptTextureSizeSamplesTheCentredSquare) {
  testing_support::TestWorld world;
  auto* cr = SceneObject::Create("thumb")->AddComponent<LV_CornerRadius>();
  struct Case {
    int w, h;
    // Holds scale x, scale y, offset x and offset y. For 200x400 the square covers 200 / 400 = 0.5
    // of the height and starts at (1 - 0.5) / 2 = 0.25. For 400x100 it covers 0.25 of the width
    // from 0.375. A zero side falls back to the whole texture.
    engine::Vector4 st;
  };
  const Case cases[] = {{200, 400, {1, 0.5f, 0, 0.25f}},
                        {400, 100, {0.25f, 1, 0.375f, 0}},
                        {64, 64, {1, 1, 0, 0}},
                        {0, 10, {1, 1, 0, 0}}};
  for (const Case& c : cases) {
    cr->AdaptTextureSize(c.w, c.h);
    EXPECT_EQ(cr->TexSampleST(), c.st) << c.w << "x" << c.h;
  }
  cr->AdaptTextureSize(200, 400);
  cr->ClearTexSampleSTDirty();
  cr->AdaptTextureSize(200, 400);  // the same size writes nothing
  EXPECT_FALSE(cr->IsTexSampleSTDirty());
  LV_TextureSizeAdaptor* adaptor = cr;
  adaptor->AdaptTextureSize(100, 300);
  EXPECT_TRUE(cr->IsTexSampleSTDirty());
}

}  // namespace
