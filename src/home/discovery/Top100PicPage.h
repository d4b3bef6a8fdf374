#pragma once

#include <vector>

#include "home/discovery/DiscoveryItem.h"
#include "home/discovery/DiscoveryListPage.h"
#include "ui/lists/AdsorbSrToolArgs.h"

class PictureData;

enum class Top100Type { Top100 = 0, TopWeek = 1 };

// A horizontal strip of the catalogue's top-100 pictures or of the week's, highest catalogue order first.
class Top100PicPage : public DiscoveryListPage {
 public:
  Top100Type m_Type = Top100Type::Top100;
  std::vector<engine::Handle<DiscoveryItem>> paintedItems;
  std::vector<PictureData*> myTop100PicDatas;

  void PanelInit();
  void OnBeforeShow() { SetStoryPicItems(); }
  void SetStoryPicItems();
  void OnStoryPicIDChange(const AdsorbSrToolArgs& args);
  void RefreshPictureInfos();

 private:
  void SetUpHorizontalItems();
  PictureData* Entry(int index) const;
};
