#pragma once

#include <string>
#include <vector>

#include "engine/io/codec/json.h"

// One painted room: the room of the paint model and the grid cell (column x, row y) that was tapped.
struct StepInfo {
  int roomID = 0;
  int x = 0;
  int y = 0;
  BRIMVALE_JSON(StepInfo, roomID, x, y)
};

// The paint steps of one picture, in painting order.
struct RecordInfo {
  std::vector<StepInfo> steps;
  BRIMVALE_JSON(RecordInfo, steps)
};

// The painting progress of one picture, saved per picture as scrambled JSON in this key order. `appVersion` and
// `dataVersion` are stamped on every save; `timestamp` is decimal Unix seconds.
struct PictureSaveData {
  std::string appVersion;
  int dataVersion = 0;
  std::string picNameID;
  std::string timestamp;
  RecordInfo record;
  BRIMVALE_JSON(PictureSaveData, appVersion, dataVersion, picNameID, timestamp, record)
};
