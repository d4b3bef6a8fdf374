/*
 * Runs the paint view with simulated touches and checks what the player would see: the position
 * and scale of the picture, the reset button events, the highlight material and the screen
 * position of rooms. Touches are queued as input events and take effect when the next frame is
 * stepped; some checks skip that path and call the gesture recogniser directly. Pinches, glides
 * and flings act on the same root transform, so the gesture tests read its position and scale.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/render_target.h"
#include "framework/hubs/GameResponse.h"
#include "framework/hubs/HubEvent.h"
#include "framework/hubs/UIAction.h"
#include "paint/session/LV_DrawDragMgr.h"
#include "paint/view/LV_DrawHighlightPatterns.h"
#include "paint/session/LV_DrawMgr.h"
#include "paint/session/LV_DrawTool.h"
#include "paint_view_fixture.h"
#include "support/test_world.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// The paint view on a small generated picture, with touches fed through the engine's input snapshot.
class DrawViewThreads : public paint_test::PaintViewFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(PaintViewFixture::SetUp());
    drag_ = mgr_->dragCtrl();
    ASSERT_TRUE(drag_);
  }
  void TearDown() override {
    // Fingers left down by a test would otherwise carry over into the next one through the shared
    // input instance.
    engine::Input::instance().reset();
    if (mgr_) mgr_->ResetPaint();
  }

  void Touch(engine::InputEvent::Type type, int pointer, Vector2 p) {
    engine::InputEvent e;
    e.type = type;
    e.pointer = pointer;
    e.position = p;
    engine::Input::instance().queue(e);
  }
  // Two fingers down at a and b, then moved to a2 and b2 in the next frame.
  void Pinch(Vector2 a, Vector2 b, Vector2 a2, Vector2 b2) {
    // The first frame records the starting distance between the fingers; the moves need a frame of
    // their own to be read as a change from it. The fingers stay down until Lift is called.
    Touch(engine::InputEvent::Type::Down, 0, a);
    Touch(engine::InputEvent::Type::Down, 1, b);
    world_.StepFrame();
    Touch(engine::InputEvent::Type::Move, 0, a2);
    Touch(engine::InputEvent::Type::Move, 1, b2);
    world_.StepFrame();
  }
  void Lift() {
    Touch(engine::InputEvent::Type::Up, 0, {});
    Touch(engine::InputEvent::Type::Up, 1, {});
    world_.StepFrames(2);
  }
  Vector3 Position() const { return drag_->transform()->position(); }
  float Scale() const { return drag_->transform()->localScale().x; }
  // Declared here, this name hides the version for rooms within the class, so these tests pass
  // world points.
  Vector2 ScreenOf(Vector3 world) const {
    const Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  // The picture point (in the gesture root's space) under a screen point.
  Vector3 LocalUnder(Vector2 screen) const {
    return drag_->transform()->InverseTransformPoint(mgr_->ScreenPosToWorldPos(screen));
  }

  LV_DrawDragMgr* drag_ = nullptr;
};

TEST_F(DrawViewThreads, APinchScalesAroundThePointUnderTheFingers) {
  StartSession();
  const Vector2 mid{500, 900};
  // Remembered in the picture's own space before the pinch. After the scale change the same
  // picture point must land under the fingers' midpoint again.
  const Vector3 pivot = LocalUnder(mid);
  // The fingers spread by 100 pixels in one frame: scale += 1/60 x 0.3 x 100 at scale 1.
  Pinch({450, 900}, {550, 900}, {400, 900}, {600, 900});
  EXPECT_TRUE(drag_->IsZooming());
  // The distance grows from 100 to 200 pixels, which adds 100 x 0.3 / 60 = 0.5 to the scale of 1.
  EXPECT_NEAR(Scale(), 1.5f, 1e-4f);
  const Vector2 pivotNow = ScreenOf(drag_->transform()->TransformPoint(pivot));
  EXPECT_NEAR(pivotNow.x, mid.x, 0.05f);
  EXPECT_NEAR(pivotNow.y, mid.y, 0.05f);

  // Both fingers slide 40 pixels right without spreading: a pan, no scale change.
  const Vector3 before = Position();
  Touch(engine::InputEvent::Type::Move, 0, {440, 900});
  Touch(engine::InputEvent::Type::Move, 1, {640, 900});
  world_.StepFrame();
  EXPECT_NEAR(Scale(), 1.5f, 1e-4f);
  EXPECT_GT(Position().x, before.x);
  EXPECT_NEAR(Position().y, before.y, 1e-4f);
  Lift();
  EXPECT_FALSE(drag_->IsZooming());

  // At the largest scale an outward pinch leaves it there.
  drag_->DoReset();
  drag_->ApplyScale({10, 10, 10});
  Pinch({450, 900}, {550, 900}, {300, 900}, {700, 900});
  EXPECT_FLOAT_EQ(Scale(), 10.0f);
  Lift();

  // A second finger ends a one-finger press: its release is no tap.
  drag_->DoReset();
  int taps = 0;
  drag_->onPressUp = [&](Vector2) { ++taps; };
  drag_->Recognise({true, false, false, {500, 900}, 1});
  // The finger count of 2 drops the press, so the release that follows, though at the same point
  // and with one finger, has no press to complete.
  drag_->Recognise({false, false, false, {500, 900}, 2});
  drag_->Recognise({false, true, false, {500, 900}, 1});
  EXPECT_EQ(taps, 0);
}

TEST_F(DrawViewThreads, APinchOutsideReadyMovesNothing) {
  const Vector3 before = Position();
  // The same pinch as in the test before, where it gives 1.5. No session was started, so the scale
  // stays 1; the fingers are not lifted here and TearDown clears them.
  Pinch({450, 900}, {550, 900}, {400, 900}, {600, 900});
  EXPECT_FALSE(drag_->IsZooming());
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
  EXPECT_FLOAT_EQ(Position().x, before.x);
}

TEST_F(DrawViewThreads, FocusGlideThenResetGlideAndTheButtonEvents) {
  StartSession();
  std::vector<bool> shown;
  auto c = GameResponse::Paint::onNeedShowOrHideResetViewButton.Connect(
      [&](NeedShowOrHideResetViewButtonArgs a) { shown.push_back(a.isShow); });
  int focusDone = 0, resetDone = 0;
  // Radius 25: scale 10 - 9 x 0.5 = 5.5; the target is (initial - focus) x scale.
  drag_->TweenFocusWithFactor({1, 0.5f, 0}, 25, [&] { ++focusDone; });
  EXPECT_TRUE(drag_->IsFocusTweening());
  world_.StepFrames(15);
  EXPECT_TRUE(drag_->IsFocusTweening()) << "0.25 s into a 0.5 s glide";
  EXPECT_GT(Scale(), 1.0f);
  EXPECT_LT(Scale(), 5.5f);
  // A tap during the focus glide is refused.
  int painted = 0;
  auto p = GameResponse::Paint::onPaintRoom.Connect([&](std::shared_ptr<PaintRoomArgs>) { ++painted; });
  mgr_->OnPressUp({540, 960});
  EXPECT_EQ(painted, 0);
  // 15 + 30 frames make 0.75 s, past the end of the 0.5 s glide.
  world_.StepFrames(30);
  EXPECT_FALSE(drag_->IsFocusTweening());
  EXPECT_EQ(focusDone, 1);
  EXPECT_NEAR(Scale(), 5.5f, 1e-4f);
  // (0 - 1) x 5.5 = -5.5 for x, and (0 - 0.5) x 5.5 = -2.75 for y.
  EXPECT_NEAR(Position().x, -5.5f, 1e-3f);
  EXPECT_NEAR(Position().y, -2.75f, 1e-3f);
  world_.StepFrames(10);
  EXPECT_EQ(shown, std::vector<bool>{true}) << "crossing scale 3 announces the button once";

  // A fling stops as soon as a glide runs.
  drag_->moveInfo.maxMoveSpeed = 20;
  // No frame passes between press and release, and 100 pixels are past the tap limit, so this
  // starts a fling.
  drag_->Recognise({true, false, false, {500, 900}, 1});
  drag_->Recognise({false, true, false, {600, 900}, 1});
  ASSERT_TRUE(drag_->IsMoving());
  drag_->TweenResetView([&] { ++resetDone; });
  EXPECT_EQ(shown, (std::vector<bool>{true, false})) << "the reset glide hides the button at once";
  world_.StepFrame();
  EXPECT_FALSE(drag_->IsMoving());
  EXPECT_TRUE(drag_->IsResetTweening());
  world_.StepFrames(30);
  EXPECT_FALSE(drag_->IsResetTweening());
  EXPECT_EQ(resetDone, 1);
  EXPECT_NEAR(Scale(), 1.0f, 1e-4f);
  EXPECT_NEAR(Position().x, 0.0f, 1e-4f);
  EXPECT_NEAR(Position().y, 0.0f, 1e-4f);
  world_.StepFrames(5);
  // On its way down the glide passes scale 3 as well, but the button was already announced as
  // hidden, so no second event follows.
  EXPECT_EQ(shown, (std::vector<bool>{true, false}));

  // Focus scales for a large and a tiny room.
  const struct { float radius, scale; } rooms[] = {{80, 1}, {0, 10}};
  for (const auto& r : rooms) {
    drag_->DoReset();
    drag_->TweenFocusWithFactor({0, 0, 0}, r.radius, nullptr);
    world_.StepFrames(40);
    EXPECT_NEAR(Scale(), r.scale, 1e-4f) << r.radius;
  }
}

TEST_F(DrawViewThreads, TheChosenPatternAndTintReachThePictureMaterial) {
  engine::Material* mat = mgr_->picMaterial();
  ASSERT_TRUE(mat);
  ASSERT_EQ(mgr_->m_HighlightTextures.size(), static_cast<size_t>(LV_DrawHighlightPatterns::kCount));
  const engine::Color tint{1, 0.68f, 0.58f, 1};
  RaiseEvent(UIAction::onPaintHighlightTextureSelect, [&](PaintHighlightTextureSelectArgs& a) {
    a.paintHighlightTextureName = "Highlight_3";
    a.paintHighlightTextureColor = tint;
  });
  auto tex = mat->GetTexture("_HighlightTexSample");
  ASSERT_TRUE(tex);
  EXPECT_EQ(tex->name(), "Highlight_3");
  EXPECT_FLOAT_EQ(mat->GetColor("_HighlightTintColor").g, 0.68f);
  // A name that matches no pattern keeps the current one.
  mgr_->SetHighlightTexture("Highlight_99");
  mgr_->SetHighlightTexture("");
  EXPECT_EQ(mat->GetTexture("_HighlightTexSample"), tex);
  // The patterns repeat and are not all alike.
  EXPECT_EQ(tex->wrapMode(), engine::WrapMode::Repeat);
  // Both pixels belong to the first pattern: its alpha differs between y 0 and y 8, so it is not a
  // flat fill.
  EXPECT_NE(mgr_->m_HighlightTextures[0]->GetPixel32(0, 8).a, mgr_->m_HighlightTextures[0]->GetPixel32(0, 0).a);
}

TEST_F(DrawViewThreads, RoomPositionsFollowThePicture) {
  EXPECT_EQ(LV_DrawTool::GetRoomWorldPos(0).x, 0.0f) << "no picture: the zero vector";
  StartSession();
  const auto data = mgr_->GetCurrentPaintTextureData();
  const RoomPtr room = data->roomGroups[0]->rooms[0];
  const int w = data->width;
  // The room's centre is one index into the grid: the remainder by the width is the column and the
  // quotient is the row.
  const Vector3 expected = mgr_->GridPosToWorldPos(room->centerGrid % w, room->centerGrid / w);
  Vector3 at = LV_DrawTool::GetRoomWorldPos(room->roomID);
  EXPECT_FLOAT_EQ(at.x, expected.x);
  EXPECT_FLOAT_EQ(at.y, expected.y);
  const Vector2 screen = LV_DrawTool::GetRoomScreenPos(room->roomID);
  const Vector2 projected = ScreenOf(expected);
  EXPECT_NEAR(screen.x, projected.x, 1e-3f);
  EXPECT_NEAR(screen.y, projected.y, 1e-3f);
  // Moving the picture moves the answer with it.
  drag_->transform()->SetPosition({1, 0, 0});
  at = LV_DrawTool::GetRoomWorldPos(room->roomID);
  // The expected point was worked out before the move, so the 1 is exactly the shift of the
  // picture.
  EXPECT_NEAR(at.x, expected.x + 1, 1e-4f);
  // An id that matches no room gives the zero vector, just as a view without a picture does.
  const Vector2 none = LV_DrawTool::GetRoomScreenPos(-5);
  EXPECT_EQ(none.x, 0.0f);
  EXPECT_EQ(none.y, 0.0f);
}

TEST_F(DrawViewThreads, AThrowingInitListenerIsLoggedWithItsStackAndProcessingGoesOn) {
  world_.ExpectLog(engine::LogType::Error, "onPaintInitProcess error!, msg = boom, stack = ");
  std::string line;
  // The text is copied because the view passed in need not outlive the call. The handler writes to
  // a local variable, so it is removed before the test ends.
  const int handler = engine::AddLogHandler([&](std::string_view text, std::string_view, engine::LogType type) {
    if (type == engine::LogType::Error) line = std::string(text);
  });
  auto c = GameResponse::Paint::onPaintInitProcess.Connect(
      [](std::shared_ptr<PaintInitProcessArgs>) { throw std::runtime_error("boom"); });
  StartSession();
  engine::RemoveLogHandler(handler);
  const size_t at = line.find("stack = ");
  ASSERT_NE(at, std::string::npos);
  // 8 is the length of "stack = ", so more than 10 characters of stack text must follow it.
  EXPECT_GT(line.size(), at + 8 + 10) << "the frames follow the stack label";
}

}  // namespace
