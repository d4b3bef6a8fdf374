/*
 * Tests the number labels and the minimap, first alone and then inside the full paint view. The
 * label tests build a manager by hand and drive it with layout data and hub events, so no picture
 * is processed. The view tests start a session on a generated picture, tap rooms through the
 * fixture, and read counters of published matrices, mesh changes and redraws. Those counters show
 * not only that the view is right but also that idle frames cost no work.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "content/catalogue/DataManager.h"
#include "content/configuration/LV_ConfigCacheMgr.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/render_target.h"
#include "engine/render/shader.h"
#include "framework/hubs/GameResponse.h"
#include "framework/hubs/HubEvent.h"
#include "framework/hubs/UIAction.h"
#include "paint/view/LV_DrawBlockAnim.h"
#include "paint/session/LV_DrawDragMgr.h"
#include "paint/session/LV_DrawMgr.h"
#include "paint/view/LV_DrawMinimap.h"
#include "paint/labels/LV_DrawNumberMgr.h"
#include "paint/view/LV_DrawViewBuilder.h"
#include "paint/processing/LV_ImgBlockSearcher.h"
#include "paint/processing/LV_TaskMgrHost.h"
#include "paint/labels/NumberLabelProgram.h"
#include "paint_test_util.h"
#include "paint_view_fixture.h"
#include "support/test_world.h"

namespace {

// ---- number labels without a session ----

TEST(NumberLabels, ScaleGrowsWithTheRoomRadiusUpToTwo) {
  // The size is clamped to 0..120 and mapped linearly onto 0.0175..2. Size 60 is half way, so
  // 0.0175 + 1.9825 * 0.5 = 1.00875, while -3 and 500 give the two ends.
  struct Case {
    float size, scale;
  } cases[] = {{0, 0.0175f}, {60, 1.00875f}, {120, 2}, {500, 2}, {-3, 0.0175f}, {12, 0.0175f + 1.9825f * 0.1f}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(LV_DrawNumberMgr::LabelScale(c.size), c.scale) << c.size;
}

TEST(NumberLabels, FadeThresholdRulesForInitResetAndRequests) {
  testing_support::TestWorld world;
  auto* label = engine::SceneObject::Create("label")->AddComponent<LV_DrawNumberObj>();
  // The steps run in order on one label, so each row depends on the state left by the row before,
  // and applies is a running total. Inserting or moving a row changes the expected values of those
  // after it.
  struct Step {
    float factor;
    bool isInit, isReset;
    float current;
    int applies;
  } steps[] = {
      {0.8f, true, false, 0.8f, 1},   // init: stored and applied
      {0.5f, false, false, 0.5f, 2},  // a request below the initial value applies
      {0.9f, false, false, 0.5f, 2},  // not below the initial value: nothing
      {0.9f, false, true, 0.9f, 3},   // a reset applies whatever differs
      {0.9f, false, true, 0.9f, 3},   // the same value again: nothing
      {0.8f, true, false, 0.8f, 4},   // init applies even when equal to nothing new
  };
  for (const auto& s : steps) {
    label->SetFadeFactor(s.factor, s.isInit, s.isReset);
    EXPECT_FLOAT_EQ(label->currentFadeFactor(), s.current) << s.factor << s.isInit << s.isReset;
    EXPECT_EQ(label->fadeApplyCount(), s.applies) << s.factor << s.isInit << s.isReset;
  }
  // The last step left the current value equal to the initial 0.8, so this reset has nothing to
  // apply and the count stays at 4.
  label->ResetToInitFadeFactor();
  EXPECT_EQ(label->fadeApplyCount(), 4) << "already at the initial value";
}

TEST(NumberLabels, FadeFactorOfTheLabelProgram) {
  using number_label_program::FadeFactor;
  // The threshold is a position within the zoom range 1 to 10. Scale 5.5 is half way, so a label
  // with threshold 0.5 is fully visible there. Scale 5.05 is position 0.45, just below the
  // threshold, and gives half visibility.
  struct Case {
    float threshold, scale, factor;
  } cases[] = {{0, 1, 1}, {0.5f, 1, 0}, {0.5f, 5.5f, 1}, {0.5f, 5.05f, 0.5f}, {1, 10, 1}};
  for (const auto& c : cases) EXPECT_NEAR(FadeFactor(c.threshold, 1, 10, c.scale), c.factor, 1e-5f) << c.threshold;
  // With equal ends the position within the range would be a division by zero, so this case needs
  // its own answer.
  EXPECT_FLOAT_EQ(FadeFactor(0.7f, 3, 3, 3), 1) << "an empty zoom range shows every label";
}

// Position and grid count are derived from the room ID, so a label can be traced back to its room:
// room 3 sits at x = 3 with 30 grids. The size of 60 gives each label the scale 1.00875.
AreaGroupData Group(int id, std::vector<std::pair<int, bool>> rooms) {
  AreaGroupData g;
  g.groupID = id;
  for (auto [room, filled] : rooms) {
    LV_DrawAreaData a;
    a.roomID = room;
    a.numPos = {static_cast<float>(room), 1, 0};
    a.numSize = 60;
    a.gridCount = 10 * room;
    a.isAlreadyFill = filled;
    g.areas.push_back(a);
  }
  return g;
}

// Keeps the order of the manager's list, so comparisons against it also check the layout order.
std::vector<int> LabelRooms(const LV_DrawNumberMgr& numbers) {
  std::vector<int> rooms;
  for (const LV_DrawNumberObj* item : numbers.items()) rooms.push_back(item->roomID);
  return rooms;
}

// Raises the paint result directly on the hub, with no paint manager involved. Inside the
// PaintViewThreads tests the fixture's member of the same name hides this function, and a call
// there taps a real room.
void Paint(int room, PaintResultType result) {
  RaiseEvent(GameResponse::Paint::onPaintRoom, [&](PaintRoomArgs& a) {
    a.roomID = room;
    a.result = result;
  });
}

TEST(NumberLabels, LayoutSkipsFilledRoomsAndPaintingRemovesExactlyTheRoomsLabel) {
  testing_support::TestWorld world;
  auto* numbers = engine::SceneObject::Create("numbers")->AddComponent<LV_DrawNumberMgr>();
  numbers->RefreshData({Group(12, {{1, false}, {2, true}, {3, false}}), Group(3, {{4, false}})});
  EXPECT_EQ(LabelRooms(*numbers), (std::vector<int>{1, 3, 4}));
  const LV_DrawNumberObj* first = numbers->items()[0];
  EXPECT_EQ(first->lb_Num->text(), "12");
  EXPECT_EQ(first->groupID, 12);
  EXPECT_EQ(first->roomGridCount, 10);
  EXPECT_FLOAT_EQ(first->sizeFactor(), 0.5f);
  EXPECT_FLOAT_EQ(first->transform()->localScale().x, 1.00875f);
  EXPECT_FLOAT_EQ(first->transform()->position().x, 1);
  EXPECT_FLOAT_EQ(first->transform()->localPosition().z, 0);
  EXPECT_EQ(numbers->items()[2]->lb_Num->text(), "3");
  // A threshold of 0 is reached at the lowest zoom already, so these labels are visible at every
  // scale in the range.
  for (const LV_DrawNumberObj* item : numbers->items()) EXPECT_EQ(item->initFadeFactor(), 0.0f);

  Paint(3, PaintResultType::WrongColor);
  Paint(3, PaintResultType::AlreadyPaint);
  Paint(99, PaintResultType::Success);
  EXPECT_EQ(LabelRooms(*numbers), (std::vector<int>{1, 3, 4})) << "only a successful paint of a labelled room";
  Paint(3, PaintResultType::Success);
  EXPECT_EQ(LabelRooms(*numbers), (std::vector<int>{1, 4}));
  world.StepFrame();

  // A highlight of group 12 and its end leave every threshold at 0 and rebuild no mesh.
  std::vector<int> applies, modified;
  // The counts are taken per label as a baseline. Comparing them by index later is valid because
  // no room is painted in between, so the list keeps its members and order.
  for (const LV_DrawNumberObj* item : numbers->items()) {
    applies.push_back(item->fadeApplyCount());
    modified.push_back(item->numMeshEffect->modifiedCount());
  }
  // Show and Hide are raised without a frame between them. The two frames that follow give any
  // deferred mesh rebuild the chance to run and be counted.
  RaiseEvent(GameResponse::Paint::onHighlightRoomGroupChanged, [](HighlightRoomGroupChangedArgs& a) {
    a.groupID = 12;
    a.type = HighlightRoomGroupChangedArgs::ChangeType::Show;
  });
  RaiseEvent(GameResponse::Paint::onHighlightRoomGroupChanged, [](HighlightRoomGroupChangedArgs& a) {
    a.groupID = -1;
    a.type = HighlightRoomGroupChangedArgs::ChangeType::Hide;
  });
  world.StepFrames(2);
  for (std::size_t i = 0; i < numbers->items().size(); ++i) {
    const LV_DrawNumberObj* item = numbers->items()[i];
    EXPECT_EQ(item->currentFadeFactor(), 0.0f);
    EXPECT_EQ(item->fadeApplyCount(), applies[i]);
    EXPECT_EQ(item->numMeshEffect->modifiedCount(), modified[i]);
  }

  numbers->HideAllNumbers();
  EXPECT_TRUE(numbers->items().empty());
  numbers->RefreshData({Group(1, {{7, false}})});
  EXPECT_EQ(LabelRooms(*numbers), std::vector<int>{7}) << "pooled labels come back for the next picture";
  // Neither call removes what is already shown: the label of room 7 survives both an empty list
  // and a group whose only room is filled. Clearing the labels takes HideAllNumbers.
  numbers->RefreshData({});
  numbers->RefreshData({Group(2, {{8, true}})});
  EXPECT_EQ(numbers->items().size(), 1u) << "nothing to lay out adds nothing";
}

TEST(NumberLabels, KeywordsAreOnForTheManagersLife) {
  testing_support::TestWorld world;
  auto* obj = engine::SceneObject::Create("numbers");
  obj->AddComponent<LV_DrawNumberMgr>();
  EXPECT_TRUE(engine::Shader::IsKeywordEnabled(number_label_program::kFadeKeyword));
  EXPECT_TRUE(engine::Shader::IsKeywordEnabled(number_label_program::kMoveMatrixKeyword));
  // Immediate destruction lets the keywords be checked without stepping a frame. They are global
  // shader state, so one left on would outlive the manager and reach other users of the shaders.
  engine::DestroyImmediate(obj);
  EXPECT_FALSE(engine::Shader::IsKeywordEnabled(number_label_program::kFadeKeyword));
  EXPECT_FALSE(engine::Shader::IsKeywordEnabled(number_label_program::kMoveMatrixKeyword));
}

TEST(MinimapSize, HeightFollowsThePictureAspectRoundedHalfToEven) {
  // The height is 256 * h / w, rounded: 1000 x 1002 gives 256.512 and so 257, and 1080 x 1920
  // gives 455.1 and so 455. A picture width of 0 cannot be divided by and falls back to the square
  // 256.
  struct Case {
    int w, h, height;
  } cases[] = {{1000, 1002, 257}, {1080, 1920, 455}, {1024, 1024, 256},
               {512, 1024, 512},  {1024, 1026, 256}, {0, 5, 256}};
  // 1024 x 1026: 256.5 goes to the even 256.
  for (const auto& c : cases) EXPECT_EQ(LV_DrawMinimap::OverviewHeight(256, c.w, c.h), c.height) << c.w << "x" << c.h;
}

// ---- the paint view on a small generated picture ----

class PaintViewThreads : public paint_test::PaintViewFixture {
 protected:
  void SetUp() override {
    PaintViewFixture::SetUp();
    numbers_ = LV_DrawNumberMgr::InstanceNotAutoCreate();
    ASSERT_TRUE(numbers_);
    // The minimap component sits on the drag controller's object, so it is looked up there.
    minimap_ = mgr_->dragCtrl()->sceneObject()->GetComponent<LV_DrawMinimap>();
    ASSERT_TRUE(minimap_);
  }
  // The main camera draws into a small target (the labels' matrix is all this suite looks at), then goes back to
  // the screen, whose pixels the taps use.
  void Render() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    // The target is made on the first call and reused by later ones in the same test.
    if (!small_) small_ = engine::RenderTarget::Create(54, 96, 24);
    cam->targetTexture = small_;
    cam->Render();
    cam->targetTexture = nullptr;
  }
  engine::RenderTargetPtr small_;

  LV_DrawNumberMgr* numbers_ = nullptr;
  LV_DrawMinimap* minimap_ = nullptr;
};

TEST_F(PaintViewThreads, LabelsForUnpaintedRoomsFollowThePictureByOneMatrix) {
  StartSession("view");
  const std::vector<RoomPtr> rooms = AllRooms();
  ASSERT_GE(rooms.size(), 4u);
  EXPECT_EQ(numbers_->items().size(), rooms.size());
  const int w = mgr_->GetCurrentPaintTextureData()->width;
  const LV_DrawNumberObj* label = numbers_->items()[0];
  EXPECT_EQ(label->lb_Num->text(), std::to_string(rooms[0]->groupID));
  // centerGrid is a flat index, row by row: in a picture 48 wide, grid 100 is column 4, row 2. The
  // label is expected at that pixel's world position, which also shows that labels come in the
  // order of the rooms.
  const engine::Vector3 at = mgr_->GridPosToWorldPos(rooms[0]->centerGrid % w, rooms[0]->centerGrid / w);
  EXPECT_NEAR(label->transform()->position().x, at.x, 1e-4f);
  EXPECT_NEAR(label->transform()->position().y, at.y, 1e-4f);

  // Frames without a view change publish nothing and touch no label.
  Render();
  // The render just above publishes whatever the session start left pending, so this baseline
  // counts only what happens later. Taken before that render, it would be off by one.
  const int publishes = numbers_->matrixPublishCount();
  int modified = 0;
  for (const LV_DrawNumberObj* item : numbers_->items()) modified += item->numMeshEffect->modifiedCount();
  for (int i = 0; i < 2; ++i) {
    world_.StepFrame();
    Render();
  }
  EXPECT_EQ(numbers_->matrixPublishCount(), publishes);
  int modifiedAfter = 0;
  for (const LV_DrawNumberObj* item : numbers_->items()) modifiedAfter += item->numMeshEffect->modifiedCount();
  EXPECT_EQ(modifiedAfter, modified);

  // Zooming moves no label; the next render of the main camera publishes the picture's transform once.
  const engine::Vector3 before = label->transform()->position();
  // Two renders follow one change of scale, and the count may rise by only one: the first
  // publishes and the second finds nothing new. The labels' own positions stay as they were, since
  // the matrix alone carries the zoom.
  mgr_->dragCtrl()->ApplyScale({2, 2, 1});
  Render();
  Render();
  EXPECT_EQ(numbers_->matrixPublishCount(), publishes + 1);
  EXPECT_EQ(numbers_->lastMoveMatrix(), mgr_->transform()->localToWorldMatrix());
  EXPECT_EQ(label->transform()->position(), before);

  // Hidden: dragging publishes nothing; the first render after showing publishes the current transform.
  numbers_->Hide();
  // The change made while hidden must not be lost. It is the render after Show that has to pick it
  // up, which is why the matrix is compared again there.
  mgr_->dragCtrl()->ApplyScale({3, 3, 1});
  Render();
  EXPECT_EQ(numbers_->matrixPublishCount(), publishes + 1);
  numbers_->Show();
  Render();
  EXPECT_EQ(numbers_->matrixPublishCount(), publishes + 2);
  EXPECT_EQ(numbers_->lastMoveMatrix(), mgr_->transform()->localToWorldMatrix());

  // Painting removes the room's label; a reset returns the rest.
  mgr_->dragCtrl()->DoReset();
  Paint(rooms[0]);
  EXPECT_EQ(numbers_->items().size(), rooms.size() - 1);
  EXPECT_TRUE(std::none_of(numbers_->items().begin(), numbers_->items().end(),
                           [&](const LV_DrawNumberObj* i) { return i->roomID == rooms[0]->roomID; }));
  mgr_->ResetPaint();
  EXPECT_TRUE(numbers_->items().empty());
}

TEST_F(PaintViewThreads, AResumedPictureLabelsOnlyTheRoomsLeft) {
  StartSession("view");
  const std::vector<RoomPtr> rooms = AllRooms();
  Paint(rooms[0]);
  Paint(rooms[1]);
  // These frames let the fills and other work started by the two taps run before the session is
  // left.
  world_.StepFrames(30);
  mgr_->uiAgent().ExitPaint();
  // The same ID is what makes this a resumed session: the two painted rooms come back as filled
  // and get no label.
  StartSession("view");
  std::vector<int> labelled;
  for (const LV_DrawNumberObj* item : numbers_->items()) labelled.push_back(item->roomID);
  EXPECT_EQ(labelled.size(), rooms.size() - 2);
  EXPECT_EQ(std::count(labelled.begin(), labelled.end(), rooms[0]->roomID), 0);
  EXPECT_EQ(std::count(labelled.begin(), labelled.end(), rooms[1]->roomID), 0);
  mgr_->ResetPaint();
}

TEST_F(PaintViewThreads, TapsAnimateUpToThreeFillsAndTheFinishWaitsForThem) {
  StartSession("view");
  LV_DrawBlockAnim* anim = mgr_->paintRoomAnimation();
  ASSERT_TRUE(anim);
  ASSERT_TRUE(anim->GetTweenMaskTexture());
  EXPECT_EQ(anim->GetTweenMaskTexture()->width(), 12);
  EXPECT_TRUE(mgr_->picMaterial()->IsKeywordEnabled("PAINT_TWEEN"));
  const std::vector<RoomPtr> rooms = AllRooms();
  // The four taps happen with no frame in between, so no fill can end and free its channel. The
  // first three take the channels and the fourth room is painted without animation.
  for (std::size_t i = 0; i < 4; ++i) Paint(rooms[i]);
  EXPECT_EQ(anim->runningFills().size(), 3u);
  EXPECT_EQ(world_.CountLogs(engine::LogType::Log, LV_DrawBlockAnim::kChannelsFullLog), 0)
      << "the tap road only animates while a channel is free";
  for (std::size_t i = 4; i < rooms.size(); ++i) Paint(rooms[i]);
  // The last rooms are painted at once but their fills still need frames, so the state is polled
  // over up to 200 of them instead of being checked right after the taps.
  ASSERT_TRUE(world_.PumpUntil([&] { return mgr_->CurrentState() == LV_DrawMgr::State::Finished; }, 200));
  EXPECT_TRUE(anim->IsAllFinish()) << "Finished only after the last fill ended";
  mgr_->ResetPaint();
  EXPECT_FALSE(anim->GetTweenMaskTexture()) << "released at reset";
}

TEST_F(PaintViewThreads, MinimapRedrawsOnPaintAndShowsFromScaleThree) {
  StartSession("view");
  const auto target = minimap_->GetMinimapTexture();
  ASSERT_TRUE(target);
  EXPECT_EQ(target->width(), 256);
  EXPECT_EQ(target->height(), 256);
  // Each event is stored as a copy, so the record keeps the values as they were when the event was
  // raised.
  std::vector<MinimapStateChangedArgs> seen;
  auto c = GameResponse::Paint::onMinimapStateChanged.Connect(
      [&](std::shared_ptr<MinimapStateChangedArgs> a) { seen.push_back(*a); });
  LV_DrawDragMgr* drag = mgr_->dragCtrl();
  // Just below the limit of 3 the event still carries the minimap's texture, but with isShow false
  // and an empty viewport.
  drag->ApplyScale({2.99f, 2.99f, 1});
  world_.StepFrame();
  ASSERT_FALSE(seen.empty());
  EXPECT_FALSE(seen.back().isShow);
  EXPECT_EQ(seen.back().viewport.width, 0);
  EXPECT_EQ(seen.back().viewport.height, 0);
  EXPECT_EQ(seen.back().minimapTexture, target);
  drag->ApplyScale({3, 3, 1});
  world_.StepFrame();
  EXPECT_TRUE(seen.back().isShow);
  EXPECT_NEAR(seen.back().viewport.width, 1.0f / 3, 1e-3f) << "the screen shows a third of the picture's width";
  const std::size_t events = seen.size();
  world_.StepFrames(3);
  EXPECT_EQ(seen.size(), events) << "a still view announces nothing";

  // The picture exactly as wide as the screen at scale 1: the rectangle spans it (and beyond it vertically).
  drag->DoReset();
  drag->ApplyScale({1, 1, 1});
  // At scale 1 the square picture fills the screen's width, and the screen is taller than it. The
  // rectangle therefore starts below 0 and is higher than 1, so the result is not clamped to the
  // picture.
  const engine::Rect full = minimap_->CalcViewportInPicRenderer();
  EXPECT_NEAR(full.x, 0, 1e-4f);
  EXPECT_NEAR(full.width, 1, 1e-4f);
  EXPECT_LT(full.y, 0);
  EXPECT_GT(full.height, 1);

  // The count is read before the tap, and a single frame must raise it by exactly one: no redraw
  // is missed and none is doubled.
  const int redraws = minimap_->redrawCount();
  Paint(AllRooms()[0]);
  world_.StepFrame();
  EXPECT_EQ(minimap_->redrawCount(), redraws + 1) << "redrawn in the frame the paint was uploaded";

  // The same size keeps the target; leaving releases it.
  mgr_->uiAgent().ExitPaint();
  EXPECT_FALSE(minimap_->GetMinimapTexture());
  // The test's own reference keeps the object readable, so this proves that the target was really
  // destroyed and not merely dropped by the minimap.
  EXPECT_FALSE(target->alive());
  world_.StepFrame();
  // A picture twice as wide as high needs a target of another size: 256 * 48 / 96 = 128.
  StartSession(paint_test::CellPicture(96, 48, 3, 3, 7, 4), "wide");
  ASSERT_TRUE(minimap_->GetMinimapTexture());
  EXPECT_EQ(minimap_->GetMinimapTexture()->height(), 128);
  mgr_->ResetPaint();
}

}  // namespace
