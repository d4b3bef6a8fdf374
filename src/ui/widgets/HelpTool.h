#pragma once

#include <functional>
#include <string>

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/core/handle.h"
#include "ui/LV_WindowListener.h"

// The hint-count badge of a game screen, with a "+n" / "-n" text that flies up or down and fades on a change.
class HelpTool : public LV_WindowListener {
 public:
  static constexpr float kRiseLowY = -160.f;
  static constexpr float kRiseHighY = -120.f;

  engine::Handle<engine::RectTransform> icon;
  engine::Handle<engine::Button> btn;
  engine::Handle<engine::Text> tipText;
  engine::Handle<engine::Image> tipImage;
  engine::Handle<engine::RectTransform> aniTextGo;
  engine::Handle<engine::Text> signText;
  engine::Handle<engine::Text> numText;

  void SetTipText(const std::string& text);
  void SetTipTextActive(bool active);
  void SetTipImageActive(bool active);
  // Equal values do nothing (onFinish is not called).
  void PlayEffect(int oldValue, int newValue, std::function<void()> onFinish);

  void OnWindowInit() override;
  void OnWindowBeforeShow(const LV_WindowParamPtr&) override;

 private:
  void Fly(const char* sign, float fromY, float toY, int difference, std::function<void()> onFinish);

  engine::Handle<engine::CanvasGroup> _aniTextGo_canvasGroup;
};
