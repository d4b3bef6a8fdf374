/*
 * Builds and refreshes two recycled grids of the player's pictures and keeps the page tabs in step
 * with the horizontal pager. PanelInit must run first: it sets the canvas size and the
 * long-picture controller that SetUpVerticalItems uses to size and create the cells.
 * RefreshPictureInfos then loads, sorts and pairs the records, and FillPage binds them to cells
 * through the grid's item ids. While a grid scrolls, OnIDChanged rebinds single cells from the
 * same two lists. Later refreshes reuse the cells and change just the records, the grid counts and
 * the bindings.
 */
#include "home/mine/DrawedWindow.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ads_analytics/EventMgr.h"
#include "content/catalogue/DataHelper.h"
#include "content/catalogue/PictureData.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/send_message.h"
#include "framework/CoroutineCtr.h"
#include "framework/GameUtil.h"
#include "framework/hubs/LorviResponse.h"
#include "framework/hubs/UIBridge.h"
#include "storage/LV_PlayerSaveConfig.h"
#include "ui/UIManager.h"
#include "ui/UIWindowClassRegistry.h"
#include "ui/lists/LV_AttachSRTool.h"
#include "ui/lists/LV_DragCallBackSR.h"

namespace {

// Set by PanelInit and cleared by OnDestroy, so instance() gives null before the first and after
// the second.
engine::Handle<DrawedWindow> g_instance;

// A missing result becomes an empty list, so callers treat "no answer" and "no pictures" alike.
DrawedWindow::Infos OrEmpty(std::optional<DrawedWindow::Infos> infos) {
  return infos ? std::move(*infos) : DrawedWindow::Infos{};
}

// Null at any step of the chain (grid, scroll rect, content) gives null, so callers need a single
// check.
engine::RectTransform* ContentOf(LV_AttachSRTool* grid) {
  LV_DragCallBackSR* sr = grid ? grid->sr.Get() : nullptr;
  return sr ? sr->content.Get() : nullptr;
}

std::string IdOf(const std::shared_ptr<MyPictureInfo>& info) { return info ? info->picNameID.value_or("") : ""; }

// Whether the record at d starts a long row: a first half whose own partner follows it. A half without its partner
// next to it (a catalogue that lacks the partner, a list arranged otherwise) keeps an ordinary cell rather than
// sharing a row with an unrelated picture.
bool StartsLongRow(const DrawedWindow::Infos& list, int d) {
  // The last index can't start a row because the partner must stand at d + 1; for a list of 5, d =
  // 4 is refused here.
  if (d < 0 || d + 1 >= static_cast<int>(list.size())) return false;
  const PictureData* half = DataHelper::GetPicData(IdOf(list[static_cast<size_t>(d)]));
  if (!half || !half->isLongItemTag || !half->isFirstLongItemTag) return false;
  // The partner is looked up by the order number one below the first half's: a half with order 41
  // asks for 40. Its name must match the next record, otherwise both stay ordinary cells.
  const PictureData* partner = DataHelper::GetLongPicData(half->c_all_order - 1);
  return partner && partner->nameID == IdOf(list[static_cast<size_t>(d) + 1]);
}

// Derived from the record before it, so the two tests can't disagree about where a row lies. Index
// 0 has no predecessor and is never a second half.
bool EndsLongRow(const DrawedWindow::Infos& list, int d) { return d >= 1 && StartsLongRow(list, d - 1); }

// The halves are held as plain behaviours, hence the cast. A null row, which BindLongSide may pass
// on, is ignored.
void InitHalves(LV_GalleryLongImgItem* row) {
  if (!row) return;
  for (engine::Behaviour* half : {row->leftDrawedItem.Get(), row->rightDrawedItem.Get()})
    if (auto* cell = dynamic_cast<DrawedItem*>(half)) cell->ItemInitSet();
}

}  // namespace

DrawedWindow* DrawedWindow::instance() { return g_instance.Get(); }

// The comparison is true just for "not hung before hung" and false for equals, as stable_sort
// requires. A null record counts as not hung and so lands in the front group.
void DrawedWindow::SortFinished(Infos& finished) {
  std::stable_sort(finished.begin(), finished.end(), [](const auto& a, const auto& b) {
    const bool aHung = a && DataHelper::IsInGallery(a->picNameID.value_or(""));
    const bool bHung = b && DataHelper::IsInGallery(b->picNameID.value_or(""));
    return !aHung && bHung;
  });
}

// A null record counts as progress 0, so it sorts behind started pictures and ties with untouched
// ones.
void DrawedWindow::SortUnFinished(Infos& unfinished) {
  std::stable_sort(unfinished.begin(), unfinished.end(), [](const auto& a, const auto& b) {
    return (a ? a->paintProgress : 0.f) > (b ? b->paintProgress : 0.f);
  });
}

LV_AttachSRTool* DrawedWindow::Grid(int page) const {
  return page == 0 ? verticleAdsorbScrollRect0.Get() : page == 1 ? verticleAdsorbScrollRect1.Get() : nullptr;
}

// Unlike Grid, which gives null for a page other than 0 and 1, this treats every page but 0 as
// page 1.
engine::SceneObject* DrawedWindow::EmptyMark(int page) const {
  return page == 0 ? noneNormalPicShowObj.Get() : noneStoryPicShowObj.Get();
}

void DrawedWindow::PanelInit() {
  g_instance = engine::Handle<DrawedWindow>(this);
  m_longPicController = std::make_unique<GalleryLongController>();
  const auto [w, h] = GameUtil::GetUICanvasSize();
  canvasSize = {w, h};
  // The notch adjustment (a taller tab bar, 88 more units of head and tail room) never applies: the notch test
  // answers false here.
  catalogItems.clear();
  if (engine::RectTransform* bar = catalogRt.Get())
    for (engine::Transform* child : bar->transform()->children())
      if (auto* rt = child->sceneObject()->GetComponent<engine::RectTransform>()) catalogItems.emplace_back(rt);
  // Index 0 is also the default choice, so here the same tab is painted normal and then chosen;
  // the second paint wins.
  ChooseCatalog(0);
  // The callbacks capture a handle instead of the raw pointer, so one that runs after the window
  // is gone finds null and does nothing.
  engine::Handle<DrawedWindow> self(this);
  for (int i = 0; i < static_cast<int>(catalogItems.size()); ++i) {
    engine::RectTransform* tab = catalogItems[static_cast<size_t>(i)].Get();
    if (auto* button = tab ? tab->sceneObject()->GetComponent<engine::Button>() : nullptr)
      button->on_click.Add([self, i] {
        if (DrawedWindow* p = self.Get()) p->OnClickCatalog(i);
      });
  }
  if (engine::Button* room = m_galleryRoomBtn.Get())
    room->on_click.Add([self] {
      if (DrawedWindow* p = self.Get()) p->OnClickGalleryRoom();
    });
  // Needs canvasSize and m_longPicController from above. The grid and pager signals are connected
  // after it, so changes raised during the build don't reach OnIDChanged or ChooseCatalog; the
  // build fills the cells itself.
  SetUpVerticalItems();
  m_connections.push_back(LorviResponse::OnRefreshDrawedWindow.Connect([self] {
    if (DrawedWindow* p = self.Get()) p->RefreshTotalPanel();
  }));
  m_connections.push_back(UIBridge::onAfterDeletePicture.Connect([self](const std::shared_ptr<DeletePictureArgs>&) {
    if (DrawedWindow* p = self.Get()) p->RefreshTotalPanel();
  }));
  for (int page = 0; page < 2; ++page)
    if (LV_AttachSRTool* grid = Grid(page))
      m_connections.push_back(grid->onIDChanged.Connect([self, page](const AdsorbSrToolArgs& a) {
        if (DrawedWindow* p = self.Get()) p->OnIDChanged(page, a);
      }));
  if (LV_AttachSRTool* pager = horizontalAdsorbScrollRectTool.Get())
    m_connections.push_back(pager->onCurShowingIndexChanged.Connect([self](int page) {
      if (DrawedWindow* p = self.Get()) p->ChooseCatalog(page);
    }));
}

// The static handle is reset only if it still points here, so a newer window that has registered
// itself keeps its place.
void DrawedWindow::OnDestroy() {
  m_connections.clear();
  if (g_instance.Get() == this) g_instance = {};
}

// Sorting comes before the long-picture step, because that step arranges the halves and a later
// sort could part them again. The finished records are fetched anew for the unfinished step, so it
// gets them as loaded, not the list already sorted and processed above.
void DrawedWindow::RefreshPictureInfos() {
  myFinishedPictureInfos = OrEmpty(DataHelper::GetAllMyFinishedPic());
  SortFinished(myFinishedPictureInfos);
  if (m_longPicController) m_longPicController->ProcessLongPicFinishedPictureInfo(myFinishedPictureInfos);
  myUnFinishedPictureInfos = OrEmpty(DataHelper::GetAllMyUnFinishedPic());
  SortUnFinished(myUnFinishedPictureInfos);
  if (m_longPicController)
    m_longPicController->ProcessLongPicUnFinishedPictureInfo(myUnFinishedPictureInfos,
                                                             OrEmpty(DataHelper::GetAllMyFinishedPic()));
}

// On a 1080 x 1920 canvas s and t are 1, the content is 1080 - 80 = 1000 wide and two columns give
// (1000 - 26) / 2 = 487 per cell. Horizontal sizes scale with s, vertical spacing with t, and the
// cell height follows from the template's proportions.
void DrawedWindow::SetUpVerticalItems() {
  const float s = canvasSize.x / kDesignWidth;
  const float t = canvasSize.y / kDesignHeight;
  const float contentWidth = canvasSize.x - 2 * kSideMargin * s;
  const int perLine = std::max(countPerLine, 1);
  width = (contentWidth - kSpacing * s * static_cast<float>(perLine - 1)) / static_cast<float>(perLine);
  paintedItems.clear();
  std::vector<engine::Handle<engine::RectTransform>> pages;
  for (int p = 0; p < 2; ++p) {
    // Added before the checks below, so a page that is skipped still has its (empty) entry and
    // paintedItems stays indexed by page number.
    paintedItems.emplace_back();
    LV_AttachSRTool* grid = Grid(p);
    engine::RectTransform* content = ContentOf(grid);
    if (!grid || !content || content->transform()->children().empty()) {
      LOG_ERROR("DrawedWindow: page " + std::to_string(p) + " has no grid with a cell template");
      continue;
    }
    // The first child serves both as the template and as view 0 of the grid.
    engine::SceneObject* cellTemplate = content->transform()->children()[0]->sceneObject();
    auto* cellRt = cellTemplate->GetComponent<engine::RectTransform>();
    const engine::Vector2 tplSize = cellRt ? cellRt->size() : engine::Vector2{1, 1};
    const float aspect = tplSize.y > 0 ? tplSize.x / tplSize.y : 1.f;
    height = aspect > 0 ? width / aspect : width;
    LV_GalleryLongImgItem* rowTpl =
        content->transform()->children().size() > 1
            ? content->transform()->children()[1]->sceneObject()->GetComponent<LV_GalleryLongImgItem>()
            : nullptr;
    // Without a long-row template the page still works with ordinary cells; a second child that
    // isn't a long row is hidden so it doesn't lie over the grid.
    if (rowTpl && m_longPicController) {
      rowTpl->SetAllSize(contentWidth, height, (contentWidth - 58 - 5) / 2);
      rowTpl->SetFinishedAllSize(contentWidth, height, (contentWidth - 58) / 2);
      m_longPicController->CachedLongGalleryItem(p, rowTpl->sceneObject()->GetComponent<engine::RectTransform>());
    } else {
      LOG_ERROR("DrawedWindow: page " + std::to_string(p) + " has no long-row template; long pictures show as cells");
      if (content->transform()->children().size() > 1)
        content->transform()->children()[1]->sceneObject()->SetActive(false);
    }
    // The extra line covers the moment when one line is partly scrolled out and the next partly
    // in. With square 487 cells: ceil(1920 / 513) + 1 = 5 lines, so 10 views.
    const int rows = static_cast<int>(std::ceil(canvasSize.y / (height + kSpacing * t))) + 1;
    const int views = perLine * rows;
    // The template is resized before the loop below clones it, so the copies start with the right
    // size.
    if (cellRt) {
      cellRt->set_size_with_current_anchors(engine::Axis::Horizontal, width);
      cellRt->set_size_with_current_anchors(engine::Axis::Vertical, height);
    }
    if (auto* gridRt = grid->sceneObject()->GetComponent<engine::RectTransform>()) {
      gridRt->set_size_with_current_anchors(engine::Axis::Horizontal, canvasSize.x);
      gridRt->set_anchored_position({canvasSize.x * static_cast<float>(p), 0});
      pages.emplace_back(gridRt);
    }
    grid->paddingHead = IPXAdd_paddingHead;
    grid->paddingTail = IPXAdd_paddingTaild + kTailPadding;
    grid->spacing = kSpacing * t;
    grid->maxShowCount = views;
    grid->countPerLine = perLine;
    grid->items.clear();
    for (int k = 0; k < views; ++k) {
      engine::SceneObject* view =
          k == 0 ? cellTemplate : engine::Instantiate(cellTemplate, content->transform(), engine::Keep::Local);
      auto* rt = view->GetComponent<engine::RectTransform>();
      if (rt)
        rt->set_anchored_position(
            {width / 2 + kSideMargin * s + (width + kSpacing * s) * static_cast<float>(k % perLine),
             -(height / 2 + grid->paddingHead + (height + kSpacing * t) * static_cast<float>(k / perLine))});
      grid->items.emplace_back(rt);
      paintedItems.back().emplace_back(view->GetComponent<DrawedItem>());
    }
  }
  if (LV_AttachSRTool* pager = horizontalAdsorbScrollRectTool.Get()) {
    pager->items = pages;
    pager->realTarCount = 2;
    pager->maxShowCount = 2;
    pager->Init();
    pager->SetContentSize();
  }
  // The records are loaded before the grids are initialised because realTarCount is the record
  // count. FillPages follows, since it reads the item ids of the initialised grids.
  RefreshPictureInfos();
  for (int p = 0; p < 2; ++p) {
    LV_AttachSRTool* grid = Grid(p);
    if (!grid || grid->items.empty()) continue;
    grid->realTarCount = static_cast<int>(PageInfos(p).size());
    grid->Init();
    grid->SetContentSize();
  }
  FillPages();
  for (auto& page : paintedItems)
    for (auto& h : page)
      if (DrawedItem* cell = h.Get()) cell->ItemInitSet();
  // Until this is set RefreshTotalPanel returns at once, so a refresh signal can't touch
  // half-built grids.
  m_built = true;
}

// Does nothing when the count is unchanged, which leaves the scroll position alone. Otherwise the
// offset is read before Init and handed back after the content has its new size, so a deletion
// from 11 to 10 records doesn't throw the player back to the top.
void DrawedWindow::ResizeGrid(int page) {
  LV_AttachSRTool* grid = Grid(page);
  engine::RectTransform* content = ContentOf(grid);
  const int count = static_cast<int>(PageInfos(page).size());
  if (!grid || !content || grid->items.empty() || grid->realTarCount == count) return;
  const float offset = content->anchored_position().y;
  grid->realTarCount = count;
  grid->Init();
  grid->SetContentSize();
  grid->Set2TargetPos(offset);
}

// Cell k shows record ids[k]. A missing id, or one outside the list, clears the cell. The long
// rows come last because they take over cells that this loop has just filled.
void DrawedWindow::FillPage(int page) {
  LV_AttachSRTool* grid = Grid(page);
  if (!grid || page >= static_cast<int>(paintedItems.size())) return;
  const Infos& list = PageInfos(page);
  const auto& cells = paintedItems[static_cast<size_t>(page)];
  const std::vector<int>& ids = grid->itemsId();
  if (list.empty()) {
    for (const auto& h : cells)
      if (DrawedItem* cell = h.Get(); cell && cell->sceneObject()->ActiveSelf()) cell->sceneObject()->SetActive(false);
  } else {
    for (size_t k = 0; k < cells.size(); ++k) {
      DrawedItem* cell = cells[k].Get();
      if (!cell) continue;
      const int d = k < ids.size() ? ids[k] : -1;
      cell->SetItem(d >= 0 && d < static_cast<int>(list.size()) ? list[static_cast<size_t>(d)].get() : nullptr);
    }
  }
  SetVerticalSrItemsForLongImgItems(page);
  // The empty-page mark follows its page both ways, so a page emptied by a deletion shows it again.
  if (engine::SceneObject* mark = EmptyMark(page); mark && mark->ActiveSelf() != list.empty())
    mark->SetActive(list.empty());
}

// Every refill starts from a free pool, so a row never outlives the record it was placed for.
void DrawedWindow::SetVerticalSrItemsForLongImgItems(int page) {
  if (!m_longPicController) return;
  // Returning the rows first also makes the whole pool available to the loop below.
  m_longPicController->ForceCycleLongImgItem(page);
  LV_AttachSRTool* grid = Grid(page);
  const Infos& list = PageInfos(page);
  const auto& cells = paintedItems[static_cast<size_t>(page)];
  const std::vector<int>& ids = grid->itemsId();
  for (size_t k = 0; k < cells.size() && k < ids.size(); ++k) {
    DrawedItem* cell = cells[k].Get();
    const int d = ids[k];
    if (cell && d >= 0 && d < static_cast<int>(list.size())) BindLongSide(page, d, cell);
  }
}

// A paired half gives its cell up; the first half's cell places the row over their line.
void DrawedWindow::BindLongSide(int page, int d, DrawedItem* cell) {
  const Infos& list = PageInfos(page);
  // Both halves clear their own cell, but just the first one requests a row, so a pair gets one
  // row. If records 4 and 5 are a pair, d = 4 places it and d = 5 only empties its cell.
  if (StartsLongRow(list, d)) {
    cell->SetItem(nullptr);
    InitHalves(m_longPicController->MakeLongImgItemReplaceFowDrawedWindow(
        *list[static_cast<size_t>(d)], *list[static_cast<size_t>(d) + 1], page, d,
        cell->sceneObject()->GetComponent<engine::RectTransform>()));
  } else if (EndsLongRow(list, d)) {
    cell->SetItem(nullptr);
  }
}

void DrawedWindow::FillPages() {
  FillPage(0);
  FillPage(1);
}

// RefreshPictureInfos replaces the lists, ResizeGrid compares their new sizes with the grids, and
// FillPages rebinds even when the sizes are equal, since the records themselves may have changed.
void DrawedWindow::RefreshTotalPanel() {
  if (!m_built) return;
  RefreshPictureInfos();
  ResizeGrid(0);
  ResizeGrid(1);
  FillPages();
}

// Handles one view moving from record beforeID to record afterID; itemIndex is the view's place in
// paintedItems.
void DrawedWindow::OnIDChanged(int page, const AdsorbSrToolArgs& a) {
  if (page >= static_cast<int>(paintedItems.size())) return;
  const auto& cells = paintedItems[static_cast<size_t>(page)];
  if (a.itemIndex < 0 || a.itemIndex >= static_cast<int>(cells.size())) return;
  DrawedItem* cell = cells[static_cast<size_t>(a.itemIndex)].Get();
  if (!cell) return;
  const Infos& list = PageInfos(page);
  // The row of the old index goes back in both cases: a row left behind would be placed a second time when its
  // line scrolls back in, stacking two rows and draining the pool.
  if (m_longPicController) m_longPicController->CheckNeedCycleLongImgItem(page, a.beforeID);
  if (a.afterID >= 0 && a.afterID < static_cast<int>(list.size())) {
    // The cell is bound as an ordinary one first; BindLongSide then empties it again if the record
    // is half of a pair.
    cell->SetItem(list[static_cast<size_t>(a.afterID)].get());
    if (m_longPicController) BindLongSide(page, a.afterID, cell);
    return;
  }
  cell->SetItem(nullptr);
  // The views after the last record of a partial last line carry such numbers while scrolling: a note, not a
  // fault.
  engine::WriteLog(engine::LogType::Log,
                   "OnStoryPicIDChange " + std::to_string(page) + " " + std::to_string(a.afterID));
}

// The pager knows which page is in view; the chosen tab is the fallback when there is no pager.
void DrawedWindow::SetToTop() {
  LV_AttachSRTool* pager = horizontalAdsorbScrollRectTool.Get();
  const int page = pager ? pager->curShowingDataIndex() : choosingCatalogIndex;
  if (LV_AttachSRTool* grid = Grid(page)) grid->Set2TargetPos(0);
  FillPages();
}

void DrawedWindow::OnBeforeShow() {
  RefreshTotalPanel();
  engine::Handle<DrawedWindow> self(this);
  // OnClickCatalog does nothing if page 1 is already chosen or the pager is still moving, so
  // showing the window again causes no second move.
  CoroutineCtr::DelayDoActionNextFrame([self] {
    if (DrawedWindow* p = self.Get()) p->OnClickCatalog(1);
  });
}

void DrawedWindow::ChooseCatalog(int i) {
  auto paint = [&](int index, bool chosen) {
    if (index < 0 || index >= static_cast<int>(catalogItems.size())) return;
    engine::RectTransform* tab = catalogItems[static_cast<size_t>(index)].Get();
    if (!tab) return;
    if (auto* image = tab->sceneObject()->GetComponent<engine::Image>())
      image->set_color(chosen ? catalogChoosingColor : catalogNormalColor);
    if (auto* label = tab->sceneObject()->GetComponentInChildren<engine::Text>(true))
      label->set_color(chosen ? catalogTextChoosingColor : catalogTextNormalColor);
    if (!chosen) tab->transform()->SetLocalScale({1, 1, 1});
  };
  // The old tab is painted before the new one and before the index changes. An index without a tab
  // is stored but paints nothing.
  paint(choosingCatalogIndex, false);
  paint(i, true);
  choosingCatalogIndex = i;
}

void DrawedWindow::OnClickCatalog(int i) {
  LV_AttachSRTool* pager = horizontalAdsorbScrollRectTool.Get();
  // Clicks on the current tab or during a page move are dropped, so one click can't start a second
  // move.
  if (i == choosingCatalogIndex || (pager && pager->isPlayingAdsorbTween())) return;
  if (pager) {
    // The direction is a comparison with the old index (0 to 1 gives true), so the move must start
    // before ChooseCatalog overwrites it.
    pager->KillAdsorbTween();
    pager->Move2NextLast(choosingCatalogIndex < i);
  }
  ChooseCatalog(i);
}

void DrawedWindow::OnClickGalleryRoom() {
  // Read from the data layer at the click, not from the window's list, so a picture finished since
  // the last refresh counts.
  const Infos finished = OrEmpty(DataHelper::GetAllMyFinishedPic());
  UIManager* mgr = UIManager::Instance();
  if (finished.empty()) {
    // The tip window belongs to the picture room's family: opened by its class name once that family brings it.
    if (mgr && UIWindowClassRegistry::Find(kRoomTipWindow)) mgr->ShowWindow(kRoomTipWindow, true, nullptr);
    else
      engine::WriteLog(engine::LogType::Log, "DrawedWindow: no window \"" + std::string(kRoomTipWindow) +
                                                 "\" in this build; the room tip is not shown");
    return;
  }
  engine::SceneObject* room = engine::SceneObject::Find(kRoomManagerObject);
  // A result of 0 means that no receiver took the message. The event below is therefore sent only
  // once the room has been told to load.
  if (!room || engine::SendMessageByName(room, "LoadScene", "") == 0) {
    engine::WriteLog(engine::LogType::Log, "DrawedWindow: no picture room in this build; the room is not entered");
    return;
  }
  EventMgr::SendEnterGallery("gallery");
}
