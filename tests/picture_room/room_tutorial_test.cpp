// The first visit's tutorial: who sees it, each of its steps with the overlay's holes, and the overlay's pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app_shell/TutorialMgr.h"
#include "engine/canvas/text.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/io/files.h"
#include "engine/render/image_codec.h"
#include "framework/GameUtil.h"
#include "picture_room/RoomJostick.h"
#include "picture_room/scene/CharactorController.h"
#include "picture_room/scene/RoomPicData.h"
#include "picture_room/windows/GalleryPickWindow.h"
#include "picture_room/windows/TutorialOverlayProgram.h"
#include "room_support.h"

namespace {

using room_testing::RoomTest;

constexpr const char* kRoom = "room1";
constexpr const char* kTutorial = "Panel_GalleryRoom/Root/Pick/Tutorial";

// The overlay's formula: clear inside either hole, the base colour elsewhere, a hole switched off clears nothing.
TEST(TutorialOverlayFormula, ClearsInsideTheHolesOnly) {
  const engine::Color base{0, 0, 0, 0.7f};
  const engine::Color circle{100, -200, 50, 0};  // canvas units, origin at the centre
  const engine::Color rect{-300, 400, 160, 150};
  const engine::Color off{TutorialMgr::kOff, 0, 0, 0};
  struct Case {
    const char* name;
    float x, y;  // canvas point
    engine::Color circle, rect;
    float alpha;
  };
  const Case cases[] = {
      {"circle centre", 100, -200, circle, rect, 0},
      {"just inside the circle", 149, -200, circle, rect, 0},
      {"just outside the circle", 151, -200, circle, rect, 0.7f},
      {"rectangle corner inside", -221, 474, circle, rect, 0},
      {"rectangle, beyond its height", -300, 476, circle, rect, 0.7f},
      {"rectangle, beyond its width", -381, 400, circle, rect, 0.7f},
      {"far from both", 400, 800, circle, rect, 0.7f},
      {"circle off", 100, -200, off, rect, 0.7f},
      {"rectangle off", -300, 400, circle, off, 0.7f},
      {"zero radius", 0, 0, engine::Color{0, 0, 0, 0}, off, 0.7f},
  };
  for (const Case& k : cases) {
    const float px = k.x / 1080.f + 0.5f, py = k.y / 1920.f + 0.5f;
    const engine::Color c = tutorial_overlay::HolesAt(base, px, py, 1080, 1920, k.circle, k.rect);
    EXPECT_FLOAT_EQ(c.a, k.alpha) << k.name;
    EXPECT_FLOAT_EQ(c.r, 0) << k.name;
  }
}

engine::Vector4 Hole(GalleryPickWindow* pick, const char* property) {
  return pick->m_tutorialMat ? pick->m_tutorialMat->GetVector(property) : engine::Vector4{};
}

bool Active(const engine::Handle<engine::SceneObject>& o) { return o.Get() && o->ActiveSelf(); }
template <class T>
bool Active(const engine::Handle<T>& c) {
  return c.Get() && c->sceneObject()->ActiveSelf();
}

std::string Text(GalleryPickWindow* pick) { return pick->m_TutorialDesText ? pick->m_TutorialDesText->text() : ""; }

RoomJostick* Stick(RoomManager* room) {
  return room->joyObj ? room->joyObj->GetComponentInChildren<RoomJostick>(true) : nullptr;
}

// The largest colour channel of the screenshot's pixel at a canvas point (origin at the centre).
int Brightness(const std::string& png, engine::Vector3 at) {
  const auto bytes = engine::files::ReadAllBytes(png);
  if (!bytes) return -1;
  const engine::DecodeResult d = engine::DecodeImage(*bytes);
  if (!d.ok()) return -1;
  const auto [cw, ch] = GameUtil::GetUICanvasSize();
  const int col =
      std::clamp(static_cast<int>((at.x / cw + 0.5f) * static_cast<float>(d.image.width)), 0, d.image.width - 1);
  const int row = std::clamp(static_cast<int>((at.y / ch + 0.5f) * static_cast<float>(d.image.height)), 0,
                             d.image.height - 1);  // rows bottom-up
  const std::uint8_t* p = &d.image.pixels[(static_cast<size_t>(row) * d.image.width + col) * 4];
  return std::max({p[1], p[2], p[3]});
}

// Who sees the tutorial at entry: a player with a picture to hang who has not finished it; no one else.
TEST_F(RoomTest, TheTutorialStartsOnlyWithAPictureToHangAndUnfinished) {
  struct Case {
    const char* name;
    int finished;  // ordinary pictures finished
    int hung;      // of them already hung (not offered)
    bool done;     // the tutorial recorded finished
    bool runs;
  };
  const Case cases[] = {
      {"a picture to hang", 2, 0, false, true},
      {"nothing finished", 0, 0, false, false},
      {"every finished picture hangs", 1, 1, false, false},
      {"already finished", 2, 0, true, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ASSERT_TRUE(StartApp(std::to_string(&k - cases)));
    const std::vector<std::string> ids = OrdinaryIds(static_cast<size_t>(k.finished));
    Finish(ids);
    for (int i = 0; i < k.hung; ++i)
      Player()->AddOrChangeRoomPicInfo(kRoom, std::to_string(i), ids[static_cast<size_t>(i)]);
    if (k.done) Player()->FinishGalleryRoomTutorial();
    ASSERT_TRUE(Enter());
    GalleryPickWindow* pick = GalleryPickWindow::instance.Get();
    ASSERT_NE(pick, nullptr);
    EXPECT_EQ(pick->isNeedTutorial, k.runs);
    EXPECT_EQ(Active(pick->m_tutorialMaskObj), k.runs);
    EXPECT_EQ(Active(pick->m_Move_Hand_Tutorial), k.runs);
    EXPECT_EQ(Active(Controller()->tutorialPointEff), k.runs) << "the waypoint shows with the tutorial";
    EXPECT_EQ(Stick(room)->isTutorialTouch, k.runs);
  }
}

// The whole tutorial as a new player meets it: drag the stick, face frame 0, open the list, tap the picture. Each
// step cuts its hole where its control is, and the last one hangs the first picture in frame 0 and records the end.
TEST_F(RoomTest, TheTutorialWalksThroughItsStepsAndHangsTheFirstPicture) {
  const std::vector<std::string> ids = OrdinaryIds(3);
  ASSERT_EQ(ids.size(), 3u);
  Finish(ids);
  ASSERT_TRUE(Enter());
  RoomPicController* c = Controller();
  ASSERT_NE(c, nullptr);
  GalleryPickWindow* pick = GalleryPickWindow::instance.Get();
  ASSERT_NE(pick, nullptr);
  ASSERT_TRUE(pick->isNeedTutorial);
  const std::string first = pick->myFinishedictureIDs.at(0);

  // Step 1: the moving hand over the stick, a circle hole of 220 around it.
  EXPECT_EQ(Text(pick), "Hold and drag the movement stick to move to the waypoint.");
  const engine::Vector3 hand = pick->m_Move_Hand_Tutorial->transform()->localPosition();
  EXPECT_EQ(Hole(pick, TutorialMgr::kCircle), (engine::Vector4{hand.x, hand.y, 220, 0}));
  EXPECT_EQ(Hole(pick, TutorialMgr::kRectangle).x, TutorialMgr::kOff);
  EXPECT_LT(hand.y, 0) << "the stick is in the lower half";
  ASSERT_TRUE(driver->Screenshot(ShotPath("room_tutorial_1_move.png")));

  // Step 2: the first drag of the stick ends it; the explanation stays.
  ASSERT_TRUE(driver->DragBy(UiTarget::Path("RoomControls/Joystick"), {0, 60}, 6));
  EXPECT_FALSE(Active(pick->m_tutorialMaskObj));
  EXPECT_FALSE(Active(pick->m_Move_Hand_Tutorial));
  EXPECT_EQ(Hole(pick, TutorialMgr::kCircle).x, TutorialMgr::kOff);
  EXPECT_TRUE(Active(pick->m_TutorialDescriptionObj));

  // During the tutorial another frame offers nothing.
  room->OnTriggerEnterHang(c->Frame(1), true);
  EXPECT_FALSE(Active(pick->m_OpenListBtn));
  room->OnTriggerExitHang(c->Frame(1));

  // Step 3: frame 0 faced through the walker's reach.
  engine::Transform* walker = c->m_charactorTrans.Get();
  walker->SetLocalEulerAngles({0, 0, 0});
  c->m_charactorController->SyncUserRoate();
  walker->SetPosition({44.5f, 0, 3.f});
  ASSERT_TRUE(run->PumpUntil([&] { return room->currentHangRoomPicData.Get() == c->Frame(0); }, 60));
  EXPECT_EQ(Text(pick), "Click the icon to expand the gallery.");
  EXPECT_TRUE(Active(pick->m_tutorialMaskObj));
  EXPECT_TRUE(Stick(room)->isLockTouching) << "the stick is locked";
  EXPECT_FALSE(Active(c->tutorialPointEff)) << "the waypoint goes";
  const engine::Vector3 listBtn = pick->m_OpenListBtn_Tutorial->transform()->localPosition();
  EXPECT_EQ(Hole(pick, TutorialMgr::kRectangle), (engine::Vector4{listBtn.x, listBtn.y, 160, 150}));
  EXPECT_TRUE(Active(pick->m_OpenListBtn_Hand_Tutorial));
  const std::string shot3 = ShotPath("room_tutorial_3_open_list.png");
  ASSERT_TRUE(driver->WaitFrames(2));
  ASSERT_TRUE(driver->Screenshot(shot3));
  // The hole shows the open-list button itself; the room around it is darkened.
  EXPECT_GT(Brightness(shot3, {listBtn.x, listBtn.y + 70, 0}), 200) << "the button's pink through the hole";
  EXPECT_LT(Brightness(shot3, {0, 0, 0}), 90) << "the overlay darkens the middle of the room";

  // Step 4: the tutorial button opens the strips; the hole moves to the first picture.
  ASSERT_TRUE(driver->Tap(std::string(kTutorial) + "/OpenListBtn"));
  EXPECT_TRUE(pick->StripsShown());
  EXPECT_EQ(Text(pick), "Click on the picture and the picture will be displayed on the wall of the exhibition hall.");
  const engine::Vector3 pictureBtn = pick->m_TotalBtn_Tutorial->transform()->localPosition();
  EXPECT_EQ(Hole(pick, TutorialMgr::kRectangle), (engine::Vector4{pictureBtn.x, pictureBtn.y, 100, 100}));
  EXPECT_LT(pictureBtn.y, listBtn.y + 1000);
  EXPECT_TRUE(Active(pick->m_TotalBtn_Hand_Tutorial));
  EXPECT_FALSE(Active(pick->m_OpenListBtn_Tutorial));
  ASSERT_TRUE(driver->Screenshot(ShotPath("room_tutorial_4_pick.png")));

  // Step 5: the picture hangs in frame 0; the tutorial is over for good and the stick is free.
  ASSERT_TRUE(driver->Tap(std::string(kTutorial) + "/TotalBtn"));
  EXPECT_EQ(Player()->GetPicNameByRoomAndPosID(kRoom, "0"), first);
  EXPECT_TRUE(Player()->IsFinishGalleryTutorial());
  EXPECT_FALSE(pick->isNeedTutorial);
  EXPECT_FALSE(Stick(room)->isLockTouching);
  EXPECT_FALSE(Active(pick->m_tutorialMaskObj));
  EXPECT_FALSE(Active(pick->m_TutorialDescriptionObj));
  EXPECT_FALSE(Active(pick->m_TotalBtn_Tutorial));
  EXPECT_EQ(Hole(pick, TutorialMgr::kRectangle).x, TutorialMgr::kOff);
  EXPECT_TRUE(c->m_hangEff && c->m_hangEff->ActiveSelf()) << "the hang effect plays at frame 0";
  ASSERT_TRUE(driver->WaitFrames(20));
  ASSERT_TRUE(driver->Screenshot(ShotPath("room_tutorial_5_hung.png")));
}

// Leaving before the last step: the next visit starts again at step 1.
TEST_F(RoomTest, LeavingMidTutorialRestartsItNextTime) {
  Finish(OrdinaryIds(2));
  ASSERT_TRUE(Enter());
  ASSERT_TRUE(driver->DragBy(UiTarget::Path("RoomControls/Joystick"), {0, 60}, 6));
  ASSERT_TRUE(Leave());
  EXPECT_FALSE(Player()->IsFinishGalleryTutorial());
  ASSERT_TRUE(Enter());
  GalleryPickWindow* pick = GalleryPickWindow::instance.Get();
  ASSERT_NE(pick, nullptr);
  EXPECT_TRUE(Active(pick->m_tutorialMaskObj));
  EXPECT_TRUE(Active(pick->m_Move_Hand_Tutorial));
  EXPECT_TRUE(Stick(room)->isTutorialTouch);
}

}  // namespace
