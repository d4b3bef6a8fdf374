/*
 * Makes the UI effect components known to the engine's type registry, by name and with chosen
 * fields, after registering the programs that draw them. It is one function that may be called
 * repeatedly: the programs are guarded one by one, the component types by a single check.
 */
#include "ui/effects/UiEffectTypes.h"

#include "engine/core/type_registry.h"
#include "ui/LV_CornerRadius.h"
#include "ui/effects/LVGray.h"
#include "ui/effects/LVHSV.h"
#include "ui/effects/LVMask.h"
#include "ui/effects/LVProgressMask.h"
#include "ui/effects/LV_AUIEffect.h"
#include "ui/effects/LV_ColorReplacement.h"
#include "ui/effects/LV_CornerRadius_Rectangle.h"
#include "ui/effects/LV_FillAmount_RoundCorner.h"
#include "ui/effects/LV_FlowLight.h"
#include "ui/effects/LV_FlowLightProcedural.h"
#include "ui/effects/LV_UIDiffuseOverlay.h"
#include "ui/effects/LV_UIEffectRenderSort.h"
#include "ui/effects/LV_UIFillAmount.h"
#include "ui/effects/LV_UIGlass.h"
#include "ui/effects/UIToColor.h"
#include "ui/effects/UiEffectPrograms.h"

// The programs come first and outside the type check, so they are ensured on every call, even when
// the types are already there.
void RegisterUiEffectTypes() {
  RegisterUiEffectPrograms();
  using engine::TypeRegistry;
  // LVHSV stands for the whole set. If it were registered elsewhere on its own, every type below
  // would be skipped, so it must stay part of this group.
  if (TypeRegistry::Find("LVHSV")) return;
  // Field names are those of the component and not of the shader: _Hue here, but _H in the
  // program's property list. The compiler checks the member pointer but not the string, so
  // renaming a member leaves the registered name unchanged.
  TypeRegistry::Register<LVHSV>("LVHSV")
      .Field("_Hue", &LVHSV::_Hue)
      .Field("_Saturation", &LVHSV::_Saturation)
      .Field("_Value", &LVHSV::_Value)
      .Field("_ColorAddition", &LVHSV::_ColorAddition);
  TypeRegistry::Register<LV_ColorReplacement>("LV_ColorReplacement").Field("_Enable", &LV_ColorReplacement::_Enable);
  TypeRegistry::Register<LV_UIDiffuseOverlay>("LV_UIDiffuseOverlay").Field("_Amount", &LV_UIDiffuseOverlay::_Amount);
  TypeRegistry::Register<UIToColor>("UIToColor").Field("m_Amount", &UIToColor::m_Amount);
  TypeRegistry::Register<LVGray>("LVGray")
      .Field("m_Graphic", &LVGray::m_Graphic)
      .Field("m_UseGray", &LVGray::m_UseGray);
  TypeRegistry::Register<LVMask>("LVMask")
      .Field("m_Graphic", &LVMask::m_Graphic)
      .Field("m_FullRaycastLocationValid", &LVMask::m_FullRaycastLocationValid);
  TypeRegistry::Register<LVProgressMask>("LVProgressMask").Field("foreground", &LVProgressMask::foreground);
  TypeRegistry::Register<LV_UIFillAmount>("LV_UIFillAmount")
      .Field("_startAmount", &LV_UIFillAmount::_startAmount)
      .Field("_fillAmount", &LV_UIFillAmount::_fillAmount);
  // Exposes just three values; the program's outline and mask settings have no field here.
  TypeRegistry::Register<LV_CornerRadius>("LV_CornerRadius")
      .Field("_cornerRadius", &LV_CornerRadius::_cornerRadius)
      .Field("_smooth", &LV_CornerRadius::_smooth)
      .Field("_innerSize", &LV_CornerRadius::_innerSize);
  TypeRegistry::Register<LV_CornerRadius_Rectangle>("LV_CornerRadius_Rectangle")
      .Field("_cornerRadius", &LV_CornerRadius_Rectangle::_cornerRadius)
      .Field("_smooth", &LV_CornerRadius_Rectangle::_smooth);
  TypeRegistry::Register<LV_FillAmount_RoundCorner>("LV_FillAmount_RoundCorner")
      .Field("_startAmount", &LV_FillAmount_RoundCorner::_startAmount)
      .Field("_fillAmount", &LV_FillAmount_RoundCorner::_fillAmount)
      .Field("_outerRadius", &LV_FillAmount_RoundCorner::_outerRadius)
      .Field("_innerRadius", &LV_FillAmount_RoundCorner::_innerRadius)
      .Field("_smooth", &LV_FillAmount_RoundCorner::_smooth);
  TypeRegistry::Register<LV_FlowLight>("LV_FlowLight")
      .Field("m_Multiplier", &LV_FlowLight::m_Multiplier)
      .Field("m_ScrollSpeedX", &LV_FlowLight::m_ScrollSpeedX)
      .Field("m_ScrollWaitInterval", &LV_FlowLight::m_ScrollWaitInterval);
  // The two switches are registered as fields, though the program reads its matching options as
  // keywords and not as properties.
  TypeRegistry::Register<LV_FlowLightProcedural>("LV_FlowLightProcedural")
      .Field("_TweenFactor", &LV_FlowLightProcedural::_TweenFactor)
      .Field("_RotateOffset", &LV_FlowLightProcedural::_RotateOffset)
      .Field("_Smooth", &LV_FlowLightProcedural::_Smooth)
      .Field("_UseBlendAdd", &LV_FlowLightProcedural::_UseBlendAdd)
      .Field("_UseLayer2", &LV_FlowLightProcedural::_UseLayer2);
  TypeRegistry::Register<LV_AUIEffect>("LV_AUIEffect")
      .Field("useRenderInfo", &LV_AUIEffect::useRenderInfo)
      .Field("checkDisable", &LV_AUIEffect::checkDisable)
      .Field("m_IsBillboard", &LV_AUIEffect::m_IsBillboard);
  // Registered without fields, so the type can be found by name but exposes no values.
  TypeRegistry::Register<LV_UIEffectRenderSort>("LV_UIEffectRenderSort");
  TypeRegistry::Register<LV_UIGlass>("LV_UIGlass").Field("m_RawImage", &LV_UIGlass::m_RawImage);
}
