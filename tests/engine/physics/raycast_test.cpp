/*
 * Casts rays at box colliders and checks which one is hit, how far away and with what normal, then
 * covers layer names, masks and the layer collision matrix. Box puts a collider on an object of
 * its own and returns it for comparison with hit.collider. No test steps the physics first: a ray
 * has to see transforms, enabled flags and layers as they stand at the call.
 */
#include "engine/physics/physics.h"

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "support/test_world.h"

namespace engine {
namespace {

struct Raycasts : ::testing::Test {
  testing_support::TestWorld world;

  // A box collider of `size` (NaN x = take the mesh's) on a new object at `pos`.
  static BoxCollider* Box(const char* name, Vector3 pos, Vector3 size, int layer = 0) {
    SceneObject* obj = SceneObject::Create(name);
    obj->transform()->SetPosition(pos);
    obj->SetLayer(layer);
    auto* box = obj->AddComponent<BoxCollider>();
    box->size = size;
    return box;
  }
};

TEST_F(Raycasts, NearestColliderInTheMaskIsHit) {
  BoxCollider* nearBox = Box("near", {0, 0, 5}, {1, 1, 1});
  BoxCollider* farBox = Box("far", {0, 0, 10}, {1, 1, 1});
  BoxCollider* ignored = Box("ignored", {0, 0, 2}, {1, 1, 1}, Layers::kIgnoreRaycast);
  BoxCollider* trigger = Box("trigger", {0, 0, 3}, {1, 1, 1});
  trigger->isTrigger = true;
  const Ray forward({0, 0, 0}, {0, 0, 1});
  // The ray starts at the origin, so a distance is a box centre less its half depth: trigger 3 -
  // 0.5 = 2.5, near 5 - 0.5 = 4.5, ignored 2 - 0.5 = 1.5. A limit of 2 stops short of the trigger,
  // and mask -1 has the bits of all layers set.
  const struct {
    const char* what;
    float maxDistance;
    int mask;
    bool triggers;
    Collider* expected;
    float distance;
  } cases[] = {
      {"triggers count by default", 1e9f, Layers::kDefaultRaycastLayers, true, trigger, 2.5f},
      {"without triggers", 1e9f, Layers::kDefaultRaycastLayers, false, nearBox, 4.5f},
      {"Ignore Raycast in the mask", 1e9f, -1, true, ignored, 1.5f},
      {"too short", 2.0f, Layers::kDefaultRaycastLayers, true, nullptr, 0},
      {"mask without Default", 1e9f, 1 << 8, true, nullptr, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RaycastHit hit;
    const bool got = Physics::Raycast(forward, hit, c.maxDistance, c.mask, c.triggers);
    EXPECT_EQ(got, c.expected != nullptr);
    if (!got) continue;
    EXPECT_EQ(hit.collider, c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 1e-5);
    EXPECT_NEAR(hit.point.z, c.distance, 1e-5);
    EXPECT_NEAR(hit.normal.z, -1, 1e-5);
    EXPECT_EQ(hit.sceneObject(), c.expected->sceneObject());
  }
  // Two ways to take a collider out: its object inactive, or the component disabled. The other two
  // boxes stay out through the mask and the trigger flag.
  farBox->sceneObject()->SetActive(false);
  nearBox->SetEnabled(false);
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast(forward, hit, 1e9f, Layers::kDefaultRaycastLayers, false));
}

TEST_F(Raycasts, AZeroThicknessBoxIsHitAndARayFromInsideMisses) {
  SceneObject* picture = SceneObject::Create("picture");
  picture->AddComponent<MeshRenderer>()->mesh = Mesh::Quad();
  auto* box = picture->AddComponent<BoxCollider>();  // size from the quad: (1, 1, 0)
  EXPECT_EQ(box->resolvedSize(), (Vector3{1, 1, 0}));
  // Scaled, the quad reaches 2 in x and 1 in y, so a ray at (1.9, 0.9) hits and one at x = 2.1
  // passes.
  picture->transform()->SetLocalScale({4, 2, 1});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray({1.9f, 0.9f, -3}, {0, 0, 1}), hit));
  EXPECT_NEAR(hit.distance, 3, 1e-5);
  EXPECT_FALSE(Physics::Raycast(Ray({2.1f, 0, -3}, {0, 0, 1}), hit));  // outside the scaled quad
  EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 3}, {0, 0, 1}), hit));      // behind the origin

  BoxCollider* solid = Box("solid", {10, 0, 0}, {2, 2, 2});
  EXPECT_FALSE(Physics::Raycast(Ray({10, 0, 0}, {0, 0, 1}), hit));  // starts inside
  ASSERT_TRUE(Physics::Raycast(Ray({10, 5, 0}, {0, -1, 0}), hit));
  EXPECT_EQ(hit.collider, solid);
  EXPECT_NEAR(hit.normal.y, 1, 1e-5);
  // NaN asks for the mesh's size and this object has no mesh, so the size falls back to one on
  // each axis; the zeros are not used.
  EXPECT_EQ(Box("plain", {0, 50, 0}, {std::numeric_limits<float>::quiet_NaN(), 0, 0})->resolvedSize(), Vector3::One());
}

TEST_F(Raycasts, AnObjectMovedThisFrameIsHitWhereItIsNow) {
  BoxCollider* box = Box("moving", {0, 0, 5}, {1, 1, 1});
  world.StepFrame();
  box->transform()->SetPosition({3, 0, 5});
  box->transform()->SetRotation(Quaternion::Euler(0, 0, 45));
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
  // The unrotated box would end at 3.5, so a hit at 3.6 needs both the new position and the new
  // rotation.
  EXPECT_TRUE(Physics::Raycast(Ray({3.6f, 0, 0}, {0, 0, 1}), hit));  // the rotated corner reaches 3 + 0.707
}

TEST_F(Raycasts, EqualDistancesGoToTheOlderCollider) {
  BoxCollider* first = Box("first", {0, 0, 5}, {1, 1, 0});
  // Same place and size, so only the age of the colliders can break the tie.
  Box("second", {0, 0, 5}, {1, 1, 0});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
  EXPECT_EQ(hit.collider, first);
}

TEST_F(Raycasts, LayerNamesAndMasks) {
  EXPECT_EQ(Layers::NameToLayer("Default"), 0);
  EXPECT_EQ(Layers::NameToLayer("Ignore Raycast"), 2);
  EXPECT_EQ(Layers::NameToLayer("UI"), 5);
  EXPECT_EQ(Layers::NameToLayer("PicBox"), -1);
  world.ExpectLog(LogType::Error, "cannot be named");
  EXPECT_FALSE(Layers::SetLayerName(5, "Mine"));
  EXPECT_TRUE(Layers::SetLayerName(8, "PicBox"));
  EXPECT_TRUE(Layers::SetLayerName(9, "PicBoxTrigger"));
  // An unknown name adds no bit: the result is 256 + 512 = 768.
  EXPECT_EQ(Layers::GetMask({"PicBox", "PicBoxTrigger", "Nothing"}), (1 << 8) | (1 << 9));
  Physics::IgnoreLayerCollision(8, 9);
  // Set as (8, 9) and read as (9, 8): the matrix is symmetric, and the call below lifts the pair
  // in the other order.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
  Physics::IgnoreLayerCollision(9, 8, false);
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 9));
}

}  // namespace
}  // namespace engine
