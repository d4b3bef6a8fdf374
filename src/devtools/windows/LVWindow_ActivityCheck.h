#pragma once

#include "engine/canvas/input_field.h"
#include "engine/canvas/selectable.h"
#include "engine/core/handle.h"
#include "ui/LV_AWindow.h"

// A developer window to enter an event by hand: its id and type, then OK.
class LVWindow_ActivityCheck : public LV_AWindow {
 public:
  engine::Handle<engine::InputField> inputField_eventId;
  engine::Handle<engine::InputField> inputField_eventType;
  engine::Handle<engine::Button> okBtn;
  engine::Handle<engine::Button> cancelBtn;

 protected:
  void OnInitProperty(UIWindowProperty& property) override;
  void OnClickButton(engine::SceneObject* button) override;
};
