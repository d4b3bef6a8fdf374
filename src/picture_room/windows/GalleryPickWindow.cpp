/*
 * Runs the picking panel of the picture room: facing a frame offers a button, the button opens two
 * strips of finished pictures, and a tapped cell is hung through RoomManager. PanelInit builds the
 * cells on the first show; from then on RefreshTotalPanel splits the finished pictures into long
 * ones (strip 0) and single ones (strip 1) and refills the cells, while OnIDChanged rebinds single
 * cells as a list scrolls. When the manager reports an area ready to open, hanging also starts a
 * chain that freezes the character, plays the camera move, opens the wall and ends in Update.
 */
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
#include "picture_room/windows/GalleryPickWindowParts.h"

namespace {

using gallery_pick::Player;
using gallery_pick::SetActive;

}  // namespace

void GalleryPickWindow::Awake() {
  instance = engine::Handle<GalleryPickWindow>(this);
  m_longPicController = std::make_unique<GalleryLongController>();
  engine::Handle<GalleryPickWindow> self(this);
  // The click lambda copies the weak handle and not this, so a click that comes after the window
  // is gone does nothing.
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
  // A tap on a long row arrives with the right half's id and takes the same hanging path as a tap
  // on a cell.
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
  // Another window may have registered itself in its own Awake by now, so the entry is cleared
  // just when it is still this one.
  if (instance.Get() == this) instance = {};
}

void GalleryPickWindow::Update() {
  if (m_pendingWalls.empty()) return;
  const float dt = static_cast<float>(engine::Time::Delta());
  // Due walls are moved out before their callbacks run: a callback that reached UnLockWall would
  // push into m_pendingWalls and invalidate the iterator of the loop below.
  std::vector<PendingWall> due;
  for (auto it = m_pendingWalls.begin(); it != m_pendingWalls.end();) {
    // With a wait of 1 s and frames of 0.4 s, left goes 0.6, 0.2, -0.2, so the wall is due on the
    // third frame.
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
  // OnBeforeShow calls this on each show; without the guard the strips would get a second set of
  // cells and each list change would be handled twice.
  if (m_inited) return;
  m_inited = true;
  paintedItems.assign(kStrips, {});
  LayOutStrip(0, strip0.Get());
  LayOutStrip(1, strip1.Get());
  engine::Handle<GalleryPickWindow> self(this);
  for (int index = 0; index < kStrips; ++index) {
    LV_AttachSRTool* list = List(index);
    if (!list || list->items.empty()) continue;
    m_connections.push_back(list->onIDChanged.Connect([self, index](const AdsorbSrToolArgs& a) {
      if (GalleryPickWindow* w = self.Get()) w->OnIDChanged(index, a);
    }));
    // The list starts with no entries. The refresh at the end then finds a differing count for a
    // strip that has pictures, and ResizeList initialises it with the real number.
    list->realTarCount = 0;
    list->Init();
    list->SetContentSize();
    list->Set2TargetPos(0);
  }
  SetUpTutorial();
  RefreshTotalPanel();
}

// Enough cells to fill the strip's width and one more, the template first; strip 0's row template goes to the
// long-pair controller. A strip without its list tool keeps its cells where they are laid out here.
void GalleryPickWindow::LayOutStrip(int index, engine::Transform* content) {
  if (!content || content->childCount() == 0) return;
  engine::SceneObject* cellTemplate = content->GetChild(0)->sceneObject();
  // Looked up before the cloning below, while a second child can still only be an authored one and
  // not a copy of the cell.
  if (content->childCount() > 1 && m_longPicController)
    if (auto* row = content->GetChild(1)->sceneObject()->GetComponent<engine::RectTransform>();
        row && row->sceneObject()->GetComponent<LV_GalleryLongImgItem>())
      m_longPicController->CachedLongGalleryItem(index, row);
  const float canvasWidth = GameUtil::GetUICanvasSize().first;
  // kSideMargin is measured on a canvas 1080 wide and scales with it, so a canvas of 2160 doubles
  // it.
  const float margin = canvasWidth / 1080.f * kSideMargin;
  width = kCellWidth;
  auto* tplRect = cellTemplate->GetComponent<engine::RectTransform>();
  const engine::Vector2 tplSize = tplRect ? tplRect->size_delta() : engine::Vector2{kCellWidth, kCellWidth};
  // The height keeps the template's proportions at the fixed cell width: a 200 by 300 template
  // would become 150 high at a width of 100. A template with a zero side gives a square cell and
  // avoids the division.
  height = tplSize.x > 0 && tplSize.y > 0 ? kCellWidth / (tplSize.x / tplSize.y) : kCellWidth;
  // The template is resized ahead of the loop so that the copies made from it take over the new
  // size.
  if (tplRect) tplRect->set_size_delta({width, height});
  // With 1000 units between the margins and cells 300 wide, ceil(3.33) + 1 gives 5; the extra cell
  // covers the gap that opens when the strip stands partway between two cells.
  const int n = static_cast<int>(std::ceil((canvasWidth - 2 * margin) / kCellWidth)) + 1;
  LV_AttachSRTool* list = List(index);
  if (list) {
    list->paddingHead = kCellSpacing;
    list->paddingTail = 0;
    list->spacing = kCellSpacing;
    list->maxShowCount = n;
    list->countPerLine = countPerLine;
    list->items.clear();
  }
  auto& cells = paintedItems[static_cast<std::size_t>(index)];
  for (int i = 0; i < n; ++i) {
    engine::SceneObject* cell = i == 0 ? cellTemplate : engine::Instantiate(cellTemplate, content, engine::Keep::Local);
    if (!cell) continue;
    auto* rt = cell->GetComponent<engine::RectTransform>();
    // With a width of 300, a spacing of 20 and a margin of 40 the cells stand at x = 190, 510, 830
    // and so on.
    if (rt) rt->set_anchored_position({width / 2 + (width + kCellSpacing) * static_cast<float>(i) + margin, 0});
    // FillStrip and OnIDChanged use one index for both the list's items and the cells, so the
    // template needs a RectTransform as well as a GalleryPickItem for the two to stay in step.
    if (list && rt) list->items.emplace_back(rt);
    if (GalleryPickItem* item = cell->GetComponent<GalleryPickItem>()) {
      item->ItemInitSet(this);
      cells.emplace_back(item);
    }
  }
}

void GalleryPickWindow::RefreshTotalPanel() {
  myFinishedictureInfos.clear();
  myLongFinishedictureInfos.clear();
  myFinishedictureIDs.clear();
  LV_PlayerConfigAgent* player = Player();
  if (auto finished = DataHelper::GetAllMyFinishedPic()) {
    for (const auto& info : *finished) {
      const std::string id = info ? info->picNameID.value_or("") : std::string();
      // Pictures that already hang in the room are left out, so they cannot be picked a second
      // time. A null entry yields an empty id and is dropped here too, which lets later code
      // dereference the kept entries unchecked.
      if (id.empty() || (player && player->IsInGalleryRoom(id))) continue;
      if (DataHelper::IsLongPicData(id)) myLongFinishedictureInfos.push_back(info);
      else myFinishedictureInfos.push_back(info);
    }
  }
  // Only pairs whose two halves are finished (and hang nowhere) stay, first half first.
  if (m_longPicController) m_longPicController->ProcessLongPicFinishedPictureInfo(myLongFinishedictureInfos);
  for (const auto& info : myFinishedictureInfos) myFinishedictureIDs.push_back(info->picNameID.value_or(""));
  // Until PanelInit has laid the cells out, an early call, such as one from a deleted picture,
  // updates just the lists.
  if (paintedItems.size() < kStrips) return;
  // FillStrip reads which entry the list tool has bound to each view, so both lists get their new
  // counts before the cells are filled.
  ResizeList(0);
  ResizeList(1);
  FillStrip(0);
  FillStrip(1);
}

// A count that changed re-initialises the list where its content was.
void GalleryPickWindow::ResizeList(int index) {
  LV_AttachSRTool* list = List(index);
  const int count = static_cast<int>(StripInfos(index).size());
  if (!list || list->items.empty() || list->realTarCount == count) return;
  engine::Transform* content = index == 0 ? strip0.Get() : strip1.Get();
  auto* rt = content ? content->sceneObject()->GetComponent<engine::RectTransform>() : nullptr;
  // Read ahead of Init and handed back at the end, so the strip does not jump to its start when
  // hanging a picture shortens the list.
  const float offset = rt ? rt->anchored_position().x : 0.f;
  list->realTarCount = count;
  list->Init();
  list->SetContentSize();
  list->Set2TargetPos(offset);
}

// Each view shows the entry its list has bound to it (by position without a list); strip 0 lays its rows over.
void GalleryPickWindow::FillStrip(int index) {
  const auto& infos = StripInfos(index);
  const auto& cells = paintedItems[static_cast<std::size_t>(index)];
  const LV_AttachSRTool* list = List(index);
  // Rows laid by an earlier fill go back before the loop places new ones.
  if (index == 0 && m_longPicController) m_longPicController->ForceCycleLongImgItem(0);
  for (std::size_t k = 0; k < cells.size(); ++k) {
    GalleryPickItem* cell = cells[k].Get();
    if (!cell) continue;
    // k is the view and d the entry it shows: after scrolling, view 0 may well stand for entry 5.
    const int d = list && k < list->itemsId().size() ? list->itemsId()[k] : static_cast<int>(k);
    if (infos.empty() || d < 0 || d >= static_cast<int>(infos.size())) {
      cell->SetItem("", "");
      continue;
    }
    const std::string id = infos[static_cast<std::size_t>(d)]->picNameID.value_or("");
    // In strip 0 this is provisional: BindLongRow overrides it straight away, unless DataHelper
    // gives no long-pair result for the id.
    cell->SetItem(id, id);
    if (index == 0) BindLongRow(static_cast<int>(k), d);
  }
}

// A long half gives its view up; the first half of a pair lays a row with both halves over it (a tap on the row
// hangs the pair under the right half's id). Without a row template the first half's view stands for the pair.
void GalleryPickWindow::BindLongRow(int view, int d) {
  const auto& infos = myLongFinishedictureInfos;
  GalleryPickItem* cell = paintedItems[0][static_cast<std::size_t>(view)].Get();
  if (!cell || d < 0 || d >= static_cast<int>(infos.size())) return;
  const std::string id = infos[static_cast<std::size_t>(d)]->picNameID.value_or("");
  bool isFirst = false;
  if (!DataHelper::GetLongPicDataResult(id, isFirst)) return;
  // Relies on the halves lying next to each other. For entries left A, right A, left B, right B,
  // index 0 pairs with 1 and gets a row, while index 1 is no first half and its view is emptied.
  const bool hasPartner = isFirst && d + 1 < static_cast<int>(infos.size());
  const std::string right = hasPartner ? infos[static_cast<std::size_t>(d) + 1]->picNameID.value_or("") : "";
  LV_GalleryLongImgItem* row = hasPartner && m_longPicController
                                   ? m_longPicController->MakeLongImgItemReplaceFor3DGallery(
                                         *infos[static_cast<std::size_t>(d)], *infos[static_cast<std::size_t>(d) + 1],
                                         0, d, cell->sceneObject()->GetComponent<engine::RectTransform>())
                                   : nullptr;
  // The row already shows both halves, so the cell is emptied to keep the pair from appearing
  // twice. Without a row the cell hangs the right id and shows the left one.
  if (row) cell->SetItem("", "");
  else if (hasPartner) cell->SetItem(right, id);
  else cell->SetItem("", "");
}

// Called when the list reuses a view: itemIndex names the cell, beforeID and afterID the entries
// it leaves and takes. A first cell scrolled out at the left might come with 0, 0 and 5, and it
// then shows entry 5, or hides if there are fewer than six.
void GalleryPickWindow::OnIDChanged(int index, const AdsorbSrToolArgs& a) {
  if (index < 0 || index >= static_cast<int>(paintedItems.size())) return;
  const auto& cells = paintedItems[static_cast<std::size_t>(index)];
  if (a.itemIndex < 0 || a.itemIndex >= static_cast<int>(cells.size())) return;
  GalleryPickItem* cell = cells[static_cast<std::size_t>(a.itemIndex)].Get();
  if (!cell) return;
  const auto& infos = StripInfos(index);
  // The row of the old index goes back first: one left behind would be placed again when its line returns.
  if (index == 0 && m_longPicController) m_longPicController->CheckNeedCycleLongImgItem(0, a.beforeID);
  if (a.afterID < 0 || a.afterID >= static_cast<int>(infos.size())) {
    cell->SetItem("", "");
    return;
  }
  const std::string id = infos[static_cast<std::size_t>(a.afterID)]->picNameID.value_or("");
  cell->SetItem(id, id);
  if (index == 0) BindLongRow(a.itemIndex, a.afterID);
}

bool GalleryPickWindow::StripsShown() const {
  const engine::SceneObject* root = scrollRectRoot.Get();
  return root && root->ActiveSelf();
}

void GalleryPickWindow::ShowStrips(bool show) { SetActive(scrollRectRoot.Get(), show); }

void GalleryPickWindow::SetStripUsable(engine::CanvasGroup* group, bool usable) {
  if (!group) return;
  // An unusable strip stays on view, dimmed, so the player still sees its pictures but cannot pick
  // them.
  group->alpha = usable ? 1.f : kDimmedAlpha;
  group->interactable = usable;
  group->blocks_raycasts = usable;
}

void GalleryPickWindow::OnBeforeShow() {
  PanelInit();
  // PanelInit does nothing after the first show, so this refresh brings in pictures finished or
  // hung since the last one.
  RefreshTotalPanel();
  SetActive(m_OpenListBtn.Get(), false);
  SetActive(m_OpenWallBtn.Get(), false);
  CheckTutorial();
}

void GalleryPickWindow::OnBeforeHide() {
  // Both targets are dropped, so after the next show a trigger has to be entered again before the
  // window knows a frame or wall.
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
  // Only remembered here; the remove button itself comes up with the strips in
  // _OnClickOpenListBtn.
  isNeedShowRemoveBtn = !isHideRemoveBtn;
  SetActive(m_OpenListBtn.Get(), true);
  // Whether the frame is locked is read from its video marker being active, not from a lock list,
  // so the marker has to be kept up to date.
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
  // Both strips are restored first, since the frame faced before may have left the other one
  // dimmed. A long frame then keeps strip 0; a normal frame, or none, keeps strip 1.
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
  // The faced frame is kept, so the open button can bring the strips back without the player
  // leaving the frame and returning.
  SetActive(m_OpenListBtn.Get(), true);
  ShowStrips(false);
  SetActive(m_RemoveHangBtn.Get(), false);
  SetActive(m_closeBtn.Get(), false);
}

// Hangs the tapped picture in the faced frame, replacing what was there, and then looks whether
// that opens the next wall. Cells and long rows both end up here; for a long pair the id is the
// right half's.
void GalleryPickWindow::OnClickTotalBtn(const std::string& picNameID) {
  RoomManager* manager = RoomManager::InstanceNotAutoCreate();
  if (!manager) return;
  DataHelper::AddAttribute(PlayerAttribute::hangPicNum);
  isNeedShowRemoveBtn = true;
  SetActive(m_RemoveHangBtn.Get(), true);
  RoomPicData* frame = current_hittargetRoomPicData.Get();
  const int pos = frame ? frame->posID : -1;
  // The old name is read before RemovePic takes that picture down, so the exchange event can still
  // report it.
  if (const std::string old = manager->GetPicNameInRoomAndPosID(); !old.empty())
    EventMgr::SendExChangeHangPic(old, pos);
  manager->SetHandPic(picNameID, pos);
  manager->RemovePic();
  manager->HangPic();
  // Comes after the hanging, so the new picture leaves the strip and the one it replaced can
  // return to it.
  RefreshTotalPanel();
  if (!frame) return;
  if (!frame->m_obj) LOG_ERROR("current_targetRoomPicData.m_obj==null");
  else LorviResponse::OnShowHangEff.Raise(engine::Handle<engine::Transform>(frame->m_obj->transform()));
  // Checked after HangPic because the picture just hung may be the one the area was waiting for.
  const int area = manager->GetCurrentMaxAreaID();
  if (!manager->CheckOpenArea(area)) return;
  // The freeze spans the whole chain: the camera move, then UnLockWall, then the wait counted down
  // in Update, whose callback lets the character go.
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
  // The unlock goes to the manager before the animation starts, so it does not depend on the
  // animation running to its end.
  manager->UnLockWallByID(std::to_string(wallID));
  if (WallPicData* wall = manager->GetWallPicData(wallID)) {
    // The wall is held by a handle because the room may unload during the wait. Once the time is
    // up, Update hides the wall object and then runs onComplete.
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
  // The event is sent first, while the manager can still name the picture that RemovePic is about
  // to take down.
  EventMgr::SendUnHangPic(manager->GetPicNameInRoomAndPosID(), frame ? frame->posID : -1);
  manager->RemovePic();
  SetActive(m_RemoveHangBtn.Get(), false);
  RefreshTotalPanel();
  // The frame is empty now, so opening the strips again must not offer removal until another
  // picture is hung or a frame is entered anew.
  isNeedShowRemoveBtn = false;
}
