#pragma once

#include <memory>

#include "engine/render/texture.h"
#include "ui/effects/IOtherColorReplacement.h"
#include "ui/effects/LV_AUIShaderEffect.h"

// Replaces a graphic's colours through a ramp texture ("Game/UI/UIColorReplacement": texture "_ColorReplacementTex",
// keyword "USE_COLOR_REPLACEMENT"). Beside a component implementing IOtherColorReplacement it makes no material and
// its properties read and write that component.
class LV_ColorReplacement : public LV_AUIShaderEffect {
 public:
  bool _Enable = true;
  std::shared_ptr<engine::Texture> _ColorReplacementTex;

  bool replacementEnable() const;
  void set_replacementEnable(bool enable);
  std::shared_ptr<engine::Texture> colorReplacementTex() const;
  void set_colorReplacementTex(std::shared_ptr<engine::Texture> texture);
  // The editor hook: copies this component's values into the sibling and applies it at once.
  void OnEditorValidate() override;

 protected:
  void Init() override;
  bool CanCreateNewMaterial() const override { return Other() == nullptr; }
  engine::MaterialPtr CreateMaterial() override;
  void OnApply(engine::Material& material) override;

 private:
  IOtherColorReplacement* Other() const;
  int m_Tex = 0;
};
