/*
 * Checks rotation conversions and the transform hierarchy by comparing hand-worked positions,
 * angles and orderings with what the engine reports. The Euler tests need no world, while the
 * hierarchy tests create named objects in a fresh one. Local values are set on parents and
 * children, and world values are then read back through the chain, so stale cached results would
 * show as wrong numbers.
 */
#include <gtest/gtest.h>

#include "engine/core/behaviour.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "support/test_world.h"

using engine::Keep;
using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// Compares angles on the circle, since the engine reports 0 to 360 while the inputs may be
// negative. For 275 and -85 the difference is 360, which fmod turns into 0; for 359 and 1 it is
// 358, and the shorter way round gives 2.
float AngleDiff(float a, float b) {
  float d = std::fmod(std::fabs(a - b), 360.f);
  return std::min(d, 360.f - d);
}

TEST(Euler, RoundTripsWithinATenThousandthOfADegreeForPitchUpToEightyFive) {
  // Pitch stops at 85 because at 90 yaw and roll turn about the same axis and can no longer be
  // told apart.
  for (float x : {-85.f, -45.f, 0.f, 10.f, 60.f, 85.f})
    for (float y : {0.f, 30.f, 135.f, 270.f, 359.f})
      for (float z : {0.f, 15.f, 200.f, 330.f}) {
        Vector3 e = Quaternion::Euler(x, y, z).EulerAngles();
        EXPECT_LT(AngleDiff(e.x, x), 1e-4f) << x << "," << y << "," << z;
        EXPECT_LT(AngleDiff(e.y, y), 1e-4f) << x << "," << y << "," << z;
        EXPECT_LT(AngleDiff(e.z, z), 1e-4f) << x << "," << y << "," << z;
        EXPECT_GE(e.x, 0.f);
        EXPECT_LT(e.x, 360.f);
      }
}

TEST(Euler, AppliesZThenXThenY) {
  // Z 90 turns +x into +y; X 90 then turns +y into +z; Y 90 turns +z into +x.
  ExpectNear(Quaternion::Euler(90, 90, 90) * Vector3{1, 0, 0}, {1, 0, 0});
  ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3{1, 0, 0}, {0, 1, 0});
  ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3{0, 1, 0}, {0, 0, 1});
}

class Transforms : public ::testing::Test {
 protected:
  testing_support::TestWorld world;
};

TEST_F(Transforms, WorldValuesFollowTheParentChain) {
  auto* p = SceneObject::Create("p");
  auto* c = SceneObject::Create("c", p->transform());
  p->transform()->SetLocalPosition({10, 0, 0});
  p->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 90));
  p->transform()->SetLocalScale({2, 2, 2});
  c->transform()->SetLocalPosition({1, 0, 0});
  // Scale, then rotation, then translation: (1,0,0) doubles to (2,0,0), turns by 90 degrees into
  // (0,2,0), and moves by 10 to (10,2,0).
  ExpectNear(c->transform()->position(), {10, 2, 0});
  p->transform()->SetLocalPosition({0, 0, 0});  // the child's cached matrix must follow
  ExpectNear(c->transform()->position(), {0, 2, 0});
  // Setting a world position on a child has to be converted back through the parent's rotation and
  // scale; reading it again proves the round trip.
  c->transform()->SetPosition({5, 5, 5});
  ExpectNear(c->transform()->position(), {5, 5, 5});
  ExpectNear(c->transform()->lossyScale(), {2, 2, 2});
}

// Both objects start at (1,1,0) and the parent sits at x 3. Keeping the local value moves a to 3 +
// 1 = 4, while keeping the world value leaves b in place and rewrites its local x to 1 - 3 = -2.
TEST_F(Transforms, SetParentKeepsLocalOrWorld) {
  auto* p = SceneObject::Create("p");
  p->transform()->SetLocalPosition({3, 0, 0});
  auto* a = SceneObject::Create("a");
  a->transform()->SetLocalPosition({1, 1, 0});
  auto* b = SceneObject::Create("b");
  b->transform()->SetLocalPosition({1, 1, 0});
  a->transform()->SetParent(p->transform(), Keep::Local);
  b->transform()->SetParent(p->transform(), Keep::World);
  ExpectNear(a->transform()->position(), {4, 1, 0});
  ExpectNear(b->transform()->position(), {1, 1, 0});
  ExpectNear(b->transform()->localPosition(), {-2, 1, 0});
}

TEST_F(Transforms, CyclesAreRefused) {
  auto* p = SceneObject::Create("p");
  auto* c = SceneObject::Create("c", p->transform());
  world.ExpectLog(engine::LogType::Error, "cycle");
  // Parenting to a descendant and to itself are both refused, and the checks after them show that
  // the existing links are untouched.
  EXPECT_FALSE(p->transform()->SetParent(c->transform(), Keep::Local));
  EXPECT_FALSE(p->transform()->SetParent(p->transform(), Keep::Local));
  EXPECT_EQ(c->transform()->parent(), p->transform());
  EXPECT_EQ(p->transform()->parent(), nullptr);
}

TEST_F(Transforms, FindWalksDirectChildrenIncludingInactiveOnes) {
  auto* r = SceneObject::Create("r");
  auto* a = SceneObject::Create("a", r->transform());
  auto* b = SceneObject::Create("b", a->transform());
  // Switching off a also makes b inactive in the hierarchy, which is why the path lookup still
  // finds b but the global one does not.
  a->SetActive(false);
  EXPECT_EQ(r->transform()->Find("a/b"), b->transform());
  EXPECT_EQ(r->transform()->Find("b"), nullptr) << "only direct children";
  EXPECT_EQ(SceneObject::Find("b"), nullptr) << "the global find skips inactive objects";
}

TEST_F(Transforms, ReparentingUnderAnInactiveParentRunsTheDisableHooks) {
  // Counts hook calls. Adding the component to an active object accounts for the first enable, so
  // returning to the root later makes it 2.
  struct Counter : engine::Behaviour {
    int enables = 0, disables = 0;
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
  };
  auto* off = SceneObject::Create("off");
  off->SetActive(false);
  auto* o = SceneObject::Create("o");
  auto* c = o->AddComponent<Counter>();
  o->transform()->SetParent(off->transform(), Keep::Local);
  EXPECT_EQ(c->disables, 1);
  // A null parent makes the object a root again, out of reach of the inactive one.
  o->transform()->SetParent(nullptr, Keep::Local);
  EXPECT_EQ(c->enables, 2);
}

TEST_F(Transforms, SiblingOrder) {
  auto* r = SceneObject::Create("r");
  auto* a = SceneObject::Create("a", r->transform());
  auto* b = SceneObject::Create("b", r->transform());
  // b was created second, so moving it to the front pushes a from index 0 to 1.
  b->transform()->SetAsFirstSibling();
  EXPECT_EQ(r->transform()->GetChild(0), b->transform());
  EXPECT_EQ(a->transform()->GetSiblingIndex(), 1);
}

}  // namespace
