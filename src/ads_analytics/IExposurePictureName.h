#pragma once

#include <string>

// What a list cell's exposure watcher asks for the picture it watches: a component on the cell (or below it) that
// knows the cell's picture id. Empty while the cell shows none.
class IExposurePictureName {
 public:
  virtual ~IExposurePictureName() = default;
  virtual std::string GetPicName() = 0;
};
