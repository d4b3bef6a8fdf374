#pragma once

#include "engine/render/material.h"
#include "engine/render/render_target.h"

// The optional blur of the tween mask: a copy at 1/downSample size, `iteration` blur passes, a copy back.
class LV_DrawBlockAnimBlur {
 public:
  bool enable = false;  // a scene value; off when made in code
  int downSample = 2;
  float blurSize = 1.5f;
  int iteration = 4;

  // Makes the blur material and looks up its property.
  void Init();
  void DoBlur(const engine::RenderTargetPtr& target);
  void Destroy();
  engine::Material* material() const { return m_Mat.get(); }

 private:
  engine::MaterialPtr m_Mat;
  int m_BlurSizeID = -1;
};
