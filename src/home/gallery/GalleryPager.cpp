// The gallery's lists: the top view, the pager of two recycled page views and their grids, and the category bar.
#include <algorithm>
#include <cmath>
#include <string>

#include "ads_analytics/StatisticsHelper.h"
#include "app_shell/JudgementClass.h"
#include "engine/canvas/layout_rebuilder.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/texture2d.h"
#include "engine/tween/tween_shortcuts.h"
#include "framework/GameUtil.h"
#include "framework/hubs/HubEvent.h"
#include "framework/hubs/UIAction.h"
#include "framework/hubs/UIBridge.h"
#include "home/gallery/LV_GalleryPanel.h"
#include "ui/lists/LV_DragCallBackSR.h"

namespace {

// The two bar animations take these lengths: MoveCatalogBtnToCenter uses the first to centre a
// button, and SetFaceBooksActivityActive uses the second when the bar's width has changed under
// the user.
constexpr float kCatalogCentreSeconds = 0.6f;
constexpr float kCatalogSwitchSeconds = 0.2f;

// A missing tool, scroll view or content each gives null, so a caller has one pointer to test
// instead of three.
engine::RectTransform* ContentOf(LV_AttachSRTool* tool) {
  LV_DragCallBackSR* sr = tool ? tool->sr.Get() : nullptr;
  return sr ? sr->content.Get() : nullptr;
}

engine::RectTransform* RectOf(engine::Component* b) {
  return b ? b->sceneObject()->GetComponent<engine::RectTransform>() : nullptr;
}

void StopInertia(LV_AttachSRTool* tool) {
  if (LV_DragCallBackSR* sr = tool ? tool->sr.Get() : nullptr) sr->stop_movement();
}

// Makes the content at least `length` tall.
void AtLeastTall(LV_AttachSRTool* tool, float length) {
  engine::RectTransform* content = ContentOf(tool);
  // Content is grown here but not shrunk. The refill passes canvas height plus topViewMaxDis, so
  // that a category with few pictures can still scroll far enough to fold the top view away.
  if (content && content->size().y < length) content->set_size_with_current_anchors(engine::Axis::Vertical, length);
}

}  // namespace

// ---- Set-up ----

void LV_GalleryPanel::SetupTopView() {
  engine::RectTransform* top = topView.Get();
  engine::RectTransform* banner = topBannerRect.Get();
  engine::ScrollRect* bar = catalogSr.Get();
  engine::RectTransform* barContent = bar ? bar->content.Get() : nullptr;
  // Returning here leaves topViewMaxDis and topBannerHeight as they were, since both are written
  // at the end.
  if (!top || !banner || !barContent) {
    LOG_ERROR("SetupTopView: the top view, its carousel or the category bar is missing");
    return;
  }
  const float bannerHeight = banner->size().y;
  // The bar's own y offset counts too: with a banner of 500, a bar of 90 and an offset of -10, the
  // top view becomes 580 tall.
  const float height = bannerHeight + barContent->size().y + barContent->anchored_position().y;
  top->set_size_with_current_anchors(engine::Axis::Vertical, height);
  // This is the scroll distance at which the top view stops moving. SetTopViewPos clamps to it,
  // and pages hand over no more than this to one another.
  topViewMaxDis = bannerHeight + topViewMaxDisAdjust;
  topBannerHeight = bannerHeight;
}

// Builds both page views and then the pager around them. SetupTopView has to run first, because
// the head padding is read from the top view's final height. No picture is bound here: the pages
// start with a count of zero and SetVerticalSrItems fills them later.
void LV_GalleryPanel::SetUpVerticalItems() {
  // The position in this list is the page number p used throughout, and LV_GalleryImgItems and the
  // pager's itemsId() are indexed by the same number.
  downVerticalSrs = {downVerticalSr0, downVerticalSr1};
  LV_GalleryImgItems.assign(GalleryGridLayout::pageViewCount, {});
  const auto [W, H] = GameUtil::GetUICanvasSize();
  LV_AttachSRTool* first = downVerticalSrs[0].Get();
  engine::RectTransform* firstContent = ContentOf(first);
  if (!firstContent || firstContent->transform()->childCount() < 2) {
    LOG_ERROR("SetUpVerticalItems: page 0 has no cell and long-row templates");
    return;
  }
  // The template's size is read before the loop below resizes it. Both pages share the one layout
  // computed from page 0's cell.
  const engine::Vector2 templateSize = RectOf(firstContent->transform()->GetChild(0))->size();
  layout = GalleryGridLayout::Compute(W, H, templateSize.x, templateSize.y);
  const float paddingHead = topView.Get() ? topView->size().y : 0.f;
  const float paddingTail = GalleryGridLayout::paddingTailBase + IPXAdd_paddingTaild;
  for (engine::RectTransform* pic : {faceBookNonePic0.Get(), faceBookNonePic1.Get()}) {
    if (!pic) continue;
    engine::Vector2 at = pic->anchored_position();
    // Centres the picture between the head and tail paddings. With H 2000, picture 400, head 600
    // and tail 200, the free space is 800, half of it is 400, and y becomes -1000.
    at.y = -((H - pic->size().y - paddingHead - paddingTail) / 2) - paddingHead;
    pic->set_anchored_position(at);
  }
  for (int p = 0; p < GalleryGridLayout::pageViewCount; ++p) {
    LV_AttachSRTool* tool = downVerticalSrs[static_cast<size_t>(p)].Get();
    engine::RectTransform* content = ContentOf(tool);
    if (!content || content->transform()->childCount() < 2) {
      LOG_ERROR("SetUpVerticalItems: page " + std::to_string(p) + " has no cell and long-row templates");
      // The skipped page keeps an empty cell list, and the binding loops stop at the size of that
      // list.
      continue;
    }
    auto& cells = LV_GalleryImgItems[static_cast<size_t>(p)];
    engine::Transform* cellTpl = content->transform()->GetChild(0);
    engine::Transform* rowTpl = content->transform()->GetChild(1);
    if (auto* row = rowTpl->sceneObject()->GetComponent<LV_GalleryLongImgItem>()) {
      row->SetAllSize(layout.longTotalWidth, layout.height, layout.longChildWidth);
      row->SetFinishedAllSize(layout.longTotalWidth, layout.height, layout.longFinishedChildWidth);
    }
    longController.CachedLongGalleryItem(p, RectOf(rowTpl->sceneObject()->GetComponent<LV_GalleryLongImgItem>()));
    engine::RectTransform* cellRect = cellTpl->sceneObject()->GetComponent<engine::RectTransform>();
    // The template gets its size before it is copied, so the copies made below start with the
    // right one.
    cellRect->set_size_with_current_anchors(engine::Axis::Horizontal, layout.width);
    cellRect->set_size_with_current_anchors(engine::Axis::Vertical, layout.height);
    if (engine::RectTransform* page = RectOf(tool)) {
      page->set_size_with_current_anchors(engine::Axis::Horizontal, W);
      // Pages stand side by side, one canvas width apart: page 0 at x 0 and page 1 at x W.
      page->set_anchored_position({W * static_cast<float>(p), 0});
    }
    tool->isHorizontal = false;
    tool->paddingHead = paddingHead;
    tool->paddingTail = paddingTail;
    tool->spacing = GalleryGridLayout::spacingUpDown;
    tool->maxShowCount = layout.cellViewsPerPage;
    tool->countPerLine = GalleryGridLayout::countPerLine;
    tool->items.clear();
    // The template is itself the first cell view, so the loop below makes maxShowCount - 1 copies.
    tool->items.emplace_back(cellRect);
    // Zero differs from the count of a category that has pictures, which makes SetVerticalSrItems
    // set the page up in full on its first fill.
    tool->realTarCount = 0;
    auto* cellTplItem = cellTpl->sceneObject()->GetComponent<LV_GalleryImgItem>();
    std::vector<engine::RectTransform*> views{cellRect};
    while (static_cast<int>(views.size()) < tool->maxShowCount) {
      LV_GalleryImgItem* copy = engine::Instantiate(cellTplItem, content->transform(), engine::Keep::Local);
      auto* r = RectOf(copy);
      views.push_back(r);
      tool->items.emplace_back(r);
    }
    // Initialised once every view is in the ring, so the ring spans all of them.
    tool->Init();
    tool->SetContentSize();
    for (int k = 0; k < static_cast<int>(views.size()); ++k) {
      views[static_cast<size_t>(k)]->set_anchored_position({layout.CellX(k), layout.CellY(k, paddingHead)});
      auto* cell = views[static_cast<size_t>(k)]->sceneObject()->GetComponent<LV_GalleryImgItem>();
      // Cells are stored in the order in which their rects entered tool->items. The itemIndex of a
      // callback and the positions in itemsId() therefore pick the matching cell here.
      cells.emplace_back(cell);
      cell->ItemInitSet();
    }
  }
  if (LV_AttachSRTool* pager = downAdsorbSr.Get()) {
    // A gesture that starts across a page's axis belongs to the pager for its whole length.
    if (LV_DragCallBackSR* pagerSr = pager->sr.Get())
      for (const auto& tool : downVerticalSrs)
        if (LV_DragCallBackSR* pageSr = tool ? tool->sr.Get() : nullptr)
          pageSr->parentSR = engine::Handle<engine::SceneObject>(pagerSr->sceneObject());
    pager->isHorizontal = true;
    pager->maxShowCount = GalleryGridLayout::pageViewCount;
    pager->countPerLine = 1;
    pager->items.clear();
    // The pager runs on the same kind of tool as the pages, but its items are the two page views
    // and its data ids are category indexes.
    for (const auto& tool : downVerticalSrs) pager->items.emplace_back(RectOf(tool.Get()));
    pager->realTarCount = static_cast<int>(allPicInfos.size());
    pager->Init();
    pager->SetContentSize();
  }
  // Set last, so the flag is not raised by a call that stopped at the missing templates of page 0.
  m_listsReady = true;
}

void LV_GalleryPanel::BindListCallbacks() {
  // The callbacks capture a handle and look the panel up when they run, so one that fires after
  // the panel is gone does nothing. Handlers are added without removing earlier ones, so bind
  // once, and after SetUpVerticalItems has filled downVerticalSrs.
  engine::Handle<LV_GalleryPanel> self(this);
  if (LV_AttachSRTool* pager = downAdsorbSr.Get()) {
    pager->onIDChanged.Add([self](const AdsorbSrToolArgs& a) {
      if (LV_GalleryPanel* g = self.Get()) g->OnHorzontalSrIDChange(a);
    });
    pager->onDragEndToChooseCatalog.Add([self](int i) {
      if (LV_GalleryPanel* g = self.Get()) g->OnDragEndToChooseCatalog(i);
    });
    if (LV_DragCallBackSR* sr = pager->sr.Get())
      sr->onBeginDrag.Add([self](engine::PointerEventData&) {
        if (LV_GalleryPanel* g = self.Get()) g->OnHorizontalSrBeginDrag();
      });
  }
  for (int p = 0; p < static_cast<int>(downVerticalSrs.size()); ++p)
    if (LV_AttachSRTool* tool = downVerticalSrs[static_cast<size_t>(p)].Get())
      tool->onIDChanged.Add([self, p](const AdsorbSrToolArgs& a) {
        if (LV_GalleryPanel* g = self.Get()) g->OnVerticleIDChange(p, a);
      });
  // The setting's event switch shows or hides the social page's button and keeps the chosen category in view.
  m_connections.push_back(
      UIBridge::onSettingValueChanged.Connect([self](const std::shared_ptr<SettingValueChangedArgs>& a) {
        LV_GalleryPanel* g = self.Get();
        if (g && a && a->settingType == SettingValueChangedArgs::SettingType::activityevent)
          g->SetFaceBooksActivityActive();
      }));
  // The begin-drag event belongs to LV_DragCallBackSR, so a bar that is a plain ScrollRect gets no
  // handler.
  if (auto* bar = dynamic_cast<LV_DragCallBackSR*>(catalogSr.Get()))
    bar->onBeginDrag.Add([self](engine::PointerEventData&) {
      if (LV_GalleryPanel* g = self.Get()) g->OnCatalogScrollRectBeginDrag();
    });
}

// The ramps of colour replacement: soft two-colour gradients, one per look, made once.
void LV_GalleryPanel::MakeColorfulTextures() {
  static constexpr engine::Color kEnds[][2] = {
      {{0.99f, 0.62f, 0.55f, 1}, {0.55f, 0.35f, 0.78f, 1}},
      {{0.45f, 0.85f, 0.80f, 1}, {0.15f, 0.40f, 0.75f, 1}},
      {{1.00f, 0.85f, 0.40f, 1}, {0.90f, 0.35f, 0.30f, 1}},
      {{0.70f, 0.90f, 0.45f, 1}, {0.20f, 0.55f, 0.35f, 1}},
  };
  colorfulTextures.clear();
  constexpr int kWidth = 64;
  for (const auto& ends : kEnds) {
    auto ramp = engine::Texture2D::Create(kWidth, 1);
    for (int x = 0; x < kWidth; ++x) {
      // Dividing by kWidth - 1 makes the last pixel reach the end colour exactly: x 0 gives t 0,
      // and x 63 gives t 1.
      const float t = static_cast<float>(x) / (kWidth - 1);
      ramp->SetPixel(x, 0, engine::Lerp(ends[0], ends[1], t));
    }
    ramp->Apply();
    colorfulTextures.push_back(ramp);
  }
  // The cells' class receives a pointer to this panel's vector and not a copy, so the panel must
  // live as long as cells read the ramps.
  LV_GalleryImgItem::colorfulTextures = &colorfulTextures;
}

// Makes the bar hold n active buttons, reusing those already there. With 5 children and n of 3,
// nothing is copied, children 0 to 2 are shown and listed, and children 3 and 4 are switched off
// for later use. The parent must hold nothing but buttons, since its children are counted as such.
void LV_GalleryPanel::SetCatalogItemsByCounts(int n) {
  allCatalogItems.clear();
  LV_GalleryKindItem* first = catalogItemTemplate.Get();
  // Without a template the button list stays empty, and ChooseCatalog then returns at once.
  if (!first) return;
  engine::Transform* parent = first->transform()->parent();
  while (parent && parent->childCount() < n) {
    LV_GalleryKindItem* copy = engine::Instantiate(first, parent, engine::Keep::Local);
    copy->sceneObject()->SetName("Kind" + std::to_string(parent->childCount() - 1));
  }
  for (int i = 0; parent && i < parent->childCount(); ++i) {
    engine::SceneObject* child = parent->GetChild(i)->sceneObject();
    child->SetActive(i < n);
    if (i < n) {
      if (i > 0) child->SetName("Kind" + std::to_string(i));
      allCatalogItems.emplace_back(child->GetComponent<LV_GalleryKindItem>());
    }
  }
}

void LV_GalleryPanel::SetupCatalogItems() {
  const int n = static_cast<int>(allPicInfos.size());
  SetCatalogItemsByCounts(n);
  for (int i = 0; i < static_cast<int>(allCatalogItems.size()); ++i)
    if (LV_GalleryKindItem* item = allCatalogItems[static_cast<size_t>(i)].Get()) {
      // Button i stands for category i. This pairing by index is what lets a tapped position be
      // used as a category index.
      const std::string& name = allPicInfos[static_cast<size_t>(i)].pictureClassName;
      item->SetItem(name, "", "", name);
    }
  // Must be filled before a tap arrives, because the click handlers search this list for their
  // button.
  curCatalogItems = allCatalogItems;
  SetCatalogItems();
  // No button is lit yet; ChooseCatalog lights one afterwards.
  for (const auto& item : allCatalogItems)
    if (item) item->SetState(false);
  // Laid out now, so the bar's first frame measures the real content and does not spring it aside.
  if (engine::ScrollRect* bar = catalogSr.Get()) {
    bar->stop_movement();
    if (engine::RectTransform* content = bar->content.Get()) {
      engine::LayoutRebuilder::force_rebuild_immediate(content);
      content->set_anchored_position({0, content->anchored_position().y});
    }
  }
}

void LV_GalleryPanel::SetCatalogItems() {
  engine::Handle<LV_GalleryPanel> self(this);
  for (int i = 0; i < static_cast<int>(allCatalogItems.size()); ++i) {
    LV_GalleryKindItem* item = allCatalogItems[static_cast<size_t>(i)].Get();
    if (!item) continue;
    const std::string& name = allPicInfos[static_cast<size_t>(i)].pictureClassName;
    item->SetItem(name, "", "", name);
    engine::Handle<LV_GalleryKindItem> button(item);
    // The handler keeps the button and not its index, and finds the position in curCatalogItems at
    // the moment of the tap. A change of that list therefore needs no new handlers.
    item->SetClick([self, button] {
      LV_GalleryPanel* g = self.Get();
      if (!g) return;
      const auto& cur = g->curCatalogItems;
      const auto it = std::find(cur.begin(), cur.end(), button);
      // A button that is no longer in the list counts as the first category.
      g->OnClickCatalog(it == cur.end() ? 0 : static_cast<int>(it - cur.begin()));
    });
  }
}

// ---- Offsets ----

int LV_GalleryPanel::ShownPageView() const {
  // Gives the number of the page view now on screen, or -1 while the pager is not initialised or
  // reports an index outside the two pages. Callers must test for a negative result before
  // indexing.
  LV_AttachSRTool* pager = downAdsorbSr.Get();
  if (!pager || !pager->IsInit()) return -1;
  const int v = pager->curShowingHierarchyIndex();
  return v >= 0 && v < static_cast<int>(downVerticalSrs.size()) ? v : -1;
}

float LV_GalleryPanel::ContentOffset(int p) const {
  if (p < 0 || p >= static_cast<int>(downVerticalSrs.size())) return 0.f;
  engine::RectTransform* content = ContentOf(downVerticalSrs[static_cast<size_t>(p)].Get());
  return content ? content->anchored_position().y : 0.f;
}

// Moves the content directly, without telling the page's tool. ChangeToTargetPanel follows it with
// a refill of both pages.
void LV_GalleryPanel::SetContentOffset(int p, float offset) {
  if (p < 0 || p >= static_cast<int>(downVerticalSrs.size())) return;
  engine::RectTransform* content = ContentOf(downVerticalSrs[static_cast<size_t>(p)].Get());
  if (!content) return;
  engine::Vector2 at = content->anchored_position();
  at.y = offset;
  content->set_anchored_position(at);
}

float LV_GalleryPanel::GetTarContentVerticalRecordedPos() const {
  const int p = ShownPageView();
  if (p < 0 || !ContentOf(downVerticalSrs[static_cast<size_t>(p)].Get())) return 0.f;
  // Carries the state of the top view to another page, but not the place in the list. With
  // topViewMaxDis 500, an offset of 1800 gives 500, so the bar stays pinned and the next list
  // starts at its first rows; an offset of 120 stays 120.
  return std::min(ContentOffset(p), topViewMaxDis);
}

void LV_GalleryPanel::RecordCurContentVerticalPos(int category, float offset) {
  if (category < 0) return;
  // The list grows on demand and the gap is filled with 0: with two entries, recording category 4
  // makes five, and entries 2 and 3 read as the top.
  if (static_cast<int>(downVerticalInfos.size()) <= category)
    downVerticalInfos.resize(static_cast<size_t>(category) + 1);
  downVerticalInfos[static_cast<size_t>(category)] = offset;
}

// ---- Refill and re-binding ----

void LV_GalleryPanel::RefreshVerticalItems(int index, bool limitVerticlePosY) {
  // An index other than 0 or 1 means both pages; callers pass -1 for that.
  if (index == 0 || index == 1) {
    SetVerticalSrItems(index, limitVerticlePosY);
    return;
  }
  SetVerticalSrItems(0, limitVerticlePosY);
  SetVerticalSrItems(1, limitVerticlePosY);
}

void LV_GalleryPanel::ShowEmptySocialPage(int p, bool shown) {
  engine::RectTransform* pic = (p == 0 ? faceBookNonePic0 : faceBookNonePic1).Get();
  // The object is touched only when its state differs, since this runs on each refill.
  if (pic && pic->sceneObject()->ActiveSelf() != shown) pic->sceneObject()->SetActive(shown);
}

// Binds page view p to the category the pager currently assigns to it. With limit set, the page
// takes the offset of the page on screen, cut to topViewMaxDis; without it, the page keeps its
// own. The missing pieces are checked one by one, so the log tells which one stopped the fill.
void LV_GalleryPanel::SetVerticalSrItems(int p, bool limit) {
  LV_AttachSRTool* pager = downAdsorbSr.Get();
  if (!pager || pager->itemsId().empty()) {
    LOG_ERROR("水平滑动空");
    return;
  }
  if (downVerticalSrs.empty()) {
    LOG_ERROR("downVerticalSrs ==null  ");
    return;
  }
  if (p < 0 || p >= static_cast<int>(downVerticalSrs.size()) || !downVerticalSrs[static_cast<size_t>(p)].Get()) {
    LOG_ERROR("垂直动空 " + std::to_string(p));
    return;
  }
  LV_AttachSRTool* page = downVerticalSrs[static_cast<size_t>(p)].Get();
  if (!ContentOf(page)) {
    LOG_ERROR("滑动sr空");
    return;
  }
  if (page->itemsId().empty()) {
    LOG_ERROR("downVerticalSrs[srHierarchyIndex].itemsId = null");
    // A page without ids has nothing to bind to; it is initialised here and the call ends.
    page->Init();
    return;
  }
  if (LV_GalleryImgItems.size() <= static_cast<size_t>(p)) {
    LOG_ERROR("图片item空");
    return;
  }
  // Taken before the steps below, which set the page up again and could move the content the
  // offset is read from.
  const float t = limit ? GetTarContentVerticalRecordedPos() : ContentOffset(p);
  // The pager's ids are category indexes, so this one lookup decides which pictures the recycled
  // view shows.
  const int c = pager->itemsId()[static_cast<size_t>(p)];
  if (c < 0 || c >= static_cast<int>(allPicInfos.size())) return;
  const PictureInfos& category = allPicInfos[static_cast<size_t>(c)];
  if (category.pictureClassName.empty()) {
    LOG_ERROR("图片信息主类空");
    return;
  }
  const auto& cells = LV_GalleryImgItems[static_cast<size_t>(p)];
  const auto& ids = page->itemsId();
  const auto& pics = category.picInfos;
  const int n = static_cast<int>(pics.size());
  const float H = layout.canvasHeight;
  if (category.pictureClassName == kFacebookClass) {
    // This branch returns before SetVerticalSrItemsForLongImgItems, which makes the same call for
    // the other categories.
    longController.ForceCycleLongImgItem(p);
    if (n >= 1) {
      ShowEmptySocialPage(p, false);
      // The page is rebuilt when its count changed or a limited offset differs. Otherwise the
      // cells are just bound again and the scroll position stays untouched.
      if (page->realTarCount != n + 1 || (limit && ContentOffset(p) != t)) {
        // The social page has one slot more than it has pictures. With 5 pictures the count is 6:
        // ids 0 to 4 show pictures, id 5 gets no picture but the flag true, and other ids get
        // neither.
        page->realTarCount = n + 1;
        page->Init();
        page->SetContentSize();
        // Comes after SetContentSize, which sets the height from the count, and before the move to
        // t, which needs that much height to be reachable.
        AtLeastTall(page, H + topViewMaxDis);
        page->Set2TargetPos(t);
      }
      for (size_t k = 0; k < cells.size() && k < ids.size(); ++k) {
        LV_GalleryImgItem* cell = cells[k].Get();
        if (!cell) continue;
        const int d = ids[k];
        if (d < n) cell->SetItem(&pics[static_cast<size_t>(d)], false);
        else cell->SetItem(nullptr, d == n);
      }
      return;
    }
    for (const auto& cell : cells)
      if (cell) cell->sceneObject()->SetActive(false);
    ShowEmptySocialPage(p, true);
    if (page->realTarCount == 0 && (!limit || ContentOffset(p) == t)) return;
    page->realTarCount = 1;
    page->Init();
    if (engine::RectTransform* content = ContentOf(page))
      content->set_size_with_current_anchors(engine::Axis::Vertical, topViewMaxDis + H);
    page->Set2TargetPos(t);
    return;
  }
  // The same test as on the social page, but without the extra slot: the count is the number of
  // records.
  if (page->realTarCount != n || (limit && ContentOffset(p) != t)) {
    page->realTarCount = n;
    page->Init();
    page->SetContentSize();
    AtLeastTall(page, H + topViewMaxDis);
    page->Set2TargetPos(t);
  }
  ShowEmptySocialPage(p, false);
  for (size_t k = 0; k < cells.size() && k < ids.size(); ++k) {
    LV_GalleryImgItem* cell = cells[k].Get();
    if (!cell) continue;
    const int d = ids[k];
    // Views whose id lies outside the list are bound to nothing, so a recycled cell does not go on
    // showing the previous category.
    cell->SetItem(d >= 0 && d < n ? &pics[static_cast<size_t>(d)] : nullptr, false);
  }
  // Runs second because it overrides some of the cells just bound: placeholders and the halves of
  // long rows.
  SetVerticalSrItemsForLongImgItems(p, category);
}

namespace {
// Whether the record at d starts a long row: a first half whose partner follows it in the list. A half without its
// partner next to it is shown as an ordinary cell.
bool StartsLongRow(const std::vector<SinglePictureInfo>& pics, int d) {
  const size_t i = static_cast<size_t>(d);
  // The last test keeps two first halves in a row from pairing. With first, first, second at 3, 4
  // and 5, record 3 stays an ordinary cell while 4 and 5 form the row. The index d must lie inside
  // the list.
  return pics[i].isFirstLongItemTag && i + 1 < pics.size() && pics[i + 1].isLongItemTag &&
         !pics[i + 1].isFirstLongItemTag;
}
bool EndsLongRow(const std::vector<SinglePictureInfo>& pics, int d) {
  // Asking StartsLongRow about the record before keeps both tests in agreement, so a second half
  // is hidden exactly when a row is drawn for its partner.
  return d >= 1 && pics[static_cast<size_t>(d)].isLongItemTag && !pics[static_cast<size_t>(d)].isFirstLongItemTag &&
         StartsLongRow(pics, d - 1);
}
}  // namespace

// Binds the long-row side of one cell view: a placeholder hides it, a paired half hides it, and a first half gets
// the row over its line.
static void BindLongSide(GalleryLongController& longs, const std::vector<SinglePictureInfo>& pics, int p, int d,
                         LV_GalleryImgItem* cell) {
  const SinglePictureInfo& pi = pics[static_cast<size_t>(d)];
  if (pi.isForLongItemPlace) {
    cell->SetItem(nullptr, false);
    return;
  }
  // An ordinary record keeps the picture the caller has already bound, and so does a half without
  // its partner, which passes through both tests below.
  if (!pi.isLongItemTag) return;
  if (StartsLongRow(pics, d)) {
    cell->SetItem(nullptr, false);
    // The cell is emptied but its rect is still handed over, so that the controller knows which
    // cell the row replaces.
    longs.MakeLongImgItemReplace(pics, p, d, cell->sceneObject()->GetComponent<engine::RectTransform>());
  } else if (EndsLongRow(pics, d)) {
    cell->SetItem(nullptr, false);
  }
}

void LV_GalleryPanel::SetVerticalSrItemsForLongImgItems(int p, const PictureInfos& category) {
  // Must come before the loop, which asks for the rows anew; a later call would undo the rows just
  // placed.
  longController.ForceCycleLongImgItem(p);
  LV_AttachSRTool* page = downVerticalSrs[static_cast<size_t>(p)].Get();
  const auto& cells = LV_GalleryImgItems[static_cast<size_t>(p)];
  const auto& ids = page->itemsId();
  const int n = static_cast<int>(category.picInfos.size());
  for (size_t k = 0; k < cells.size() && k < ids.size(); ++k) {
    LV_GalleryImgItem* cell = cells[k].Get();
    if (!cell) continue;
    const int d = ids[k];
    if (d >= 0 && d < n) BindLongSide(longController, category.picInfos, p, d, cell);
    else cell->SetItem(nullptr, false);
  }
}

// Rebinds the single cell that scrolling has moved to another place, where SetVerticalSrItems
// binds the whole page. The arguments give the cell (itemIndex), the record it showed (beforeID)
// and the one it shows now (afterID).
void LV_GalleryPanel::OnVerticleIDChange(int p, const AdsorbSrToolArgs& args) {
  LV_AttachSRTool* pager = downAdsorbSr.Get();
  if (!pager || static_cast<size_t>(p) >= pager->itemsId().size() ||
      static_cast<size_t>(p) >= LV_GalleryImgItems.size())
    return;
  const auto& cells = LV_GalleryImgItems[static_cast<size_t>(p)];
  if (args.itemIndex < 0 || args.itemIndex >= static_cast<int>(cells.size())) return;
  LV_GalleryImgItem* cell = cells[static_cast<size_t>(args.itemIndex)].Get();
  if (!cell) return;
  const int c = pager->itemsId()[static_cast<size_t>(p)];
  if (c < 0 || c >= static_cast<int>(allPicInfos.size())) {
    cell->SetItem(nullptr, false);
    return;
  }
  const PictureInfos& category = allPicInfos[static_cast<size_t>(c)];
  const auto& pics = category.picInfos;
  const int n = static_cast<int>(pics.size());
  if (category.pictureClassName == kFacebookClass) {
    if (n >= 1) {
      // Follows the slot rule of SetVerticalSrItems: the id equal to n is the extra slot after the
      // last picture.
      if (args.afterID >= 0 && args.afterID < n) cell->SetItem(&pics[static_cast<size_t>(args.afterID)], false);
      else cell->SetItem(nullptr, args.afterID == n);
      return;
    }
    for (const auto& other : cells)
      if (other) other->sceneObject()->SetActive(false);
    ShowEmptySocialPage(p, true);
    LV_AttachSRTool* page = downVerticalSrs[static_cast<size_t>(p)].Get();
    page->realTarCount = 0;
    page->Init();
    if (engine::RectTransform* content = ContentOf(page))
      content->set_size_with_current_anchors(engine::Axis::Vertical, topViewMaxDis + layout.canvasHeight);
    return;
  }
  if (args.afterID >= 0 && args.afterID < n) {
    cell->SetItem(&pics[static_cast<size_t>(args.afterID)], false);
    // The old id goes to the controller before BindLongSide may ask for a row for the new one.
    // SetItem comes earlier still, because BindLongSide leaves ordinary pictures alone.
    longController.CheckNeedCycleLongImgItem(p, args.beforeID);
    BindLongSide(longController, pics, p, args.afterID, cell);
  } else {
    longController.CheckNeedCycleLongImgItem(p, args.beforeID);
    cell->SetItem(nullptr, false);
  }
}

// ---- Category choice ----

void LV_GalleryPanel::OnHorzontalSrIDChange(const AdsorbSrToolArgs& args) {
  LOG_INFO("OnHorzontalSrIDChange args.beforeID:" + std::to_string(args.beforeID) +
           " + args.itemIndex:" + std::to_string(args.itemIndex) + "+ args.afterID:" + std::to_string(args.afterID));
  // For the pager, itemIndex is a page view: that view has just been given another category and is
  // filled anew, at the height the top view now has.
  SetVerticalSrItems(args.itemIndex, true);
}

void LV_GalleryPanel::OnHorizontalSrBeginDrag() {
  // Brings the hidden page to the visible page's limited offset before it slides in; otherwise the
  // top view would jump when the other page takes over.
  const float t = GetTarContentVerticalRecordedPos();
  const int shown = ShownPageView();
  if (shown < 0) return;
  // Relies on there being exactly two page views: 1 - 0 is 1, and 1 - 1 is 0.
  const int other = 1 - shown;
  if (ContentOffset(other) != t) {
    if (LV_AttachSRTool* page = downVerticalSrs[static_cast<size_t>(other)].Get()) page->Set2TargetPos(t);
    SetVerticalSrItems(other, true);
  }
}

void LV_GalleryPanel::OnCatalogScrollRectBeginDrag() {
  // The user's finger takes over from a running animation, which would otherwise keep pulling the
  // bar to its own target.
  if (!catalogMoveTweener.is_active()) return;
  catalogMoveTweener.kill(false);
  if (engine::ScrollRect* bar = catalogSr.Get()) bar->stop_movement();
}

float LV_GalleryPanel::CatalogCentreTarget(float buttonX, float canvasWidth, float contentWidth) {
  const float range = contentWidth - canvasWidth;
  // A bar no wider than the canvas has nowhere to move: the division would give infinity or NaN.
  if (!(range > 0.f)) return 0.f;
  // Gives the normalised scroll position that puts the button in mid-canvas. With canvas 1000 and
  // content 2000, a button at 900 gives (900 - 500) / 1000 = 0.4, while one at 300 gives -0.2,
  // which is clamped to 0 because the bar cannot go past its end.
  return std::clamp((buttonX - canvasWidth / 2) / range, 0.f, 1.f);
}

void LV_GalleryPanel::MoveCatalogBtnToCenter(int i) {
  // The previous move is ended before the index is checked, so a bad index also stops the bar.
  catalogMoveTweener.kill(false);
  engine::ScrollRect* bar = catalogSr.Get();
  if (!bar || i < 0 || i >= static_cast<int>(curCatalogItems.size())) return;
  // Leftover inertia would write the same position as the animation.
  bar->stop_movement();
  engine::RectTransform* content = bar->content.Get();
  LV_GalleryKindItem* button = curCatalogItems[static_cast<size_t>(i)].Get();
  if (!content || !button) return;
  const float target =
      CatalogCentreTarget(button->rectTransform()->anchored_position().x, layout.canvasWidth, content->size().x);
  engine::Handle<engine::ScrollRect> barHandle(bar);
  engine::Handle<LV_GalleryPanel> self(this);
  catalogMoveTweener = engine::TweenManager::to<float>(
      [barHandle] { return barHandle ? barHandle->horizontal_normalized_position() : 0.f; },
      [barHandle](const float& v) {
        if (barHandle) barHandle->set_horizontal_normalized_position(v);
      },
      target, kCatalogCentreSeconds);
  catalogMoveTweener.set_target(engine::tweens::TargetOf(this)).on_complete([self] {
    // The finished animation is dropped, so a later drag finds no active move to cancel.
    if (LV_GalleryPanel* g = self.Get()) g->catalogMoveTweener = {};
  });
}

// Updates the bar and choosingCatalogIndex, and leaves the pager alone. A caller that also wants
// the page to change must call ChangeToTargetPanel first, since that compares the target with the
// old index.
void LV_GalleryPanel::ChooseCatalog(int i, bool moveToCenter) {
  if (curCatalogItems.empty()) return;
  if (engine::ScrollRect* bar = catalogSr.Get())
    if (engine::RectTransform* content = bar->content.Get()) engine::LayoutRebuilder::force_rebuild_immediate(content);
  if (moveToCenter) MoveCatalogBtnToCenter(i);
  // The index is stored even when it lies outside the list; in that case no button is lit.
  choosingCatalogIndex = i;
  for (const auto& item : allCatalogItems)
    if (item) item->SetState(false);
  if (i >= 0 && i < static_cast<int>(curCatalogItems.size()))
    if (LV_GalleryKindItem* chosen = curCatalogItems[static_cast<size_t>(i)].Get()) chosen->SetState(true);
}

void LV_GalleryPanel::SendGalleryPicClassChange() {
  if (choosingCatalogIndex < 0 || choosingCatalogIndex >= static_cast<int>(curCatalogItems.size())) return;
  if (LV_GalleryKindItem* item = curCatalogItems[static_cast<size_t>(choosingCatalogIndex)].Get())
    StatisticsHelper::Send_ClickPicClassNameTag(item->catalogName);
}

void LV_GalleryPanel::OnClickCatalog(int a) {
  if (a == choosingCatalogIndex) return;
  // Has to come before ChooseCatalog, which overwrites the old index that gives the direction of
  // the slide.
  ChangeToTargetPanel(a);
  ChooseCatalog(a, true);
  const std::string name =
      a >= 0 && a < static_cast<int>(allPicInfos.size()) ? allPicInfos[static_cast<size_t>(a)].pictureClassName : "";
  RaiseEvent(UIAction::onClickMenue, [&](ClickMenueArgs& m) {
    m.msg = std::to_string(a);
    m.menueName = name;
  });
  SendGalleryPicClassChange();
}

// Runs after a swipe, when the pager has already moved, so only the bar follows. The menu event
// goes out even if the swipe fell back to the same category, but the statistics are sent just for
// a real change.
void LV_GalleryPanel::OnDragEndToChooseCatalog(int i) {
  const int before = choosingCatalogIndex;
  ChooseCatalog(i, true);
  std::string label;
  if (i >= 0 && i < static_cast<int>(curCatalogItems.size()))
    if (LV_GalleryKindItem* item = curCatalogItems[static_cast<size_t>(i)].Get())
      if (engine::Text* t = item->sceneObject()->GetComponentInChildren<engine::Text>(true)) label = t->text();
  RaiseEvent(UIAction::onClickMenue, [&](ClickMenueArgs& m) {
    m.msg = std::to_string(i);
    m.menueName = label;
  });
  if (before != choosingCatalogIndex) SendGalleryPicClassChange();
}

void LV_GalleryPanel::ChangeToTargetPanel(int a) {
  LV_AttachSRTool* pager = downAdsorbSr.Get();
  // A tap on the category already shown, or an index outside the pager's count, changes nothing.
  if (!pager || a == choosingCatalogIndex || a < 0 || a >= pager->realTarCount) return;
  const int old = choosingCatalogIndex;
  // Running moves are stopped before the offset is read, so nothing shifts the pages between the
  // reading and its use.
  pager->KillAdsorbTween();
  for (const auto& page : downVerticalSrs) StopInertia(page.Get());
  const float t = GetTarContentVerticalRecordedPos();
  // Jumps to the neighbour of the target, so that a single page slides by however far the target
  // is. From 1 to 6 the pager is put at 5 and moves forward once; from 6 to 1 it is put at 2 and
  // moves back once.
  pager->Set2TagetIdPos(old < a ? a - 1 : a + 1);
  // Both pages get the offset, since one leaves and the other enters with the same top view above
  // them.
  for (int p = 0; p < static_cast<int>(downVerticalSrs.size()); ++p) SetContentOffset(p, t);
  RefreshVerticalItems(-1, true);
  pager->Move2NextLast(old < a);
}

// Gives the pager the current number of categories and sets it up again. It does not pick a
// category, so the callers follow up with Set2TagetIdPos.
void LV_GalleryPanel::ReSetCurDatas() {
  LV_AttachSRTool* pager = downAdsorbSr.Get();
  if (!pager) return;
  pager->realTarCount = static_cast<int>(allPicInfos.size());
  pager->Init();
  pager->SetContentSize();
}

// ---- The hide-event-messages switch ----

void LV_GalleryPanel::SetCatalogItemsByFBSwitch() {
  int k = -1;
  for (int i = 0; i < static_cast<int>(allCatalogItems.size()); ++i)
    if (allCatalogItems[static_cast<size_t>(i)] &&
        allCatalogItems[static_cast<size_t>(i)]->catalogName == kFacebookClass)
      k = i;
  const bool collected = faceBookPos >= 0 && faceBookPos < static_cast<int>(allPicInfos.size()) &&
                         !allPicInfos[static_cast<size_t>(faceBookPos)].picInfos.empty();
  // The button is hidden only when the switch is on and the social page holds no picture. One
  // collected picture is enough to keep it visible with the switch on.
  const bool show = !JudgementClass::GetHideEventMsgSwitch() || collected;
  if (k >= 0 && allCatalogItems[static_cast<size_t>(k)]->sceneObject()->ActiveSelf() != show) {
    allCatalogItems[static_cast<size_t>(k)]->sceneObject()->SetActive(show);
    // The buttons move into the gap now, so a tap of this frame meets the button it sees.
    if (engine::ScrollRect* bar = catalogSr.Get())
      if (engine::RectTransform* content = bar->content.Get())
        engine::LayoutRebuilder::force_rebuild_immediate(content);
  }
  // The category lists keep the social page either way, so every other button keeps its own category: the choosable
  // list stays the whole bar and only the social-page button is out of sight.
  curCatalogItems = allCatalogItems;
}

void LV_GalleryPanel::SetFaceBooksActivityActive() {
  if (choosingCatalogIndex >= static_cast<int>(allPicInfos.size())) return;
  const std::string className =
      choosingCatalogIndex >= 0 ? allPicInfos[static_cast<size_t>(choosingCatalogIndex)].pictureClassName : "";
  // Read before the pager is set up again, while it still knows which page is on screen; the
  // offset is put back near the end.
  const float offset = GetTarContentVerticalRecordedPos();
  const size_t countBefore = allPicInfos.size();
  ReSetCurDatas();
  int index = -1;
  // The category is found again by name, because its index is not relied on to stay the same. If
  // the name is gone, the first category is chosen.
  for (int i = 0; i < static_cast<int>(allPicInfos.size()); ++i)
    if (allPicInfos[static_cast<size_t>(i)].pictureClassName == className) index = i;
  choosingCatalogIndex = index < 0 ? 0 : index;
  engine::ScrollRect* bar = catalogSr.Get();
  engine::RectTransform* content = bar ? bar->content.Get() : nullptr;
  // Position and width are noted before the social button appears or vanishes, so the shift it
  // causes can be measured below.
  const float oldX = content ? content->anchored_position().x : 0.f;
  const float oldWidth = content ? content->size().x : 0.f;
  const float oldNormal = bar ? bar->horizontal_normalized_position() : 0.f;
  SetCatalogItemsByFBSwitch();
  // No centring here, as it would start an animation that competes with the one below.
  ChooseCatalog(choosingCatalogIndex, false);
  if (content) {
    engine::Handle<engine::RectTransform> contentHandle(content);
    engine::Handle<LV_GalleryPanel> self(this);
    auto tweenX = [&](float to) {
      catalogMoveTweener.kill(false);
      catalogMoveTweener = engine::TweenManager::to<float>(
          [contentHandle] { return contentHandle ? contentHandle->anchored_position().x : 0.f; },
          [contentHandle](const float& v) {
            if (contentHandle) contentHandle->set_anchored_position({v, contentHandle->anchored_position().y});
          },
          to, kCatalogSwitchSeconds);
      catalogMoveTweener.set_target(engine::tweens::TargetOf(this)).on_complete([self] {
        if (LV_GalleryPanel* g = self.Get()) g->catalogMoveTweener = {};
      });
    };
    if (index < 0) {
      // The former category no longer exists, so the bar slides back to its start, where the first
      // button is.
      tweenX(0.f);
    } else if (oldNormal > 0.01f) {
      engine::LayoutRebuilder::force_rebuild_immediate(content);
      // Offsets the bar by the change in width and then slides it back to its old position. With x
      // -300 and a width going from 1200 to 1350, it starts at -450 and moves to -300. A bar at
      // its left end skips this.
      content->set_anchored_position({oldX - (content->size().x - oldWidth), content->anchored_position().y});
      tweenX(oldX);
    }
  }
  if (allPicInfos.size() != countBefore && faceBookPos >= 0) {
    if (allPicInfos.size() < countBefore && faceBookPos < static_cast<int>(downVerticalInfos.size()))
      downVerticalInfos.erase(downVerticalInfos.begin() + faceBookPos);
    else if (allPicInfos.size() > countBefore && faceBookPos <= static_cast<int>(downVerticalInfos.size()))
      downVerticalInfos.insert(downVerticalInfos.begin() + faceBookPos, 0.f);
  }
  if (LV_AttachSRTool* pager = downAdsorbSr.Get()) pager->Set2TagetIdPos(choosingCatalogIndex);
  // Asked after the pager has moved, since the move can bring the other view on screen.
  const int shown = ShownPageView();
  if (shown >= 0) {
    if (LV_AttachSRTool* page = downVerticalSrs[static_cast<size_t>(shown)].Get()) page->Set2TargetPos(offset);
  }
  RefreshVerticalItems(-1, true);
}

// ---- Every frame ----

void LV_GalleryPanel::SetTopViewPos() {
  engine::RectTransform* top = topView.Get();
  const int shown = ShownPageView();
  if (!top || shown < 0) return;
  // The top view moves with the list until it is folded. With a limit of 400, an offset of -30
  // gives 0, 250 gives 250 and 900 gives 400. The inner max keeps the upper bound from falling
  // below the lower one, which std::clamp does not allow.
  const float y = std::clamp(ContentOffset(shown), 0.f, std::max(0.f, topViewMaxDis));
  top->set_anchored_position({top->anchored_position().x, y});
  const bool pinned = y >= topViewMaxDis;
  // This runs every frame, so the shadow object is switched only when the pinned state flips.
  if (pinned != m_shadowShown) {
    m_shadowShown = pinned;
    if (engine::SceneObject* shadow = catalogBGShadow.Get()) shadow->SetActive(pinned);
  }
}

void LV_GalleryPanel::SetToTop() {
  const int shown = ShownPageView();
  if (shown < 0) return;
  LV_AttachSRTool* page = downVerticalSrs[static_cast<size_t>(shown)].Get();
  if (!page) return;
  page->Set2TargetPos(0);
  if (LV_AttachSRTool* pager = downAdsorbSr.Get(); pager && static_cast<size_t>(shown) < pager->itemsId().size())
    RecordCurContentVerticalPos(pager->itemsId()[static_cast<size_t>(shown)], 0);
  SetVerticalSrItems(shown, true);
}

void LV_GalleryPanel::ShowCategories() {
  ReSetCurDatas();
  SetCatalogItemsByFBSwitch();
  // One remembered offset per category, all at the top.
  downVerticalInfos.assign(allPicInfos.size(), 0.f);
  choosingCatalogIndex = 0;
  // The IsInit tests let this run before the lists are set up; moves on tools that are not ready
  // are left out.
  if (LV_AttachSRTool* pager = downAdsorbSr.Get(); pager && pager->IsInit()) pager->Set2TagetIdPos(0);
  for (const auto& page : downVerticalSrs)
    if (LV_AttachSRTool* tool = page.Get(); tool && tool->IsInit()) tool->Set2TargetPos(0);
  // No limit is needed, because the pages were just put at 0 and can keep their own offsets.
  RefreshVerticalItems(-1, false);
  ChooseCatalog(0, false);
}
