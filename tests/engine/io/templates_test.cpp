/*
 * Writes template files into the test world's data folder, instantiates them by resource path and
 * inspects the objects that come out. Probe components note at Awake what was already bound and in
 * which order the objects woke, which is how the tests prove that binding comes before the hooks.
 * The fixture registers the component types, points Roots at the folder and clears the global
 * template and resource state after a test. The last test takes the other route, where a template
 * becomes a scene through an asynchronous load.
 */
#include "engine/io/templates.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/async_op.h"
#include "engine/core/behaviour.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/io/files.h"
#include "engine/io/resources.h"
#include "engine/io/roots.h"
#include "support/test_world.h"

namespace {

using engine::Handle;
using engine::SceneObject;

// Records what it saw when it woke: fields and refs must already be bound.
struct Peer : engine::Behaviour {
  std::string title;
};
// Derives from Peer so that a Handle<Peer> can hold a Probe and read its title through the base
// type.
struct Probe : Peer {
  int count = 0;
  Handle<SceneObject> target;
  Handle<Peer> peer;
  std::string seen_at_awake;
  // Shared by all probes, so SetUp must empty it; otherwise names from an earlier test would show
  // up in the wake order.
  static inline std::vector<std::string> wakes;
  void Awake() override {
    // Four parts joined by slashes: title, count, target name, peer title. An empty handle gives
    // "none", so an unbound ref is visible in the string.
    seen_at_awake = title + "/" + std::to_string(count) + "/" + (target ? target->name() : "none") + "/" +
                    (peer ? peer->title : "none");
    wakes.push_back(sceneObject()->name());
  }
};
// Not a Peer, which makes it the wrong target for the peer field in the bad template cases.
struct Other : engine::Behaviour {};

class TemplatesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Registrations are not undone in TearDown, so they must run once per process. Finding "Probe"
    // stands for all three types, as they are registered together.
    if (!engine::TypeRegistry::Find("Probe")) {
      engine::TypeRegistry::Register<Peer>("Peer").Field("title", &Peer::title);
      // Naming Peer as the base is what lets templates set "title" on a Probe, though the field is
      // registered on Peer alone.
      engine::TypeRegistry::Register<Probe, Peer>("Probe")
          .Field("count", &Probe::count)
          .Field("target", &Probe::target)
          .Field("peer", &Probe::peer);
      engine::TypeRegistry::Register<Other>("Other");
    }
    engine::Roots::SetPackage(world_.DataDir() + "/assets");
    EXPECT_TRUE(engine::files::CreateDirectories(world_.DataDir() + "/assets/resources/UI"));
    EXPECT_TRUE(engine::files::CreateDirectories(world_.DataDir() + "/assets/resources/Scenes"));
    engine::RegisterResourceTypes();
    Probe::wakes.clear();
  }
  // This state is global while the files live in this test's data folder. Several tests reuse the
  // path UI/Cell, so nothing loaded from one folder may carry over to the next.
  void TearDown() override {
    engine::Templates::Reset();
    engine::Resources::ClearCache();
    engine::Roots::Reset();
  }
  // "UI/Cell" becomes assets/resources/UI/Cell.prefab; SetUp has made the UI and Scenes folders. A
  // failed ASSERT leaves this helper only, and the calling test carries on.
  void Put(const std::string& path, std::string_view text) {
    ASSERT_TRUE(engine::files::WriteAllText(world_.DataDir() + "/assets/resources/" + path + ".prefab", text));
  }
  testing_support::TestWorld world_;
};

constexpr const char* kWindow = R"({"format":1,"root":{"name":"Win","layer":5,
  "transform":{"position":[1,2,3],"scale":[2,2,2]},
  "components":[{"type":"Probe","fields":{"title":"root","count":4,"target":{"ref":"Body/Button"},
                                          "peer":{"ref":"Body/Button","component":"Probe"}}}],
  "children":[{"name":"Body","children":[
      {"name":"Button","components":[{"type":"Probe","fields":{"title":"button","peer":{"ref":""}}}]},
      {"name":"Hidden","active":false,"components":[{"type":"Probe","fields":{"title":"hidden"}}]}]},
    {"template":"UI/Cell","name":"Cell1","transform":{"position":[0,-10,0]}}]}})";
// Has its own name and no transform, so the name and position that the window gives its nested
// cell can be told apart from the template's own.
constexpr const char* kCell = R"({"format":1,"root":{"name":"Cell","components":[{"type":"Probe",
  "fields":{"title":"cell"}}]}})";

TEST_F(TemplatesTest, InstantiateBindsFieldsAndRefsBeforeAnyHook) {
  Put("UI/Win", kWindow);
  Put("UI/Cell", kCell);
  SceneObject* win = engine::Templates::Instantiate("UI/Win");
  ASSERT_TRUE(win);
  // The suffix goes on the top object; the nested cell below keeps the plain name "Cell1".
  EXPECT_EQ(win->name(), "Win(Clone)");
  EXPECT_EQ(win->layer(), 5);
  EXPECT_EQ(win->transform()->localPosition().y, 2);
  Probe* root = win->GetComponent<Probe>();
  // The root wakes before Button, yet it already reads Button's title. Fields of the whole tree
  // are therefore set before the first Awake, not object by object.
  EXPECT_EQ(root->seen_at_awake, "root/4/Button/button");
  SceneObject* button = win->transform()->Find("Body/Button")->sceneObject();
  EXPECT_EQ(root->target.Get(), button);
  // Button's peer is the empty ref, and it reads "root" as the title: an empty path means the
  // template's root, not the node that holds the ref.
  EXPECT_EQ(button->GetComponent<Probe>()->seen_at_awake, "button/0/none/root");

  // Inactive objects wait for their first activation; nested templates take their parent's overrides.
  SceneObject* hidden = win->transform()->Find("Body/Hidden")->sceneObject();
  EXPECT_FALSE(hidden->ActiveSelf());
  // An empty record shows that Awake has not run, since even a probe with no fields set would
  // write the slashes.
  EXPECT_TRUE(hidden->GetComponent<Probe>()->seen_at_awake.empty());
  SceneObject* cell = win->transform()->Find("Cell1")->sceneObject();
  EXPECT_EQ(cell->GetComponent<Probe>()->title, "cell");
  EXPECT_EQ(cell->transform()->localPosition().y, -10);
  // Body is missing because it has no Probe, and Hidden because it is inactive.
  EXPECT_EQ(Probe::wakes, (std::vector<std::string>{"Win(Clone)", "Button", "Cell1"}));  // depth-first, file order

  // Two instances are independent; refs point inside each copy.
  SceneObject* second = engine::Templates::Instantiate("UI/Win");
  EXPECT_NE(second->GetComponent<Probe>()->target.Get(), button);
}

TEST_F(TemplatesTest, BadTemplatesGiveNoneAndOneLineWithFileAndPath) {
  struct Case {
    const char* text;
    const char* log;
  };
  // The "ok" case is the counterpart of the one after it: an empty ref finds the Probe on the
  // root, which is a Peer, while asking for the component "Other" there finds an object that
  // cannot go into the peer field.
  const Case cases[] = {
      {R"({"format":1,"root":{"name":"A","components":[{"type":"Nope"}]}})",
       "template 'UI/Bad': $.root.components[0].type: unknown component type 'Nope'"},
      {R"({"format":1,"root":{"name":"A","components":[{"type":"Probe","fields":{"colour":1}}]}})",
       "template 'UI/Bad': $.root.components[0].fields.colour: unknown field 'colour' of 'Probe'"},
      {R"({"format":1,"root":{"name":"A","components":[{"type":"Probe","fields":{"count":"many"}}]}})",
       "template 'UI/Bad': $.root.components[0].fields.count: wrong kind of value for 'count'"},
      {R"({"format":1,"root":{"name":"A","components":[{"type":"Probe","fields":{"target":5}}]}})",
       "template 'UI/Bad': $.root.components[0].fields.target: expected a ref"},
      {R"({"format":1,"root":{"name":"A","components":[{"type":"Probe","fields":{"peer":{"ref":""}}}]}})", "ok"},
      {R"({"format":1,"root":{"name":"A","components":[{"type":"Other"},{"type":"Probe","fields":{"peer":{"ref":"","component":"Other"}}}]}})",
       "template 'UI/Bad': $.root.components[1].fields.peer: ref of the wrong type for 'peer'"},
      {R"({"format":1,"root":{"name":"A","children":[{"template":"UI/Missing"}]}})",
       "template 'UI/Bad': $.root.children[0].template: no template 'UI/Missing'"},
  };
  for (const Case& c : cases) {
    // The cases all write to UI/Bad, so what was loaded for the previous case has to go before the
    // new text can count.
    engine::Templates::Reset();
    engine::Resources::ClearCache();
    Put("UI/Bad", c.text);
    // Limits the count below to lines logged by this case.
    world_.ClearLogs();
    if (std::string(c.log) != "ok") world_.ExpectLog(engine::LogType::Error, c.log);
    SceneObject* made = engine::Templates::Instantiate("UI/Bad");
    if (std::string(c.log) == "ok") {
      EXPECT_TRUE(made);
      continue;
    }
    EXPECT_FALSE(made) << c.text;
    EXPECT_EQ(world_.CountLogs(engine::LogType::Error, c.log), 1) << c.log;
    EXPECT_FALSE(SceneObject::Find("A"));  // nothing half-built is left behind
  }
}

TEST_F(TemplatesTest, CodeBuildersWinOverFiles) {
  Put("UI/Cell", kCell);
  // The file is written first so that the builder has something to replace. The expectation
  // precedes both the registration and the call.
  world_.ExpectLog(engine::LogType::Warning, "replaces the file");
  engine::Templates::RegisterBuilder("UI/Cell",
                                     [](engine::Transform* parent) { return SceneObject::Create("Built", parent); });
  // The builder's object keeps the name it was created with; no "(Clone)" is added as it is for a
  // file.
  EXPECT_EQ(engine::Templates::Instantiate("UI/Cell")->name(), "Built");
  EXPECT_TRUE(world_.HasLog(engine::LogType::Warning, "template builder for 'UI/Cell' replaces the file"));
}

TEST_F(TemplatesTest, SelfNestingIsCutOff) {
  // The template lists itself as a child, so building it would never end by itself. Reaching the
  // depth limit fails the whole call and does not return a partly nested tree.
  Put("UI/Loop", R"({"format":1,"root":{"name":"L","children":[{"template":"UI/Loop"}]}})");
  world_.ExpectLog(engine::LogType::Error, "templates nested too deep");
  EXPECT_FALSE(engine::Templates::Instantiate("UI/Loop"));
}

}  // namespace

namespace {

// The template's root node is just a container here: its children A and B become the scene's
// roots, and the ref "B" on A resolves from that container.
TEST_F(TemplatesTest, SceneTemplatesBuildTheirRootsAtThePublish) {
  Put("Scenes/Second", R"({"format":1,"root":{"name":"scene","children":[
      {"name":"A","components":[{"type":"Probe","fields":{"target":{"ref":"B"}}}]},{"name":"B"}]}})");
  ASSERT_TRUE(engine::FindResourceFile("Scenes/Second", engine::ResourceKind::Template))
      << engine::Roots::PackageResources();
  engine::RegisterTemplateScenes();
  // Ties the scene name "Second" to the resource path of its template; Main has an empty path.
  engine::SceneManager::SetSceneList({{0, "Main", ""}, {1, "Second", "Scenes/Second"}});
  engine::AsyncOp op = engine::SceneManager::LoadSceneAdditiveAsync("Second");
  EXPECT_FALSE(op.IsDone());
  // The parse runs on a loader thread: allow frames until it reports (bounded by the pump's 5 s).
  ASSERT_TRUE(PUMP_UNTIL(world_, op.IsDone(), 1000000));
  engine::Scene* scene = engine::SceneManager::GetSceneByName("Second");
  ASSERT_TRUE(scene);
  const auto roots = scene->GetRootObjects();
  ASSERT_EQ(roots.size(), 2u);
  EXPECT_EQ(roots[0]->name(), "A");
  EXPECT_EQ(roots[0]->GetComponent<Probe>()->target.Get(), roots[1]);
  // B carries no Probe, and a single entry for A also shows that the scene was built once.
  EXPECT_EQ(Probe::wakes, std::vector<std::string>{"A"});
}

}  // namespace
