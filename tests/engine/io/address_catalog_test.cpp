/*
 * Checks the asynchronous loading of prefabs by address, stepping a test world frame by frame.
 * Addresses are registered with a path and a latency, requests return handles, and handles finish
 * only while a frame is stepped, so each test looks at them before and after a step.
 */
#include "engine/io/address_catalog.h"

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/io/files.h"
#include "engine/io/roots.h"
#include "support/test_world.h"

namespace {

using engine::AddressCatalog;

class AddressCatalogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The resource root must point into the world's data directory before anything loads; the path
    // Anim/Cat then finds the prefab written below it.
    engine::Roots::SetPackage(world_.DataDir() + "/assets");
    ASSERT_TRUE(engine::files::CreateDirectories(world_.DataDir() + "/assets/resources/Anim"));
    ASSERT_TRUE(engine::files::WriteAllText(world_.DataDir() + "/assets/resources/Anim/Cat.prefab",
                                            R"({"format":1,"root":{"name":"Cat"}})"));
  }
  // Registrations are static, so they are cleared to keep them out of the next test.
  void TearDown() override { AddressCatalog::Reset(); }
  testing_support::TestWorld world_;
};

TEST_F(AddressCatalogTest, InstantiateFinishesAtAPublishAfterItsLatency) {
  // A latency of 2 means still pending after the first step and done after the second.
  AddressCatalog::Register("cat", "Anim/Cat", 2);
  engine::SceneObject* parent = engine::SceneObject::Create("parent");
  auto h = AddressCatalog::InstantiateAsync("cat", parent->transform());
  int completed = 0;
  h.OnCompleted([&](const AddressCatalog::Handle& done) {
    ++completed;
    EXPECT_EQ(done.status(), AddressCatalog::Status::Succeeded);
  });
  EXPECT_FALSE(h.isDone());
  world_.StepFrame();
  EXPECT_FALSE(h.isDone());
  world_.StepFrame();
  ASSERT_TRUE(h.isDone());
  EXPECT_EQ(completed, 1);
  ASSERT_TRUE(h.result());
  EXPECT_EQ(h.result()->transform()->parent(), parent->transform());

  int late = 0;
  // Subscribing to a finished handle still waits for the next step, so a caller never has its
  // callback run in the middle of its own code.
  h.OnCompleted([&](const AddressCatalog::Handle&) { ++late; });
  EXPECT_EQ(late, 0);  // never inside the subscribe call
  world_.StepFrame();
  EXPECT_EQ(late, 1);

  AddressCatalog::Release(h);
  EXPECT_FALSE(h.isValid());
  EXPECT_FALSE(h.result());
}

TEST_F(AddressCatalogTest, UnknownAndFailingAddressesFail) {
  world_.ExpectLog(engine::LogType::Error, "unknown address 'dog'");
  world_.ExpectLog(engine::LogType::Error, "failed to load 'broken'");
  // The last argument makes the load fail although the prefab exists.
  AddressCatalog::Register("broken", "Anim/Cat", 1, true);
  auto unknown = AddressCatalog::InstantiateAsync("dog");
  auto broken = AddressCatalog::InstantiateAsync("broken");
  world_.StepFrame();
  EXPECT_EQ(unknown.status(), AddressCatalog::Status::Failed);
  EXPECT_EQ(unknown.error(), "unknown address 'dog'");
  EXPECT_EQ(broken.status(), AddressCatalog::Status::Failed);
  EXPECT_FALSE(broken.result());

  auto init = AddressCatalog::InitializeAsync();
  EXPECT_FALSE(init.IsDone());
  world_.StepFrame();
  EXPECT_TRUE(init.IsDone());

  world_.ExpectLog(engine::LogType::Warning, "asset bundles are not supported");
  auto bundle = engine::AssetBundle::OpenFileAsync("x.bundle");
  world_.StepFrame();
  // The operation finishes even though no bundle comes of it, so code waiting on it does not hang.
  EXPECT_TRUE(bundle.op.IsDone());
  EXPECT_FALSE(bundle.bundle);
}

}  // namespace
