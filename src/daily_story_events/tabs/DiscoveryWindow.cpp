/*
 * Passes the tab's set-up and before-show calls on to the daily-picks page. The page is looked up
 * again on each call, so a template without one gets a warning at set-up and is skipped silently
 * at show.
 */
#include "daily_story_events/tabs/DiscoveryWindow.h"

#include "engine/core/log.h"
#include "framework/GameUtil.h"
#include "ui/shared/IDailyPicksPage.h"

void DiscoveryWindow::PanelInit() {
  instance = engine::Handle<DiscoveryWindow>(this);
  if (IDailyPicksPage* page = IDailyPicksPage::Of(m_DailyPicPage.Get())) page->PanelInit();
  else LOG_WARNING("DiscoveryWindow: the template has no daily-picks page");
}

void DiscoveryWindow::OnBeforeShow() {
  if (IDailyPicksPage* page = IDailyPicksPage::Of(m_DailyPicPage.Get())) page->OnBeforeShow();
}

void DiscoveryWindow::CheckToSetSizeByIPhoneX() { (void)GameUtil::IsIPhoneX(); }
