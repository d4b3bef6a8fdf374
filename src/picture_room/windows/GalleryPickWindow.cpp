#include "picture_room/windows/GalleryPickWindow.h"

#include <algorithm>
#include <cmath>

#include "ads_analytics/EventMgr.h"
#include "content/agents/LV_PlayerConfigAgent.h"
#include "content/catalogue/DataHelper.h"
#include "content/catalogue/DataManager.h"
#include "content/catalogue/PictureData.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "framework/GameUtil.h"
#include "framework/hubs/LorviResponse.h"
#include "framework/hubs/UIBridge.h"
#include "picture_room/RoomManager.h"
#include "picture_room/scene/RoomPicData.h"
#include "picture_room/scene/WallPicData.h"
#include "storage/LV_PlayerSaveConfig.h"

namespace {

void SetActive(engine::Component* c, bool on) {
  if (c) c->sceneObject()->SetActive(on);
}
void SetActive(engine::SceneObject* o, bool on) {
  if (o) o->SetActive(on);
}

LV_PlayerConfigAgent* Player() {
  DataManager* data = DataManager::InstanceNotAutoCreate();
  return data ? data->playerDataProxy() : nullptr;
}

}  // namespace

void GalleryPickWindow::Awake() {
  instance = engine::Handle<GalleryPickWindow>(this);
  engine::Handle<GalleryPickWindow> self(this);
  auto bind = [&](const engine::Handle<engine::Button>& b, void (GalleryPickWindow::*handler)()) {
    if (engine::Button* button = b.Get())
      button->on_click.Add([self, handler] {
        if (GalleryPickWindow* w = self.Get()) (w->*handler)();
      });
  };
  bind(m_OpenListBtn, &GalleryPickWindow::OnClickOpenListBtn);
  bind(m_OpenWallBtn, &GalleryPickWindow::OnClickOpenWallBtn);
  bind(m_RemoveHangBtn, &GalleryPickWindow::OnClickRemoveHangBtn);
  bind(m_closeBtn, &GalleryPickWindow::OnClickCloseBtn);
  SetActive(m_OpenListBtnAD.Get(), false);
  SetActive(scrollRectRoot.Get(), false);
  SetActive(m_HangBtn.Get(), false);
  SetActive(m_RemoveHangBtn.Get(), false);
  SetActive(m_closeBtn.Get(), false);
  SetActive(m_hangRoot.Get(), true);
  m_connections.push_back(LorviResponse::OnClickLongPicItem.Connect([self](std::string right) {
    if (GalleryPickWindow* w = self.Get()) w->OnClickTotalBtn(right);
  }));
  m_connections.push_back(LorviResponse::OnJoyMoveTutorialEnd.Connect([self] {
    if (GalleryPickWindow* w = self.Get()) w->OnJoyMoveTutorialEnd();
  }));
  m_connections.push_back(UIBridge::onAfterDeletePicture.Connect([self](std::shared_ptr<DeletePictureArgs>) {
    if (GalleryPickWindow* w = self.Get()) w->RefreshTotalPanel();
  }));
}

void GalleryPickWindow::OnDestroy() {
  m_connections.clear();
  if (instance.Get() == this) instance = {};
}

void GalleryPickWindow::Update() {
  if (m_pendingWalls.empty()) return;
  const float dt = static_cast<float>(engine::Time::Delta());
  std::vector<PendingWall> due;
  for (auto it = m_pendingWalls.begin(); it != m_pendingWalls.end();) {
    it->left -= dt;
    if (it->left <= 0) {
      due.push_back(std::move(*it));
      it = m_pendingWalls.erase(it);
    } else {
      ++it;
    }
  }
  for (PendingWall& p : due) {
    WallPicData* wall = p.wall.Get();
    if (!wall) continue;  // the room went meanwhile
    wall->sceneObject()->SetActive(false);
    if (p.onComplete) p.onComplete();
  }
}

void GalleryPickWindow::PanelInit() {
  if (m_inited) return;
  m_inited = true;
  paintedItems.assign(kStrips, {});
  LayOutStrip(0, strip0.Get());
  LayOutStrip(1, strip1.Get());
  SetUpTutorial();
  RefreshTotalPanel();
}

// Cells at x = width / 2 + (width + spacing) * i + the side margin, enough of them to fill the strip's width.
void GalleryPickWindow::LayOutStrip(int index, engine::Transform* content) {
  if (!content || content->childCount() == 0) return;
  engine::SceneObject* cellTemplate = content->GetChild(0)->sceneObject();
  const float canvasWidth = GameUtil::GetUICanvasSize().first;
  const float margin = canvasWidth / 1080.f * kSideMargin;
  const int n = static_cast<int>(std::ceil((canvasWidth - 2 * margin) / kCellWidth)) + 1;
  auto& cells = paintedItems[static_cast<std::size_t>(index)];
  for (int i = 0; i < n; ++i) {
    engine::SceneObject* cell = i == 0 ? cellTemplate : engine::Instantiate(cellTemplate, content);
    if (!cell) continue;
    if (auto* rt = cell->GetComponent<engine::RectTransform>())
      rt->set_anchored_position({kCellWidth / 2 + (kCellWidth + kCellSpacing) * static_cast<float>(i) + margin, 0});
    if (GalleryPickItem* item = cell->GetComponent<GalleryPickItem>()) {
      item->ItemInitSet(this);
      cells.emplace_back(item);
    }
  }
}

void GalleryPickWindow::RefreshTotalPanel() {
  myFinishedictureIDs.clear();
  myLongPairs.clear();
  LV_PlayerConfigAgent* player = Player();
  std::vector<std::string> longHalves;
  if (auto finished = DataHelper::GetAllMyFinishedPic()) {
    for (const auto& info : *finished) {
      const std::string id = info ? info->picNameID.value_or("") : std::string();
      if (id.empty() || (player && player->IsInGalleryRoom(id))) continue;
      if (DataHelper::IsLongPicData(id)) longHalves.push_back(id);
      else myFinishedictureIDs.push_back(id);
    }
  }
  // Long pictures as (first half, second half) pairs, both finished and hanging nowhere.
  for (const std::string& id : longHalves) {
    bool isFirst = false;
    if (!DataHelper::GetLongPicDataResult(id, isFirst) || !isFirst) continue;
    const PictureData* half = DataHelper::GetPicData(id);
    const PictureData* other = half ? DataHelper::GetOtherHalfLongPicData(half->c_all_order) : nullptr;
    if (other && std::find(longHalves.begin(), longHalves.end(), other->nameID) != longHalves.end())
      myLongPairs.emplace_back(id, other->nameID);
  }
  if (paintedItems.size() < kStrips) return;
  const auto& longCells = paintedItems[0];
  for (std::size_t i = 0; i < longCells.size(); ++i)
    if (GalleryPickItem* cell = longCells[i].Get())
      i < myLongPairs.size() ? cell->SetItem(myLongPairs[i].second, myLongPairs[i].first) : cell->SetItem("", "");
  const auto& cells = paintedItems[1];
  for (std::size_t i = 0; i < cells.size(); ++i)
    if (GalleryPickItem* cell = cells[i].Get())
      i < myFinishedictureIDs.size() ? cell->SetItem(myFinishedictureIDs[i], myFinishedictureIDs[i])
                                     : cell->SetItem("", "");
}

bool GalleryPickWindow::StripsShown() const {
  const engine::SceneObject* root = scrollRectRoot.Get();
  return root && root->ActiveSelf();
}

void GalleryPickWindow::ShowStrips(bool show) { SetActive(scrollRectRoot.Get(), show); }

void GalleryPickWindow::SetStripUsable(engine::CanvasGroup* group, bool usable) {
  if (!group) return;
  group->alpha = usable ? 1.f : kDimmedAlpha;
  group->interactable = usable;
  group->blocks_raycasts = usable;
}

void GalleryPickWindow::OnBeforeShow() {
  PanelInit();
  RefreshTotalPanel();
  SetActive(m_OpenListBtn.Get(), false);
  SetActive(m_OpenWallBtn.Get(), false);
  CheckTutorial();
}

void GalleryPickWindow::OnBeforeHide() {
  current_hittargetRoomPicData = {};
  current_HitWallPicData = {};
  SetActive(m_OpenWallBtn.Get(), false);
  SetActive(m_OpenListBtn.Get(), false);
  SetActive(m_OpenListBtnAD.Get(), false);
  ShowStrips(false);
  SetActive(m_RemoveHangBtn.Get(), false);
  SetActive(m_closeBtn.Get(), false);
  LorviResponse::OnRoomJostickReset.Raise();
}

void GalleryPickWindow::OnTriggerEnterHang(RoomPicData* target, bool isHideRemoveBtn) {
  current_hittargetRoomPicData = engine::Handle<RoomPicData>(target);
  // While the tutorial runs only the frame it hangs in (position 0) offers anything.
  if (isNeedTutorial && (!target || target->posID != 0)) return;
  isNeedShowRemoveBtn = !isHideRemoveBtn;
  SetActive(m_OpenListBtn.Get(), true);
  const bool locked = target && target->m_hangVideo && target->m_hangVideo->ActiveSelf();
  SetActive(m_OpenListBtnAD.Get(), locked);
  if (isNeedTutorial) OnTutorialFrameFaced();
}

void GalleryPickWindow::OnTriggerExitHang() {
  current_hittargetRoomPicData = {};
  SetActive(m_OpenListBtn.Get(), false);
  ShowStrips(false);
  SetActive(m_RemoveHangBtn.Get(), false);
  SetActive(m_closeBtn.Get(), false);
}

void GalleryPickWindow::OnTriggerEnterWall(WallPicData* wall) {
  current_HitWallPicData = engine::Handle<WallPicData>(wall);
  SetActive(m_OpenWallBtn.Get(), true);
}

void GalleryPickWindow::OnTriggerExitWall(WallPicData*) {
  current_HitWallPicData = {};
  SetActive(m_OpenWallBtn.Get(), false);
}

void GalleryPickWindow::_OnClickOpenListBtn() {
  SetStripUsable(strip0Group.Get(), true);
  SetStripUsable(strip1Group.Get(), true);
  const RoomPicData* frame = current_hittargetRoomPicData.Get();
  // Only pictures that fit the frame can be picked.
  if (frame && frame->isLongpic) SetStripUsable(strip1Group.Get(), false);
  else SetStripUsable(strip0Group.Get(), false);
  SetActive(m_OpenListBtn.Get(), false);
  SetActive(m_OpenListBtnAD.Get(), false);
  ShowStrips(true);
  SetActive(m_closeBtn.Get(), true);
  SetActive(m_RemoveHangBtn.Get(), isNeedShowRemoveBtn);
  RefreshTotalPanel();
}

void GalleryPickWindow::OnClickCloseBtn() {
  SetActive(m_OpenListBtn.Get(), true);
  ShowStrips(false);
  SetActive(m_RemoveHangBtn.Get(), false);
  SetActive(m_closeBtn.Get(), false);
}

void GalleryPickWindow::OnClickTotalBtn(const std::string& picNameID) {
  RoomManager* manager = RoomManager::InstanceNotAutoCreate();
  if (!manager) return;
  DataHelper::AddAttribute(PlayerAttribute::hangPicNum);
  isNeedShowRemoveBtn = true;
  SetActive(m_RemoveHangBtn.Get(), true);
  RoomPicData* frame = current_hittargetRoomPicData.Get();
  const int pos = frame ? frame->posID : -1;
  if (const std::string old = manager->GetPicNameInRoomAndPosID(); !old.empty())
    EventMgr::SendExChangeHangPic(old, pos);
  manager->SetHandPic(picNameID, pos);
  manager->RemovePic();
  manager->HangPic();
  RefreshTotalPanel();
  if (!frame) return;
  if (!frame->m_obj) LOG_ERROR("current_targetRoomPicData.m_obj==null");
  else LorviResponse::OnShowHangEff.Raise(engine::Handle<engine::Transform>(frame->m_obj->transform()));
  const int area = manager->GetCurrentMaxAreaID();
  if (!manager->CheckOpenArea(area)) return;
  manager->SetCharactorFreeze(true);
  engine::Handle<GalleryPickWindow> self(this);
  manager->PlayUnLockAnimation(area, [self, area] {
    GalleryPickWindow* w = self.Get();
    if (!w) return;
    w->UnLockWall(area, [] {
      if (RoomManager* m = RoomManager::InstanceNotAutoCreate()) m->SetCharactorFreeze(false);
    });
  });
}

void GalleryPickWindow::UnLockWall(int wallID, std::function<void()> onComplete) {
  RoomManager* manager = RoomManager::InstanceNotAutoCreate();
  if (!manager) return;
  manager->UnLockWallByID(std::to_string(wallID));
  if (WallPicData* wall = manager->GetWallPicData(wallID)) {
    m_pendingWalls.push_back({engine::Handle<WallPicData>(wall), kWallOpenSeconds, std::move(onComplete)});
    EventMgr::SendGalleryUnlockWall(std::to_string(wallID));
    LorviResponse::OnWallUnLock.Raise();
    wall->PlayUnLock();
  }
  SetActive(m_OpenWallBtn.Get(), false);
}

void GalleryPickWindow::OnClickRemoveHangBtn() {
  RoomManager* manager = RoomManager::InstanceNotAutoCreate();
  if (!manager) return;
  const RoomPicData* frame = current_hittargetRoomPicData.Get();
  EventMgr::SendUnHangPic(manager->GetPicNameInRoomAndPosID(), frame ? frame->posID : -1);
  manager->RemovePic();
  SetActive(m_RemoveHangBtn.Get(), false);
  RefreshTotalPanel();
  isNeedShowRemoveBtn = false;
}
