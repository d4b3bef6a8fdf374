#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/render/render_target.h"
#include "ui/UICamera.h"

// The base of effects that receive the UI camera's drawn image after each frame: while enabled, OnPostprocessing
// runs once a frame with the camera's render texture (only while the camera draws into its own target). The camera
// is taken from the window manager on first enable (the manager is made when missing).
class LV_AUIPostprocess : public engine::Behaviour {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { OnDisable(); }
  UICamera* uiCamera() const { return m_uiCamera.Get(); }

 protected:
  virtual void OnPostprocessing(const engine::RenderTargetPtr& renderTexture) = 0;

  engine::Handle<UICamera> m_uiCamera;

 private:
  std::optional<uint64_t> m_Token;
};
