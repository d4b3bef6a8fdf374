// The pick window's offers: the frame place locked behind a video, the open-wall tip and the earlier coin road.
#include <string>

#include "ads_analytics/EventMgr.h"
#include "ads_analytics/LV_AdMgr.h"
#include "app_shell/UILogicController.h"
#include "content/agents/LV_PlayerConfigAgent.h"
#include "content/catalogue/DataManager.h"
#include "engine/core/log.h"
#include "framework/GamePrefs.h"
#include "picture_room/RoomManager.h"
#include "picture_room/scene/RoomPicData.h"
#include "picture_room/scene/WallPicData.h"
#include "picture_room/windows/GalleryPickWindow.h"
#include "ui/LV_WindowParam.h"
#include "ui/UIManager.h"
#include "ui/shared/DailyCoinHelper.h"
#include "picture_room/windows/GalleryPickWindowParts.h"

namespace {

using gallery_pick::Player;
using gallery_pick::SetActive;

// Returns null both when there is no window manager and when the manager opens nothing, so a
// caller that must undo something on failure can test the result, as OnClickOpenWallBtn does.
LV_AWindow* ShowTip(const char* window, LV_WindowParamPtr bag = nullptr) {
  UIManager* mgr = UIManager::InstanceNotAutoCreate();
  return mgr ? mgr->ShowWindow(window, true, std::move(bag)) : nullptr;
}

}  // namespace

// The badge on the open-list button decides the road: while it is missing or inactive the strips
// open at once, otherwise the click goes through the video.
void GalleryPickWindow::OnClickOpenListBtn() {
  const engine::SceneObject* badge = m_OpenListBtnAD.Get();
  if (!badge || !badge->ActiveSelf()) {
    _OnClickOpenListBtn();
    return;
  }
  EventMgr::SendVideoTrigger(kVideoPlace, kVideoType);
  EventMgr::SendUserClickVideoAd(kVideoType);
  // Tested before the preference and the tip, so the player is not asked to confirm a video that
  // cannot play.
  if (!LV_AdMgr::CanWatchVideoAD()) {
    EventMgr::SendVideoNotReady(kVideoPlace, kVideoType);
    EventMgr::SendUserClickVideoFail(kVideoType);
    ShowTip(kNoAdTipWindow);
    return;
  }
  if (GamePrefs::GetBool(kPosTipPref, false)) {
    __WatchVideoToEnterList(kVideoPlace);
    return;
  }
  // The action runs when the tip's button is pressed, after this call has returned. It therefore
  // holds a handle instead of `this`, and a window gone by then makes it do nothing.
  engine::Handle<GalleryPickWindow> self(this);
  auto bag = std::make_shared<LV_WindowParam>();
  bag->AddAction(UILogicController::kWatchBtnHandlerKey, [self] {
    if (GalleryPickWindow* w = self.Get()) w->__WatchVideoToEnterList(kVideoPlace);
  });
  ShowTip(kPosTipWindow, std::move(bag));
}

// Returns at once; the unlocking happens in the ad's callback. The frame is read there and not at
// the click, so the place that opens is the one faced when the video ends.
void GalleryPickWindow::__WatchVideoToEnterList(const std::string& placeName) {
  EventMgr::SendVideoImp(placeName, kVideoType);
  engine::Handle<GalleryPickWindow> self(this);
  LV_AdMgr::WatchVideoAD(placeName, [self, placeName](bool completed) {
    GalleryPickWindow* w = self.Get();
    if (!completed || !w) return;  // a failed or skipped video changes nothing
    EventMgr::SendVideoReward(placeName, kVideoType);
    RoomManager* manager = RoomManager::InstanceNotAutoCreate();
    RoomPicData* frame = w->current_hittargetRoomPicData.Get();
    // The strips only show while a frame is faced: a room left (or a frame turned from) during the video opens none.
    if (!frame || !manager) return;
    const std::string pos = std::to_string(frame->posID);
    manager->UnLockGalleryPos(pos);
    // The frame's own marks are switched here to match the unlock just recorded, from the video
    // mark to the hang mark.
    SetActive(frame->m_hangFlag.Get(), true);
    SetActive(frame->m_hangVideo.Get(), false);
    EventMgr::SendGalleryUnlock(pos);
    // Goes straight to the opening step. OnClickOpenListBtn would test the badge again, which
    // nothing in this callback has switched off, and could ask for a second video.
    w->_OnClickOpenListBtn();
  });
}

// The tip shows the amount and the balance and spends nothing; confirming opens the faced wall when the areas before
// it are full. Closing it either way brings the stick back: the room hears the tip's hide from the window manager.
void GalleryPickWindow::OnClickOpenWallBtn() {
  RoomManager* manager = RoomManager::InstanceNotAutoCreate();
  if (!manager) return;
  engine::Handle<GalleryPickWindow> self(this);
  auto bag = std::make_shared<LV_WindowParam>();
  bag->Set(LV_WindowParam::KeyCoin, kWallTipCoin);
  bag->AddAction(UILogicController::kWatchBtnHandlerKey, [self] {
    if (GalleryPickWindow* w = self.Get()) w->OnWallTipConfirmed();
  });
  manager->ShowJoy(false);
  // Cleared before the tip shows: a confirmation left over from an earlier tip would make the hide
  // handler believe the stick is already back.
  m_wallTipConfirmed = false;
  // A tip that did not open sends no hide, so the stick hidden above has to be given back here.
  if (!ShowTip(kWallTipWindow, std::move(bag))) {
    LOG_WARNING("GalleryPickWindow: the wall tip did not open; the stick comes back");
    manager->ShowJoy(true);
    return;
  }
  WatchWallTipHide();
}

// Holds one connection at a time in m_wallTipHide. The manager's signal reports other windows too,
// hence the class name test.
void GalleryPickWindow::WatchWallTipHide() {
  UIManager* mgr = UIManager::InstanceNotAutoCreate();
  if (!mgr) return;
  engine::Handle<GalleryPickWindow> self(this);
  m_wallTipHide = mgr->onWindowHideImmediate.Connect([self](LV_AWindow& window) {
    GalleryPickWindow* w = self.Get();
    if (!w || window.className() != kWallTipWindow) return;
    // Read and cleared together. After a confirmation OnWallTipConfirmed has already brought the
    // stick back, so only an unconfirmed hide does it here.
    const bool confirmed = w->m_wallTipConfirmed;
    w->m_wallTipConfirmed = false;
    if (!confirmed)
      if (RoomManager* m = RoomManager::InstanceNotAutoCreate()) m->ShowJoy(true);
    w->m_wallTipHide = {};  // the last thing: this handler's own connection
  });
}

// The flag is set before the early returns, so the hide handler sees a confirmation even when no
// wall opens. The wall is read now and not at the click: if none is faced any more, only the stick
// comes back.
void GalleryPickWindow::OnWallTipConfirmed() {
  m_wallTipConfirmed = true;
  RoomManager* manager = RoomManager::InstanceNotAutoCreate();
  if (!manager) return;
  manager->ShowJoy(true);
  const WallPicData* wall = current_HitWallPicData.Get();
  if (!wall) return;
  if (manager->IsWatchVideotoToUnLockGalleryWall(std::to_string(wall->wallID))) return;
  if (manager->CheckOpenArea(wall->wallID)) UnLockWall(wall->wallID, nullptr);
}

void GalleryPickWindow::OldOnClickOpenWallBtn() {
  if (!LV_AdMgr::CanWatchVideoAD()) {
    ShowTip(kNoAdTipWindow);
    return;
  }
  const WallPicData* wall = current_HitWallPicData.Get();
  if (!wall) return;
  const int coin = wall->wallID == 1 ? 80 : wall->wallID == 2 ? 160 : 320;
  __WatchVideoToEnterWall(std::to_string(wall->wallID), coin);
}

// Plays no video itself: it either asks through the wall tip or, with the tip switched off by
// preference, goes straight to PayForWall with the same price.
void GalleryPickWindow::__WatchVideoToEnterWall(const std::string&, int coin) {
  if (GamePrefs::GetBool(kWallTipPref, false)) {
    PayForWall(coin);
    return;
  }
  engine::Handle<GalleryPickWindow> self(this);
  auto bag = std::make_shared<LV_WindowParam>();
  bag->Set(LV_WindowParam::KeyCoin, coin);
  bag->AddAction(UILogicController::kWatchBtnHandlerKey, [self, coin] {
    if (GalleryPickWindow* w = self.Get()) w->PayForWall(coin);
  });
  ShowTip(kWallTipWindow, std::move(bag));
}

void GalleryPickWindow::PayForWall(int coin) {
  LV_PlayerConfigAgent* player = Player();
  if (!player) return;
  // A balance equal to the price is enough: 80 against a price of 80 goes on and ends at 0, while
  // 79 leads to the shop.
  if (player->AdToken() < coin) {
    DailyCoinHelper::ShowShopBackFreeCoinWindow("gallery wall");
    return;
  }
  // Checked before anything is spent, so a wall turned from while the tip was up costs no coins.
  const WallPicData* wall = current_HitWallPicData.Get();
  if (!wall) return;
  UnLockWall(wall->wallID, nullptr);
  player->AdToken(player->AdToken() - coin);
}
