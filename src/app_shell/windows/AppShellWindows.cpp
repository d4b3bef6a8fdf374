#include "app_shell/windows/AppShellWindows.h"

void RegisterAppShellWindows() {}
