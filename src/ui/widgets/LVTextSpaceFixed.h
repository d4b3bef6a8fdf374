#pragma once

#include <string>

#include "engine/canvas/text.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

// Keeps a label from wrapping at spaces: each ordinary space becomes a no-break space whenever the text changes.
class LVTextSpaceFixed : public engine::Behaviour {
 public:
  static constexpr const char* kno_breaking_space = "\u00A0";

  void Awake() override;
  void OnDestroy() override;

  // The text with every ordinary space replaced.
  static std::string Fixed(const std::string& text);

 private:
  void OnTextChanged();

  engine::Handle<engine::Text> m_Text;
  bool m_Fixing = false;
};
