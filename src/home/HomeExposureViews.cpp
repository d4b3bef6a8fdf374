/*
 * Tells the exposure analytics how to find the component of a home cell and how to read its
 * picture id and painted state. Each cell registration pairs a finder with a reader, and the
 * reader's static_cast relies on getting the component its own finder returned.
 */
#include "home/HomeExposureViews.h"

#include "ads_analytics/ExposureViews.h"
#include "content/catalogue/DataHelper.h"
#include "engine/core/scene_object.h"
#include "home/gallery/tags/GalleryAnalyticsTags.h"
#include "home/windows/GameMainWindow.h"
#include "ui/widgets/TemplateScripts.h"

void ConnectHomeExposureViews() {
  using T = StatisticsImageShowEventType;
  // A gallery cell announces its picture's object; the template carries the tag on that object or on the cell
  // above it.
  ExposureViews::RegisterCell(T::gallery, {[](engine::SceneObject& o) -> engine::Component* {
                                             return o.GetComponentInParent<LVEVENT_GalleryImgItem>();
                                           },
                                           [](engine::Component& c, ExposureCellReading& r) {
                                             r.picId = static_cast<const LVEVENT_GalleryImgItem&>(c).GetPicName();
                                             // An empty id counts as not painted, and DataHelper
                                             // is not asked about it.
                                             r.painted = !r.picId.empty() && DataHelper::IsPictureHasPainted(r.picId);
                                           }});
  // Here the component is looked for on the announced object itself, not above it, and its _index
  // serves as the picture id.
  ExposureViews::RegisterCell(
      T::mypainting, {[](engine::SceneObject& o) -> engine::Component* { return o.GetComponent<MinePrafabs>(); },
                      [](engine::Component& c, ExposureCellReading& r) {
                        r.picId = static_cast<const MinePrafabs&>(c)._index;
                        r.painted = !r.picId.empty() && DataHelper::IsPictureHasPainted(r.picId);
                      }});
  ExposureViews::RegisterWindowRole(ExposureViews::WindowRole::mainWindow, [](const engine::Component& w) {
    return dynamic_cast<const GameMainWindow*>(&w) != nullptr;
  });
}
