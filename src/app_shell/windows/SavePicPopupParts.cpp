/*
 * Reads and restores a popup body's height, and switches a button's tapping and opacity together;
 * an empty handle reads as height 0 or leaves its part untouched.
 */
#include "app_shell/windows/SavePicPopupParts.h"

#include "ui/widgets/LV_BtnScale.h"

namespace save_pic_popup {

float LaidOutHeight(const engine::Handle<engine::RectTransform>& body) {
  const engine::RectTransform* rect = body.Get();
  return rect ? rect->rect().height : 0.f;
}

void SetHeight(const engine::Handle<engine::RectTransform>& body, float height) {
  engine::RectTransform* rect = body.Get();
  // A height of 0 is what LaidOutHeight gives for a missing body, so it is not written back.
  if (!rect || height <= 0.f) return;
  rect->set_size_with_current_anchors(engine::Axis::Vertical, height);
}

void SetButtonShown(const engine::Handle<LV_BtnScale>& button, const engine::Handle<engine::CanvasGroup>& group,
                    bool shown) {
  if (LV_BtnScale* b = button.Get()) b->set_interactable(shown);
  if (engine::CanvasGroup* g = group.Get()) g->alpha = shown ? 1.f : 0.f;
}

}  // namespace save_pic_popup
