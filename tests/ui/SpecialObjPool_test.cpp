/*
 * Runs the cell pool against real scene objects: copies of a template are taken, pushed back and
 * taken again, and counters in a test component record which hooks the pool called. The template
 * stays outside the parent, so the parent's child count is the number of copies made. The pool is
 * a singleton, so the fixture resets it around each case.
 */
#include <gtest/gtest.h>

#include "engine/core/destroy.h"
#include "engine/core/transform.h"
#include "support/test_world.h"
#include "ui/lists/SpecialObjPool.h"
#include "ui/lists_test_support.h"

namespace {

using engine::SceneObject;

// A poolable cell: hidden while pooled, returning to the parent it was made under.
class PoolCell : public engine::Behaviour, public SpecialObjPoolItem {
 public:
  int pops = 0, pushes = 0;
  bool orphan = false;
  void OnPop() override {
    ++pops;
    sceneObject()->SetActive(true);
  }
  void OnPushBack() override {
    ++pushes;
    sceneObject()->SetActive(false);
  }
  // Setting orphan after an item is handed out makes the pool see no parent at push-back time.
  engine::Transform* GetParentTrans() override { return orphan ? nullptr : transform()->parent(); }
  SceneObject* GetObj() override { return sceneObject(); }
};

class SpecialObjPoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SpecialObjPool::ResetInstanceForTests();
    parent = SceneObject::Create("Grid")->transform();
    cell = SceneObject::Create("Cell");
    cell->AddComponent<PoolCell>();
  }
  // Runs before the world member is destroyed, so the pool lets go of its items while their
  // objects still exist.
  void TearDown() override { SpecialObjPool::ResetInstanceForTests(); }
  SpecialObjPool& pool() { return *SpecialObjPool::Instance(); }

  testing_support::TestWorld world;
  engine::Transform* parent = nullptr;
  SceneObject* cell = nullptr;
};

TEST_F(SpecialObjPoolTest, PooledItemsComeBackLastInFirstOut) {
  SpecialObjPoolItem* a = pool().GetItem(parent, cell);
  SpecialObjPoolItem* b = pool().GetItem(parent, cell);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->GetObj()->name(), "Cell(Clone)");
  EXPECT_EQ(a->GetObj()->transform()->parent(), parent);
  // A newly made copy gets OnPop too, not just a reused one.
  EXPECT_EQ(static_cast<PoolCell*>(a)->pops, 1);
  pool().PushBack(a);
  pool().PushBack(b->GetObj());
  // The list is looked up by the template's name, "Cell", although the copies are called
  // "Cell(Clone)".
  EXPECT_EQ(pool().PooledCount(parent, "Cell"), 2u) << "copies join their template's list";
  EXPECT_FALSE(b->GetObj()->ActiveSelf());
  EXPECT_EQ(pool().GetItem(parent, cell), b);
  EXPECT_EQ(pool().GetItem(parent, cell), a);
  EXPECT_EQ(static_cast<PoolCell*>(a)->pops, 2);
  EXPECT_EQ(parent->childCount(), 2) << "nothing new was made";
}

TEST_F(SpecialObjPoolTest, BadInputGivesNothing) {
  EXPECT_EQ(pool().GetItem(nullptr, cell), nullptr);
  EXPECT_EQ(pool().GetItem(parent, nullptr), nullptr);
  // The cast picks one of the two PushBack overloads; a bare nullptr would fit both.
  pool().PushBack(static_cast<SpecialObjPoolItem*>(nullptr));
  SceneObject* plain = SceneObject::Create("Plain");
  EXPECT_EQ(pool().GetItem(parent, plain), nullptr);
  EXPECT_EQ(parent->childCount(), 1) << "the copy without an item stays under the parent";
  auto* orphan = static_cast<PoolCell*>(pool().GetItem(parent, cell));
  orphan->orphan = true;
  pool().PushBack(orphan);
  // The hook still runs for the item that is then not kept.
  EXPECT_EQ(orphan->pushes, 1);
  EXPECT_EQ(pool().PooledCount(parent, "Cell"), 0u) << "an item without a parent is not kept";
}

TEST_F(SpecialObjPoolTest, ADestroyedPooledObjectIsNeverHandedOut) {
  SpecialObjPoolItem* a = pool().GetItem(parent, cell);
  pool().PushBack(a);
  engine::Destroy(a->GetObj());
  // The frame step lets the destroy take effect; the pointer a must not be used after it.
  world.StepFrame();
  SpecialObjPoolItem* fresh = pool().GetItem(parent, cell);
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->GetObj()->IsAlive());
  EXPECT_EQ(parent->childCount(), 1);
}

}  // namespace
