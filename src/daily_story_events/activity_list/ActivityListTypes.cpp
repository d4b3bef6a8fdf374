/*
 * Tells the type registry how to create the activity list's three components and which of their
 * fields can be set by name. Fields left out, such as the card's _index and link, are filled by
 * code while the list runs.
 */
#include "daily_story_events/activity_list/ActivityListTypes.h"

#include "daily_story_events/activity_list/ActivityItem.h"
#include "daily_story_events/activity_list/LV_Windowactivity.h"
#include "daily_story_events/activity_list/XinImgVelmo.h"
#include "engine/core/type_registry.h"

void RegisterActivityListTypes() {
  using engine::TypeRegistry;
  // LV_Windowactivity is registered last, so finding it means the other two are there as well, and
  // a second call changes nothing.
  if (TypeRegistry::Find("LV_Windowactivity")) return;
  TypeRegistry::Register<ActivityItem>("ActivityItem")
      .Field("_pic", &ActivityItem::_pic)
      .Field("title", &ActivityItem::title)
      .Field("content", &ActivityItem::content)
      .Field("enterBtn", &ActivityItem::enterBtn)
      .Field("loadingImg", &ActivityItem::loadingImg)
      .Field("newImg", &ActivityItem::newImg)
      .Field("_newAni", &ActivityItem::_newAni)
      .Field("_thin", &ActivityItem::_thin)
      .Field("_thick", &ActivityItem::_thick);
  TypeRegistry::Register<XinImgVelmo>("XinImgVelmo")
      .Field("_newAni", &XinImgVelmo::_newAni)
      .Field("_thin", &XinImgVelmo::_thin)
      .Field("_thick", &XinImgVelmo::_thick);
  // The two offsets are plain numbers; Start replaces heightOffset on wide screens.
  TypeRegistry::Register<LV_Windowactivity>("LV_Windowactivity")
      .Field("_scrollRect", &LV_Windowactivity::_scrollRect)
      .Field("_viewRect", &LV_Windowactivity::_viewRect)
      .Field("_content", &LV_Windowactivity::_content)
      .Field("_item", &LV_Windowactivity::_item)
      .Field("bgImg", &LV_Windowactivity::bgImg)
      .Field("topOffset", &LV_Windowactivity::topOffset)
      .Field("heightOffset", &LV_Windowactivity::heightOffset);
}
