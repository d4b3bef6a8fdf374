#pragma once

#include <functional>

#include "content/configuration/LanguageType.h"
#include "engine/canvas/image.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

// One entry of the language test panel: its image (green when picked), button and label "lb_language".
class LanguageItem : public engine::Behaviour {
 public:
  engine::Handle<engine::Image> m_Bg;
  engine::Handle<engine::Button> m_Button;
  engine::Handle<engine::Text> m_lb_Language;
  LanguageType languageType = LanguageType::english;
  std::function<void(LanguageItem&)> onClick;

  void Awake() override;
  void SetLanguage(LanguageType type);
  void SetSelected(bool selected);
};
