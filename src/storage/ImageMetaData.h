#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/io/codec/json.h"

// The metadata block of a picture file: rooms with their seed pixels and colours, colour groups, collectible items
// and the processing parameters. Stored as JSON whose keys are exactly the member names (missing keys keep 0 or
// empty). Colours are 0..255 per channel, of which only the low 8 bits are used.

// One room: its seed pixel (px, py) in the grid, which is also where its number label sits.
struct RoomData {
  int id = 0;
  int valid = 0;
  int notPaintCol = 0;
  int px = 0;
  int py = 0;
  int pr = 0;
  int R = 0;
  int G = 0;
  int B = 0;
  BRIMVALE_JSON(RoomData, id, valid, notPaintCol, px, py, pr, R, G, B)
};

// One colour number; its id is carried only (groups are numbered by their order).
struct RoomGroupData {
  int id = 0;
  std::vector<int> roomIds;
  int R = 0;
  int G = 0;
  int B = 0;
  BRIMVALE_JSON(RoomGroupData, id, roomIds, R, G, B)
};

// One collectible item hidden in rooms. The stored key of the room list is spelled "roomdIds".
struct ImageItemData {
  std::string itemName;
  std::string itemType;  // "Collection" or "Key"
  std::vector<int> roomdIds;
  int cx = 0;
  int cy = 0;
  BRIMVALE_JSON(ImageItemData, itemName, itemType, roomdIds, cx, cy)
};

struct ImageMetaData {
  std::vector<RoomData> roomDatas;
  std::vector<RoomGroupData> roomGroupsData;
  std::vector<ImageItemData> itemDatas;
  int colorDiff = 0;
  int lineFactorDiff = 0;
  int size = 0;
  int width = 0;
  int height = 0;
  int useOriginLineColor = 0;
  int useOriginPicColor = 0;
  int useCustomLineColor = 0;
  int customLineColor_R = 0;
  int customLineColor_G = 0;
  int customLineColor_B = 0;
  BRIMVALE_JSON(ImageMetaData, roomDatas, roomGroupsData, itemDatas, colorDiff, lineFactorDiff, size, width, height,
                useOriginLineColor, useOriginPicColor, useCustomLineColor, customLineColor_R, customLineColor_G,
                customLineColor_B)
};
