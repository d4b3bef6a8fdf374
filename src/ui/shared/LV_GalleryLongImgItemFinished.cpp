/*
 * Stores the two ids and forwards each to its half through IPictureIdView, so the halves can be of
 * any behaviour class that implements it. Activating the joined view as a whole is left to the row
 * that owns it.
 */
#include "ui/shared/LV_GalleryLongImgItemFinished.h"

#include "engine/core/scene_object.h"
#include "ui/shared/PictureIdView.h"

void LV_GalleryLongImgItemFinished::Pass(const engine::Handle<engine::Behaviour>& half, const std::string& id) {
  // An unset handle or a half without the interface casts to null and is skipped.
  if (auto* view = dynamic_cast<IPictureIdView*>(half.Get())) view->SetItem(id);
}

void LV_GalleryLongImgItemFinished::SetItem(const SinglePictureInfo* leftInfo, const SinglePictureInfo* rightInfo) {
  // A null record turns into an empty id, on which that half hides itself.
  SetItem(leftInfo ? leftInfo->picNameID : std::string(), rightInfo ? rightInfo->picNameID : std::string());
}

void LV_GalleryLongImgItemFinished::SetItem(const std::string& leftPicNameID, const std::string& rightPicNameID) {
  m_left = leftPicNameID;
  m_right = rightPicNameID;
  Pass(leftItem, m_left);
  Pass(rightItem, m_right);
}

void LV_GalleryLongImgItemFinished::SetHalfWidth(const engine::Handle<engine::Behaviour>& half, float width) {
  engine::Behaviour* b = half.Get();
  if (!b) return;
  if (auto* rt = b->sceneObject()->GetComponent<engine::RectTransform>())
    rt->set_size_with_current_anchors(engine::Axis::Horizontal, width);
}

void LV_GalleryLongImgItemFinished::SetAllSize(float width, float height, float childWidth) {
  if (engine::RectTransform* r = rect.Get()) {
    r->set_size_with_current_anchors(engine::Axis::Horizontal, width);
    r->set_size_with_current_anchors(engine::Axis::Vertical, height);
  }
  // Only the width of the halves is set here; the height goes to the container's rect alone.
  SetHalfWidth(leftItem, childWidth);
  SetHalfWidth(rightItem, childWidth);
}
