#pragma once

#include "engine/canvas/canvas_scaler.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

// Matches the canvas to the screen's width on screens narrower than the design's aspect, else to its height; follows
// screen size changes.
class UIAdaptor : public engine::Behaviour {
 public:
  void Awake() override;
  void Update() override;
  // The match value for a screen (0 width, 1 height).
  static float MatchFor(int screenWidth, int screenHeight, engine::Vector2 reference);

 private:
  void Adapt(int w, int h);

  engine::Handle<engine::CanvasScaler> m_CanvasScaler;
  int m_LastScreenWidth = 0;
  int m_LastScreenHeight = 0;
};
