/*
 * Shows one category button of the gallery's bar: a localised label, a tap handler and a chosen or
 * normal look. SetItem sets the text and fixes the width, and SetState later changes only colour
 * and font size. The button does not know its index; whoever sets the click handler works that
 * out.
 */
#include "home/gallery/LV_GalleryKindItem.h"

#include <utility>

#include "engine/core/scene_object.h"
#include "ui/LV_LocalizationExtends.h"

engine::RectTransform* LV_GalleryKindItem::rectTransform() const {
  return sceneObject()->GetComponent<engine::RectTransform>();
}

void LV_GalleryKindItem::SetItem(const std::string& name, const std::string&, const std::string&,
                                 const std::string& className) {
  catalogName = name;
  catalogClassName = className;
  engine::Text* label = showingNameText.Get();
  LV_LocalizationExtends::SetLocalizationText(label, catalogClassName);
  // The chosen size must be set before FitWidth, which measures the label as it stands; SetState
  // picks the real size afterwards.
  if (label) label->set_font_size(choosingNameTextSize);
  FitWidth();
}

// The button is as wide as its label in the chosen look, so choosing it never changes the bar's layout.
void LV_GalleryKindItem::FitWidth() {
  engine::Text* label = showingNameText.Get();
  engine::RectTransform* rt = rectTransform();
  if (!label || !rt) return;
  const float width = label->preferred_width() + 2 * kSidePadding;
  if (auto* labelRt = label->sceneObject()->GetComponent<engine::RectTransform>())
    labelRt->set_size_with_current_anchors(engine::Axis::Horizontal, label->preferred_width());
  rt->set_size_with_current_anchors(engine::Axis::Horizontal, width);
}

void LV_GalleryKindItem::SetClick(std::function<void()> onClick) {
  engine::Button* b = catalogBtn.Get();
  if (!b) return;
  // Earlier handlers are removed, so setting up a reused button again does not make one tap count
  // twice.
  b->on_click.Clear();
  if (onClick) b->on_click.Add(std::move(onClick));
}

void LV_GalleryKindItem::SetState(bool isChoose) {
  m_chosen = isChoose;
  engine::Text* label = showingNameText.Get();
  if (!label) return;
  label->set_color(isChoose ? choosingNameTextColor : normalNameTextColor);
  label->set_font_size(isChoose ? choosingNameTextSize : normalNameTextSize);
}
