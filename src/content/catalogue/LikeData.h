#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/io/codec/json.h"

// The like count of one picture.
struct LikeData {
  int32_t likeCount = 0;

  BRIMVALE_JSON(LikeData, likeCount)
};

// Picture id to its like count; also the JSON form of the saved copy.
using LikeDataMap = std::map<std::string, LikeData>;
