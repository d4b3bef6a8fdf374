/*
 * Steps the physics world and checks trigger events, gravity, wall contact, shape overlap and rays
 * against round colliders. The trigger tests share one pattern: place objects, call Physics::Step,
 * then read the strings that a Recorder appended to the fixture's log. Events reach the log during
 * a step, so a move, a disable or a layer change shows there only after the next one. The shape
 * table and the ray test need no step and call Overlap and Raycast directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/destroy.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shapes.h"
#include "support/test_world.h"

namespace engine {
namespace {

// Names the other collider of a pair, with a dash when that collider is gone and arrives as null.
// The log pointer must be set before the first step, as both callbacks use it unchecked.
struct Recorder final : Behaviour, TriggerListener {
  std::vector<std::string>* log = nullptr;
  void OnTriggerEnter(Collider* other) override {
    log->push_back("enter " + (other ? other->sceneObject()->name() : "-"));
  }
  void OnTriggerExit(Collider* other) override {
    log->push_back("exit " + (other ? other->sceneObject()->name() : "-"));
  }
};

struct Bodies : ::testing::Test {
  testing_support::TestWorld world;
  std::vector<std::string> log;

  BoxCollider* Box(const char* name, Vector3 pos, Vector3 size, bool trigger) {
    SceneObject* obj = SceneObject::Create(name);
    obj->transform()->SetPosition(pos);
    auto* box = obj->AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    return box;
  }
};

// The second step sees both changes at once: the mover has left the box around x = 0 and stands in
// the box around x = 5. The order of the log pins the exit before the enter.
TEST_F(Bodies, LeavingOneTriggerAndEnteringTheNextExitsFirst) {
  Box("first", {0, 0, 0}, {1, 1, 1}, true);
  Box("second", {5, 0, 0}, {1, 1, 1}, true);
  SceneObject* mover = SceneObject::Create("mover");
  auto* body = mover->AddComponent<Rigidbody>();
  body->isKinematic = true;
  mover->AddComponent<SphereCollider>()->radius = 0.25f;
  mover->AddComponent<Recorder>()->log = &log;
  Physics::Step(0.02f);
  EXPECT_EQ(log, (std::vector<std::string>{"enter first"}));
  mover->transform()->SetPosition({5, 0, 0});
  Physics::Step(0.02f);
  EXPECT_EQ(log, (std::vector<std::string>{"enter first", "exit first", "enter second"}));
  Physics::Step(0.02f);
  EXPECT_EQ(log.size(), 3u);  // staying inside raises nothing
}

TEST_F(Bodies, ADisabledOrDestroyedColliderEndsItsPairsAtTheNextStep) {
  BoxCollider* zone = Box("zone", {0, 0, 0}, {2, 2, 2}, true);
  zone->sceneObject()->AddComponent<Recorder>()->log = &log;
  SceneObject* mover = SceneObject::Create("mover");
  mover->AddComponent<Rigidbody>()->isKinematic = true;
  auto* ball = mover->AddComponent<SphereCollider>();
  Physics::Step(0.02f);
  // ASSERT, because log.back() below is undefined on an empty vector.
  ASSERT_EQ(log, (std::vector<std::string>{"enter mover"}));
  ball->SetEnabled(false);
  EXPECT_EQ(log.size(), 1u);  // not at the call
  Physics::Step(0.02f);
  EXPECT_EQ(log.back(), "exit mover");
  ball->SetEnabled(true);
  Physics::Step(0.02f);
  EXPECT_EQ(log.back(), "enter mover");
  Destroy(mover);
  world.StepFrame();  // the destroy pass releases it; the frame's physics ran before
  Physics::Step(0.02f);
  // The collider no longer exists when its pair ends, so the recorder gets null and writes the
  // dash.
  EXPECT_EQ(log.back(), "exit -");
}

TEST_F(Bodies, TriggersNeedABodyAndCollidingLayers) {
  // The two boxes overlap from x = 0 to 0.5 in all three steps, so only the body and the layer
  // matrix decide the outcome.
  Box("a", {0, 0, 0}, {1, 1, 1}, true)->sceneObject()->AddComponent<Recorder>()->log = &log;
  BoxCollider* b = Box("b", {0.5f, 0, 0}, {1, 1, 1}, false);
  Physics::Step(0.02f);
  EXPECT_TRUE(log.empty());  // no body on either
  b->sceneObject()->AddComponent<Rigidbody>()->isKinematic = true;
  b->sceneObject()->SetLayer(8);
  Physics::IgnoreLayerCollision(0, 8);
  Physics::Step(0.02f);
  EXPECT_TRUE(log.empty());
  Physics::IgnoreLayerCollision(0, 8, false);
  Physics::Step(0.02f);
  EXPECT_EQ(log, (std::vector<std::string>{"enter b"}));
}

TEST_F(Bodies, GravityIntegratesAndAWallStopsABodyMovedIntoIt) {
  SceneObject* faller = SceneObject::Create("faller");
  auto* free = faller->AddComponent<Rigidbody>();
  Physics::Step(0.5f);
  // Velocity changes before position: v = -9.81 * 0.5 = -4.905, then y = v * 0.5 = -2.4525. Moving
  // with the old velocity would leave y at 0 in this first step.
  EXPECT_NEAR(free->velocity.y, -9.81f * 0.5f, 1e-4);
  EXPECT_NEAR(faller->transform()->position().y, -9.81f * 0.25f, 1e-4);

  Box("wall", {3, 0, 0}, {1, 10, 10}, false);
  SceneObject* runner = SceneObject::Create("runner");
  auto* body = runner->AddComponent<Rigidbody>();
  body->useGravity = false;
  body->velocity = {10, 0, 0};
  auto* ball = runner->AddComponent<SphereCollider>();
  ball->radius = 0.5f;
  // One second at 10 units/s would carry the ball to x = 10. It advances 0.2 a step, less than the
  // wall's thickness of 1, so it cannot jump across between two steps.
  for (int i = 0; i < 50; ++i) Physics::Step(0.02f);
  EXPECT_LE(runner->transform()->position().x, 2.0f + 1e-3f);  // wall face at 2.5, minus the radius
  EXPECT_NEAR(runner->transform()->position().x, 2.0f, 1e-2);
  EXPECT_NEAR(body->velocity.x, 0, 1e-4);
  // The centre is now 0.3 from the near face and 0.7 from the far one, so the shortest way out
  // leads back to x = 2.
  runner->transform()->SetPosition({2.8f, 0, 0});  // moved into the wall by translation
  Physics::Step(0.02f);
  EXPECT_NEAR(runner->transform()->position().x, 2.0f, 1e-2);
}

TEST(PhysicsShapes, OverlapTestsForEveryPairOfShapes) {
  using namespace shapes;
  auto box = [](Vector3 c, float half, float degrees = 0) {
    Shape s;
    s.isBox = true;
    s.box.center = c;
    const Quaternion q = Quaternion::Euler(0, 0, degrees);
    s.box.axis[0] = q * Vector3::Right(), s.box.axis[1] = q * Vector3::Up(), s.box.axis[2] = q * Vector3::Forward();
    s.box.half[0] = s.box.half[1] = s.box.half[2] = half;
    return s;
  };
  auto capsule = [](Vector3 a, Vector3 b, float r) {
    Shape s;
    s.capsule = {a, b, r};
    return s;
  };
  // A cube of half 0.5 turned by 45 degrees reaches 0.707 along x, so from 1.15 it comes to 0.443
  // and cuts the cube that ends at 0.5. The two turned cubes overlap in their x and y ranges (1.3
  // < 1.414); only their own axes separate them, 1.838 along the diagonal against 0.5 + 0.5. The
  // spheres sit 0.424 and 0.566 from the box edge, against radii 0.45 and 0.5.
  const struct {
    const char* what;
    Shape a, b;
    bool overlap;
  } cases[] = {
      {"boxes apart", box({0, 0, 0}, 0.5f), box({1.2f, 0, 0}, 0.5f), false},
      {"boxes touching", box({0, 0, 0}, 0.5f), box({0.9f, 0, 0}, 0.5f), true},
      {"rotated box corner reaches", box({0, 0, 0}, 0.5f), box({1.15f, 0, 0}, 0.5f, 45), true},
      {"rotated boxes apart on an edge axis", box({0, 0, 0}, 0.5f, 45), box({1.3f, 1.3f, 0}, 0.5f, 45), false},
      {"sphere near a box corner", capsule({0.8f, 0.8f, 0}, {0.8f, 0.8f, 0}, 0.45f), box({0, 0, 0}, 0.5f), true},
      {"sphere off a box corner", capsule({0.9f, 0.9f, 0}, {0.9f, 0.9f, 0}, 0.5f), box({0, 0, 0}, 0.5f), false},
      {"capsule across a box", capsule({-3, 0.7f, 0}, {3, 0.7f, 0}, 0.25f), box({0, 0, 0}, 0.5f), true},
      {"capsule beside a box", capsule({-3, 0.8f, 0}, {3, 0.8f, 0}, 0.25f), box({0, 0, 0}, 0.5f), false},
      {"crossing capsules", capsule({-1, 0, 0}, {1, 0, 0}, 0.1f), capsule({0, -1, 0.15f}, {0, 1, 0.15f}, 0.1f), true},
      {"parallel capsules apart", capsule({-1, 0, 0}, {1, 0, 0}, 0.1f), capsule({-1, 0.3f, 0}, {1, 0.3f, 0}, 0.1f),
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Vector3 push;
    EXPECT_EQ(Overlap(c.a, c.b, &push), c.overlap);
    // The answer must not depend on the argument order, and push may be null when only the answer
    // is wanted.
    EXPECT_EQ(Overlap(c.b, c.a, nullptr), c.overlap);
    if (c.overlap) {
      EXPECT_GT(push.SqrMagnitude(), 0.0f);
    }
  }
}

TEST_F(Bodies, RaysHitSpheresAndCapsules) {
  SceneObject* s = SceneObject::Create("sphere");
  s->transform()->SetPosition({0, 0, 10});
  s->AddComponent<SphereCollider>()->radius = 1;
  SceneObject* c = SceneObject::Create("capsule");
  c->transform()->SetPosition({5, 0, 10});
  auto* cap = c->AddComponent<CapsuleCollider>();
  cap->radius = 0.5f;
  cap->height = 4;  // along y: the segment runs 1.5 each way
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
  EXPECT_NEAR(hit.distance, 9, 1e-4);
  EXPECT_NEAR(hit.normal.z, -1, 1e-4);
  ASSERT_TRUE(Physics::Raycast(Ray({5, 1.4f, 0}, {0, 0, 1}), hit));  // the side of the cylinder
  EXPECT_NEAR(hit.distance, 9.5f, 1e-4);
  ASSERT_TRUE(Physics::Raycast(Ray({5, 10, 10}, {0, -1, 0}), hit));  // down onto the top cap
  // The top of the cap is 1.5 + 0.5 = 2 above the centre.
  EXPECT_NEAR(hit.distance, 10 - 2, 1e-4);
  EXPECT_FALSE(Physics::Raycast(Ray({5, 0, 10}, {0, 0, 1}), hit));  // from inside
}

}  // namespace
}  // namespace engine
