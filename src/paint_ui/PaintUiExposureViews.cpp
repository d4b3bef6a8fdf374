/*
 * Gives the exposure analytics two callbacks for the finishFeature event: one finds a
 * CommendPictureItem on a scene object, the other fills a reading from it.
 */
#include "paint_ui/PaintUiExposureViews.h"

#include "ads_analytics/ExposureViews.h"
#include "content/catalogue/DataHelper.h"
#include "engine/core/scene_object.h"
#include "paint_ui/finish/CommendPictureItem.h"

void ConnectPaintUiExposureViews() {
  ExposureViews::RegisterCell(
      StatisticsImageShowEventType::finishFeature,
      {[](engine::SceneObject& o) -> engine::Component* { return o.GetComponent<CommendPictureItem>(); },
       [](engine::Component& c, ExposureCellReading& r) {
         // The cast relies on c being the component the finder above returned.
         r.picId = static_cast<const CommendPictureItem&>(c).picName;
         // An empty picture id counts as unpainted, without asking DataHelper.
         r.painted = !r.picId.empty() && DataHelper::IsPictureHasPainted(r.picId);
       }});
}
