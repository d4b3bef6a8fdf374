/*
 * Fits a notice bubble to its label: a new text is put into the label, the width the label wants
 * is measured, and the bubble's width is set from it. The bubble's original size is recorded once,
 * before the first resize, by Awake or by the first text, whichever comes earlier. The label's
 * fitter is on for measuring and off while a long text wraps.
 */
#include "paint_ui/widgets/ShowNotice.h"

#include "engine/canvas/layout_group.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/scene_object.h"
#include "ui/UIManager.h"

namespace {

engine::RectTransform* RectOf(engine::Component* c) {
  return c ? c->sceneObject()->GetComponent<engine::RectTransform>() : nullptr;
}

}  // namespace

void ShowNotice::Awake() { EnsureInit(); }

void ShowNotice::EnsureInit() {
  if (_init) return;
  _init = true;
  if (!noticeImg) noticeImg = sceneObject()->GetComponent<engine::Image>();
  if (engine::RectTransform* bubble = RectOf(noticeImg.Get())) {
    _noticeImgWidth = bubble->size().x;
    _noticeImgHeight = bubble->size().y;
  }
  CalTextWidth();
}

void ShowNotice::ShowOrHideNoticeImg(bool show) { sceneObject()->SetActive(show); }

void ShowNotice::SetNoticeTextValue(const std::string& text) {
  // A text may be set before Awake has run; the original bubble size must be recorded before
  // CalTextWidth changes it.
  EnsureInit();
  if (engine::Text* label = noticeText.Get()) label->set_text(text);
  CalTextWidth();
}

float ShowNotice::HandleSelfFittingAlongAxis(int axis, engine::SceneObject* object) {
  if (!object) return 0.f;
  auto* fitter = object->GetComponent<engine::ContentSizeFitter>();
  auto* rect = object->GetComponent<engine::RectTransform>();
  if (!fitter || !rect) return 0.f;
  const auto mode = axis == 0 ? fitter->horizontal_fit : fitter->vertical_fit;
  // Any mode other than MinSize, Unconstrained included, is measured by the preferred size.
  return mode == engine::ContentSizeFitter::FitMode::MinSize ? engine::LayoutUtility::GetMinSize(*rect, axis)
                                                             : engine::LayoutUtility::GetPreferredSize(*rect, axis);
}

void ShowNotice::CalTextWidth() {
  engine::Text* label = noticeText.Get();
  if (!label) return;
  auto* fitter = label->sceneObject()->GetComponent<engine::ContentSizeFitter>();
  if (!fitter) return;
  // An earlier long text may have left the fitter off.
  fitter->SetEnabled(true);
  const float a = HandleSelfFittingAlongAxis(0, label->sceneObject());
  engine::RectTransform* bubble = RectOf(noticeImg.Get());
  if (!bubble) return;
  const UIManager* windows = UIManager::InstanceNotAutoCreate();
  const float screen = windows ? windows->GetCanvasActiveSize().x : 1080.f;
  const float room = screen - kScreenMargin;
  // On a 1080 wide canvas the room is 1080 - 180 = 900, so a text of about 667 or more (667 x 1.35
  // = 900) gets that fixed width and wraps.
  if (a * kBubbleRatio >= room) {
    const float width = room / kBubbleRatio;
    bubble->set_size_with_current_anchors(engine::Axis::Horizontal, width);
    // The fitter has to be off, or it would put its own width back over the one set next.
    fitter->SetEnabled(false);
    if (engine::RectTransform* text = RectOf(label)) text->set_size_delta({width, bubble->size().y});
    return;
  }
  const float width = a * kBubbleRatio >= bubble->size().x ? a + kTextPadding : _noticeImgWidth;
  bubble->set_size_with_current_anchors(engine::Axis::Horizontal, width);
}
