#pragma once

#include <memory>
#include <vector>

#include "engine/canvas/graphic.h"
#include "engine/core/handle.h"
#include "engine/core/vector.h"
#include "engine/render/color.h"
#include "framework/resources/LV_TextureSizeAdaptor.h"
#include "ui/effects/IOtherColorReplacement.h"
#include "ui/effects/LV_AUIShaderEffect.h"

// Rounded corners on a square-ish picture thumbnail ("Game/UI/UICornerRadius"), with an optional outline, a circular
// reveal mask and colour replacement; child targets share the material. A non-square texture is sampled at its
// centred square through "_TexSampleST" (x scale, y scale, x offset, y offset). Three marks: the main properties,
// the texture sampling and the child targets, each written in the check that clears it (start, pre-render,
// ApplyImmediate).
class LV_CornerRadius : public LV_AUIShaderEffect, public LV_TextureSizeAdaptor, public IOtherColorReplacement {
 public:
  struct OutlineInfo {
    bool enable = false;
    float size = 0.05f, cornerRadius = 0.1f;
    engine::Color color{0, 0, 0, 1};
  };
  struct CircleMaskInfo {
    bool enable = false;
    float amount = 0.5f, smooth = 0.03f;
    engine::Color color{1, 1, 1, 1};
  };
  struct ColorReplacementInfo {
    bool enable = false;
    std::shared_ptr<engine::Texture> texture;
  };

  float _cornerRadius = 0.1f, _smooth = 0.f, _innerSize = 0.f;
  OutlineInfo _outline;
  CircleMaskInfo _maskInfo;
  ColorReplacementInfo _colorReplacementInfo;
  std::vector<engine::Handle<engine::Graphic>> _applyToChildTargets;

  float cornerRadius() const { return _cornerRadius; }
  void set_cornerRadius(float v);  // 0..1
  float smooth() const { return _smooth; }
  void set_smooth(float v);  // 0..1
  float innerSize() const { return _innerSize; }
  void set_innerSize(float v);  // 0..0.5
  bool outline_enable() const { return _outline.enable; }
  void set_outline_enable(bool v);
  float outline_size() const { return _outline.size; }
  void set_outline_size(float v);  // 0..1
  float outline_cornerRadius() const { return _outline.cornerRadius; }
  void set_outline_cornerRadius(float v);  // 0..1
  const engine::Color& outline_color() const { return _outline.color; }
  void set_outline_color(const engine::Color& c);
  bool mask_enable() const { return _maskInfo.enable; }
  void set_mask_enable(bool v);
  float mask_amount() const { return _maskInfo.amount; }
  void set_mask_amount(float v);  // 0..1
  float mask_amooth() const { return _maskInfo.smooth; }
  void set_mask_amooth(float v);  // 0..1
  const engine::Color& mask_color() const { return _maskInfo.color; }
  void set_mask_color(const engine::Color& c);

  bool replacementEnable() const override { return _colorReplacementInfo.enable; }
  void set_replacementEnable(bool enable) override;
  std::shared_ptr<engine::Texture> colorReplacementTex() const override { return _colorReplacementInfo.texture; }
  void set_colorReplacementTex(std::shared_ptr<engine::Texture> texture) override;

  // w < h: scale (1, w / h), offset (0, (1 - w / h) / 2); h < w: scale (h / w, 1), offset ((1 - h / w) / 2, 0);
  // square or a zero side: (1, 1, 0, 0). Stored and marked for writing only when it differs from the current value
  // (squared distance of at least 1e-10).
  void AdaptTextureSize(int texWidth, int texHeight) override;

  const engine::Vector4& TexSampleST() const { return m_TexSampleST; }
  bool IsTexSampleSTDirty() const { return m_IsTexSampleSTDirty; }
  void ClearTexSampleSTDirty() { m_IsTexSampleSTDirty = false; }

  void CheckApply() override;
  // Init when needed, mark all three parts and write now.
  void ApplyImmediate() override;
  void Start() override;
  void OnDestroy() override;

 protected:
  void Init() override;
  engine::MaterialPtr CreateMaterial() override;
  void OnApply(engine::Material& material) override;

 private:
  void ApplyTexSampleST();
  void ApplyToChilds();

  engine::Vector4 m_TexSampleST{1.f, 1.f, 0.f, 0.f};
  bool m_IsTexSampleSTDirty = true;
  bool m_IsApplyToChildsDirty = true;
  int m_TexSampleSTId = 0, m_CornerRadiusId = 0, m_CornerSmoothId = 0, m_InnerSizeId = 0, m_OutlineSizeId = 0,
      m_OutlineCornerRadiusId = 0, m_OutlineColorId = 0, m_MaskColorId = 0, m_MaskAmountId = 0, m_MaskSmoothId = 0,
      m_ColorReplacementTexId = 0;
};
