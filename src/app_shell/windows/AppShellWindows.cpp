/*
 * Makes the app shell's components and windows known by name at start-up, so that templates and
 * window requests can refer to them by string. Shared components go first, then the popups and
 * their rows through their own static functions, and the loading windows last. A loading window is
 * entered twice under one name: its component type with the template fields, then its window
 * class. The strings are the link to the outside, so they have to change together with whatever
 * uses them.
 */
#include "app_shell/windows/AppShellWindows.h"

#include "app_shell/AppShellComponents.h"
#include "app_shell/windows/LV_WindowComment.h"
#include "app_shell/windows/LV_WindowCommentTip.h"
#include "app_shell/windows/LV_WindowNoAdTip.h"
#include "app_shell/windows/PaintSettingItem.h"
#include "app_shell/windows/Panel_GDPR.h"
#include "app_shell/windows/Panel_GameSetting.h"
#include "app_shell/windows/Panel_NoAdCountDownNotice.h"
#include "app_shell/windows/Panel_SavePicMessage.h"
#include "app_shell/windows/Panel_SavePicPolicyMessage.h"
#include "app_shell/windows/SettingTipComp.h"
#include "app_shell/windows/StarItem.h"
#include "app_shell/windows/LoadingCtr.h"
#include "app_shell/windows/Panel_CommonLoading.h"
#include "app_shell/windows/Panel_InitView.h"
#include "app_shell/windows/Panel_Loading.h"
#include "app_shell/windows/Panel_PreLoading.h"
#include "app_shell/windows/Panel_PreLoading_New.h"
#include "app_shell/windows/Panel_loadFaild.h"
#include "app_shell/windows/PreloadingRoot.h"
#include "engine/core/type_registry.h"
#include "ui/UIWindowClassRegistry.h"

namespace {

// The loading windows' shared parts, by the type names their templates give.
void RegisterLoadingParts() {
  using engine::TypeRegistry;
  // LoadingCtr stands for the whole group: it is registered first, so finding it means an earlier
  // call has done the rest and a repeated call adds nothing. A new part belongs below this check.
  if (TypeRegistry::Find("LoadingCtr")) return;
  // Field strings repeat the members' exact spelling, as in m_percetnRect and m_perticleCursor.
  // Correcting a string alone would break the match with templates that use the old one.
  TypeRegistry::Register<LoadingCtr>("LoadingCtr")
      .Field("m_percent", &LoadingCtr::m_percent)
      .Field("m_percetnRect", &LoadingCtr::m_percetnRect)
      .Field("m_cursorRect", &LoadingCtr::m_cursorRect)
      .Field("m_particleHeadImg", &LoadingCtr::m_particleHeadImg)
      .Field("m_perticleCursor", &LoadingCtr::m_perticleCursor)
      .Field("percentWidth", &LoadingCtr::percentWidth);
  TypeRegistry::Register<PreloadingRoot>("PreloadingRoot")
      .Field("image_small", &PreloadingRoot::image_small)
      .Field("image_big", &PreloadingRoot::image_big);
  TypeRegistry::Register<Panel_PreLoading_New>("Panel_PreLoading_New")
      .Field("m_loadingCtr", &Panel_PreLoading_New::m_loadingCtr)
      .Field("lb_percent", &Panel_PreLoading_New::lb_percent)
      .Field("lb_networkTip", &Panel_PreLoading_New::lb_networkTip);
  TypeRegistry::Register<Panel_Loading>("Panel_Loading")
      .Field("m_loadingCtr", &Panel_Loading::m_loadingCtr)
      .Field("btn_back", &Panel_Loading::btn_back)
      .Field("lb_networkTip", &Panel_Loading::lb_networkTip)
      .Field("lb_percent", &Panel_Loading::lb_percent);
  TypeRegistry::Register<Panel_loadFaild>("Panel_loadFaild")
      .Field("bg", &Panel_loadFaild::bg)
      .Field("tryAgainBtn", &Panel_loadFaild::tryAgainBtn)
      .Field("cancelBtn", &Panel_loadFaild::cancelBtn);
  TypeRegistry::Register<Panel_CommonLoading>("Panel_CommonLoading")
      .Field("m_loadingCtr", &Panel_CommonLoading::m_loadingCtr)
      .Field("btn_back", &Panel_CommonLoading::btn_back);
  // Unlike the other windows with a progress display here, this one binds no LoadingCtr, only two
  // texts.
  TypeRegistry::Register<Panel_PreLoading>("Panel_PreLoading")
      .Field("loadingText", &Panel_PreLoading::loadingText)
      .Field("petcentText", &Panel_PreLoading::petcentText);
}

}  // namespace

void RegisterAppShellWindows() {
  RegisterAppShellComponents();
  Panel_SavePicMessage::Register();
  Panel_SavePicPolicyMessage::Register();
  // Rows such as PaintSettingItem and StarItem sit inside a window and are never opened by name,
  // so they need a component type but no window class.
  PaintSettingItem::RegisterType();
  SettingTipComp::RegisterType();
  StarItem::RegisterType();
  // For the comment, comment-tip and no-ad windows this one call covers both steps, the component
  // type and the window class.
  Panel_GameSetting::RegisterWindowClass();
  Panel_GDPR::RegisterWindowClass();
  LV_WindowComment::RegisterWindowClass();
  LV_WindowCommentTip::RegisterWindowClass();
  LV_WindowNoAdTip::RegisterWindowClass();
  Panel_NoAdCountDownNotice::RegisterWindowClass();
  // Enters the component types of the loading windows before their class names are registered
  // below.
  RegisterLoadingParts();
  // The name given here is the one ShowWindow takes, in the way LV_WindowComment opens
  // "LV_WindowCommentTip".
  UIWindowClassRegistry::Register<Panel_PreLoading_New>("Panel_PreLoading_New");
  UIWindowClassRegistry::Register<Panel_Loading>("Panel_Loading");
  UIWindowClassRegistry::Register<Panel_loadFaild>("Panel_loadFaild");
  UIWindowClassRegistry::Register<Panel_CommonLoading>("Panel_CommonLoading");
  UIWindowClassRegistry::Register<Panel_PreLoading>("Panel_PreLoading");
  UIWindowClassRegistry::Register<Panel_InitView>("Panel_InitView");
}
