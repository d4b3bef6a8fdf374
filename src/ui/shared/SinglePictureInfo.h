/*
 * A plain value record that ties a picture id to its class name, indices, unlock type and five
 * flags, filled by defaults or all at once by the constructor.
 */
#pragma once

#include <string>
#include <utility>

#include "content/catalogue/PictureData.h"

// The record of one gallery cell. Category lists own the records; cells keep only the picture id.
struct SinglePictureInfo {
  std::string picNameID;
  std::string pictureClassName;
  int pictureClassIndex = 0;
  int pictureIndex = 0;
  bool isFaceBookPic = false;
  PicUnlockType unlockType = PicUnlockType::None;
  bool isSpecial = false;
  bool isForLongItemPlace = false;
  bool isLongItemTag = false;
  bool isFirstLongItemTag = false;

  SinglePictureInfo() = default;
  // The bool parameters do not follow the field order: isSpecial_ comes before isFacebookPic, and
  // isForLongItemPlace_ is last. Swapping two of them still compiles, so check each call against
  // this list.
  SinglePictureInfo(std::string picNameID_, std::string className, int classIndex, int picIndex,
                    PicUnlockType unlockType_, bool isSpecial_, bool isFacebookPic, bool isLongItemTag_,
                    bool isFirstLongItemTag_, bool isForLongItemPlace_)
      : picNameID(std::move(picNameID_)),
        pictureClassName(std::move(className)),
        pictureClassIndex(classIndex),
        pictureIndex(picIndex),
        isFaceBookPic(isFacebookPic),
        unlockType(unlockType_),
        isSpecial(isSpecial_),
        isForLongItemPlace(isForLongItemPlace_),
        isLongItemTag(isLongItemTag_),
        isFirstLongItemTag(isFirstLongItemTag_) {}
};
