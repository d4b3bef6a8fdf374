/*
 * Registers the tab panels and their card and item types under fixed names, binding field names to
 * members. Each block first asks the registry for a name and is skipped when that name is already
 * known, so a repeated call adds nothing. The strings are the lookup keys, so renaming a C++
 * member does not require changing its string, while changing a string changes the name the
 * registry knows.
 */
#include "daily_story_events/tabs/TabPanels.h"

#include "daily_story_events/activity/FaceBookSinglePage.h"
#include "daily_story_events/events/LV_EventsItem.h"
#include "daily_story_events/events/LV_EventsPanel.h"
#include "daily_story_events/tabs/DiscoveryWindow.h"
#include "daily_story_events/tabs/FaceBookActWindow.h"
#include "engine/core/type_registry.h"

void RegisterTabPanelTypes() {
  using engine::TypeRegistry;
  // The card is guarded on its own, apart from FaceBookActWindow, so either can already be
  // registered without holding back the other.
  if (!TypeRegistry::Find("FaceBookSinglePage")) {
    TypeRegistry::Register<FaceBookSinglePage>("FaceBookSinglePage")
        .Field("m_loadingObj", &FaceBookSinglePage::m_loadingObj)
        .Field("m_contentRoot", &FaceBookSinglePage::m_contentRoot)
        .Field("m_titile", &FaceBookSinglePage::m_titile)
        .Field("m_content", &FaceBookSinglePage::m_content)
        .Field("remote_img", &FaceBookSinglePage::remote_img)
        .Field("local_img", &FaceBookSinglePage::local_img)
        .Field("jumpBtn", &FaceBookSinglePage::jumpBtn)
        .Field("newFlag", &FaceBookSinglePage::newFlag);
  }
  if (!TypeRegistry::Find("DiscoveryWindow")) {
    TypeRegistry::Register<DiscoveryWindow>("DiscoveryWindow")
        .Field("m_DailyPicPage", &DiscoveryWindow::m_DailyPicPage)
        .Field("m_Top100PicPage", &DiscoveryWindow::m_Top100PicPage)
        .Field("m_Top100PicPage2", &DiscoveryWindow::m_Top100PicPage2)
        .Field("m_ArtistPage", &DiscoveryWindow::m_ArtistPage)
        .Field("m_ArtistSecondPage", &DiscoveryWindow::m_ArtistSecondPage);
  }
  // One lookup stands for three types: when LV_EventsPanel is known, the two item types are taken
  // as known too. Registering the panel alone somewhere else would therefore leave both items out.
  if (!TypeRegistry::Find("LV_EventsPanel")) {
    TypeRegistry::Register<LV_EventsItem>("LV_EventsItem")
        .Field("newObj", &LV_EventsItem::newObj)
        .Field("loading", &LV_EventsItem::loading)
        .Field("ima", &LV_EventsItem::ima)
        .Field("title", &LV_EventsItem::title)
        .Field("content", &LV_EventsItem::content)
        .Field("clickBtn", &LV_EventsItem::clickBtn);
    TypeRegistry::Register<NewEventsItem_NoneDatas>("NewEventsItem_NoneDatas")
        .Field("clickBtn", &NewEventsItem_NoneDatas::clickBtn);
    TypeRegistry::Register<LV_EventsPanel>("LV_EventsPanel")
        .Field("downSr", &LV_EventsPanel::downSr)
        .Field("noneDataObj", &LV_EventsPanel::noneDataObj);
  }
  if (!TypeRegistry::Find("FaceBookActWindow")) {
    // Only the two handles are bound; the card list and the activity data are filled at run time.
    TypeRegistry::Register<FaceBookActWindow>("FaceBookActWindow")
        .Field("FaceBookScrollRect", &FaceBookActWindow::FaceBookScrollRect)
        .Field("m_singleFaceBookPageTemplate", &FaceBookActWindow::m_singleFaceBookPageTemplate);
  }
}
