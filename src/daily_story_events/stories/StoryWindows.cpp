/*
 * Makes the story cells, the book row and the story detail window known to the type registry by
 * name, along with the members their field names stand for. Each type is looked up first, so
 * calling this again does not register it twice. The detail window's class is also given to the
 * window class registry, on every call.
 */
#include "daily_story_events/stories/StoryWindows.h"

#include "daily_story_events/stories/LVWindow_StoryDetail.h"
#include "daily_story_events/stories/LV_GushiImgItem.h"
#include "daily_story_events/stories/SingleBookItem.h"
#include "daily_story_events/stories/StoryBookPicItem.h"
#include "engine/core/type_registry.h"
#include "ui/UIWindowClassRegistry.h"

void RegisterStoryWindows() {
  using engine::TypeRegistry;
  if (!TypeRegistry::Find("LV_GushiImgItem")) {
    // config is left out because SetItem supplies it. The cell checks each of these four handles
    // before use, so one left unset does not stop a binding.
    TypeRegistry::Register<LV_GushiImgItem>("LV_GushiImgItem")
        .Field("totalBtn", &LV_GushiImgItem::totalBtn)
        .Field("pic", &LV_GushiImgItem::pic)
        .Field("loading", &LV_GushiImgItem::loading)
        .Field("finishTag", &LV_GushiImgItem::finishTag);
  }
  if (!TypeRegistry::Find("StoryBookPicItem")) {
    using T = StoryBookPicItem;
    // m_rect is not listed, as Init takes it from the thumbnail's own object; page and picture
    // name arrive later through SetData.
    TypeRegistry::Register<T>("StoryBookPicItem")
        .Field("m_rawImage", &T::m_rawImage)
        .Field("m_uiCornerRadius", &T::m_uiCornerRadius)
        .Field("m_loading", &T::m_loading)
        .Field("m_finishedFlagObj", &T::m_finishedFlagObj)
        .Field("m_mainButton", &T::m_mainButton);
  }
  if (!TypeRegistry::Find("SingleBookItem")) {
    using T = SingleBookItem;
    // Callback, pool, book and page range are run-time state and stay out. Pop depends on
    // m_storyBookPicItemTemplate to create a thumbnail and on m_spawnTrans to return any at all.
    TypeRegistry::Register<T>("SingleBookItem")
        .Field("m_rect", &T::m_rect)
        .Field("m_dragDirectionEvent", &T::m_dragDirectionEvent)
        .Field("m_headImage", &T::m_headImage)
        .Field("m_headLoading", &T::m_headLoading)
        .Field("m_storyNameText", &T::m_storyNameText)
        .Field("m_authorText", &T::m_authorText)
        .Field("m_headMainButton", &T::m_headMainButton)
        .Field("m_rightSmallButton", &T::m_rightSmallButton)
        .Field("m_storyBookPicItemTemplate", &T::m_storyBookPicItemTemplate)
        .Field("m_scrollRect", &T::m_scrollRect)
        .Field("m_content", &T::m_content)
        .Field("m_spawnTrans", &T::m_spawnTrans);
  }
  // The same constant serves as the key in both registries, which keeps the two names from
  // drifting apart.
  if (!TypeRegistry::Find(LVWindow_StoryDetail::kClassName)) {
    using W = LVWindow_StoryDetail;
    TypeRegistry::Register<W>(W::kClassName)
        .Field("contentPanel", &W::contentPanel)
        .Field("backBtn", &W::backBtn)
        .Field("topPanel", &W::topPanel)
        .Field("coverLoading", &W::coverLoading)
        .Field("coverImg", &W::coverImg)
        .Field("authorIcon", &W::authorIcon)
        .Field("titleTxt", &W::titleTxt)
        .Field("authorTxt", &W::authorTxt)
        .Field("picScollRectList", &W::picScollRectList)
        .Field("storyPicItem", &W::storyPicItem)
        .Field("noPicTip", &W::noPicTip);
  }
  UIWindowClassRegistry::Register<LVWindow_StoryDetail>(LVWindow_StoryDetail::kClassName);
}
