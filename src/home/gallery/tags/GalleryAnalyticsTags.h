#pragma once

#include <string>

#include "engine/canvas/raw_image.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

// Tags that tell the exposure analytics where the gallery's cells and reference areas are.

// On a gallery cell: the picture the cell shows, read by the cell's exposure watcher.
class LVEVENT_GalleryImgItem : public engine::Behaviour {
 public:
  engine::Handle<engine::RawImage> rawIma;
  // The cell's id among the ancestors; else the name of the texture rawIma holds; else empty.
  std::string GetPicName() const;
};

// On the gallery's top area: announces it once, at its first start.
class LVEVENT_GalleryTop : public engine::Behaviour {
 public:
  void Start() override;
};

// On the main window's bottom bar: announces it once, at its first start.
class LVEvent_GameMainBottom : public engine::Behaviour {
 public:
  void Start() override;
};
