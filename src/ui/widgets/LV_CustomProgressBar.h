#pragma once

#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "engine/core/handle.h"
#include "ui/widgets/LV_AUIComponent.h"

// The painting-progress bar: a mask whose width is the full bar's width times the progress, and "NN%".
class LV_CustomProgressBar : public LV_AUIComponent {
 public:
  engine::Handle<engine::RectTransform> mask;
  engine::Handle<engine::Image> bar_front;
  engine::Handle<engine::Text> lb_percent;

  // 0..1; the text is floor(progress x 100) followed by "%".
  void SetProgress(float progress);
  float progress() const { return m_progress; }

 protected:
  void OnInit() override { LV_AUIComponent::OnInit(); }

 private:
  float m_progress = 0.f;
};
