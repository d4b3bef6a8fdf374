#pragma once

#include "home/discovery/DiscoveryPictureCell.h"

// A picture cell of the top-100 strip and of an artist's grid.
class DiscoveryItem : public DiscoveryPictureCell {
 public:
  void SetItem(const PictureData* info, bool bigTexture) { BindPicture(info, bigTexture); }

 protected:
  const char* AnalyticsPos() const override { return "jingpin_top100"; }
};
