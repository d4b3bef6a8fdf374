/*
 * Sends touches through the canvas event system and checks who receives them, in which order, and
 * what scroll rects, buttons and toggles make of them. A test builds its images, calls update() to
 * lay them out and fill the draw lists, queues touches and runs a frame to deliver them. Recorder
 * components write what they receive into one log shared by the fixture, so the order across
 * objects can be compared too. Scrolling that needs no touch is advanced by calling the scroll
 * rect's late pass directly.
 */
#include <string>
#include <vector>

#include "canvas_fixture.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/rect_mask.h"
#include "engine/canvas/scroll_rect.h"
#include "engine/canvas/selectable.h"
#include "engine/core/destroy.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// Records every pointer event it receives.
class Recorder : public Behaviour,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler {
 public:
  // May stay null; events are then ignored.
  std::vector<std::string>* log = nullptr;
  std::string name;
  void add(const char* what) {
    if (log) log->push_back(name + "." + what);
  }
  void on_pointer_enter(PointerEventData&) override { add("enter"); }
  void on_pointer_exit(PointerEventData&) override { add("exit"); }
  void on_pointer_down(PointerEventData&) override { add("down"); }
  void on_pointer_up(PointerEventData&) override { add("up"); }
  void on_pointer_click(PointerEventData&) override { add("click"); }
};

class CanvasEventsTest : public CanvasTest {
 protected:
  // The log is a member of the fixture, so recorders of one test all append to the same list.
  Recorder* recorder(Image* img, const std::string& name) {
    auto* r = img->sceneObject()->AddComponent<Recorder>();
    r->log = &log;
    r->name = name;
    return r;
  }
  // Names the frontmost object under a point given in canvas units from the centre, or gives an
  // empty string when nothing is hit.
  std::string top_at(Vector2 canvas_point) {
    std::vector<RaycastResult> hits;
    EventSystem::current().raycast_all(screen(canvas_point), hits);
    return hits.empty() ? "" : hits.front().object->name();
  }
  std::vector<std::string> log;
};

TEST_F(CanvasEventsTest, LaterSiblingsDrawAndHitOnTop) {
  // a covers x -100 to 100 and b 0 to 200, so 50 lies in both and -50 in a alone.
  Image* a = image("a", {0, 0}, {200, 200}, Color(1, 0, 0, 1));
  image("b", {100, 0}, {200, 200}, Color(0, 0, 1, 1));
  update();
  EXPECT_EQ(top_at({50, 0}), "b");
  EXPECT_EQ(top_at({-50, 0}), "a");
  EXPECT_LT(a->depth(), canvas_obj->transform()->GetChild(1)->sceneObject()->GetComponent<Image>()->depth());

  // Drawn into a target: the overlap shows b's blue.
  auto target = RenderTarget::Create(1080, 1920);
  target->Create();
  CanvasSystem::render(*target);
  // Drawing has to be finished before the pixels are read from the device image.
  Rasterizer::Flush();
  const TextureImage img = target->deviceImage();
  auto px = [&](Vector2 p) {
    const Vector2 s = screen(p);
    // Four bytes a pixel, rows one after another: the byte offset is (y * width + x) * 4.
    return pixel::Read(TextureFormat::ARGB32,
                       img.data + (static_cast<size_t>(s.y) * img.width + static_cast<size_t>(s.x)) * 4);
  };
  EXPECT_EQ(px({50, 0}), (Color32{0, 0, 255, 255}));
  EXPECT_EQ(px({-50, 0}), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(px({0, 300}).a, 0);
}

TEST_F(CanvasEventsTest, OverrideSortingCanvasTakesItsOwnPlace) {
  Image* over = image("over", {0, 0}, {100, 100}, Color(1, 1, 1, 1));
  auto* nested = over->sceneObject()->AddComponent<Canvas>();
  nested->override_sorting = true;
  // 5 lifts "over" above its later sibling and -5 puts it beneath, so here the sorting order
  // outweighs the sibling order.
  nested->sorting_order = 5;
  over->sceneObject()->AddComponent<GraphicRaycaster>();
  image("later", {0, 0}, {100, 100}, Color(1, 1, 1, 1));
  update();
  EXPECT_EQ(top_at({0, 0}), "over");
  nested->sorting_order = -5;
  update();
  EXPECT_EQ(top_at({0, 0}), "later");
}

TEST_F(CanvasEventsTest, RaycastFiltersGroupsMasksAndTargets) {
  Image* back = image("back", {0, 0}, {400, 400}, Color(1, 1, 1, 1));
  Image* front = image("front", {0, 0}, {100, 100}, Color(1, 1, 1, 0));  // invisible still hits
  update();
  EXPECT_EQ(top_at({0, 0}), "front");
  // No update() follows, here or for the group below: both switches must count at the moment of
  // the raycast, not at the next layout.
  front->raycast_target = false;
  EXPECT_EQ(top_at({0, 0}), "back");
  front->raycast_target = true;
  auto* group = front->sceneObject()->AddComponent<CanvasGroup>();
  group->blocks_raycasts = false;
  EXPECT_EQ(top_at({0, 0}), "back");
  group->blocks_raycasts = true;
  // A rect mask clips hits and culls what is wholly outside.
  back->sceneObject()->AddComponent<RectMask2D>();
  Image* inside = image("inside", {150, 0}, {100, 100}, Color(1, 1, 1, 1), back->sceneObject());
  // back reaches from x -200 to 200 and this image starts at 350, so it is culled whole and its
  // depth is -1.
  Image* outside = image("outside", {400, 0}, {100, 100}, Color(1, 1, 1, 1), back->sceneObject());
  update();
  EXPECT_EQ(top_at({180, 0}), "inside");
  EXPECT_EQ(top_at({230, 0}), "");  // part of inside beyond the mask
  EXPECT_EQ(outside->depth(), -1);
  EXPECT_GE(inside->depth(), 0);
}

TEST_F(CanvasEventsTest, TapRaisesEnterDownUpClickThenExit) {
  Image* img = image("btn", {0, 0}, {200, 100}, Color(1, 1, 1, 1));
  recorder(img, "btn");
  update();
  touch(InputEvent::Type::Down, 0, screen({0, 0}));
  frame();
  touch(InputEvent::Type::Up, 0, screen({5, 0}));
  frame();
  // The exit comes last because a lifted finger no longer points at anything.
  EXPECT_EQ(log, (std::vector<std::string>{"btn.enter", "btn.down", "btn.up", "btn.click", "btn.exit"}));
  EXPECT_TRUE(EventSystem::current().is_pointer_over_ui(0));  // the released touch answers its target this frame
  frame();
  EXPECT_FALSE(EventSystem::current().is_pointer_over_ui(0));
}

TEST_F(CanvasEventsTest, ReleaseElsewhereOrCancelGivesNoClick) {
  Image* img = image("btn", {0, 0}, {200, 100}, Color(1, 1, 1, 1));
  recorder(img, "btn");
  update();
  touch(InputEvent::Type::Down, 0, screen({0, 0}));
  frame();
  touch(InputEvent::Type::Move, 0, screen({500, 0}));
  frame();
  touch(InputEvent::Type::Up, 0, screen({500, 0}));
  frame();
  // Leaving the image raises exit at once, but the release still goes to the object that was
  // pressed; no click follows, since the finger is elsewhere.
  EXPECT_EQ(log, (std::vector<std::string>{"btn.enter", "btn.down", "btn.exit", "btn.up"}));
  log.clear();
  // A cancelled touch ends the press with an up, so that nothing stays pressed, but without a
  // click.
  touch(InputEvent::Type::Down, 1, screen({0, 0}));
  frame();
  touch(InputEvent::Type::Cancel, 1, screen({0, 0}));
  frame();
  EXPECT_EQ(log, (std::vector<std::string>{"btn.enter", "btn.down", "btn.up", "btn.exit"}));
}

TEST_F(CanvasEventsTest, TwoFingersRunIndependentSequences) {
  recorder(image("left", {-300, 0}, {200, 200}, Color(1, 1, 1, 1)), "left");
  recorder(image("right", {300, 0}, {200, 200}, Color(1, 1, 1, 1)), "right");
  update();
  touch(InputEvent::Type::Down, 0, screen({-300, 0}));
  // Both touches wait for the same frame and are handled in the order they were queued. Releasing
  // finger 1 first must leave finger 0's press alone, so "left" still gets its click.
  touch(InputEvent::Type::Down, 1, screen({300, 0}));
  frame();
  touch(InputEvent::Type::Up, 1, screen({300, 0}));
  frame();
  touch(InputEvent::Type::Up, 0, screen({-300, 0}));
  frame();
  EXPECT_EQ(log, (std::vector<std::string>{"left.enter", "left.down", "right.enter", "right.down", "right.up",
                                           "right.click", "right.exit", "left.up", "left.click", "left.exit"}));
}

// A list: a scroll rect whose content holds a button; dragging over the button scrolls and un-presses it.
class ScrollTest : public CanvasEventsTest {
 protected:
  // A view of 500 over content of 1000 leaves 500 to scroll. Anchors and pivot at the top left
  // make the content's y 0 at the top and 500 at the bottom end. The cell's centre is 250 right of
  // and 100 below the view's top left corner, which is (0, 150) from the canvas centre: the point
  // the tests touch.
  void SetUp() override {
    CanvasEventsTest::SetUp();
    Image* view = image("view", {0, 0}, {500, 500}, Color(1, 1, 1, 1));
    view->sceneObject()->AddComponent<RectMask2D>();
    content = ui("content", {0, 0}, {500, 1000}, view->sceneObject());
    content->set_anchors({0, 1}, {0, 1});
    content->set_pivot({0, 1});
    content->set_anchored_position({0, 0});
    scroll = view->sceneObject()->AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->horizontal = false;
    Image* cell = image("cell", {250, -100}, {400, 150}, Color(1, 1, 1, 1), content->sceneObject());
    cell->rect_transform()->set_anchors({0, 1}, {0, 1});
    button = cell->sceneObject()->AddComponent<Button>();
    button->on_click.Add([this] { ++clicks; });
    // Recorder and button share the cell, so the raw events and the resulting clicks can be
    // compared.
    recorder(cell, "cell");
    update();
  }
  // Runs only the scroll rect's late pass with a fixed time step, so no input is handled and the
  // result doesn't depend on the frame rate.
  void late(int frames, float dt = 1.f / 60.f) {
    for (int i = 0; i < frames; ++i) scroll->late_pass(dt);
  }
  RectTransform* content = nullptr;
  ScrollRect* scroll = nullptr;
  Button* button = nullptr;
  int clicks = 0;
};

TEST_F(ScrollTest, DragOverAListButtonScrollsAndCancelsItsClick) {
  const Vector2 start = screen({0, 150});
  touch(InputEvent::Type::Down, 0, start);
  frame();
  EXPECT_TRUE(button->is_pressed());
  touch(InputEvent::Type::Move, 0, start + Vector2{0, 5});  // under the threshold
  frame();
  EXPECT_FALSE(scroll->dragging());
  touch(InputEvent::Type::Move, 0, start + Vector2{0, 60});
  frame();
  EXPECT_TRUE(scroll->dragging());
  // Starting a drag takes the press away from the button. That is why the log ends with up and
  // exit, and the release brings no click.
  EXPECT_FALSE(button->is_pressed());
  // The drag starts where the threshold was passed: only later movement scrolls.
  touch(InputEvent::Type::Move, 0, start + Vector2{0, 100});
  frame();
  // The drag began at 60 and ended at 100, so the content moves by 40.
  EXPECT_NEAR(content->anchored_position().y, 40.f, 1e-3f);
  touch(InputEvent::Type::Up, 0, start + Vector2{0, 100});
  frame();
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"cell.enter", "cell.down", "cell.up", "cell.exit"}));
}

TEST_F(ScrollTest, TapOnTheListButtonClicks) {
  touch(InputEvent::Type::Down, 0, screen({0, 150}));
  frame();
  // Two pixels of movement stay under the drag threshold, so this is still a tap.
  touch(InputEvent::Type::Up, 0, screen({0, 152}));
  frame();
  EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollTest, InertiaDecaysByTheDecelerationRatePerSecond) {
  content->set_anchored_position({0, 200});
  scroll->set_velocity({0, 100});
  late(60);
  // v(1 s) = 100 * 0.135; the content moved by the integral of the decay.
  EXPECT_NEAR(scroll->velocity().y, 13.5f, 0.5f);
  // The integral is 100 * (1 - 0.135) / ln(1 / 0.135), about 43, hence more than 40.
  EXPECT_GT(content->anchored_position().y, 200.f + 40.f);
  late(600);
  // Decay alone would never quite reach zero, so a tiny velocity must be cut off to pass this.
  EXPECT_FLOAT_EQ(scroll->velocity().y, 0.f);
}

TEST_F(ScrollTest, ElasticPullsBackOutOfBoundsAndClampedClamps) {
  content->set_anchored_position({0, -100});  // pulled down past the top
  // One pass brings the content only part of the way back; the 120 that follow, two seconds in
  // all, have to settle it.
  late(1);
  EXPECT_GT(content->anchored_position().y, -100.f);
  late(120);
  EXPECT_NEAR(content->anchored_position().y, 0.f, 0.5f);
  scroll->movement_type = ScrollRect::MovementType::Clamped;
  content->set_anchored_position({0, 900});  // beyond the bottom end (max 500)
  // Clamped has no such glide: a single pass puts it at the limit.
  late(1);
  EXPECT_FLOAT_EQ(content->anchored_position().y, 500.f);
}

TEST_F(ScrollTest, DragPastTheEdgeRubberBands) {
  const Vector2 start = screen({0, 150});
  touch(InputEvent::Type::Down, 0, start);
  frame();
  // These first 20 only start the drag and don't scroll, so the pull that counts is 220 - 20 =
  // 200.
  touch(InputEvent::Type::Move, 0, start - Vector2{0, 20});  // begins the drag
  frame();
  touch(InputEvent::Type::Move, 0, start - Vector2{0, 220});  // pull the top down by 200
  frame();
  // Overshoot 200 in a 500 view shows (1 - 1 / (200 * 0.55 / 500 + 1)) * 500.
  const float expected = (1.f - 1.f / (200.f * 0.55f / 500.f + 1.f)) * 500.f;
  // 200 * 0.55 / 500 is 0.22, and (1 - 1 / 1.22) * 500 is about 90.2. The sign is negative because
  // the content is below its top position.
  EXPECT_NEAR(content->anchored_position().y, -expected, 1e-2f);
}

TEST_F(ScrollTest, NormalizedPositionAndHeadFraction) {
  // The two measures run in opposite directions: the normalized position is 1 at the top and 0 at
  // the bottom, the head fraction starts from 0 at the top.
  EXPECT_NEAR(scroll->vertical_normalized_position(), 1.f, 1e-4f);  // at the top
  EXPECT_NEAR(scroll->head_fraction(Axis::Vertical), 0.f, 1e-4f);
  scroll->set_velocity({0, 50});
  // Half of the 500 that can be scrolled is 250. Setting a position also stops the inertia, which
  // would otherwise carry the content on.
  scroll->set_head_fraction(Axis::Vertical, 0.5f);
  EXPECT_NEAR(content->anchored_position().y, 250.f, 1e-3f);
  EXPECT_FLOAT_EQ(scroll->velocity().y, 0.f);
  scroll->set_vertical_normalized_position(0.f);
  EXPECT_NEAR(content->anchored_position().y, 500.f, 1e-3f);
}

TEST_F(ScrollTest, ValueChangedAtMostOncePerPassAndOnlyOnMoves) {
  int changes = 0;
  scroll->on_value_changed.Add([&](Vector2) { ++changes; });
  late(3);
  // The first passes may report a change while the list settles, so the count is taken from here.
  const int baseline = changes;
  late(3);
  EXPECT_EQ(changes, baseline);
  scroll->set_velocity({0, 500});
  late(1);
  EXPECT_EQ(changes, baseline + 1);
}

TEST_F(CanvasEventsTest, ButtonTintFollowsStateAndDisabledWins) {
  Image* img = image("btn", {0, 0}, {200, 100}, Color(1, 1, 1, 1));
  auto* b = img->sceneObject()->AddComponent<Button>();
  update();
  touch(InputEvent::Type::Down, 0, screen({0, 0}));
  frame();
  // Twelve frames are 0.2 s, enough for the fade to finish.
  world.StepFrames(12);  // the fade takes 0.1 s
  EXPECT_NEAR(img->renderer_color().r, 0.7843137f, 1e-4f);
  // The finger is still down, so the button is pressed and disabled at once, and disabled has to
  // win.
  b->set_interactable(false);
  world.StepFrames(12);
  EXPECT_NEAR(img->renderer_color().a, 0.5019608f, 1e-4f);
  EXPECT_EQ(b->current_state(), Selectable::SelectionState::Disabled);
}

TEST_F(CanvasEventsTest, ToggleGroupKeepsOneOn) {
  auto* group = canvas_obj->AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  std::vector<int> changes(3, 0);
  for (int i = 0; i < 3; ++i) {
    Image* img = image("t" + std::to_string(i), {static_cast<float>(i) * 300 - 300, 0}, {200, 200}, Color(1, 1, 1, 1));
    auto* t = img->sceneObject()->AddComponent<Toggle>();
    // Set silently and before joining the group, so the starting state adds nothing to the counts.
    t->set_is_on_without_notify(i == 0);
    t->set_group(group);
    t->on_value_changed.Add([&changes, i](bool) { ++changes[static_cast<size_t>(i)]; });
    toggles.push_back(t);
  }
  update();
  touch(InputEvent::Type::Down, 0, screen({300, 0}));
  frame();
  touch(InputEvent::Type::Up, 0, screen({300, 0}));
  frame();
  EXPECT_FALSE(toggles[0]->is_on());
  EXPECT_TRUE(toggles[2]->is_on());
  // The group switches the first toggle off and that counts as its change; the middle one was
  // never on and hears nothing.
  EXPECT_EQ(changes, (std::vector<int>{1, 0, 1}));
  toggles[2]->set_is_on(false);  // the last one on cannot switch off
  EXPECT_TRUE(toggles[2]->is_on());
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// The draw lists outlive a destroy pass: the next frame's raycasts and canvas pass must skip what was destroyed.
TEST_F(CanvasEventsTest, DestroyedGraphicsLeaveTheListsSafely) {
  Image* a = image("a", {0, 0}, {200, 200}, Color(1, 1, 1, 1));
  image("b", {0, 0}, {100, 100}, Color(1, 1, 1, 1));
  update();
  Destroy(canvas_obj->transform()->GetChild(1)->sceneObject());
  World::RunDestroyPass();  // b's memory goes; the lists still name it until the next canvas pass
  // b was on top at this point, so the raycast has to pass over its stale entry and reach a.
  EXPECT_EQ(top_at({0, 0}), "a");
  update();
  touch(InputEvent::Type::Down, 0, screen({0, 0}));
  frame();
  EXPECT_GE(a->depth(), 0);
  auto target = RenderTarget::Create(64, 64);
  target->Create();
  // No pixels are compared: rendering after the destruction only has to run through.
  CanvasSystem::render(*target);
  Rasterizer::Flush();
}

}  // namespace
}  // namespace engine
