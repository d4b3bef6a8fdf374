#pragma once

#include "storage/LV_PlayerSaveConfig.h"

// A "My Painting" cell as a long row sees it: bound to one of the player's records (null hides it) and given its
// width. The tab's own cell implements it; the long row holds its two cells through it.
class IMyPictureCellView {
 public:
  virtual ~IMyPictureCellView() = default;
  virtual void SetItem(const MyPictureInfo* info) = 0;
  virtual void SetHorizontalSize(float width) = 0;
};
