#pragma once

#include <vector>

#include "engine/canvas/image.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "home/discovery/ArtistPicSingleInfo.h"
#include "home/discovery/DiscoveryItem.h"
#include "home/discovery/DiscoveryListPage.h"
#include "ui/lists/AdsorbSrToolArgs.h"

class PictureData;

// One artist's page: the header (which grows while the list is pulled down past its start), the portrait and the
// name, a close button, and the artist's pictures in a two-column grid, highest catalogue order first. It opens
// on the artist strip's card taps.
class ArtistSecondPicPage : public DiscoveryListPage {
 public:
  engine::Handle<engine::Image> homeImg, headImg;
  engine::Handle<engine::Text> artistNameText;
  engine::Handle<engine::Button> close_btn;
  std::vector<engine::Handle<DiscoveryItem>> paintedItems;
  std::vector<PictureData*> myArtistPicDatas;

  ArtistSecondPicPage() { countPerLine = 2; }
  void PanelInit();
  void OnBeforeShow() { SetStoryPicItems(); }
  void Open(const ArtistPicSingleInfo* info);
  void Close();
  void OnClickArtistItem(engine::Handle<ArtistPicSingleInfo> info);
  void SetStoryPicItems();
  void OnStoryPicIDChange(const AdsorbSrToolArgs& args);
  void RefreshPictureInfos(const ArtistPicSingleInfo& info);
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void SetUpHorizontalItems();
  void UpdateByInfo(const ArtistPicSingleInfo& info);
  PictureData* Entry(int index) const;
};
