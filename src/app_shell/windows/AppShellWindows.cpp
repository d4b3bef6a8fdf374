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

void RegisterAppShellWindows() {
  RegisterAppShellComponents();
  Panel_SavePicMessage::Register();
  Panel_SavePicPolicyMessage::Register();
  PaintSettingItem::RegisterType();
  SettingTipComp::RegisterType();
  StarItem::RegisterType();
  Panel_GameSetting::RegisterWindowClass();
  Panel_GDPR::RegisterWindowClass();
  LV_WindowComment::RegisterWindowClass();
  LV_WindowCommentTip::RegisterWindowClass();
  LV_WindowNoAdTip::RegisterWindowClass();
  Panel_NoAdCountDownNotice::RegisterWindowClass();
}
