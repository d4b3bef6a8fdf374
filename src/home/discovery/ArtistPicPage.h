#pragma once

#include <vector>

#include "engine/core/transform.h"
#include "home/discovery/ArtistItem.h"
#include "home/discovery/DiscoveryListPage.h"
#include "ui/lists/AdsorbSrToolArgs.h"

// A horizontal strip of artist cards. The artists are the records under `artistsRoot` in the template, in order.
class ArtistPicPage : public DiscoveryListPage {
 public:
  engine::Handle<engine::Transform> artistsRoot;
  std::vector<engine::Handle<ArtistItem>> paintedItems;
  std::vector<engine::Handle<ArtistPicSingleInfo>> myArtistPicDatas;

  void PanelInit();
  void OnBeforeShow() { SetStoryPicItems(); }
  void SetStoryPicItems();
  void OnStoryPicIDChange(const AdsorbSrToolArgs& args);
  // The template's list is the data; nothing to rebuild.
  void RefreshPictureInfos() {}

 private:
  void SetUpHorizontalItems();
  ArtistPicSingleInfo* Entry(int index) const;
};
