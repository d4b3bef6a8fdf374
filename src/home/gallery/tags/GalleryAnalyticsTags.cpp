/*
 * Resolves the picture name behind a gallery cell, and announces two reference areas by raising an
 * event from Start with a handle to their scene object.
 */
#include "home/gallery/tags/GalleryAnalyticsTags.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "framework/hubs/HubEvent.h"
#include "framework/hubs/UIAction_2.h"
#include "ui/shared/LV_GalleryImgItem.h"

std::string LVEVENT_GalleryImgItem::GetPicName() const {
  // The search begins at this object itself, and the nearest cell ends it even if its nameID is
  // empty; the texture name is then not tried.
  for (engine::Transform* t = transform(); t; t = t->parent())
    if (auto* cell = t->sceneObject()->GetComponent<LV_GalleryImgItem>()) return cell->nameID;
  if (engine::RawImage* img = rawIma.Get())
    if (const auto& tex = img->texture()) return tex->name();
  return {};
}

void LVEVENT_GalleryTop::Start() {
  engine::Handle<engine::SceneObject> self(sceneObject());
  RaiseEvent(UIAction_2::onGalleryTopSpawn, [&](GalleryTopSpawnArgs& a) { a.m_obj = self; });
}

void LVEvent_GameMainBottom::Start() {
  engine::Handle<engine::SceneObject> self(sceneObject());
  RaiseEvent(UIAction_2::onGalleryBottomSpawn, [&](GalleryBottomSpawnArgs& a) { a.m_obj = self; });
}
