#pragma once

// Payload records of the UIAction_2 hub: each carries the interface object just created (held by handle, so a
// record kept past the object's end answers none).

#include "engine/core/handle.h"
#include "engine/core/scene_object.h"

struct SpawnedObjectArgs {
  engine::Handle<engine::SceneObject> m_obj;
};
struct GalleryItemSpawnArgs : SpawnedObjectArgs {};
struct GalleryTopSpawnArgs : SpawnedObjectArgs {};
struct GalleryBottomSpawnArgs : SpawnedObjectArgs {};
struct DailyItemSpawnArgs : SpawnedObjectArgs {};
struct DailyTopSpawnArgs : SpawnedObjectArgs {};
struct DailyBottomSpwanArgs : SpawnedObjectArgs {};
struct RecommendItemInitArgs : SpawnedObjectArgs {};
struct RecommendPanelRefreshArgs : SpawnedObjectArgs {};
struct MainStoryItemSpawnArgs : SpawnedObjectArgs {};
struct MainStoryContentSpawnArgs : SpawnedObjectArgs {};
struct DetailStoryItemSpawnArgs : SpawnedObjectArgs {};
struct DetailStoryContentspawnArgs : SpawnedObjectArgs {};
struct BannerItemSpawnArgs : SpawnedObjectArgs {};
