#pragma once

#include <functional>

#include "engine/canvas/image.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

// One on/off row of the settings popups: a tap flips the shown state and hands the new state to the owner; the
// owner shows a stored state with SetStatus, which reports nothing.
class PaintSettingItem : public engine::Behaviour {
 public:
  // The component type with its template fields (at start-up).
  static void RegisterType();

  engine::Handle<engine::Button> btn;
  engine::Handle<engine::Image> icon;
  engine::Handle<engine::Text> title;
  engine::Handle<engine::Image> img_enable;
  engine::Handle<engine::Image> img_disable;
  std::function<void(bool)> btnHandler;

  void SetStatus(bool status) { __SetStatus(status); }
  bool status() const { return m_status; }

  void Awake() override;

 private:
  void __SetStatus(bool status);
  void __OnBtnClick();

  bool m_status = false;
};
