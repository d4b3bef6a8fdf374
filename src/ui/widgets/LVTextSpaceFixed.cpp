#include "ui/widgets/LVTextSpaceFixed.h"

#include "engine/core/scene_object.h"

std::string LVTextSpaceFixed::Fixed(const std::string& text) {
  std::string out;
  out.reserve(text.size() + 8);
  for (char c : text) {
    if (c == ' ') out += kno_breaking_space;
    else out += c;
  }
  return out;
}

void LVTextSpaceFixed::Awake() {
  m_Text = sceneObject()->GetComponent<engine::Text>();
  engine::Text* t = m_Text.Get();
  if (!t) return;
  // The text keeps its listeners for its life; this one goes quiet once the component is gone.
  engine::Handle<LVTextSpaceFixed> self(this);
  t->on_vertices_dirty.push_back([self] {
    if (LVTextSpaceFixed* f = self.Get()) f->OnTextChanged();
  });
}

void LVTextSpaceFixed::OnDestroy() { m_Text = nullptr; }

void LVTextSpaceFixed::OnTextChanged() {
  engine::Text* t = m_Text.Get();
  if (!t || m_Fixing || !enabled()) return;
  const std::string& text = t->text();
  if (text.empty() || text.find(' ') == std::string::npos) return;
  m_Fixing = true;  // setting the text marks it dirty again
  t->set_text(Fixed(text));
  m_Fixing = false;
}
