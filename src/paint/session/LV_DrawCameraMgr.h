#pragma once

#include "engine/core/handle.h"
#include "engine/core/behaviour.h"
#include "engine/render/camera.h"

// Sits on the paint camera and makes the design width (1080 of 1920) fit screens that are narrower than the design.
class LV_DrawCameraMgr : public engine::Behaviour {
 public:
  int designWidth = 1080;
  int designHeight = 1920;
  float speed = 10, min = 0.1f, max = 10;  // kept with the camera; no operation reads them

  engine::Camera* paintCamera() const { return m_Camera.Get(); }
  float initialSize() const { return m_InitialSize; }

  // The factor AdaptScreen applies to the orthographic size for a screen: > 1 only when the screen is relatively
  // narrower than the design.
  static float AdaptFactor(int designWidth, int designHeight, int screenWidth, int screenHeight);
  void AdaptScreen();
  void UpdateShaderParams() {}
  void ResetCamera() {}

  void Awake() override;
  void Start() override;

 private:
  engine::Handle<engine::Camera> m_Camera;
  float m_InitialSize = 0;
};
