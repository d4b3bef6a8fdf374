/*
 * Registers the UI's component types under the names templates use. RegisterUiModule calls each
 * group's registration in turn, and the local RegisterWindowSystemTypes covers the camera, the
 * window manager and the pointer listeners.
 */
#include "ui/UiModule.h"

#include "engine/core/type_registry.h"
#include "ui/FrameworkWindows.h"
#include "ui/LV_LocalizationImp.h"
#include "ui/LV_UIClickListener.h"
#include "ui/LV_UIEventListener.h"
#include "ui/LV_UIPressListener.h"
#include "ui/UICamera.h"
#include "ui/MenuItemTween.h"
#include "ui/ScreenAdaptScaler.h"
#include "ui/UIManager.h"
#include "ui/effects/UiEffectTypes.h"
#include "ui/lists/ListTypes.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace {

void RegisterWindowSystemTypes() {
  using engine::TypeRegistry;
  // UICamera is the first type registered here and stands for the whole group: when it is found,
  // the other four are skipped as well. A new type of this group belongs below this check.
  if (TypeRegistry::Find("UICamera")) return;
  TypeRegistry::Register<UICamera>("UICamera")
      .Field("currentCamera", &UICamera::m_CurrentCamera)
      .Field("usePostprocessRT", &UICamera::m_UsePostprocessRT)
      .Field("fitScreenPixels", &UICamera::m_FitScreenPixels);
  TypeRegistry::Register<UIManager>("UIManager");
  TypeRegistry::Register<LV_UIEventListener>("LV_UIEventListener");
  TypeRegistry::Register<LV_UIClickListener>("LV_UIClickListener");
  TypeRegistry::Register<LV_UIPressListener>("LV_UIPressListener");
}

}  // namespace

void RegisterUiModule() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterLocalizationTypes();
  RegisterScreenAdaptScalerType();
  RegisterMenuItemTweenType();
  RegisterWindowSystemTypes();
  RegisterFrameworkWindows();
  RegisterUiEffectTypes();
  RegisterListTypes();
  RegisterUiWidgetTypes();
}
