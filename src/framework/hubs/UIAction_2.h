#pragma once

#include "framework/hubs/HubEvent.h"
#include "framework/hubs/UIAction_2Args.h"

// List cells and sections that have just been created, for impression analytics. Main thread only.
struct UIAction_2 {
  static inline HubEvent<GalleryItemSpawnArgs> onGalleryItemSpawn;
  static inline HubEvent<GalleryTopSpawnArgs> onGalleryTopSpawn;
  static inline HubEvent<GalleryBottomSpawnArgs> onGalleryBottomSpawn;
  static inline HubEvent<DailyItemSpawnArgs> onDailyItemSpawn;
  static inline HubEvent<RecommendItemInitArgs> onRecommendItemInit;
  static inline HubEvent<MainStoryItemSpawnArgs> onMainStoryItemSpawn;
  static inline HubEvent<DetailStoryItemSpawnArgs> onDetailStoryItemSpawn;
  static inline HubEvent<DetailStoryContentspawnArgs> onDetailStoryContentSpawn;
  static inline HubEvent<DailyTopSpawnArgs> onDailyTopSpawn;                  // not raised
  static inline HubEvent<DailyBottomSpwanArgs> onDailyBottonSpawn;            // not raised
  static inline HubEvent<MainStoryContentSpawnArgs> onMainStoryContentSpawn;  // not raised
  static inline HubEvent<RecommendPanelRefreshArgs> onRecommendPanelRefresh;  // not raised

  static void ClearAll();
};
