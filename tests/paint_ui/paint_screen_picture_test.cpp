// The paint screen over a real picture, opened as a gallery tap opens it: rooms tapped through the gesture road,
// the pinch and the mouse wheel zooming the view, and the reset-view button they bring.
#include <gtest/gtest.h>

#include "app/OpenPictureOption.h"
#include "engine/input/input.h"
#include "framework/hubs/UIAction.h"
#include "paint/session/LV_DrawDragMgr.h"
#include "paint/session/LV_DrawMgr.h"
#include "paint_screen_fixture.h"
#include "ui/driver/UiStepRunner.h"

namespace paint_screen_test {
namespace {

// Each test begins with the picture open, its paint window shown and the loading panel gone. The
// driver is built on run and declared after it, so it is destroyed first. mgr and window are plain
// pointers to objects this class does not own, and both are set only once SetUp gets through.
class PaintScreenPictureTest : public ::testing::Test {
 protected:
  PaintScreenPictureTest() : run("PaintPicture_" + TestName()) {}
  void SetUp() override {
    // A skip or a failed assertion leaves SetUp at once and the test body is not run, so the
    // bodies may use mgr, window and driver without checking them.
    if (!HavePackage()) GTEST_SKIP() << "the app package is not built here";
    AppRootOptions o = run.Options();
    o.screenWidth = 1080;
    o.screenHeight = 1920;
    o.withPaintWorkers = true;
    ASSERT_TRUE(run.Start(o));
    // The gallery has to be ready for a click before one is sent, so the wait comes before Click
    // and not after.
    ASSERT_TRUE(run.PumpUntil(OpenPictureOption::ReadyForClick, 8000));
    driver = std::make_unique<testing_support::UiTestDriver>(run);
    OpenPictureOption::Click("animal_pig_3");
    ASSERT_TRUE(run.PumpUntil(
        [&] {
          // The manager is looked up afresh on each poll, because it may not exist until the click
          // has been handled. When the wait succeeds, mgr is the instance that was seen Ready.
          mgr = LV_DrawMgr::InstanceNotAutoCreate();
          return mgr && mgr->CurrentState() == LV_DrawMgr::State::Ready &&
                 UIManager::Instance()->IsShown("Panel_PaintView_Third") &&
                 !UIManager::Instance()->IsShown("Panel_Loading");
        },
        6000));
    window = dynamic_cast<Panel_PaintView_Third*>(UIManager::Instance()->FindWindow("Panel_PaintView_Third"));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(driver->WaitFrames(30));
  }
  // Reads x alone as the zoom of the view, from the transform that dragging and pinching act on.
  float Scale() const { return mgr->dragCtrl()->transform()->localScale().x; }
  bool ResetShown() const { return window->btn_resetLocate->sceneObject()->ActiveSelf(); }

  testing_support::AppRun run;
  std::unique_ptr<testing_support::UiTestDriver> driver;
  LV_DrawMgr* mgr = nullptr;
  Panel_PaintView_Third* window = nullptr;
};

TEST_F(PaintScreenPictureTest, ATappedRoomOfTheSelectedColourFillsAndTheStripFollows) {
  // Group and room are taken from the live record, so the test depends on no fixed ids, only on
  // the selected colour having a room left.
  BlockItem* sel = window->blockPanel->curSelItem();
  ASSERT_NE(sel, nullptr);
  const auto group = mgr->GetCurrentRuntimeData()->GetRoomGroup(sel->groupId());
  ASSERT_TRUE(group && !group->remainRooms.empty());
  const int room = group->remainRooms.front()->roomID;
  std::vector<PaintRoomArgs> seen;
  auto c =
      GameResponse::Paint::onPaintRoom.Connect([&](const std::shared_ptr<PaintRoomArgs>& a) { seen.push_back(*a); });
  ASSERT_TRUE(driver->TapRoom(room));
  ASSERT_TRUE(driver->WaitFrames(2));
  // One tap must raise exactly one paint event. The arguments were copied in the handler, so they
  // can be read here after the event is over.
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].roomID, room);
  EXPECT_EQ(seen[0].result, PaintResultType::Success);
  EXPECT_GT(sel->progress(), 0.f) << "the swatch's ring follows the live record";
  EXPECT_NE(window->m_progressText->text(), "") << window->m_progressText->text();
  EXPECT_FALSE(driver->TapRoom(999999)) << "an unknown room is refused with a line";
}

// The script step a whole-app road paints with: every room of the selected colour tapped, the strip moving on to the
// next colour by itself, until the picture is done.
TEST_F(PaintScreenPictureTest, PaintingEachSelectedColourInTurnFinishesThePicture) {
  // Any result but Success lands in other, so its final zero shows that no tap met a wrong colour
  // or a room already painted.
  int success = 0, other = 0;
  auto c = GameResponse::Paint::onPaintRoom.Connect(
      [&](const std::shared_ptr<PaintRoomArgs>& a) { (a->result == PaintResultType::Success ? success : other)++; });
  bool finished = false;
  auto f = GameResponse::Paint::onFinishAllPaint.Connect([&](const auto&) { finished = true; });
  const auto runtime = mgr->GetCurrentRuntimeData();
  // Counted before the first tap, since the list shrinks as rooms are filled. It is compared with
  // the successes at the end.
  const std::size_t rooms = runtime->GetRemainRooms(false).size();
  std::vector<int> colours;
  // The bound of 20 passes stops the loop if the strip never moves on. The test then fails on
  // finished instead of hanging.
  for (int guard = 0; guard < 20 && !finished; ++guard) {
    // The selected id is noted before painting, because the selection moves on by itself
    // afterwards and the check on the emptied group needs the old one.
    colours.push_back(mgr->GetCurrentSelectedGroupID());
    ASSERT_TRUE(driver->PaintColour()) << "colour " << colours.back();
    EXPECT_TRUE(runtime->GetRoomGroup(colours.back())->remainRooms.empty());
    EXPECT_FLOAT_EQ(Scale(), 1.f) << "a room under the bars was glided to and the view reset";
    ASSERT_TRUE(driver->WaitFrames(60));  // the swatch's finish and the next colour's selection
  }
  EXPECT_TRUE(finished);
  // One entry is added per pass, so a colour that needed a second pass would make this nine.
  EXPECT_EQ(colours.size(), 8u);
  EXPECT_EQ(static_cast<std::size_t>(success), rooms) << "one tap a room";
  EXPECT_EQ(other, 0);
}

TEST_F(PaintScreenPictureTest, APinchAndTheWheelZoomAndBringTheResetButton) {
  const float start = Scale();
  EXPECT_FALSE(ResetShown());
  ASSERT_TRUE(driver->Pinch(UiPoint{540, 1100}, 200, 700, 20));
  ASSERT_TRUE(driver->WaitFrames(10));
  const float pinched = Scale();
  EXPECT_GT(pinched, start) << "spreading fingers zoom in";
  // A plain wheel over the picture zooms further, about the pointer; over the strip it does not.
  auto wheel = [](UiPoint design, float notches) {
    // The wheel event below is given no position. The cursor event queued ahead of it puts the
    // pointer on the point, so the order of the two matters. Both are only queued, and frames must
    // run before the scale is read.
    const engine::Vector2 at = UiStepRunner::DesignToScreen(design);
    engine::InputEvent cursor;
    cursor.type = engine::InputEvent::Type::Cursor;
    cursor.pointer = -1;
    cursor.position = at;
    engine::Input::instance().queue(cursor);
    engine::InputEvent w;
    w.type = engine::InputEvent::Type::Wheel;
    w.pointer = -1;
    w.wheel = {0.f, notches};
    engine::Input::instance().queue(w);
  };
  wheel(UiPoint{540, 1100}, 2);
  ASSERT_TRUE(driver->WaitFrames(2));
  const float wheeled = Scale();
  // Two notches multiply the scale by the step twice, and the result stops at scaleMax, so the
  // expected value takes the smaller of the two.
  EXPECT_NEAR(wheeled,
              std::min(pinched * LV_DrawDragMgr::kWheelStep * LV_DrawDragMgr::kWheelStep, mgr->dragCtrl()->scaleMax),
              0.01f);
  wheel(UiPoint{540, 120}, 3);  // the colour strip
  ASSERT_TRUE(driver->WaitFrames(2));
  EXPECT_FLOAT_EQ(Scale(), wheeled);
  ASSERT_TRUE(run.PumpUntil([&] { return ResetShown(); }, 120)) << "a zoomed view offers the reset";
  int resets = 0;
  auto c = UIAction::onClickResetEvent.Connect([&](const auto&) { ++resets; });
  ASSERT_TRUE(driver->Tap("Panel_PaintView_Third/BtnResetLocate"));
  EXPECT_EQ(resets, 1);
  // The view returns over a number of frames, so the test polls until the scale is within 0.001 of
  // where it started.
  ASSERT_TRUE(run.PumpUntil([&] { return Scale() <= start + 1e-3f; }, 300)) << "the view goes back";
}

}  // namespace
}  // namespace paint_screen_test
