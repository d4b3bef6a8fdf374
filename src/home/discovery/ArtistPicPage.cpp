/*
 * Collects the artist records from the template and shows them through a small set of reused
 * cards. PanelInit gathers the records before it sets up the strip, because the strip's length is
 * their count. From then on the list reports through onIDChanged which card has moved to which
 * entry, and only that card is repainted.
 */
#include "home/discovery/ArtistPicPage.h"

#include "engine/canvas/rect_transform.h"
#include "home/discovery/DiscoveryLayout.h"
#include "home/discovery/DiscoveryPool.h"

void ArtistPicPage::PanelInit() {
  myArtistPicDatas.clear();
  if (engine::Transform* root = artistsRoot.Get())
    for (engine::Transform* child : root->children())
      if (auto* info = child->sceneObject()->GetComponent<ArtistPicSingleInfo>()) myArtistPicDatas.emplace_back(info);
  SetUpHorizontalItems();
  if (LV_AttachSRTool* list = dailyPicScrollRect.Get()) list->onIDChanged.Add(this, &ArtistPicPage::OnStoryPicIDChange);
}

void ArtistPicPage::SetUpHorizontalItems() {
  Strip strip;
  if (!LayOutStrip("ArtistPicPage", strip)) return;
  paintedItems = BuildDiscoveryPool<ArtistItem>(*strip.list.Get(), strip.cellTemplate.Get(), strip.layout);
  RefreshPictureInfos();
  CountStripEntries(*strip.list.Get(), static_cast<int>(myArtistPicDatas.size()));
  SetStoryPicItems();
  strip.list.Get()->Set2TargetPos(0);
}

// An index outside the list gives null, which SetItem turns into a hidden card: with three artists
// and five cards, entries 3 and 4 stay hidden.
ArtistPicSingleInfo* ArtistPicPage::Entry(int index) const {
  if (index < 0 || index >= static_cast<int>(myArtistPicDatas.size())) return nullptr;
  return myArtistPicDatas[static_cast<size_t>(index)].Get();
}

void ArtistPicPage::SetStoryPicItems() {
  LV_AttachSRTool* list = dailyPicScrollRect.Get();
  for (size_t k = 0; k < paintedItems.size(); ++k) {
    ArtistItem* card = paintedItems[k].Get();
    if (!card) continue;
    if (myArtistPicDatas.empty()) {
      if (card->sceneObject()->ActiveSelf()) card->sceneObject()->SetActive(false);
      continue;
    }
    // The list says which entry card k stands for, which after scrolling need not be k; without an
    // id for it, the card's own position serves.
    const int p = list && k < list->itemsId().size() ? list->itemsId()[k] : static_cast<int>(k);
    card->SetItem(Entry(p), false);
  }
}

void ArtistPicPage::OnStoryPicIDChange(const AdsorbSrToolArgs& args) {
  if (args.itemIndex < 0 || args.itemIndex >= static_cast<int>(paintedItems.size())) return;
  if (ArtistItem* card = paintedItems[static_cast<size_t>(args.itemIndex)].Get())
    card->SetItem(Entry(args.afterID), false);
}
