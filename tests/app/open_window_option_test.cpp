/*
 * Checks how window parameters given as text are turned into a parameter bag, and how a window is
 * then opened with it. Parsing is tested alone, opening with a small window registered in a bare
 * test world, and the drawing order against the main window in a full app run. The last test is
 * skipped when the resource folder is missing.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/OpenStoryOption.h"
#include "app/OpenWindowOption.h"
#include "support/app_run.h"
#include "engine/io/templates.h"
#include "support/test_world.h"
#include "ui/UIManager.h"
#include "ui/UIWindowClassRegistry.h"

namespace {

// A window registered only here; its template is built in code.
class OptionWindow : public LV_AWindow {
 public:
  LV_WindowParamPtr shownWith;

 protected:
  void OnInitProperty(UIWindowProperty& p) override { p.windowType = UIWindowType::Popup; }
  // The bag is kept from the hook that runs before the window shows, so the test can read what
  // Open passed on.
  void OnBeforeShow(const LV_WindowParamPtr& data) override { shownWith = data; }
};

TEST(OpenWindowOption, ParsesTextAndIntParams) {
  struct Case {
    std::vector<std::string> params;
    bool ok;
  };
  // An empty text value is valid, as in from=, but an int needs digits and must fit: 99999999999
  // is beyond the 32-bit maximum of 2147483647. An entry without = or without a name is refused.
  const std::vector<Case> cases = {
      {{"picName=abc", "coin:int=12", "from="}, true},
      {{"coin:int=x"}, false},
      {{"coin:int="}, false},
      {{"novalue"}, false},
      {{"=text"}, false},
      {{"big:int=99999999999"}, false},
  };
  for (const Case& c : cases) {
    std::string error;
    // A bag and an error message exclude each other: success leaves the error empty, failure gives
    // a null bag and a message.
    LV_WindowParamPtr bag = OpenWindowOption::ParseWindowParams(c.params, error);
    EXPECT_EQ(static_cast<bool>(bag), c.ok) << c.params.front();
    EXPECT_EQ(error.empty(), c.ok) << c.params.front();
  }
  std::string error;
  LV_WindowParamPtr bag = OpenWindowOption::ParseWindowParams({"picName=abc", "coin:int=-3"}, error);
  ASSERT_TRUE(bag);
  ASSERT_NE(bag->Get<std::string>("picName"), nullptr);
  EXPECT_EQ(*bag->Get<std::string>("picName"), "abc");
  ASSERT_NE(bag->Get<int>("coin"), nullptr);
  EXPECT_EQ(*bag->Get<int>("coin"), -3);
}

TEST(OpenWindowOption, ShowsARegisteredWindowWithItsBag) {
  // The world comes first, because the scene objects below are created in it.
  testing_support::TestWorld world;
  engine::SceneObject* root = engine::SceneObject::Create("UI Root");
  engine::SceneObject* canvas = engine::SceneObject::Create("Canvas", root->transform());
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::Canvas>();
  // The builder's path must match the one given to Register below, since that is how the class
  // finds its template.
  engine::Templates::RegisterBuilder("UI/_Test/OptionWindow", [](engine::Transform* parent) {
    engine::SceneObject* w = engine::SceneObject::Create("OptionWindow", parent);
    w->AddComponent<engine::RectTransform>();
    w->AddComponent<engine::Canvas>();
    return w;
  });
  UIWindowClassRegistry::Register<OptionWindow>("OptionWindow", "UI/_Test/OptionWindow");

  std::string error;
  OpenWindowOption unknown{"NoSuchWindow", {}};
  EXPECT_FALSE(unknown.Open(error));
  EXPECT_NE(error.find("no window class 'NoSuchWindow' is registered"), std::string::npos) << error;

  OpenWindowOption option{"OptionWindow", {"picName=p1", "coin:int=5"}};
  error.clear();
  ASSERT_TRUE(option.Open(error)) << error;
  UIManager* mgr = UIManager::InstanceNotAutoCreate();
  ASSERT_NE(mgr, nullptr);
  EXPECT_TRUE(mgr->IsShown("OptionWindow"));
  auto* w = dynamic_cast<OptionWindow*>(mgr->FindWindow("OptionWindow"));
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(w->shownWith);
  EXPECT_EQ(*w->shownWith->Get<int>("coin"), 5);
}

// A screen of the main window's layer opened at start would end up under the windows the start-up shows after it;
// once the main window is shown, the opened one is drawn in front of it again.
TEST(OpenWindowOption, AnOpenedScreenIsBroughtInFrontOfTheMainWindow) {
  if (!std::filesystem::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
  testing_support::AppRun run("OpenWindowInFront");
  ASSERT_TRUE(run.Start());
  OpenWindowOption option{"PanelGame", {"picName=animal_pig_3"}};
  std::string error;
  ASSERT_TRUE(option.Open(error)) << error;
  // Called after Open and before waiting for the main window, whose arrival is what would
  // otherwise bury the screen.
  option.KeepInFront();
  ASSERT_TRUE(run.PumpUntil(OpenStoryOption::MainWindowShown, 8000));
  static_cast<void>(run.PumpUntil([] { return false; }, 3));  // a few frames after it
  UIManager* windows = UIManager::InstanceNotAutoCreate();
  const LV_AWindow* screen = windows->FindWindow("PanelGame");
  const LV_AWindow* main = windows->FindWindow("GameMainWindow");
  ASSERT_TRUE(screen && main);
  EXPECT_TRUE(windows->IsShown("PanelGame"));
  EXPECT_GT(screen->MinPanelDepth(), main->MinPanelDepth());
}

}  // namespace
