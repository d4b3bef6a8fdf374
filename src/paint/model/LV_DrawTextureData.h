#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/color.h"
#include "engine/render/texture2d.h"
#include "paint/model/GridCoreData.h"
#include "paint/model/LineLayer.h"
#include "paint/model/Room.h"
#include "paint/model/RoomGroup.h"

// A processed picture: the grid, rooms, groups, line pixels, textures and parameters that the processing task
// produces and the paint processor, the paint manager and the replay share. Main thread once handed over.
class LV_DrawTextureData {
 public:
  std::string picNameID;
  std::int32_t width = 0;
  std::int32_t height = 0;
  // The tall wallpaper format: height exactly twice the width.
  bool isWallpaper = false;
  GridCoreDataPtr gridData;
  std::shared_ptr<LineLayer> lineLayer;
  // In number order: index 0 has number 1.
  std::vector<RoomGroupPtr> roomGroups;
  // Every room, paintable or not, in ascending id order.
  std::vector<RoomPtr> rooms;
  engine::Texture2DPtr lineTexture;
  // The line texture was made for this picture (destroyed with it); false when it is the cache's.
  bool isNewLineTex = false;
  bool useOriginalLineTexColors = false;
  // CPU pixels of the line art, only when it keeps its own colours.
  std::vector<engine::Color32> lineTextureColors;
  bool useOriginalPicColors = false;
  engine::Texture2DPtr originalColorTex;
  bool useCustomLineColor = false;
  engine::Color customLineColor{0, 0, 0, 1};
  std::int32_t colorDiff = 0;
  std::int32_t lineFactorDiff = 0;
  std::unordered_map<std::int32_t, RoomPtr> roomsDic;

  // Gives the cache's line texture back (instant: now, else at the cache's next release pass); set when
  // lineTexture belongs to the picture-texture cache.
  std::function<void(bool instant)> releaseCachedLineTexture;

  static bool IsWallpaperSize(std::int32_t w, std::int32_t h) { return h == 2 * w; }

  // Rebuilds the id lookup from `rooms`; a second room with an id already present is refused with a log line.
  void ProcessData();
  // The room with that id, or null.
  RoomPtr GetRoom(std::int32_t roomID) const;
  void Dispose();
};

using LV_DrawTextureDataPtr = std::shared_ptr<LV_DrawTextureData>;
