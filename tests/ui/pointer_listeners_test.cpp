/*
 * Checks the three pointer listeners side by side on one object, each fetched through its own
 * static `Get` and each passing pointer events on to its own handlers. Taps are queued as input
 * events and reach the object only as frames are stepped. Handlers append to a list or a counter,
 * so the tests can compare order as well as number.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_world.h"
#include "ui/LV_UIClickListener.h"
#include "ui/LV_UIEventListener.h"
#include "ui/LV_UIPressListener.h"
#include "ui/window_test_support.h"

namespace {

using namespace ui_test;
using engine::SceneObject;

// A full-screen image on an overlay canvas, tapped through the input and event systems.
class PointerListenersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::GraphicRaycaster>();
    target = SceneObject::Create("Target", canvas->transform());
    AddRect(target, {1080, 1920});
    // The image gives the raycaster something to hit; the listeners draw nothing themselves.
    target->AddComponent<engine::Image>();
    world.StepFrame();
  }
  // The input is one shared instance, so events or a pressed pointer left here would carry over
  // into the next test.
  void TearDown() override { engine::Input::instance().reset(); }
  // Down and up go in on separate frames, both at the middle of the 1080 by 1920 target.
  void Tap() {
    QueuePointer(engine::InputEvent::Type::Down, {540, 960});
    world.StepFrame();
    QueuePointer(engine::InputEvent::Type::Up, {540, 960});
    world.StepFrames(2);
  }
  testing_support::TestWorld world;
  SceneObject* target = nullptr;
};

// `Get` finds or adds: a null object gives null, and a second call returns the component made by
// the first, so repeated calls do not pile up components.
TEST_F(PointerListenersTest, GetAddsOneRelayAndKeepsItsCallbacks) {
  EXPECT_EQ(LV_UIEventListener::Get(nullptr), nullptr);
  LV_UIEventListener* relay = LV_UIEventListener::Get(target);
  int first = 0;
  relay->onClick.Add([&](SceneObject&, engine::PointerEventData&) { ++first; });
  EXPECT_EQ(LV_UIEventListener::Get(target), relay);
  EXPECT_EQ(target->GetComponents<LV_UIEventListener>().size(), 1u);
  EXPECT_EQ(LV_UIClickListener::Get(target), LV_UIClickListener::Get(target));
  EXPECT_EQ(LV_UIPressListener::Get(target), LV_UIPressListener::Get(target));
  EXPECT_TRUE(relay->onClick.HasHandlers()) << "callbacks set earlier stay";
}

TEST_F(PointerListenersTest, CallbacksAreMulticastAndGetTheirObject) {
  std::vector<std::string> seen;
  LV_UIEventListener* relay = LV_UIEventListener::Get(target);
  relay->onClick.Add([&](SceneObject& o, engine::PointerEventData&) { seen.push_back("click1:" + o.name()); });
  relay->onClick.Add([&](SceneObject&, engine::PointerEventData&) { seen.push_back("click2"); });
  relay->onPress.Add([&](SceneObject&, bool down, engine::PointerEventData&) { seen.push_back(down ? "down" : "up"); });
  LV_UIPressListener::Get(target)->onPress.Add(
      [&](SceneObject&, bool down, engine::PointerEventData&) { seen.push_back(down ? "pdown" : "pup"); });
  LV_UIClickListener::Get(target)->onClick.Add([&](SceneObject&, engine::PointerEventData&) { seen.push_back("c"); });
  Tap();
  // The release comes before the click, the relay before the separate press and click listeners,
  // and handlers of one field run in the order they were added.
  EXPECT_EQ(seen, (std::vector<std::string>{"down", "pdown", "up", "pup", "click1:Target", "click2", "c"}));
  // Replacing the field drops the earlier handlers.
  seen.clear();
  // Only the relay's two fields are emptied. The separate listeners keep their handlers, so
  // "pdown", "pup" and "c" stay while "down" and "up" go.
  relay->onClick.Clear();
  relay->onClick.Add([&](SceneObject&, engine::PointerEventData&) { seen.push_back("only"); });
  relay->onPress.Clear();
  Tap();
  EXPECT_EQ(seen, (std::vector<std::string>{"pdown", "pup", "only", "c"}));
}

TEST_F(PointerListenersTest, EmptyCallbacksDoNothing) {
  LV_UIEventListener::Get(target);
  Tap();  // no handler set: nothing happens, nothing fails
  SUCCEED();
}

}  // namespace
