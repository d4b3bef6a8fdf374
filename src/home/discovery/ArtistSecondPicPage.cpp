/*
 * Shows one artist's header and pictures, reusing a single page and one pool of cells for all
 * artists. PanelInit builds the cells and subscribes to the strip's taps; each tap then runs Open
 * and UpdateByInfo, which rebuild the picture list, resize the scroll list and repaint. Scrolling
 * afterwards repaints single cells through OnStoryPicIDChange, and LateUpdate stretches the
 * header.
 */
#include "home/discovery/ArtistSecondPicPage.h"

#include <algorithm>

#include "content/catalogue/DataHelper.h"
#include "content/catalogue/PictureData.h"
#include "engine/canvas/rect_transform.h"
#include "framework/GameUtil.h"
#include "framework/SpTools.h"
#include "framework/hubs/LorviResponse.h"
#include "home/discovery/DiscoveryLayout.h"
#include "home/discovery/DiscoveryPool.h"

void ArtistSecondPicPage::PanelInit() {
  SetUpHorizontalItems();
  if (LV_AttachSRTool* list = dailyPicScrollRect.Get())
    list->onIDChanged.Add(this, &ArtistSecondPicPage::OnStoryPicIDChange);
  LorviResponse::OnClickArtistItem.Add(this, &ArtistSecondPicPage::OnClickArtistItem);
  if (engine::Button* b = close_btn.Get()) b->on_click.Add(this, &ArtistSecondPicPage::Close);
}

void ArtistSecondPicPage::OnDestroy() {
  // Undoes the subscription of PanelInit, so the shared event keeps no handler of a destroyed
  // page.
  LorviResponse::OnClickArtistItem.Remove(this, &ArtistSecondPicPage::OnClickArtistItem);
}

void ArtistSecondPicPage::SetUpHorizontalItems() {
  LV_AttachSRTool* list = List("ArtistSecondPicPage");
  // The cell template is the third child of the content, so fewer than three children leave
  // nothing to build the grid from.
  if (!list || Content()->transform()->childCount() < 3) return;
  const auto [W, H] = GameUtil::GetUICanvasSize();
  auto* own = list->sceneObject()->GetComponent<engine::RectTransform>();
  // The list's own height, or the canvas height when it has no rectangle.
  canvasHeight = own ? own->size().y : H;
  auto* cellTemplate = Content()->transform()->GetChild(2)->sceneObject()->GetComponent<engine::RectTransform>();
  const DiscoveryGridLayout layout = MakeArtistGridLayout(W, H, AspectOf(cellTemplate), countPerLine);
  ApplyLayout(*list, layout);
  paintedItems = BuildDiscoveryPool<DiscoveryItem>(*list, cellTemplate, layout);
}

void ArtistSecondPicPage::OnClickArtistItem(engine::Handle<ArtistPicSingleInfo> info) { Open(info.Get()); }

// Without a record the page still opens, with whatever it showed last.
void ArtistSecondPicPage::Open(const ArtistPicSingleInfo* info) {
  sceneObject()->SetActive(true);
  if (info) UpdateByInfo(*info);
}

// Only hides the page. The tap subscription stays, which is how the next tap on an artist can open
// it again.
void ArtistSecondPicPage::Close() { sceneObject()->SetActive(false); }

void ArtistSecondPicPage::UpdateByInfo(const ArtistPicSingleInfo& info) {
  if (engine::Image* i = homeImg.Get()) i->set_sprite(SpTools::GetSprite(info.homePageImg, "ui_main"));
  if (engine::Image* i = headImg.Get()) i->set_sprite(SpTools::GetSprite(info.headImg, "ui_main"));
  if (engine::Text* t = artistNameText.Get()) t->set_text(info.ArtistName);
  RefreshPictureInfos(info);
  LV_AttachSRTool* list = dailyPicScrollRect.Get();
  if (!list) return;
  // The new count goes in before the list is set up again, so the list is sized for this artist
  // and not the previous one. Painting follows, since it reads the list's item ids, and the scroll
  // returns to the start last.
  list->realTarCount = static_cast<int>(myArtistPicDatas.size());
  list->Init();
  list->SetContentSize();
  SetStoryPicItems();
  list->Set2TargetPos(0);
}

void ArtistSecondPicPage::RefreshPictureInfos(const ArtistPicSingleInfo& info) {
  // Ids without a picture in the catalogue are dropped here, so they leave no holes in the grid:
  // three ids with one unknown give two entries.
  myArtistPicDatas.clear();
  for (const std::string& id : info.GetPicNames())
    if (PictureData* data = DataHelper::GetPicData(id)) myArtistPicDatas.push_back(data);
  // The stable sort keeps pictures of equal order in the sequence of the artist's record.
  std::stable_sort(myArtistPicDatas.begin(), myArtistPicDatas.end(),
                   [](const PictureData* a, const PictureData* b) { return a->c_all_order > b->c_all_order; });
}

PictureData* ArtistSecondPicPage::Entry(int index) const {
  if (index < 0 || index >= static_cast<int>(myArtistPicDatas.size())) return nullptr;
  return myArtistPicDatas[static_cast<size_t>(index)];
}

void ArtistSecondPicPage::SetStoryPicItems() {
  LV_AttachSRTool* list = dailyPicScrollRect.Get();
  for (size_t k = 0; k < paintedItems.size(); ++k) {
    DiscoveryItem* cell = paintedItems[k].Get();
    if (!cell) continue;
    if (myArtistPicDatas.empty()) {
      if (cell->sceneObject()->ActiveSelf()) cell->sceneObject()->SetActive(false);
      continue;
    }
    // Cell k shows the entry the list has assigned to it, or entry k when there is no assignment.
    // Entries past the end come back null from Entry.
    const int p = list && k < list->itemsId().size() ? list->itemsId()[k] : static_cast<int>(k);
    cell->SetItem(Entry(p), false);
  }
}

void ArtistSecondPicPage::OnStoryPicIDChange(const AdsorbSrToolArgs& args) {
  if (args.itemIndex < 0 || args.itemIndex >= static_cast<int>(paintedItems.size())) return;
  if (DiscoveryItem* cell = paintedItems[static_cast<size_t>(args.itemIndex)].Get())
    cell->SetItem(Entry(args.afterID), false);
}

void ArtistSecondPicPage::LateUpdate() {
  engine::RectTransform* content = Content();
  engine::Image* header = homeImg.Get();
  if (!content || !header) return;
  const float y = content->anchored_position().y;
  // A negative offset means the content is pulled down past its start; at zero or above the
  // header's scale is not touched.
  if (y >= 0.f) return;
  auto* rect = header->sceneObject()->GetComponent<engine::RectTransform>();
  if (!rect) return;
  const float s = HeaderStretchScale(rect->size().y, y);
  const engine::Vector3 scale = header->transform()->localScale();
  // x and y get the same factor, so the header image keeps its proportions while it grows.
  header->transform()->SetLocalScale({s, s, scale.z});
}
