#pragma once

#include <functional>
#include <vector>

#include "ui/shared/SinglePictureInfo.h"

// The gallery tab's list of the pictures of every class, for the screens that pick pictures from it (the finish
// panel's more-like-this block). The gallery sets the source; null answers (no source, no gallery tab, no list)
// mean "no list".
struct GalleryPictureList {
  using Source = std::function<const std::vector<SinglePictureInfo>*()>;
  static inline Source allClassPictures;

  static const std::vector<SinglePictureInfo>* AllClassPictures() {
    return allClassPictures ? allClassPictures() : nullptr;
  }
};
