/*
 * Fills a horizontal strip with a sorted copy of a catalogue list. Set-up builds the cell pool,
 * loads the entries, sizes the list and binds the cells; afterwards scrolling rebinds single cells
 * through OnStoryPicIDChange, and each show rebinds them all. Cells and entries are linked only by
 * index, through the list's itemsId.
 */
#include "home/discovery/Top100PicPage.h"

#include <algorithm>

#include "content/catalogue/DataHelper.h"
#include "content/catalogue/PictureData.h"
#include "engine/canvas/rect_transform.h"
#include "home/discovery/DiscoveryLayout.h"
#include "home/discovery/DiscoveryPool.h"

namespace {

std::vector<PictureData*> ByOrderDescending(const std::vector<PictureData*>* pictures) {
  std::vector<PictureData*> out;
  if (pictures) out = *pictures;
  // Nulls must go before sorting, since the comparison dereferences both pointers. Pictures of
  // equal order keep their catalogue sequence: orders 5, 9, 5 become 9, first 5, second 5.
  std::erase(out, nullptr);
  std::stable_sort(out.begin(), out.end(),
                   [](const PictureData* a, const PictureData* b) { return a->c_all_order > b->c_all_order; });
  return out;
}

}  // namespace

void Top100PicPage::PanelInit() {
  SetUpHorizontalItems();
  // Subscribed after set-up, which has already bound every cell itself.
  if (LV_AttachSRTool* list = dailyPicScrollRect.Get()) list->onIDChanged.Add(this, &Top100PicPage::OnStoryPicIDChange);
}

void Top100PicPage::SetUpHorizontalItems() {
  Strip strip;
  if (!LayOutStrip("Top100PicPage", strip)) return;
  // The pool fills list.items, so it is built before CountStripEntries initialises the list.
  paintedItems = BuildDiscoveryPool<DiscoveryItem>(*strip.list.Get(), strip.cellTemplate.Get(), strip.layout);
  RefreshPictureInfos();
  CountStripEntries(*strip.list.Get(), static_cast<int>(myTop100PicDatas.size()));
  SetStoryPicItems();
  strip.list.Get()->Set2TargetPos(0);
}

void Top100PicPage::RefreshPictureInfos() {
  myTop100PicDatas = ByOrderDescending(m_Type == Top100Type::Top100 ? DataHelper::GetTop100PicDatas()
                                                                    : DataHelper::GetTopWeekPicDatas());
}

// An index outside the entries gives null, which makes the cell hide itself when bound.
PictureData* Top100PicPage::Entry(int index) const {
  if (index < 0 || index >= static_cast<int>(myTop100PicDatas.size())) return nullptr;
  return myTop100PicDatas[static_cast<size_t>(index)];
}

void Top100PicPage::SetStoryPicItems() {
  LV_AttachSRTool* list = dailyPicScrollRect.Get();
  for (size_t k = 0; k < paintedItems.size(); ++k) {
    DiscoveryItem* cell = paintedItems[k].Get();
    if (!cell) continue;
    if (myTop100PicDatas.empty()) {
      if (cell->sceneObject()->ActiveSelf()) cell->sceneObject()->SetActive(false);
      continue;
    }
    // After scrolling, cell k may stand for another entry, so the list's id is used; k itself
    // serves only while the list has no id for it.
    const int p = list && k < list->itemsId().size() ? list->itemsId()[k] : static_cast<int>(k);
    cell->SetItem(Entry(p), false);
  }
}

void Top100PicPage::OnStoryPicIDChange(const AdsorbSrToolArgs& args) {
  // itemIndex selects the pooled cell, whereas afterID is the entry it now has to show.
  if (args.itemIndex < 0 || args.itemIndex >= static_cast<int>(paintedItems.size())) return;
  if (DiscoveryItem* cell = paintedItems[static_cast<size_t>(args.itemIndex)].Get())
    cell->SetItem(Entry(args.afterID), false);
}
