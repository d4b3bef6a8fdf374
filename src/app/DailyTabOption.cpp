/*
 * Switches on the daily agent before the data manager starts, then finds the daily panel among the
 * main window's panels and hands it to DailyTabRoad.
 */
#include "app/DailyTabOption.h"

#include "content/catalogue/DataManager.h"
#include "daily_story_events/daily/DailyTabRoad.h"
#include "daily_story_events/daily/LV_DailyPanel.h"
#include "home/windows/GameMainWindow.h"

void PrepareDailyTab() { DataManager::withDailyAgent = true; }

bool StartDailyTab() {
  LV_DailyPanel* tab = nullptr;
  // Without a main window, or with no panel of the right type, tab stays null and
  // DailyTabRoad::Start gets that null and reports the result.
  if (GameMainWindow* main = GameMainWindow::instance())
    for (const auto& p : main->panels)
      if (engine::RectTransform* rt = p.Get())
        if (auto* t = dynamic_cast<LV_DailyPanel*>(IGameMainPanel::Of(rt->sceneObject()))) tab = t;
  return DailyTabRoad::Start(tab);
}
