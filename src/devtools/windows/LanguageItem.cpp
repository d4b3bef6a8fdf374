/*
 * Ties a button, a background and a label into one selectable entry. Awake finds the components;
 * before that, SetLanguage stores the type but cannot update the label, and SetSelected has no
 * effect.
 */
#include "devtools/windows/LanguageItem.h"

#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

void LanguageItem::Awake() {
  m_Bg = sceneObject()->GetComponent<engine::Image>();
  m_Button = sceneObject()->GetComponent<engine::Button>();
  if (engine::Button* b = m_Button.Get()) {
    b->on_click.Add([this] {
      // onClick is checked at the time of the click, so the owner may assign it after the listener
      // is added.
      if (onClick) onClick(*this);
    });
  }
  for (engine::Transform* child : transform()->children()) {
    if (child->sceneObject()->name() == "lb_language")
      m_lb_Language = child->sceneObject()->GetComponent<engine::Text>();
  }
}

void LanguageItem::SetLanguage(LanguageType type) {
  languageType = type;
  if (engine::Text* t = m_lb_Language.Get()) t->set_text(std::string(LanguageTypeName(type)));
}

void LanguageItem::SetSelected(bool selected) {
  if (engine::Image* bg = m_Bg.Get()) bg->set_color(selected ? engine::Color(0, 1, 0, 1) : engine::Color(1, 1, 1, 1));
}
