#pragma once

#include <functional>
#include <string>

#include "engine/canvas/rect_transform.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/render/color.h"

// One button of the gallery's category bar: the localised class name, larger and coloured when chosen.
class LV_GalleryKindItem : public engine::Behaviour {
 public:
  static constexpr int choosingNameTextSize = 48;
  static constexpr int normalNameTextSize = 40;
  static constexpr engine::Color normalNameTextColor{0.6431373f, 0.7098039f, 0.8156863f, 1};
  static constexpr engine::Color choosingNameTextColor{0.3568628f, 0.4313726f, 0.7725490f, 1};
  // Room either side of the label inside the button.
  static constexpr float kSidePadding = 40.f;

  engine::Handle<engine::Text> showingNameText;
  engine::Handle<engine::Button> catalogBtn;
  std::string catalogName;
  std::string catalogClassName;

  engine::RectTransform* rectTransform() const;
  void SetItem(const std::string& name, const std::string& iconSelect, const std::string& iconNormal,
               const std::string& className);
  void SetClick(std::function<void()> onClick);
  void SetState(bool isChoose);
  bool isChosen() const { return m_chosen; }

 private:
  void FitWidth();
  bool m_chosen = false;
};
