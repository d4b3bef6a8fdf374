#include "daily_story_events/stories/StoryWindows.h"

#include "daily_story_events/stories/LVWindow_StoryDetail.h"
#include "daily_story_events/stories/LV_GushiImgItem.h"
#include "engine/core/type_registry.h"
#include "ui/UIWindowClassRegistry.h"

void RegisterStoryWindows() {
  using engine::TypeRegistry;
  if (!TypeRegistry::Find("LV_GushiImgItem")) {
    TypeRegistry::Register<LV_GushiImgItem>("LV_GushiImgItem")
        .Field("totalBtn", &LV_GushiImgItem::totalBtn)
        .Field("pic", &LV_GushiImgItem::pic)
        .Field("loading", &LV_GushiImgItem::loading)
        .Field("finishTag", &LV_GushiImgItem::finishTag);
  }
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
