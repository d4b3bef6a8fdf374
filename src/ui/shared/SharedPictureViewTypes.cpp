/*
 * Gives four component types and their template-assigned fields the string names by which the type
 * registry finds them.
 */
#include "ui/shared/SharedPictureViewTypes.h"

#include "engine/core/type_registry.h"
#include "ui/shared/LV_GalleryImgItemOnlyShow.h"
#include "ui/shared/PaintDetail_LongItemFinish.h"
#include "ui/shared/PictureItem.h"
#include "ui/shared/WaterMarkPanel.h"

void RegisterSharedPictureViewTypes() {
  using engine::TypeRegistry;
  // The first type stands for the whole group: once it is found, all four registrations are
  // skipped. New types belong below this check, and registering this one elsewhere beforehand
  // would leave the others out.
  if (TypeRegistry::Find("LV_GalleryImgItemOnlyShow")) return;
  TypeRegistry::Register<LV_GalleryImgItemOnlyShow>("LV_GalleryImgItemOnlyShow")
      .Field("showingPic", &LV_GalleryImgItemOnlyShow::showingPic)
      .Field("loadingObj", &LV_GalleryImgItemOnlyShow::loadingObj);
  TypeRegistry::Register<PaintDetail_LongItemFinish>("PaintDetail_LongItemFinish")
      .Field("leftItem", &PaintDetail_LongItemFinish::leftItem)
      .Field("rightItem", &PaintDetail_LongItemFinish::rightItem);
  // Only the two image handles are listed; the canvas group, rect and button are looked up on the
  // object at run time.
  TypeRegistry::Register<PictureItem>("PictureItem")
      .Field("rawImage", &PictureItem::rawImage)
      .Field("loadingImg", &PictureItem::loadingImg);
  TypeRegistry::Register<WaterMarkPanel>("WaterMarkPanel")
      .Field("btn", &WaterMarkPanel::btn)
      .Field("btnClose", &WaterMarkPanel::btnClose)
      .Field("img_mark", &WaterMarkPanel::img_mark);
}
