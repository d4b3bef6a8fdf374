/*
 * Drives the touch tracker with simulated finger events on a canvas world and compares the
 * callbacks it raises, in order, with an expected log. A test queues events with touch and then
 * calls frame, which lets the tracker process them, so several events before one frame count as
 * simultaneous. The tracker follows a single finger at a time, and most expectations concern which
 * finger that is and when it is released.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/canvas/canvas_fixture.h"
#include "framework/LVTouchCheck.h"

namespace {

using Type = engine::InputEvent::Type;

// A tracker on the fixture's canvas world, logging each callback as "begin|stay|end@x,y" (+ "moved").
class TouchCheck : public CanvasTest {
 protected:
  void SetUp() override {
    // The base fixture builds the world that CreateMain puts the tracker into, so it has to come
    // first.
    CanvasTest::SetUp();
    check = LVTouchCheck::CreateMain();
    auto rec = [this](const char* what) {
      return [this, what](const TouchInfo& i) {
        // Coordinates are cut to whole numbers, so the log compares as plain text.
        log.push_back(std::string(what) + "@" + std::to_string(int(i.currentPoint.x)) + "," +
                      std::to_string(int(i.currentPoint.y)) + (i.isMoved ? " moved" : ""));
      };
    };
    check->onTouchBegin = rec("begin");
    check->onTouchStay = rec("stay");
    check->onTouchEnd = rec("end");
  }
  void TearDown() override {
    // The callbacks capture this fixture, so they are dropped before the world is torn down.
    check->onTouchBegin = check->onTouchStay = check->onTouchEnd = nullptr;
    CanvasTest::TearDown();
  }

  LVTouchCheck* check = nullptr;
  std::vector<std::string> log;
};

TEST_F(TouchCheck, BeginStayEndOfOneFingerAndNoMoveInTheFirstFrame) {
  // A second CreateMain returns the existing tracker instead of adding another.
  EXPECT_EQ(LVTouchCheck::CreateMain(), check);
  EXPECT_EQ(LVTouchCheck::main(), check);
  EXPECT_EQ(check->sceneObject()->name(), "[TouchDetector]");
  EXPECT_TRUE(check->sceneObject()->hidden()) << "kept out of the scene hierarchy views";
  touch(Type::Down, 0, {100, 100});
  frame();
  TouchInfo info;
  ASSERT_TRUE(check->GetTouchInfo(info));
  EXPECT_TRUE(info.isFirstPoint);
  EXPECT_FALSE(info.isMoved);
  touch(Type::Move, 0, {140, 100});
  frame();
  frame();  // stays without moving
  touch(Type::Up, 0, {140, 100});
  frame();
  EXPECT_EQ(log, (std::vector<std::string>{"begin@100,100", "stay@140,100 moved", "stay@140,100", "end@140,100"}));
  EXPECT_FALSE(check->GetTouchInfo(info));
  // When nothing is tracked, the caller's struct is cleared as well, so the old position does not
  // linger in it.
  EXPECT_EQ(info.currentPoint.x, 0.f);
  EXPECT_FALSE(check->HasTouched());
}

TEST_F(TouchCheck, SecondFingerIsIgnoredWhileOneIsTracked) {
  touch(Type::Down, 0, {100, 100});
  frame();
  touch(Type::Down, 1, {500, 500});
  frame();
  touch(Type::Up, 1, {500, 500});
  frame();
  // Both later frames report a stay for finger 0; neither the press nor the release of finger 1
  // leaves a trace.
  EXPECT_EQ(log, (std::vector<std::string>{"begin@100,100", "stay@100,100", "stay@100,100"}));
}

TEST_F(TouchCheck, FingerLiftedAndAnotherPutDownInOneFrameEndsTheFirstAndBeginsTheSecond) {
  touch(Type::Down, 0, {100, 100});
  frame();
  touch(Type::Up, 0, {100, 100});
  touch(Type::Down, 1, {300, 300});
  frame();
  // The end is reported before the new begin, so a listener does not see two touches open at once.
  EXPECT_EQ(log, (std::vector<std::string>{"begin@100,100", "end@100,100", "begin@300,300"}));
}

TEST_F(TouchCheck, TouchOverTheUIIsNotTakenAndAnotherFingerElsewhereInTheFrameIs) {
  image("button", {0, 0}, {400, 400}, engine::Color{1, 1, 1, 1});
  // Brings the canvas up to date with the new image before its screen position is taken.
  update();
  const engine::Vector2 over = screen({0, 0});
  touch(Type::Down, 0, over);
  touch(Type::Down, 1, {50, 50});
  frame();
  // The finger over the image is passed over without using up the frame, so the second finger is
  // still taken.
  EXPECT_EQ(log, (std::vector<std::string>{"begin@50,50"}));

  // Both fingers are lifted and the log is cleared, so the next press starts from an idle tracker.
  touch(Type::Up, 0, over);
  touch(Type::Up, 1, {50, 50});
  frame();
  log.clear();
  check->ignoredOnUI = false;
  touch(Type::Down, 2, over);
  frame();
  ASSERT_EQ(log.size(), 1u);
  // Only the prefix is compared, because the coordinates depend on how the canvas maps to the
  // screen.
  EXPECT_EQ(log[0].rfind("begin@", 0), 0u);
}

TEST_F(TouchCheck, ForceEndCallsEndOnceAndAnEndFromInsideTheEndCallbackIsRefused) {
  int ends = 0;
  check->onTouchEnd = [&](const TouchInfo&) {
    ++ends;
    // Ending again from inside the end callback must be refused, otherwise the callback would call
    // itself without end.
    check->ForceEndTouch();
  };
  touch(Type::Down, 0, {100, 100});
  frame();
  check->ForceEndTouch();
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(check->HasTouched());
  frame();  // the finger still down is not taken again: it no longer begins
  EXPECT_FALSE(check->HasTouched());
}

}  // namespace
