// The room HUD's offers: the frame place behind a video, the open-wall tip, the joystick window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads_analytics/LV_AdMgr.h"
#include "engine/canvas/text.h"
#include "engine/core/scene_object.h"
#include "framework/GamePrefs.h"
#include "picture_room/scene/RoomPicData.h"
#include "picture_room/scene/WallPicData.h"
#include "picture_room/windows/GalleryPickWindow.h"
#include "room_support.h"

namespace {

using room_testing::RoomTest;

constexpr const char* kRoom = "room1";
constexpr int kVideoPlace = 6;  // a place of area 2 the room locks behind a video
constexpr const char* kOpenList = "Panel_GalleryRoom/Root/Pick/OpenListBtn";
constexpr const char* kOpenWall = "Panel_GalleryRoom/Root/Pick/OpenWallBtn";

const char* const kNoVideo = R"({"rewarded": {"fill": 0}})";
const char* const kVideoCompletes = R"({"rewarded": {"fill": 1, "latency": 0, "duration": 0.3}})";
const char* const kVideoSkipped =
    R"({"rewarded": {"fill": 1, "latency": 0, "duration": 0.3, "outcome": "close_early"}})";

bool Shown(UIManager* mgr, const char* window) { return mgr->IsShown(window); }

// A locked place asks for the video; only a watched video opens it, once, and then the strips open. The tip before
// the video is skipped when the player asked not to see it again. A coin the player holds stands in for a video (the
// ad front's rule).
TEST_F(RoomTest, AVideoPlaceOpensOnlyAfterAWatchedVideo) {
  struct Case {
    const char* name;
    const char* ad;
    int coins;
    bool hideTip;
    const char* tipShown;  // the window the badge's tap shows, or none
    bool tapWatch;
    bool unlocked;
  };
  const Case cases[] = {
      {"no video", kNoVideo, 0, false, GalleryPickWindow::kNoAdTipWindow, false, false},
      {"a coin for the missing video", kNoVideo, 1, true, nullptr, false, true},
      {"tip, then the video", kVideoCompletes, 0, false, GalleryPickWindow::kPosTipWindow, true, true},
      {"tip closed", kVideoCompletes, 0, false, GalleryPickWindow::kPosTipWindow, false, false},
      {"no tip asked for", kVideoCompletes, 0, true, nullptr, false, true},
      {"video skipped", kVideoSkipped, 0, true, nullptr, false, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ASSERT_TRUE(StartApp(std::to_string(&k - cases), k.ad));
    Finish(OrdinaryIds(2));
    Player()->FinishGalleryRoomTutorial();
    Player()->AdToken(k.coins);
    GamePrefs::SetBool(GalleryPickWindow::kPosTipPref, k.hideTip);
    if (k.ad != kNoVideo) {
      ASSERT_TRUE(run->PumpUntil([] { return LV_AdMgr::CanWatchVideoAD("null"); }, 1200)) << "no video loaded";
    }
    ASSERT_TRUE(Enter());
    RoomPicController* c = Controller();
    ASSERT_NE(c, nullptr);
    RoomPicData* place = c->Frame(kVideoPlace);
    ASSERT_NE(place, nullptr);
    ASSERT_TRUE(place->m_hangVideo->ActiveSelf()) << "the place starts locked";
    room->OnTriggerEnterHang(place, true);
    GalleryPickWindow* pick = GalleryPickWindow::instance.Get();
    ASSERT_NE(pick, nullptr);
    ASSERT_TRUE(pick->m_OpenListBtnAD->ActiveSelf()) << "the open-list button wears the video badge";
    ASSERT_TRUE(driver->Tap(kOpenList));
    for (const char* w : {GalleryPickWindow::kNoAdTipWindow, GalleryPickWindow::kPosTipWindow})
      EXPECT_EQ(Shown(mgr, w), k.tipShown && std::string(k.tipShown) == w) << w;
    if (k.tipShown && std::string(k.tipShown) == GalleryPickWindow::kPosTipWindow) {
      ASSERT_TRUE(driver->WaitFrames(30));
      ASSERT_TRUE(driver->Tap(std::string(GalleryPickWindow::kPosTipWindow) +
                              (k.tapWatch ? "/panel/btn_watchVideo" : "/panel/btn_close")));
    }
    if (k.tipShown && std::string(k.tipShown) == GalleryPickWindow::kNoAdTipWindow) {
      ASSERT_TRUE(driver->WaitFrames(30));
      ASSERT_TRUE(driver->Screenshot(ShotPath("room_video_place_no_ad.png")));
    }
    // The video plays for 0.3 s of real time while the app waits.
    ASSERT_TRUE(run->PumpUntil([] { return !LV_AdMgr::m_IsIn_AdvertisementVideo; }, 600));
    run->PumpUntil([&] { return pick->StripsShown(); }, k.unlocked ? 600 : 60);
    EXPECT_EQ(Player()->IsWathedVideoToUnLockGalleryPos(kRoom, std::to_string(kVideoPlace)), k.unlocked);
    EXPECT_EQ(place->m_hangVideo->ActiveSelf(), !k.unlocked);
    EXPECT_EQ(place->m_hangFlag->ActiveSelf(), k.unlocked) << "an opened place shows its empty-place marker";
    EXPECT_EQ(Player()->AdToken(), 0) << "a held coin is spent, nothing else";
    EXPECT_EQ(pick->StripsShown(), k.unlocked) << "the strips open right after the video";
    if (k.unlocked && !k.hideTip) {
      ASSERT_TRUE(driver->Screenshot(ShotPath("room_video_place_open.png")));
    }
    // Facing the place again: an opened place is an ordinary one.
    room->OnTriggerExitHang(place);
    room->OnTriggerEnterHang(place, true);
    EXPECT_EQ(pick->m_OpenListBtnAD->ActiveSelf(), !k.unlocked);
  }
}

// The wall tip shows 80 and the balance and spends nothing; confirming opens the faced wall only when the areas before
// it are full; whichever way the tip closes, the stick comes back.
TEST_F(RoomTest, TheWallTipOpensAFullAreasWallAndGivesTheStickBack) {
  struct Case {
    const char* name;
    bool areaFull;
    bool confirm;
    bool opens;
  };
  const Case cases[] = {
      {"full, confirmed", true, true, true},
      {"not full, confirmed", false, true, false},
      {"full, closed", true, false, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ASSERT_TRUE(StartApp(std::to_string(&k - cases)));
    const std::vector<std::string> ids = OrdinaryIds(4);
    ASSERT_EQ(ids.size(), 4u);
    Finish(ids);
    LV_PlayerConfigAgent* p = Player();
    p->FinishGalleryRoomTutorial();
    for (int pos = 0; pos < (k.areaFull ? 4 : 3); ++pos)
      p->AddOrChangeRoomPicInfo(kRoom, std::to_string(pos), ids[static_cast<size_t>(pos)]);
    const int coins = p->AdToken();
    ASSERT_TRUE(Enter());
    RoomPicController* c = Controller();
    ASSERT_NE(c, nullptr);
    WallPicData* wall = c->GetWallPicData(1);
    ASSERT_NE(wall, nullptr);
    room->OnTriggerEnterWall(wall);
    ASSERT_TRUE(driver->Tap(kOpenWall));
    ASSERT_TRUE(driver->WaitShown(GalleryPickWindow::kWallTipWindow));
    ASSERT_TRUE(driver->WaitFrames(30));
    EXPECT_FALSE(room->joyObj->ActiveSelf()) << "the stick hides under the tip";
    const std::string tip = GalleryPickWindow::kWallTipWindow;
    LV_AWindow* window = mgr->FindWindow(tip);
    ASSERT_NE(window, nullptr);
    auto text = [&](const std::string& path) {
      engine::Transform* at = window->transform()->Find(path);
      engine::Text* t = at ? at->sceneObject()->GetComponent<engine::Text>() : nullptr;
      return t ? t->text() : std::string("?");
    };
    EXPECT_EQ(text("panel/PriceRow/useCoinText"), "x80");
    EXPECT_EQ(text("panel/BalanceRow/currentCoinText"), std::to_string(coins));
    if (k.confirm && k.opens) {
      ASSERT_TRUE(driver->Screenshot(ShotPath("room_wall_tip.png")));
    }
    ASSERT_TRUE(driver->Tap(tip + (k.confirm ? "/panel/btn_watchVideo" : "/panel/btn_close")));
    ASSERT_TRUE(driver->WaitHidden(tip));
    EXPECT_TRUE(room->joyObj->ActiveSelf()) << "the stick is back";
    run->PumpUntil([&] { return !wall->sceneObject()->ActiveSelf(); }, k.opens ? 300 : 120);
    EXPECT_EQ(!wall->sceneObject()->ActiveSelf(), k.opens);
    EXPECT_EQ(p->IsWatchVideotoToUnLockGalleryWall(kRoom, "1"), k.opens);
    EXPECT_EQ(p->AdToken(), coins) << "the tip spends nothing";
    if (k.opens) {
      ASSERT_TRUE(driver->Screenshot(ShotPath("room_wall_opened_by_tip.png")));
    }
  }
}

// The earlier coin road for walls, which no control calls: 80, 160 and 320 coins by wall, paid at once when the
// player asked for no tip, after the tip otherwise; too few coins open the free-coin page instead.
TEST_F(RoomTest, TheEarlierCoinRoadPaysByWall) {
  struct Case {
    const char* name;
    int wall, coins;
    bool hideTip;
    const char* window;  // what the road shows, or none
    int coinsAfter;
    bool opens;
  };
  const Case cases[] = {
      {"wall 1, no tip", 1, 100, true, nullptr, 20, true},
      {"wall 2, too few coins", 2, 100, true, "Panel_DailyCoin", 100, false},
      {"wall 3, no tip", 3, 400, true, nullptr, 80, true},
      {"wall 1, after the tip", 1, 100, false, GalleryPickWindow::kWallTipWindow, 20, true},
      {"no video and no coin", 1, 0, true, GalleryPickWindow::kNoAdTipWindow, 0, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ASSERT_TRUE(StartApp(std::to_string(&k - cases), k.coins == 0 ? kNoVideo : ""));
    Finish(OrdinaryIds(1));
    Player()->FinishGalleryRoomTutorial();
    Player()->AdToken(k.coins);
    GamePrefs::SetBool(GalleryPickWindow::kWallTipPref, k.hideTip);
    ASSERT_TRUE(Enter());
    WallPicData* wall = Controller()->GetWallPicData(k.wall);
    ASSERT_NE(wall, nullptr);
    room->OnTriggerEnterWall(wall);
    GalleryPickWindow* pick = GalleryPickWindow::instance.Get();
    ASSERT_NE(pick, nullptr);
    pick->OldOnClickOpenWallBtn();
    if (k.window) {
      ASSERT_TRUE(driver->WaitShown(k.window));
    }
    if (k.window && std::string(k.window) == GalleryPickWindow::kWallTipWindow) {
      ASSERT_TRUE(driver->WaitFrames(30));
      ASSERT_TRUE(driver->Tap(std::string(k.window) + "/panel/btn_watchVideo"));
    }
    run->PumpUntil([&] { return !wall->sceneObject()->ActiveSelf(); }, k.opens ? 300 : 100);
    EXPECT_EQ(!wall->sceneObject()->ActiveSelf(), k.opens);
    EXPECT_EQ(Player()->AdToken(), k.coinsAfter);
  }
}

// The joystick window, which nothing opens: its close button hides it and leaves the room.
TEST_F(RoomTest, TheJoystickWindowsCloseButtonLeavesTheRoom) {
  ASSERT_TRUE(Enter());
  ASSERT_NE(mgr->ShowWindow("Panel_GalleryJoy", false, nullptr), nullptr);
  ASSERT_TRUE(driver->WaitShown("Panel_GalleryJoy"));
  ASSERT_TRUE(driver->Screenshot(ShotPath("room_joy_window.png")));
  ASSERT_TRUE(driver->Tap("Panel_GalleryJoy/Root/CloseBtn"));
  EXPECT_FALSE(mgr->IsShown("Panel_GalleryJoy"));
  ASSERT_TRUE(run->PumpUntil([&] { return room->phase() == RoomManager::Phase::Outside; }, 900));
  // Outside the room the same button only hides the window.
  ASSERT_NE(mgr->ShowWindow("Panel_GalleryJoy", false, nullptr), nullptr);
  ASSERT_TRUE(driver->Tap("Panel_GalleryJoy/Root/CloseBtn"));
  EXPECT_FALSE(mgr->IsShown("Panel_GalleryJoy"));
  EXPECT_EQ(run->CountLines("the exit is ignored"), 1);
}

}  // namespace
