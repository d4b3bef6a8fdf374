/*
 * Teaches the exposure statistics to read the daily and story cells. Each cell kind is registered
 * with two functions: one finds the component that knows the picture shown on an object, the other
 * takes that component and writes its picture id and painted state into the reading. The two must
 * agree on types, because the readers use static casts on what the finders returned.
 */
#include "daily_story_events/DailyStoryEventsExposureViews.h"

#include "ads_analytics/ExposureViews.h"
#include "content/catalogue/DataHelper.h"
#include "daily_story_events/daily/DailyRowViews.h"
#include "daily_story_events/stories/LVWindow_StoryDetail.h"
#include "daily_story_events/stories/LV_GushiImgItem.h"
#include "daily_story_events/stories/StoryBookPicItem.h"
#include "engine/core/scene_object.h"

namespace {

// An empty id counts as not painted and never reaches the lookup.
void ReadPainted(ExposureCellReading& r) { r.painted = !r.picId.empty() && DataHelper::IsPictureHasPainted(r.picId); }

}  // namespace

void ConnectDailyStoryEventsExposureViews() {
  using T = StatisticsImageShowEventType;
  // A small daily slot carries its marker; a big daily row is found among the parents of what it announced.
  ExposureViews::RegisterCell(T::daily, {[](engine::SceneObject& o) -> engine::Component* {
                                           // The marker on the object itself wins; the parents are
                                           // searched when it has none.
                                           if (auto* marker = o.GetComponent<LV_DailyEventObj>()) return marker;
                                           return o.GetComponentInParent<LV_DailyBigImg>();
                                         },
                                         [](engine::Component& c, ExposureCellReading& r) {
                                           // The finder yields one of two types, so a component
                                           // that is not the small slot's marker must be the big
                                           // row; that makes the static cast below valid.
                                           if (auto* marker = dynamic_cast<LV_DailyEventObj*>(&c))
                                             r.picId = marker->m_picName;
                                           else r.picId = static_cast<LV_DailyBigImg&>(c).m_currentPicName;
                                           // Daily ids go through their own lookup, not the one
                                           // ReadPainted uses.
                                           r.painted = !r.picId.empty() &&
                                                       DataHelper::IsDailyPictureHasPaintedOrFinished(r.picId);
                                         }});
  ExposureViews::RegisterCell(
      T::story, {[](engine::SceneObject& o) -> engine::Component* { return o.GetComponent<StoryBookPicItem>(); },
                 [](engine::Component& c, ExposureCellReading& r) {
                   r.picId = static_cast<const StoryBookPicItem&>(c).GetPicName();
                   ReadPainted(r);
                 }});
  ExposureViews::RegisterCell(
      T::detailStory, {[](engine::SceneObject& o) -> engine::Component* { return o.GetComponent<LV_GushiImgItem>(); },
                       [](engine::Component& c, ExposureCellReading& r) {
                         r.picId = static_cast<const LV_GushiImgItem&>(c).GetPicName();
                         ReadPainted(r);
                       }});
  // The window is known by its type, so a class derived from LVWindow_StoryDetail matches too.
  ExposureViews::RegisterWindowRole(ExposureViews::WindowRole::storyDetail, [](const engine::Component& w) {
    return dynamic_cast<const LVWindow_StoryDetail*>(&w) != nullptr;
  });
}
