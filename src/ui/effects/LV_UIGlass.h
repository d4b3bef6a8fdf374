#pragma once

#include <memory>

#include "engine/canvas/raw_image.h"
#include "engine/core/handle.h"
#include "engine/render/material.h"
#include "engine/render/texture2d.h"
#include "ui/effects/LV_AUIPostprocess.h"

// A frosted-glass panel: its raw image draws "Game/UI/UIFrostedGlass", a blur of the UI post-process image under
// it. It belongs in a window of type SpecialEffect (the check only logs). The program must not read the target the
// camera is drawing into (the render bands write it meanwhile), so after each frame the panel keeps a quarter-size
// copy of the camera's image and its material reads that as "_UIPostprocessTex".
class LV_UIGlass : public LV_AUIPostprocess {
 public:
  static constexpr int kDownsample = 4;

  engine::Handle<engine::RawImage> m_RawImage;
  const engine::MaterialPtr& material() const { return m_RawImageMat; }
  const std::shared_ptr<engine::Texture2D>& snapshot() const { return m_Snapshot; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 protected:
  void OnPostprocessing(const engine::RenderTargetPtr& renderTexture) override;

 private:
  engine::MaterialPtr m_RawImageMat;
  std::shared_ptr<engine::Texture2D> m_Snapshot;
};
