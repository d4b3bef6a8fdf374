/*
 * Exercises object copying, message dispatch, the type registry and scene loading against a live
 * test world. The first fixture registers a small component whose fields the copier and registry
 * can see, and empties the shared hook journal so that each test reads its own entries. The second
 * installs a three-entry scene list, starts loads or unloads, and steps frames until the returned
 * operation reports done. Handles are used where an object may be destroyed midway, because they
 * can be tested afterwards while a raw pointer cannot.
 */
#include <gtest/gtest.h>

#include "engine/core/behaviour.h"
#include "engine/core/destroy.h"
#include "engine/core/find.h"
#include "engine/core/instantiate.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/main_thread.h"
#include "engine/core/send_message.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/core/hook_recorder.h"
#include "support/test_world.h"

using engine::Handle;
using engine::SceneManager;
using engine::SceneObject;
using test_core::Journal;
using test_core::Recorder;

namespace {

// Carries one plain value and two kinds of reference, so one copy shows both value copying and
// reference remapping. last_message is left out of the registration below; only the message
// handler writes it.
class Linked : public engine::Behaviour {
 public:
  int speed = 0;
  Handle<SceneObject> target;
  Handle<Linked> peer;
  std::string last_message;
  void OnReply(std::string_view text) { last_message = std::string(text); }
};

// SetUp calls this before each test of the fixture, so the lookup makes repeated calls harmless
// when the name is already registered. Registration order matters: the registry test reads
// AllFields() by position, with speed at 0 and peer at 2. Add new fields at the end or adjust
// those indices.
void RegisterLinked() {
  if (engine::TypeRegistry::Find("Linked")) return;
  engine::TypeRegistry::Register<Linked>("Linked")
      .Field("speed", &Linked::speed)
      .Field("target", &Linked::target)
      .Field("peer", &Linked::peer)
      .Message("OnReply", &Linked::OnReply);
}

class Instantiating : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterLinked();
    Journal().clear();
  }
  testing_support::TestWorld world;
};

// Copies a copy as well, which shows that the suffix is appended each time and not replaced. Only
// the copied root is renamed; the child keeps its plain name and its inactive flag.
TEST_F(Instantiating, NamesTheCopyWithCloneKeepsActiveSelfAndChildNames) {
  auto* src = SceneObject::Create("Card");
  SceneObject::Create("Label", src->transform())->SetActive(false);
  SceneObject* copy = engine::Instantiate(src);
  SceneObject* copy2 = engine::Instantiate(copy);
  EXPECT_EQ(copy->name(), "Card(Clone)");
  EXPECT_EQ(copy2->name(), "Card(Clone)(Clone)");
  ASSERT_EQ(copy->transform()->childCount(), 1);
  EXPECT_EQ(copy->transform()->GetChild(0)->sceneObject()->name(), "Label");
  EXPECT_FALSE(copy->transform()->GetChild(0)->sceneObject()->ActiveSelf());
  EXPECT_EQ(copy->scene(), SceneManager::GetActiveScene());
  EXPECT_EQ(copy->transform()->parent(), nullptr);
}

// The source tree refers to itself twice (a to the child object, a to the child's component) and
// once to an object outside it. Instantiating has to swap the first two for their counterparts in
// the new tree and leave the third alone.
TEST_F(Instantiating, CopiesFieldsAndRemapsRefsInsideTheCopyOnly) {
  auto* outside = SceneObject::Create("Outside");
  auto* src = SceneObject::Create("Root");
  auto* child = SceneObject::Create("Child", src->transform());
  auto* a = src->AddComponent<Linked>();
  auto* b = child->AddComponent<Linked>();
  a->speed = 7;
  a->target = child;
  a->peer = b;
  b->target = outside;
  SceneObject* copy = engine::Instantiate(src);
  auto* ca = copy->GetComponent<Linked>();
  // The copied child is reached through the copy's own transform, so cb cannot be the source's b.
  // The comparisons below would prove nothing if it were.
  auto* cb = copy->transform()->GetChild(0)->sceneObject()->GetComponent<Linked>();
  EXPECT_EQ(ca->speed, 7);
  EXPECT_EQ(ca->target.Get(), cb->sceneObject()) << "ref inside the copy points at the copy";
  EXPECT_EQ(ca->peer.Get(), cb);
  EXPECT_EQ(cb->target.Get(), outside) << "ref outside the copy is kept";
}

TEST_F(Instantiating, WakesAndEnablesTheCopiesDepthFirstInsideTheCall) {
  auto* src = SceneObject::Create("S");
  src->AddComponent<Recorder>()->label = "s";
  auto* c = SceneObject::Create("C", src->transform());
  c->AddComponent<Recorder>()->label = "c";
  // Building the source may already have journalled its own hooks, so the journal is emptied here
  // and holds just what the Instantiate call adds.
  Journal().clear();
  SceneObject* copy = engine::Instantiate(src);
  // Copies carry no label field: they report their object names.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"S(Clone).Awake", "S(Clone).OnEnable", "C.Awake", "C.OnEnable"}));
  (void)copy;
}

// With the parent at x 10 and the source at x 1, Keep::Local reuses 1 as the offset and lands at
// 10 + 1 = 11. Keep::World holds the world x at 1, which makes the local x -9.
TEST_F(Instantiating, UnderAParentKeepLocalOrWorld) {
  auto* parent = SceneObject::Create("P");
  parent->transform()->SetLocalPosition({10, 0, 0});
  auto* src = SceneObject::Create("S");
  src->transform()->SetLocalPosition({1, 0, 0});
  auto* local = engine::Instantiate(src, parent->transform(), engine::Keep::Local);
  auto* world_kept = engine::Instantiate(src, parent->transform(), engine::Keep::World);
  EXPECT_FLOAT_EQ(local->transform()->position().x, 11);
  EXPECT_FLOAT_EQ(world_kept->transform()->position().x, 1);
}

TEST_F(Instantiating, SendMessageByNameCallsRegisteredHandlersOrWarns) {
  auto* o = SceneObject::Create("(singleton)SDKManager");
  auto* l = o->AddComponent<Linked>();
  // The return value counts the handlers that ran: 1 for the registered name, and 0 plus a warning
  // for a name without a receiver.
  EXPECT_EQ(engine::SendMessageByName(o, "OnReply", "hello"), 1);
  EXPECT_EQ(l->last_message, "hello");
  EXPECT_EQ(engine::SendMessageByName(o, "OnMissing", "x"), 0);
  EXPECT_TRUE(world.HasLog(engine::LogType::Warning, "no receiver for message 'OnMissing' on '(singleton)SDKManager'"));
}

TEST_F(Instantiating, TypeRegistryKnowsNamesAndFieldsFromJson) {
  const engine::TypeInfo* info = engine::TypeRegistry::Find("Linked");
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(engine::TypeRegistry::NameOf(typeid(Linked)), "Linked");
  EXPECT_EQ(engine::TypeRegistry::NameOf(typeid(Recorder)), "Recorder") << "unregistered: the short C++ name";
  auto* o = SceneObject::Create("o");
  // The factory takes the owning object and returns a pointer of a more general type; the cast is
  // valid because this info was looked up under Linked's own name.
  Linked* l = static_cast<Linked*>(info->factory(*o));
  const engine::FieldInfo* speed = info->AllFields()[0];
  EXPECT_TRUE(speed->from_json(*l, 12));
  EXPECT_EQ(l->speed, 12);
  // A refused value is reported through the return value, and the to_json check after it shows
  // that speed still holds 12.
  EXPECT_FALSE(speed->from_json(*l, "fast")) << "wrong kind of value";
  EXPECT_EQ(speed->to_json(*l), 12);
  const engine::FieldInfo* peer = info->AllFields()[2];
  EXPECT_EQ(peer->kind, engine::FieldInfo::Kind::Ref);
  EXPECT_FALSE(peer->set_ref(*l, o)) << "a SceneObject is not a Linked";
}

// ---- scenes ----

class Scenes : public ::testing::Test {
 protected:
  // Each entry gives an index, a name and a third string, and the tests load by either index or
  // name. The world member is constructed before SetUp and destroyed after TearDown, so the list
  // is set and emptied while a world exists.
  void SetUp() override { SceneManager::SetSceneList({{0, "Main", ""}, {1, "Gallery", ""}, {2, "Paint", ""}}); }
  void TearDown() override { SceneManager::SetSceneList({}); }
  testing_support::TestWorld world;
};

TEST_F(Scenes, AdditiveLoadIsDoneAtAPublishNeverInTheCall) {
  engine::AsyncOp op = SceneManager::LoadSceneAdditiveAsync("Gallery");
  EXPECT_FALSE(op.IsDone());
  EXPECT_LT(op.Progress(), 0.9f);
  // Steps at most 50 frames, so a load that never finishes fails the test instead of hanging it.
  EXPECT_TRUE(PUMP_UNTIL(world, op.IsDone(), 50));
  EXPECT_EQ(op.Progress(), 1.f);
  ASSERT_NE(SceneManager::GetSceneByName("Gallery"), nullptr);
  EXPECT_EQ(SceneManager::sceneCount(), 2);
}

TEST_F(Scenes, UnknownScenesLogAndFinishWithNothingLoaded) {
  world.ExpectLog(engine::LogType::Error, "not in the scene list");
  // Index 9 is absent from the list. The operation must still complete, or a caller waiting on it
  // would wait for ever.
  engine::AsyncOp op = SceneManager::LoadSceneAdditiveAsync(9);
  world.StepFrame();
  EXPECT_TRUE(op.IsDone());
  EXPECT_EQ(SceneManager::sceneCount(), 1);
}

TEST_F(Scenes, UnloadDestroysTheObjectsAtTheCallAndTheLastSceneStays) {
  engine::AsyncOp load = SceneManager::LoadSceneAdditiveAsync(1);
  ASSERT_TRUE(PUMP_UNTIL(world, load.IsDone(), 50));
  engine::Scene* gallery = SceneManager::GetSceneByName("Gallery");
  // New objects go into the active scene, so this must precede Create for the object to belong to
  // the gallery and be destroyed with it.
  ASSERT_TRUE(SceneManager::SetActiveScene(gallery));
  auto* o = SceneObject::Create("thumb");
  auto* r = o->AddComponent<Recorder>();
  (void)r;
  EXPECT_EQ(o->scene(), gallery);
  // The handle is taken while the object lives; after the unload call o dangles, and only h may be
  // asked about it.
  Handle<SceneObject> h(o);
  engine::AsyncOp unload = SceneManager::UnloadSceneAsync(gallery);
  EXPECT_FALSE(h) << "destroyed at the call";
  EXPECT_FALSE(unload.IsDone());
  world.StepFrame();
  EXPECT_TRUE(unload.IsDone());
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Main");
  // The unload above left one scene, so this second request is refused with an error. The
  // expectation has to be set before the call that logs.
  world.ExpectLog(engine::LogType::Error, "last loaded scene");
  SceneManager::UnloadSceneAsync(SceneManager::GetActiveScene());
  world.StepFrame();
  EXPECT_EQ(SceneManager::sceneCount(), 1);
}

TEST_F(Scenes, KeptObjectsSurviveTheUnloadOfTheirSceneAndAreFoundLast) {
  engine::AsyncOp load = SceneManager::LoadSceneAdditiveAsync(1);
  ASSERT_TRUE(PUMP_UNTIL(world, load.IsDone(), 50));
  engine::Scene* gallery = SceneManager::GetSceneByName("Gallery");
  SceneManager::SetActiveScene(gallery);
  auto* root = SceneObject::Create("Keeper");
  auto* child = SceneObject::Create("Kid", root->transform());
  child->AddComponent<Recorder>();
  SceneManager::KeepAcrossScenes(child);  // called on a child: the whole root tree moves
  EXPECT_TRUE(root->scene()->IsPersistent());
  EXPECT_EQ(child->scene(), root->scene());
  // Both objects have already moved to the persistent scene, so unloading the gallery no longer
  // reaches them.
  SceneManager::UnloadSceneAsync(gallery);
  world.StepFrames(2);
  EXPECT_TRUE(Handle<SceneObject>(child));
  auto scenes = SceneManager::LoadedScenes();
  EXPECT_TRUE(scenes.back()->IsPersistent()) << "the persistent scene is last";
  // Created after the unload, so it lands in a regular scene although it is younger than the kept
  // child's recorder. The search must go by scene order and not by age to return it.
  auto* main_recorder = SceneObject::Create("Main rec")->AddComponent<Recorder>();
  EXPECT_EQ(engine::FindFirstOfType<Recorder>(), main_recorder) << "loaded scenes before the persistent one";
}

TEST_F(Scenes, ParsedOffTheMainThreadAndBuiltAtThePublish) {
  // Written by the parsing thread and read by the test thread, hence atomic.
  std::atomic<bool> parsed_off_main{false};
  SceneManager::SetSceneSource(
      [&](const engine::SceneInfo&) -> std::shared_ptr<const void> {
        parsed_off_main = !engine::IsMainThread();
        return std::make_shared<int>(3);
      },
      [](const engine::SceneInfo&, const std::shared_ptr<const void>& p, engine::Scene&) {
        // The parsed data travels as an untyped pointer, so this cast must name the exact type the
        // parse step made, an int holding 3. That number becomes the three roots counted below.
        int n = *static_cast<const int*>(p.get());
        for (int i = 0; i < n; ++i) SceneObject::Create("root" + std::to_string(i));
      });
  SceneManager::SetSceneList({{0, "Main", ""}, {1, "Gallery", "Scenes/Gallery"}});
  engine::AsyncOp op = SceneManager::LoadSceneAdditiveAsync(1);
  ASSERT_TRUE(PUMP_UNTIL(world, op.IsDone(), 1000000));  // frames take microseconds; the 5 s bound rules
  EXPECT_TRUE(parsed_off_main);
  EXPECT_EQ(SceneManager::GetSceneByName("Gallery")->rootCount(), 3);
  // The parse callback holds a reference to the local parsed_off_main, so the source is cleared
  // before that local goes out of scope.
  SceneManager::SetSceneSource(nullptr, nullptr);
}

}  // namespace
