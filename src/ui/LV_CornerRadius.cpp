/*
 * Feeds the shape, outline, mask, colour replacement and texture sampling values of a UI effect to
 * its material, with the writes deferred. Setters store a value and call MarkDirty; CheckApply
 * later turns each raised mark into one write. AdaptTextureSize raises a mark of its own, so a new
 * texture size does not rewrite the other properties. Init must run before the property writes,
 * because the property ids are 0 until then.
 */
#include "ui/LV_CornerRadius.h"

#include <algorithm>

#include "ui/effects/UiEffectPrograms.h"

namespace {
float Clamp(float v, float hi = 1.f) { return std::clamp(v, 0.f, hi); }
}  // namespace

// The field is public, as are the others set below. Writing one directly skips both the limit and
// the mark, so the change waits until something else marks the properties or ApplyImmediate runs.
void LV_CornerRadius::set_cornerRadius(float v) {
  _cornerRadius = Clamp(v);
  MarkDirty();
}
void LV_CornerRadius::set_smooth(float v) {
  _smooth = Clamp(v);
  MarkDirty();
}
void LV_CornerRadius::set_innerSize(float v) {
  _innerSize = Clamp(v, 0.5f);
  MarkDirty();
}
void LV_CornerRadius::set_outline_enable(bool v) {
  _outline.enable = v;
  MarkDirty();
}
void LV_CornerRadius::set_outline_size(float v) {
  _outline.size = Clamp(v);
  MarkDirty();
}
void LV_CornerRadius::set_outline_cornerRadius(float v) {
  _outline.cornerRadius = Clamp(v);
  MarkDirty();
}
void LV_CornerRadius::set_outline_color(const engine::Color& c) {
  _outline.color = c;
  MarkDirty();
}
void LV_CornerRadius::set_mask_enable(bool v) {
  _maskInfo.enable = v;
  MarkDirty();
}
void LV_CornerRadius::set_mask_amount(float v) {
  _maskInfo.amount = Clamp(v);
  MarkDirty();
}
void LV_CornerRadius::set_mask_amooth(float v) {
  _maskInfo.smooth = Clamp(v);
  MarkDirty();
}
void LV_CornerRadius::set_mask_color(const engine::Color& c) {
  _maskInfo.color = c;
  MarkDirty();
}
void LV_CornerRadius::set_replacementEnable(bool enable) {
  _colorReplacementInfo.enable = enable;
  MarkDirty();
}
void LV_CornerRadius::set_colorReplacementTex(std::shared_ptr<engine::Texture> texture) {
  _colorReplacementInfo.texture = std::move(texture);
  MarkDirty();
}

void LV_CornerRadius::AdaptTextureSize(int texWidth, int texHeight) {
  // Each call starts from the full texture, so a square one that follows a tall one resets the
  // sampling.
  engine::Vector4 st{1.f, 1.f, 0.f, 0.f};
  if (texWidth > 0 && texHeight > 0 && texWidth != texHeight) {
    const float w = static_cast<float>(texWidth), h = static_cast<float>(texHeight);
    // A 200 x 400 texture gives k = 0.5 and st = (1, 0.5, 0, 0.25): the full width, and the height
    // from 0.25 to 0.75.
    if (texWidth < texHeight) {
      const float k = w / h;
      st = {1.f, k, 0.f, (1.f - k) / 2.f};
    } else {
      const float k = h / w;
      st = {k, 1.f, (1.f - k) / 2.f, 0.f};
    }
  }
  const engine::Vector4 d = st - m_TexSampleST;
  // An unchanged size stops here, which saves a material write when the same texture is reported
  // again.
  if (engine::Vector4::Dot(d, d) < 1e-10f) return;
  m_TexSampleST = st;
  m_IsTexSampleSTDirty = true;
}

void LV_CornerRadius::Init() {
  LV_AUIShaderEffect::Init();
  using engine::Shader;
  m_TexSampleSTId = Shader::PropertyToID("_TexSampleST");
  m_CornerRadiusId = Shader::PropertyToID("_CornerRadius");
  m_CornerSmoothId = Shader::PropertyToID("_CornerSmooth");
  m_InnerSizeId = Shader::PropertyToID("_InnerSize");
  m_OutlineSizeId = Shader::PropertyToID("_OutlineSize");
  m_OutlineCornerRadiusId = Shader::PropertyToID("_OutlineCornerRadius");
  m_OutlineColorId = Shader::PropertyToID("_OutlineColor");
  m_MaskColorId = Shader::PropertyToID("_MaskColor");
  m_MaskAmountId = Shader::PropertyToID("_MaskAmount");
  m_MaskSmoothId = Shader::PropertyToID("_MaskSmooth");
  m_ColorReplacementTexId = Shader::PropertyToID("_ColorReplacementTex");
}

engine::MaterialPtr LV_CornerRadius::CreateMaterial() { return MakeMaterial(ui_fx::kCornerRadius, "UICornerRadius"); }

void LV_CornerRadius::Start() {
  // The sampling mark is not raised here, since its initialiser already sets it.
  m_IsDirty = true;
  m_IsApplyToChildsDirty = true;
  CheckApply();
}

void LV_CornerRadius::CheckApply() {
  if (m_IsApplyToChildsDirty) {
    // Each mark is lowered before its write, so one raised again while the write runs is kept for
    // the next check.
    m_IsApplyToChildsDirty = false;
    ApplyToChilds();
  }
  if (m_IsDirty) {
    m_IsDirty = false;
    Apply();
  }
  if (m_IsTexSampleSTDirty) {
    m_IsTexSampleSTDirty = false;
    ApplyTexSampleST();
  }
}

void LV_CornerRadius::ApplyImmediate() {
  // This comes first because the writes below use the ids that Init looks up.
  CheckInit();
  m_IsDirty = m_IsTexSampleSTDirty = m_IsApplyToChildsDirty = true;
  CheckApply();
}

void LV_CornerRadius::ApplyToChilds() {
  if (!m_Material) return;
  for (const auto& child : _applyToChildTargets)
    if (engine::Graphic* g = child.Get()) g->set_material(m_Material);
}

void LV_CornerRadius::ApplyTexSampleST() {
  if (m_Material) m_Material->SetVector(m_TexSampleSTId, m_TexSampleST);
}

void LV_CornerRadius::OnApply(engine::Material& m) {
  m.SetFloat(m_CornerRadiusId, _cornerRadius);
  m.SetFloat(m_CornerSmoothId, _smooth);
  m.SetFloat(m_InnerSizeId, _innerSize);
  // Values set while the outline is off stay in _outline. They reach the material once it is
  // enabled, because set_outline_enable marks the properties again. The mask and the replacement
  // texture work the same way.
  if (_outline.enable) {
    m.EnableKeyword("USE_OUTLINE");
    m.SetFloat(m_OutlineSizeId, _outline.size);
    m.SetFloat(m_OutlineCornerRadiusId, _outline.cornerRadius);
    m.SetColor(m_OutlineColorId, _outline.color);
  } else {
    m.DisableKeyword("USE_OUTLINE");
  }
  if (_maskInfo.enable) {
    m.EnableKeyword("USE_CIRCLE_MASK");
    m.SetFloat(m_MaskAmountId, _maskInfo.amount);
    m.SetFloat(m_MaskSmoothId, _maskInfo.smooth);
    m.SetColor(m_MaskColorId, _maskInfo.color);
  } else {
    m.DisableKeyword("USE_CIRCLE_MASK");
  }
  if (_colorReplacementInfo.enable) {
    m.SetTexture(m_ColorReplacementTexId, _colorReplacementInfo.texture);
    m.EnableKeyword("USE_COLOR_REPLACEMENT");
  } else {
    m.DisableKeyword("USE_COLOR_REPLACEMENT");
  }
}

void LV_CornerRadius::OnDestroy() {
  // The children are handled while m_Material still holds the material they share; the base
  // class's teardown comes after.
  for (const auto& child : _applyToChildTargets) ReleaseEffectMaterial(child.Get(), m_Material);
  LV_AUIShaderEffect::OnDestroy();
}
