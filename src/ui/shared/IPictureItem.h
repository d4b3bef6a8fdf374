#pragma once

namespace engine {
class RectTransform;
}

// The contract of a picture cell that the detail panel's open and close animation and the exposure analytics use.
class IPictureItem {
 public:
  virtual ~IPictureItem() = default;
  virtual engine::RectTransform* GetPictureRectTransform() = 0;
  virtual void ShowPicture() = 0;
  virtual void HidePicture() = 0;
};
