/*
 * Makes the reward windows and their parts known by name. Each component type goes into the type
 * registry with the fields that can be set by name, and a Find check skips types registered
 * before, so a repeated call does not add them twice. The two windows are then also entered in the
 * window class registry.
 */
#include "daily_story_events/rewards/RewardWindows.h"

#include "daily_story_events/rewards/ActivityRewardItem.h"
#include "daily_story_events/rewards/LV_WindowActivityReward.h"
#include "daily_story_events/rewards/Panel_ActivityReward.h"
#include "daily_story_events/rewards/RewardCardArea.h"
#include "engine/core/type_registry.h"
#include "ui/UIWindowClassRegistry.h"
#include "ui/shared/PictureItem.h"

void RegisterRewardWindows() {
  using engine::TypeRegistry;
  if (!TypeRegistry::Find("ActivityRewardItem")) {
    TypeRegistry::Register<ActivityRewardItem, PictureItem>("ActivityRewardItem")
        .Field("border", &ActivityRewardItem::border)
        .Field("m_uiCorner", &ActivityRewardItem::m_uiCorner);
  }
  if (!TypeRegistry::Find(Panel_ActivityReward::kClassName)) {
    using W = Panel_ActivityReward;
    // Swipe limits, card positions and move time are not among the fields, so setting fields by
    // name leaves them at their header defaults.
    TypeRegistry::Register<W>(W::kClassName)
        .Field("bg", &W::bg)
        .Field("picItemTemplate", &W::picItemTemplate)
        .Field("rewardWindow", &W::rewardWindow)
        .Field("repeatWindow", &W::repeatWindow)
        .Field("picGroup", &W::picGroup)
        .Field("_getBtn", &W::_getBtn)
        .Field("_okBtn", &W::_okBtn);
  }
  if (!TypeRegistry::Find("RewardCardArea"))
    TypeRegistry::Register<RewardCardArea>("RewardCardArea").Field("window", &RewardCardArea::window);
  if (!TypeRegistry::Find(LV_WindowActivityReward::kClassName)) {
    using W = LV_WindowActivityReward;
    TypeRegistry::Register<W>(W::kClassName)
        .Field("awardImg", &W::awardImg)
        .Field("contentText", &W::contentText)
        .Field("sureBtn", &W::sureBtn)
        .Field("closeBtn", &W::closeBtn)
        .Field("titleText", &W::titleText)
        .Field("bg", &W::bg);
  }
  // The same kClassName is used in both registries, so one constant keeps the two entries of a
  // window in step.
  UIWindowClassRegistry::Register<Panel_ActivityReward>(Panel_ActivityReward::kClassName);
  UIWindowClassRegistry::Register<LV_WindowActivityReward>(LV_WindowActivityReward::kClassName);
}
