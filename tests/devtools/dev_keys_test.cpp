/*
 * Tests two developer helpers in a bare test world, without starting the app. The key helper turns
 * a namespace and a short class name into a registered window class, and warns when a name has no
 * match. The frame-rate label counts frames over half a second or more, then formats and draws the
 * rate.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devtools/tools/LVFPS.h"
#include "devtools/tools/UITestOpen.h"
#include "engine/core/scene_object.h"
#include "engine/gui/gui.h"
#include "support/test_world.h"
#include "ui/UIWindowClassRegistry.h"

namespace {

// Exists to be registered under several names; no window is ever shown, so the hook has nothing to
// set.
class FixtureWindow : public LV_AWindow {
 protected:
  void OnInitProperty(UIWindowProperty&) override {}
};

TEST(DeveloperKey, LooksTheWindowClassUpByItsNameForms) {
  testing_support::TestWorld world;
  UIWindowClassRegistry::Register<FixtureWindow>("Panel_Fixture");
  UIWindowClassRegistry::Register<FixtureWindow>("Plain");
  UIWindowClassRegistry::Register<FixtureWindow>("dev.Panel_Spaced");
  struct Case {
    const char* ns;
    const char* windowClass;
    const char* found;    // null: none
    const char* warning;  // null: no warning
  };
  // "Fixture" matches through the added "Panel_" prefix. With a namespace, "Spaced" becomes
  // "dev.Panel_Spaced", while "Plain" is not found, since the lookup does not fall back to names
  // without the namespace. An empty class name finds nothing and does not warn.
  const Case cases[] = {
      {"", "Plain", "Plain", nullptr},
      {"", "Fixture", "Panel_Fixture", nullptr},
      {"", "Panel_Fixture", "Panel_Fixture", nullptr},
      {"", "", nullptr, nullptr},
      {"", "Nowhere", nullptr, "没有找到Panel, windowClass = Nowhere"},
      {"dev", "Spaced", "dev.Panel_Spaced", nullptr},
      {"dev", "Plain", nullptr, "没有找到Panel, namespaceName = dev, windowClass = Plain"},
  };
  world.ExpectLog(engine::LogType::Warning, "没有找到Panel");
  UITestOpen* key = engine::SceneObject::Create("Test")->AddComponent<UITestOpen>();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.ns) + "/" + c.windowClass);
    key->namespaceName = c.ns;
    key->windowClass = c.windowClass;
    // Cleared per case, so the count below covers this lookup alone.
    world.ClearLogs();
    const UIWindowClass* found = key->GetWindowType();
    if (c.found) {
      ASSERT_NE(found, nullptr);
      EXPECT_EQ(found->name, c.found);
    } else {
      EXPECT_EQ(found, nullptr);
    }
    EXPECT_EQ(world.CountLogs(engine::LogType::Warning, "没有找到Panel"), c.warning ? 1 : 0);
    if (c.warning) {
      EXPECT_TRUE(world.HasLog(engine::LogType::Warning, c.warning));
    }
  }
}

TEST(FrameRateLabel, CountsGivenFrameTimesOverItsInterval) {
  struct Case {
    const char* name;
    std::vector<float> frames;
    float rate;
  };
  // The rate is frames divided by elapsed time once half a second has passed: 3 / 0.5 = 6 for the
  // uneven case and 1 / 2 = 0.5 for the long frame. Ten frames last a third of a second, so the
  // rate is still 0.
  const Case cases[] = {
      {"30 a second", std::vector<float>(15, 1.f / 30.f), 30.f},
      {"not yet half a second", std::vector<float>(10, 1.f / 30.f), 0.f},
      {"uneven", {0.25f, 0.125f, 0.125f}, 6.f},
      {"one long frame", {2.f}, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LVFPS fps;
    for (float dt : c.frames) fps.UpdateFPS(dt);
    EXPECT_NEAR(fps.m_Fps, c.rate, 0.01f);
  }
  LVFPS fps;
  fps.m_Fps = 29.96f;
  EXPECT_EQ(fps.Text(), "FPS: 30.0");
}

TEST(FrameRateLabel, SitsNearTheTopRightOfAnyWindowAndDrawsRed) {
  // The label starts 180 left of the window's right edge: 1080 - 180 = 900 and 648 - 180 = 468.
  EXPECT_EQ(LVFPS::LabelRect(1080), (engine::GuiRect{900, 0, 100, 50}));
  EXPECT_EQ(LVFPS::LabelRect(648), (engine::GuiRect{468, 0, 100, 50}));
  testing_support::TestWorld world;
  engine::SceneObject::Create("Test")->AddComponent<LVFPS>();
  // The first interval also counts the frame that only started the clock: the second one is the plain rate.
  world.StepFrames(65);
  const engine::GuiRecordItem* label = nullptr;
  // The search accepts text that starts with "FPS: " and keeps the last such label of the pass.
  for (const engine::GuiRecordItem& item : engine::Gui::lastPass())
    if (item.kind == engine::GuiKind::Label && item.text.rfind("FPS: ", 0) == 0) label = &item;
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text, "FPS: 60.0");
  EXPECT_EQ(label->screenRect, LVFPS::LabelRect(1080));
  EXPECT_EQ(label->color, engine::Color(1, 0, 0, 1));
}

}  // namespace
