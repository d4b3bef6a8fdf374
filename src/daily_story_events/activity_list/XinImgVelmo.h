#pragma once

#include "daily_story_events/activity_list/NewMarkShine.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

// A "new" mark of its own with the activity list's shine: the mark is this component's object.
class XinImgVelmo : public engine::Behaviour {
 public:
  engine::Handle<engine::RectTransform> _newAni;
  engine::Handle<engine::RectTransform> _thin;
  engine::Handle<engine::RectTransform> _thick;

  void ShowNewImg();
  void HideNewImg();
  bool IsShining() const { return m_shine.sequence.is_playing(); }

 private:
  NewMarkShine m_shine;
};
