/*
 * Checks what happens to objects, components and handles between a Destroy call and the pass that
 * frees them during the next frame step. From the call on, handles and lookups treat the object as
 * gone, while its memory and hierarchy stay until the pass. Raw pointers may therefore be read
 * after Destroy but not after StepFrame, and the tests keep to that order. The remaining tests
 * cover component names and lookup by type.
 */
#include <gtest/gtest.h>

#include "engine/core/behaviour.h"
#include "engine/core/destroy.h"
#include "engine/core/find.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "support/test_world.h"

using engine::Handle;
using engine::SceneObject;

namespace {

class Marker : public engine::Behaviour {};
class Special : public Marker {};

// Gives each test its own world, so object counts and name lookups see just what that test
// created.
class HandleAndDestroy : public ::testing::Test {
 protected:
  testing_support::TestWorld world;
};

// Fixes the handle at eight bytes at compile time. After the step the raw pointer is no longer
// used; the handle can still be asked and stays null.
TEST_F(HandleAndDestroy, HandleIsEightBytesAndAnswersNullFromTheDestroyCall) {
  static_assert(sizeof(Handle<SceneObject>) == 8);
  SceneObject* o = SceneObject::Create("a");
  auto* m = o->AddComponent<Marker>();
  Handle<SceneObject> ho(o);
  Handle<Marker> hm(m);
  EXPECT_EQ(ho.Get(), o);
  EXPECT_EQ(hm.Get(), m);
  engine::Destroy(o);
  EXPECT_EQ(ho.Get(), nullptr);
  EXPECT_EQ(hm.Get(), nullptr) << "the object's components go with it";
  EXPECT_FALSE(o->IsAlive());
  EXPECT_EQ(o->transform()->childCount(), 0) << "memory stays valid until the pass";
  world.StepFrame();
  EXPECT_EQ(ho.Get(), nullptr);
}

TEST_F(HandleAndDestroy, AStaleHandleNeverFindsTheObjectThatReusesItsSlot) {
  SceneObject* a = SceneObject::Create("a");
  Handle<SceneObject> old(a);
  engine::Destroy(a);
  world.StepFrame();
  SceneObject* b = nullptr;
  // Creates several objects so that one is likely to take the freed slot. The old handle must stay
  // null even then.
  for (int i = 0; i < 8; ++i) b = SceneObject::Create("b" + std::to_string(i));
  EXPECT_EQ(old.Get(), nullptr);
  EXPECT_NE(Handle<SceneObject>(b).Get(), nullptr);
}

TEST_F(HandleAndDestroy, InstanceIdsAreNeverReused) {
  SceneObject* a = SceneObject::Create("a");
  // Read before the destroy, since the object is freed by the step. Later ids must be larger, not
  // merely different.
  int id = a->InstanceId();
  engine::Destroy(a);
  world.StepFrame();
  SceneObject* b = SceneObject::Create("b");
  EXPECT_GT(b->InstanceId(), id);
}

TEST_F(HandleAndDestroy, LookupsSkipObjectsPendingDestroy) {
  SceneObject* p = SceneObject::Create("p");
  SceneObject* c = SceneObject::Create("c", p->transform());
  c->AddComponent<Marker>();
  EXPECT_EQ(SceneObject::Find("c"), c);
  EXPECT_EQ(engine::FindAllOfType<Marker>().size(), 1u);
  // Destroying the parent hides the child and its component as well, though neither was destroyed
  // by name.
  engine::Destroy(p);
  EXPECT_EQ(SceneObject::Find("c"), nullptr);
  EXPECT_EQ(SceneObject::Find("p/c"), nullptr);
  EXPECT_EQ(engine::FindFirstOfType<Marker>(), nullptr);
  EXPECT_EQ(p->transform()->childCount(), 1) << "children stay listed until the pass";
}

TEST_F(HandleAndDestroy, DestroyingAComponentKeepsTheObject) {
  SceneObject* o = SceneObject::Create("a");
  auto* m = o->AddComponent<Marker>();
  engine::Destroy(m);
  EXPECT_EQ(o->GetComponent<Marker>(), nullptr);
  world.StepFrame();
  // The one component left is the Transform, which every object has.
  EXPECT_EQ(o->components().size(), 1u);
  EXPECT_TRUE(Handle<SceneObject>(o));
}

// The request is refused with an error and leaves the object whole, rather than taking the object
// down with its Transform.
TEST_F(HandleAndDestroy, DestroyingTheTransformIsRefused) {
  SceneObject* o = SceneObject::Create("a");
  world.ExpectLog(engine::LogType::Error, "cannot destroy the Transform");
  engine::Destroy(o->transform());
  world.StepFrame();
  EXPECT_TRUE(o->IsAlive());
}

// The hook destroys b while the pass is already handling a. One step must remove both, so the
// count is 0; a pass working from a list fixed at its start would leave b behind for the next
// frame.
TEST_F(HandleAndDestroy, ADestroyMadeDuringThePassJoinsIt) {
  class DestroysOther : public engine::Behaviour {
   public:
    SceneObject* other = nullptr;
    void OnDestroy() override { engine::Destroy(other); }
  };
  SceneObject* a = SceneObject::Create("a");
  SceneObject* b = SceneObject::Create("b");
  b->AddComponent<Marker>();
  a->AddComponent<DestroysOther>()->other = b;
  Handle<SceneObject> hb(b);
  engine::Destroy(a);
  world.StepFrame();
  EXPECT_EQ(engine::World::ObjectCount(), 0);
}

// A component reports its object's name, so a rename shows on the Transform and on components
// added earlier.
TEST_F(HandleAndDestroy, RenamingAnObjectRenamesItsComponents) {
  SceneObject* o = SceneObject::Create("a");
  auto* m = o->AddComponent<Marker>();
  o->SetName("b");
  EXPECT_EQ(m->name(), "b");
  EXPECT_EQ(o->transform()->name(), "b");
}

// Asking for the base type finds the derived component, and both queries return the same instance.
TEST_F(HandleAndDestroy, GetComponentMatchesDerivedTypes) {
  SceneObject* o = SceneObject::Create("a");
  auto* s = o->AddComponent<Special>();
  EXPECT_EQ(o->GetComponent<Marker>(), s);
  EXPECT_EQ(o->GetComponent<Special>(), s);
  s->SetEnabled(false);
  EXPECT_EQ(o->GetComponent<Marker>(), s) << "disabled components are found";
}

}  // namespace
