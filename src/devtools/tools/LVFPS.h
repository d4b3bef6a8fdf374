#pragma once

#include "engine/core/behaviour.h"
#include "engine/gui/gui_types.h"

// A red frame-rate label near the screen's top-right corner, drawn with the immediate-mode GUI.
class LVFPS : public engine::Behaviour {
 public:
  float timeInterval = 0.5f;
  float m_FpsTimer = 0;
  int m_FramesCount = 0;
  float m_Fps = 0;
  float m_RealDeltaTime = 0;
  float m_LastRealTimeSinceStartup = 0;
  engine::GuiStyle m_GuiStyle;

  LVFPS();

  // One counting step with a given frame time.
  void UpdateFPS(float deltaTime);
  // "FPS: " and the rate with one decimal.
  std::string Text() const;
  // Where the label goes on a screen `screenWidth` pixels wide (screen pixels, origin top-left).
  static engine::GuiRect LabelRect(int screenWidth);

  void Update() override;
  void OnGui() override;

 private:
  bool m_HasLastTime = false;
};
