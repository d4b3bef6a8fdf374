#pragma once

#include <string>

#include "engine/canvas/rect_transform.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "ui/shared/SinglePictureInfo.h"

// The joined view of a long picture whose two halves are finished: the halves side by side as one artwork. Each
// half is a display-only picture view (see PictureIdView.h); the ids last given are kept for the row's tap.
class LV_GalleryLongImgItemFinished : public engine::Behaviour {
 public:
  engine::Handle<engine::RectTransform> rect;
  engine::Handle<engine::Behaviour> leftItem;
  engine::Handle<engine::Behaviour> rightItem;
  int belongItemId = -1;

  void SetItem(const SinglePictureInfo* leftInfo, const SinglePictureInfo* rightInfo);
  void SetItem(const std::string& leftPicNameID, const std::string& rightPicNameID);
  void SetAllSize(float width, float height, float childWidth);

  const std::string& leftPicNameID() const { return m_left; }
  const std::string& rightPicNameID() const { return m_right; }

 private:
  static void Pass(const engine::Handle<engine::Behaviour>& half, const std::string& id);
  static void SetHalfWidth(const engine::Handle<engine::Behaviour>& half, float width);
  std::string m_left;
  std::string m_right;
};
