/*
 * Checks the object pools and the resource manager beneath them. A pool clones a template, hands
 * out clones up to a bound and takes back only those it has handed out. LVPoolMgr finds its pools
 * by prefab path and LVObjPoolMgr by object name, and a pooled effect returns itself once its
 * particles have ended. LVResMgr loads and caches prefabs by path, at once or over later frames.
 * The prefabs are small JSON files that the tests write under the world's data directory.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/io/files.h"
#include "engine/io/roots.h"
#include "engine/io/text_asset.h"
#include "framework/pools/LVObjPoolMgr.h"
#include "framework/pools/LVPoolEffect.h"
#include "framework/pools/LVPoolMgr.h"
#include "framework/resources/LVResMgr.h"
#include "support/test_world.h"

namespace {

using engine::SceneObject;

class PoolsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The effect components must be registered before a prefab that names LVPoolEffect is loaded.
    RegisterEffectTypes();
    // Makes resource paths such as "Fx/Tap" resolve to the files that Put writes.
    engine::Roots::SetPackage(world_.DataDir() + "/assets");
    EXPECT_TRUE(engine::files::CreateDirectories(world_.DataDir() + "/assets/resources/Fx"));
  }
  // Takes the path without its extension. SetUp creates only the Fx folder, so paths should start
  // with it. A failed ASSERT here leaves Put alone; the calling test goes on.
  void Put(const std::string& path, std::string_view text) {
    ASSERT_TRUE(engine::files::WriteAllText(world_.DataDir() + "/assets/resources/" + path + ".prefab", text));
  }
  testing_support::TestWorld world_;
};

TEST_F(PoolsTest, ObjectPoolBoundAndReturns) {
  SceneObject* prefab = SceneObject::Create("Cell");
  SceneObject* idle = SceneObject::Create("idle");
  // One clone is asked for at the start, idle ones are parented under the given transform, and 3
  // is the most that may exist.
  ObjectPool pool(prefab, 1, idle->transform(), 3);
  std::vector<SceneObject*> out;
  for (int i = 0; i < 3; ++i) out.push_back(pool.Pop());
  for (SceneObject* o : out) ASSERT_TRUE(o);
  EXPECT_EQ(out[0]->name(), "Cell(Clone)");
  EXPECT_FALSE(pool.Pop());  // at the bound
  EXPECT_TRUE(pool.Push(out[1]));
  EXPECT_FALSE(out[1]->ActiveSelf());
  EXPECT_FALSE(pool.Push(out[1]));  // no longer in use
  EXPECT_FALSE(pool.Push(prefab));  // never handed out
  // At the bound no new clone can be made, so Pop has to give back the one just returned, and it
  // must be switched on again.
  EXPECT_EQ(pool.Pop(), out[1]);
  EXPECT_TRUE(out[1]->ActiveSelf());
  pool.PushAll();
  EXPECT_EQ(pool.idleCount(), 3);
  pool.Clear(true);
  // Idle clones count too, so zero here means that Clear removed them all.
  EXPECT_EQ(pool.Count(), 0);
}

TEST_F(PoolsTest, ObjPoolMgrFindsThePoolByNameWithoutTheCloneSuffix) {
  SceneObject* prefab = SceneObject::Create("Star");
  LVObjPoolMgr* mgr = LVObjPoolMgr::Instance();
  SceneObject* a = mgr->TakeOut(prefab);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->name(), "Star(Clone)");
  EXPECT_TRUE(mgr->PutBack(a));  // "Star(Clone)" -> pool "Star"
  SceneObject* b = mgr->TakeOut(prefab);
  // Getting the same object back proves that PutBack found the right pool and that the clone is
  // reused rather than made anew.
  EXPECT_EQ(b, a);
  b->SetName("Star");
  EXPECT_TRUE(mgr->PutBack(b));            // a name without the suffix is used whole
  EXPECT_FALSE(mgr->PutBack(b, "Other"));  // no such pool
  EXPECT_FALSE(LVPoolHelper::Push(nullptr));
  // The manager keeps its pools in the scene under one root, each named "pool_" plus the
  // template's name.
  EXPECT_TRUE(SceneObject::Find("[ObjPools]/pool_Star"));
}

// The scale of 2 differs both from the usual 1 and from the 9 set by the test, so a correct reset
// can be recognised. The very short particle times let the effect end within a few frames.
constexpr const char* kTapEffect = R"({"format":1,"root":{"name":"Tap","transform":{"scale":[2,2,2]},
  "components":[{"type":"ParticleSystem","fields":{"looping":false,"duration":0.1,"startLifetime":0.1}},
                {"type":"LVPoolEffect","fields":{"m_PoolInfo":{"preInitCount":1,"increaseCount":1,"maxCount":2}}}]}})";

TEST_F(PoolsTest, PooledEffectGoesBackByItselfWithItsPlacementReset) {
  Put("Fx/Tap", kTapEffect);
  LVPoolMgr* mgr = LVPoolMgr::Instance();
  mgr->PreInitPool("Fx/Tap");
  LVPoolMgr::Pool* pool = mgr->GetPool("Fx/Tap");
  ASSERT_TRUE(pool);
  // The single idle object comes from preInitCount in the prefab's own m_PoolInfo.
  EXPECT_EQ(pool->idleCount(), 1);

  auto* fx = dynamic_cast<LVPoolEffect*>(mgr->TakeOut("Fx/Tap"));
  ASSERT_TRUE(fx);
  ASSERT_TRUE(fx->poolContext());
  EXPECT_EQ(fx->poolContext()->poolId, LVPoolMgr::GeneratePoolId("Fx/Tap"));
  // Parent, position and scale are all changed here, so that the return to the pool has something
  // to undo.
  fx->transform()->SetParent(nullptr, engine::Keep::World);
  fx->transform()->SetLocalPosition({5, 5, 5});
  fx->transform()->SetLocalScale({9, 9, 9});
  fx->SetColor(engine::Color(1, 0, 0, 1));
  fx->Play();
  // Nobody calls PutBack: the effect notices that its particles have ended, stops and goes back
  // through its pool context.
  ASSERT_TRUE(PUMP_UNTIL(world_, !fx->IsPlaying(), 120));  // particles end, the effect stops
  EXPECT_EQ(pool->idleCount(), 1);
  EXPECT_EQ(pool->usingCount(), 0);
  EXPECT_FALSE(fx->sceneObject()->ActiveSelf());
  EXPECT_EQ(fx->transform()->localPosition().x, 0);
  EXPECT_EQ(fx->transform()->localScale().x, 2);  // the template's scale
  EXPECT_FALSE(fx->poolContext()->putback);       // a second stop returns nothing
  EXPECT_FALSE(mgr->PutBack(fx));                 // not in use any more

  // The first take reuses the returned effect, the second makes a new one, and the third is
  // refused because maxCount is 2. The cast brings both pointers to the same type for the
  // comparison.
  EXPECT_EQ(mgr->TakeOut("Fx/Tap"), static_cast<LVPoolObj*>(fx));
  EXPECT_TRUE(mgr->TakeOut("Fx/Tap"));
  EXPECT_FALSE(mgr->TakeOut("Fx/Tap"));  // bound 2
}

TEST_F(PoolsTest, BillboardEffectsFaceTheMainCamera) {
  SceneObject* cam_obj = SceneObject::Create("cam");
  // The tag is what marks this camera as the main one that billboards turn to.
  cam_obj->SetTag("MainCamera");
  cam_obj->AddComponent<engine::Camera>();
  cam_obj->transform()->SetLocalEulerAngles({0, 90, 0});
  SceneObject* fx_obj = SceneObject::Create("fx");
  auto* fx = fx_obj->AddComponent<LVEffect>();
  fx->m_IsBillboard = true;
  fx->checkDisable = false;
  world_.StepFrame();
  // The effect starts unrotated, so the 90 degrees can only have come from the camera.
  EXPECT_NEAR(fx_obj->transform()->eulerAngles().y, 90, 1e-3);
}

TEST_F(PoolsTest, PoolErrorsNameThePath) {
  Put("Fx/Plain", R"({"format":1,"root":{"name":"Plain"}})");
  // Both errors are announced before the calls that cause them. The first prefab does not exist;
  // the second loads but carries no component that can be pooled.
  world_.ExpectLog(engine::LogType::Error, "prefab is null! prefabPath = Fx/Missing");
  world_.ExpectLog(engine::LogType::Error, "IPoolObject script is null! prefabPath = Fx/Plain");
  EXPECT_FALSE(LVPoolMgr::Instance()->TakeOut("Fx/Missing"));
  EXPECT_FALSE(LVPoolMgr::Instance()->TakeOut("Fx/Plain"));
  EXPECT_TRUE(
      world_.HasLog(engine::LogType::Error, "PoolManager : CreateNewPool() : prefab is null! prefabPath = Fx/Missing"));
  EXPECT_TRUE(world_.HasLog(engine::LogType::Error,
                            "PoolManager : CreateNewPool() : IPoolObject script is null! prefabPath = Fx/Plain"));

  SceneObject* plain = SceneObject::Create("NoEffect");
  // This pool is given its template directly. The object lacks an LVPoolEffect, so the clone is of
  // no use to the pool, and Pop answers null with an error naming the type.
  ObjPool::Core::LVObjPool<LVPoolEffect> pool(plain, 1, nullptr, 0);
  world_.ExpectLog(engine::LogType::Error, "Alloc() : T is null!");
  EXPECT_FALSE(pool.Pop());
  EXPECT_TRUE(
      world_.HasLog(engine::LogType::Error, "ObjectPool<LVPoolEffect> : Alloc() : T is null! T = LVPoolEffect"));
}

TEST_F(PoolsTest, ResMgrCachesByTheCallersPath) {
  Put("Fx/Plain", R"({"format":1,"root":{"name":"Plain"}})");
  LVResMgr* res = LVResMgr::Instance();
  SceneObject* a = res->Load<engine::SceneObject>("Fx/Plain");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->name(), "Plain");
  EXPECT_FALSE(a->ActiveInHierarchy());  // a prototype never wakes
  // The same pointer shows that the second load came from the cache.
  EXPECT_EQ(res->Load<engine::SceneObject>("Fx/Plain"), a);
  // The cache key is the path exactly as the caller wrote it, so this spelling becomes a second
  // entry for the same file. That is why CachedCount is 2 at the end.
  SceneObject* b = res->Load<engine::SceneObject>("Fx/Plain.prefab");  // extension dropped at the end only
  EXPECT_EQ(b->name(), "Plain");
  EXPECT_EQ(res->Load<engine::SceneObject>("Fx/Plain.prefab"), b);
  // The cached entry is a SceneObject, and asking for it as a TextAsset gives null instead of a
  // wrong cast.
  EXPECT_FALSE(res->Load<engine::TextAsset>("Fx/Plain"));  // cached as another type: none
  EXPECT_FALSE(res->Load<engine::SceneObject>(""));
  EXPECT_FALSE(res->Load<engine::SceneObject>("Fx/Missing"));
  EXPECT_EQ(res->CachedCount(), 2);  // nothing cached for a miss
}

TEST_F(PoolsTest, ResMgrAsyncLoadsJoinAndClearAborts) {
  Put("Fx/Plain", R"({"format":1,"root":{"name":"Plain"}})");
  LVResMgr* res = LVResMgr::Instance();
  std::vector<std::string> order;
  res->LoadAsync<engine::SceneObject>("Fx/Plain", [&](SceneObject* o) { order.push_back(o ? "first" : "none"); });
  // Joins the load already under way, so LoadingCount stays 1. Both callbacks are still made, in
  // the order of the calls, after the progress report.
  res->LoadAsync<engine::SceneObject>(
      "Fx/Plain", [&](SceneObject*) { order.push_back("second"); },
      [&](float p) { order.push_back("progress " + std::to_string(p).substr(0, 3)); });
  EXPECT_TRUE(order.empty());  // never inside the call
  EXPECT_EQ(res->LoadingCount(), 1);
  world_.StepFrames(2);
  EXPECT_EQ(order, (std::vector<std::string>{"progress 1.0", "first", "second"}));

  order.clear();
  // With the object in the cache, progress and callback run inside the call, so a caller must be
  // ready for either timing.
  res->LoadAsync<engine::SceneObject>(
      "Fx/Plain", [&](SceneObject*) { order.push_back("cached"); }, [&](float) { order.push_back("p1"); });
  EXPECT_EQ(order, (std::vector<std::string>{"p1", "cached"}));  // from the cache: at once

  order.clear();
  // No such prefab exists. Without the Clear below, the callback would still come, with null, and
  // leave "aborted" in the list.
  res->LoadAsync<engine::SceneObject>("Fx/Other", [&](SceneObject*) { order.push_back("aborted"); });
  res->Clear();
  world_.StepFrames(2);
  EXPECT_TRUE(order.empty());

  bool all = false;
  // With no entries even the final callback is left out, so a caller must not wait for it.
  res->LoadMultiAsync<engine::SceneObject>({}, [&] { all = true; });
  world_.StepFrames(2);
  EXPECT_FALSE(all);  // an empty map does nothing
  float total = 0;
  int each = 0;
  // A failed load counts as finished: "Fx/None" gets its callback with null, and the total still
  // reaches 1. Each callback adds 1 only if its result is the expected one, which makes 2.
  res->LoadMultiAsync<engine::SceneObject>(
      {{"Fx/Plain", [&](SceneObject* o) { each += o != nullptr; }},
       {"Fx/None", [&](SceneObject* o) { each += o == nullptr; }}},
      [&] { all = true; }, [&](float t) { total = t; });
  ASSERT_TRUE(PUMP_UNTIL(world_, all, 10));
  EXPECT_EQ(each, 2);
  EXPECT_EQ(total, 1.0f);
}

}  // namespace
