/*
 * Shared set-up for pages built around a recycling list. LayOutStrip checks the list, measures it
 * and its first content child, computes the layout and copies it into both the list and the page.
 * The page then builds its cells from the returned Strip and calls CountStripEntries once its data
 * is known.
 */
#include "home/discovery/DiscoveryListPage.h"

#include <string>

#include "engine/canvas/rect_transform.h"
#include "engine/core/log.h"
#include "framework/GameUtil.h"
#include "home/discovery/DiscoveryLayout.h"

LV_AttachSRTool* DiscoveryListPage::List(const char* page) const {
  LV_AttachSRTool* list = dailyPicScrollRect.Get();
  if (!list || !list->sr.Get() || !list->sr->content.Get()) {
    engine::WriteLog(engine::LogType::Warning, std::string(page) + ": the list or its content is missing");
    return nullptr;
  }
  return list;
}

// Unlike List, this returns null silently.
engine::RectTransform* DiscoveryListPage::Content() const {
  LV_AttachSRTool* list = dailyPicScrollRect.Get();
  return list && list->sr.Get() ? list->sr->content.Get() : nullptr;
}

void DiscoveryListPage::ApplyLayout(LV_AttachSRTool& list, const DiscoveryGridLayout& layout) {
  width = layout.w;
  height = layout.h;
  list.paddingHead = layout.paddingHead;
  list.paddingTail = layout.paddingTail;
  list.spacing = layout.spacing;
  list.countPerLine = layout.countPerLine;
  // The list is told the same pool size that BuildDiscoveryPool uses for its cells, so both must
  // come from one layout.
  list.maxShowCount = layout.PoolSize();
  spacingUpDown_ = layout.spacing;
  spacingLeftRight_ = layout.columnGap;
  paddingHead_ = layout.paddingHead;
  paddingTail_ = layout.paddingTail;
  paddingLeftRight_ = layout.sideMargin;
}

float DiscoveryListPage::AspectOf(const engine::RectTransform* cellTemplate) {
  if (!cellTemplate) return 1.f;
  const engine::Vector2 s = cellTemplate->size_delta();
  // A 300 x 400 template gives 0.75; a zero or negative side falls back to square.
  return s.x > 0 && s.y > 0 ? s.x / s.y : 1.f;
}

bool DiscoveryListPage::LayOutStrip(const char* page, Strip& strip) {
  LV_AttachSRTool* list = List(page);
  // List has to be tested first: its success guarantees that Content() is not null here.
  if (!list || Content()->transform()->childCount() < 1) return false;
  const auto [W, H] = GameUtil::GetUICanvasSize();
  auto* own = list->sceneObject()->GetComponent<engine::RectTransform>();
  // Cells fill the list's own height; the canvas height stands in only when the list has no
  // rectangle.
  canvasHeight = own ? own->size().y : H;
  // This may be null if the child has no rectangle; AspectOf then answers 1 and the pool builder
  // returns no cells.
  auto* cellTemplate = Content()->transform()->GetChild(0)->sceneObject()->GetComponent<engine::RectTransform>();
  strip.list = engine::Handle<LV_AttachSRTool>(list);
  strip.cellTemplate = engine::Handle<engine::RectTransform>(cellTemplate);
  strip.layout = MakeHorizontalStripLayout(W, H, canvasHeight, AspectOf(cellTemplate), countPerLine);
  ApplyLayout(*list, strip.layout);
  return true;
}

void DiscoveryListPage::CountStripEntries(LV_AttachSRTool& list, int entries) {
  // The count is stored first so that both calls below work with the new number of entries.
  list.realTarCount = entries;
  list.Init();
  list.SetContentSize();
}
