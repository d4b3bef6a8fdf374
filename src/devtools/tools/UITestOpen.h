#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/input/input_event.h"

struct UIWindowClass;

// A developer key: `openKeyCode` shows the window class named by the settings, `closeKeyCode` hides it.
class UITestOpen : public engine::Behaviour {
 public:
  std::string namespaceName;
  std::string windowClass;
  engine::Key openKeyCode = engine::Key::A;
  engine::Key closeKeyCode = engine::Key::D;

  void Open();
  void Close();
  // The class by "windowClass", then "Panel_" + windowClass (with a namespace: "ns.class", then "ns.Panel_class");
  // none (with a warning) when neither is registered, none without a class name.
  const UIWindowClass* GetWindowType() const;

  void Update() override;
};
