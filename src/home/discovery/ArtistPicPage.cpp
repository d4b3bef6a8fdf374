#include "home/discovery/ArtistPicPage.h"

#include "engine/canvas/rect_transform.h"
#include "framework/GameUtil.h"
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
  LV_AttachSRTool* list = List("ArtistPicPage");
  if (!list || Content()->transform()->childCount() < 1) return;
  const auto [W, H] = GameUtil::GetUICanvasSize();
  auto* own = list->sceneObject()->GetComponent<engine::RectTransform>();
  canvasHeight = own ? own->size().y : H;
  auto* cellTemplate = Content()->transform()->GetChild(0)->sceneObject()->GetComponent<engine::RectTransform>();
  const DiscoveryGridLayout layout =
      MakeHorizontalStripLayout(W, H, canvasHeight, AspectOf(cellTemplate), countPerLine);
  ApplyLayout(*list, layout);
  paintedItems = BuildDiscoveryPool<ArtistItem>(*list, cellTemplate, layout);
  RefreshPictureInfos();
  list->realTarCount = static_cast<int>(myArtistPicDatas.size());
  list->Init();
  list->SetContentSize();
  SetStoryPicItems();
  list->Set2TargetPos(0);
}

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
    const int p = list && k < list->itemsId().size() ? list->itemsId()[k] : static_cast<int>(k);
    card->SetItem(Entry(p), false);
  }
}

void ArtistPicPage::OnStoryPicIDChange(const AdsorbSrToolArgs& args) {
  if (args.itemIndex < 0 || args.itemIndex >= static_cast<int>(paintedItems.size())) return;
  if (ArtistItem* card = paintedItems[static_cast<size_t>(args.itemIndex)].Get())
    card->SetItem(Entry(args.afterID), false);
}
