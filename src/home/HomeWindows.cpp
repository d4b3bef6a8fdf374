#include "home/HomeWindows.h"

#include "home/windows/GameMainWindow.h"
#include "home/windows/Panel_DailyCoin.h"
#include "ui/UIWindowClassRegistry.h"

void RegisterHomeWindows() {
  UIWindowClassRegistry::Register<GameMainWindow>("GameMainWindow");
  UIWindowClassRegistry::Register<Panel_DailyCoin>("Panel_DailyCoin");
}
