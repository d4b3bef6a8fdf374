#include "app_shell/windows/AppShellWindows.h"

#include "app_shell/AppShellComponents.h"
#include "app_shell/windows/Panel_SavePicMessage.h"
#include "app_shell/windows/Panel_SavePicPolicyMessage.h"

void RegisterAppShellWindows() {
  RegisterAppShellComponents();
  Panel_SavePicMessage::Register();
  Panel_SavePicPolicyMessage::Register();
}
