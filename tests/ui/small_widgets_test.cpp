/*
 * Runs single widgets in a small test world and checks the state they reach after a known number
 * of frames. The first group sits on an overlay canvas: input events are queued, a frame is
 * stepped, and the event system carries them to whatever lies under the point. The progress bar,
 * the award animation and the help tool need no canvas, so those tests build their own world and
 * call the component directly. Time moves only when a test steps frames, so waits and tweens are
 * measured by counting them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/canvas/canvas.h"
#include "engine/canvas/event_system.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "framework/LV_BtnControl.h"
#include "support/test_world.h"
#include "ui/widgets/AwardAnimation.h"
#include "ui/widgets/HelpTool.h"
#include "ui/widgets/LVProgressBar.h"
#include "ui/widgets/LV_BtnClickScale.h"
#include "ui/widgets/RadioButton.h"

namespace {

using engine::SceneObject;
using engine::Vector2;

// Down and up get a frame each, so the press is handled before the release arrives. One tap
// therefore also moves tweens and waits on by two frames.
void Tap(testing_support::TestWorld& world, Vector2 at) {
  for (auto type : {engine::InputEvent::Type::Down, engine::InputEvent::Type::Up}) {
    engine::InputEvent e;
    e.type = type;
    e.position = at;
    engine::Input::instance().queue(e);
    world.StepFrame();
  }
}

// An overlay canvas for widgets tapped through the input and event systems.
class SmallWidgetsTest : public ::testing::Test {
 protected:
  // The canvas is 1080 by 1920, so an object added at the default position has its centre at (540,
  // 960), the point the tests tap.
  void SetUp() override {
    canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>()->set_size_delta({1080, 1920});
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::GraphicRaycaster>();
  }
  // The input system is a singleton that outlives the fixture, so events left in its queue would
  // reach the next test.
  void TearDown() override { engine::Input::instance().reset(); }
  // The Image gives the raycaster a graphic to hit over the whole rect. Objects added later are
  // later siblings under the same canvas.
  SceneObject* Add(const char* name, Vector2 size, Vector2 pos = {}) {
    SceneObject* o = SceneObject::Create(name, canvas->transform());
    auto* r = o->AddComponent<engine::RectTransform>();
    r->set_size_delta(size);
    r->set_anchored_position(pos);
    o->AddComponent<engine::Image>();
    return o;
  }
  testing_support::TestWorld world;
  SceneObject* canvas = nullptr;
};

TEST_F(SmallWidgetsTest, ClickScaleWithoutSmoothingJumpsDownAndBack) {
  SceneObject* o = Add("Item", {400, 200});
  o->AddComponent<LV_BtnClickScale>();
  // The new component gets a frame of its own before any input arrives.
  world.StepFrame();
  engine::InputEvent down;
  down.type = engine::InputEvent::Type::Down;
  down.position = {540, 960};
  engine::Input::instance().queue(down);
  world.StepFrames(2);
  EXPECT_FLOAT_EQ(o->transform()->localScale().x, 0.95f);
  // Copied from the press to keep its position, so the release falls on the same item.
  engine::InputEvent up = down;
  up.type = engine::InputEvent::Type::Up;
  engine::Input::instance().queue(up);
  world.StepFrames(2);
  EXPECT_FLOAT_EQ(o->transform()->localScale().x, 1.f);
}

TEST_F(SmallWidgetsTest, RadioButtonSlidesTheKnobAndBlocksClicksUntilItArrives) {
  SceneObject* bg = Add("Bg", {300, 120});
  SceneObject* knob = Add("Knob", {100, 100});
  auto* radio = bg->AddComponent<RadioButton>();
  radio->img_bg = bg->GetComponent<engine::Image>();
  radio->btn = bg->AddComponent<engine::Button>();
  radio->radio = knob->GetComponent<engine::RectTransform>();
  radio->pos_open = {100, 0};
  // When closed, the 100 wide knob covers -150 to -50 from the centre, so a tap at the centre
  // meets the background that carries the button.
  radio->pos_close = {-100, 0};
  radio->color_open = {0, 255, 0, 255};
  std::vector<bool> handled;
  radio->clickHandler = [&](bool on) { handled.push_back(on); };
  world.StepFrame();
  radio->SetStatus(false);
  EXPECT_EQ(radio->radio->anchored_position().x, -100.f);
  EXPECT_TRUE(handled.empty()) << "SetStatus does not call the handler";
  Tap(world, {540, 960});
  // The status flips with the tap itself, while clicking stays blocked until the knob arrives.
  EXPECT_TRUE(radio->status());
  EXPECT_FALSE(radio->isCanClick());
  Tap(world, {540, 960});  // blocked while the knob moves
  EXPECT_TRUE(radio->status());
  world.StepFrames(15);
  // Exactly one entry: the tap made during the slide was dropped, not kept for later.
  EXPECT_EQ(handled, std::vector<bool>{true});
  EXPECT_TRUE(radio->isCanClick());
  EXPECT_NEAR(radio->radio->anchored_position().x, 100.f, 1e-3f);
  EXPECT_NEAR(radio->img_bg->color().r, 0.f, 1e-3f);
}

TEST_F(SmallWidgetsTest, GuardKeepsOneEntryPerButtonAndAddingAgainRestartsTheWait) {
  auto* a = Add("A", {10, 10})->AddComponent<engine::Button>();
  auto* b = Add("B", {10, 10})->AddComponent<engine::Button>();
  LV_BtnControl* guard = LV_BtnControl::Instance();
  world.StepFrame();
  guard->AddClickInterval(a, 0.2f);
  guard->AddClickInterval(b, 0.2f);
  // A null button adds no entry, which is why the list holds two.
  guard->AddClickInterval(nullptr, 0.2f);
  ASSERT_EQ(guard->btnList()->size(), 2u);
  world.StepFrames(9);  // 0.15 s
  // For a the 0.2 s now count from 0.15 s, so its wait ends at 0.35 s. The entry is reused and the
  // list stays at two.
  guard->AddClickInterval(a, 0.2f);
  EXPECT_EQ(guard->btnList()->size(), 2u);
  // 13 frames in all are about 0.217 s: past the 0.2 s of b, but only 4 frames into the new wait
  // of a.
  world.StepFrames(4);
  EXPECT_TRUE(b->interactable());
  EXPECT_FALSE(a->interactable()) << "its wait restarted";
  // 14 frames since the restart are about 0.233 s, so a is released too and its entry leaves the
  // list.
  world.StepFrames(10);
  EXPECT_TRUE(a->interactable());
  EXPECT_TRUE(guard->btnList()->empty());
}

TEST(ProgressBarTest, TheFirstValueAlwaysMovesAndValuesClamp) {
  testing_support::TestWorld world;
  auto* fg = SceneObject::Create("Fg")->transform();
  auto* start = SceneObject::Create("Start")->transform();
  auto* end = SceneObject::Create("End")->transform();
  start->SetPosition({0, 0, 0});
  end->SetPosition({100, 50, 10});
  // A place off the line from start to end, so that a move by the bar is visible.
  fg->SetPosition({7, 7, 7});
  auto* bar = SceneObject::Create("Bar")->AddComponent<LVProgressBar>();
  bar->set_value(0.f);  // no transforms: stored, nothing moves
  EXPECT_EQ(bar->value(), 0.f);
  bar->foreground = fg;
  bar->progressStartPos = start;
  bar->progressEndPos = end;
  bar->set_value(0.5f);
  // Halfway from (0, 0, 0) to (100, 50, 10) on each axis.
  EXPECT_EQ(fg->position(), engine::Vector3(50, 25, 5));
  bar->set_value(3.f);
  EXPECT_EQ(bar->value(), 1.f);
  EXPECT_EQ(fg->position(), engine::Vector3(100, 50, 10));
}

// The reward glow's phases: sweep 0.5 s, full with particles 1 s, rest 2 s; a period of 3.5 s.
TEST(AwardAnimationTest, ParticlesShowInTheFullPhaseOfEveryPeriod) {
  testing_support::TestWorld world;
  // With 0.05 s a frame the phases are 10, 20 and 40 frames, and a period is 70.
  world.SetFrameDelta(0.05);
  SceneObject* o = SceneObject::Create("Award");
  // The object stays inactive while the fields are filled in, so the animation first runs with its
  // particles and delay set.
  o->SetActive(false);
  auto* award = o->AddComponent<AwardAnimation>();
  SceneObject* particles = SceneObject::Create("Particles");
  award->m_particleObj = particles;
  // Without a delay the times below count from the activation.
  award->m_delayFactor = {0, 0};
  o->SetActive(true);
  struct At {
    double t;
    bool particles;
  };
  // The times must rise, since the clock is never set back. The last two fall in the second
  // period: 4.2 - 3.5 = 0.7 s is in the full phase, 5.1 - 3.5 = 1.6 s in the rest.
  const At checks[] = {{0.4, false}, {0.6, true}, {1.4, true}, {1.6, false}, {3.4, false}, {4.2, true}, {5.1, false}};
  double now = 0;
  for (const At& c : checks) {
    // The small margin absorbs the rounding of adding 0.05 again and again. Without it a sum just
    // below the target would cost an extra frame.
    while (now + 1e-9 < c.t) {
      world.StepFrame();
      now += 0.05;
    }
    EXPECT_EQ(particles->ActiveSelf(), c.particles) << "at " << c.t;
  }
}

TEST(HelpToolTest, AnEqualValuePlaysNothing) {
  testing_support::TestWorld world;
  auto* tool = SceneObject::Create("Help")->AddComponent<HelpTool>();
  bool finished = false;
  // With equal values the callback is not run either, so a caller can't wait for it in that case.
  tool->PlayEffect(3, 3, [&] { finished = true; });
  EXPECT_FALSE(finished);
  tool->PlayEffect(3, 5, [&] { finished = true; });  // no flying text on the template: done at once
  EXPECT_TRUE(finished);
}

}  // namespace
