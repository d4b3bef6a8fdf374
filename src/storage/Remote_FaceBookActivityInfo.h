#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/codec/json.h"

// One entry of the social-activity tab.
struct SingleFaceBookActivityInfo {
  bool isOpen = false;
  std::string Title;    // localisation key
  std::string content;  // localisation key
  std::string picNameID;
  std::string jumpUrl;
  bool isNew = false;
  bool operator==(const SingleFaceBookActivityInfo&) const = default;
  BRIMVALE_JSON(SingleFaceBookActivityInfo, isOpen, Title, content, picNameID, jumpUrl, isNew)
};

// The social-activity tab's remote record; also kept in the player save under the same keys (the JSON record
// layer reads and writes it).
struct Remote_FaceBookActivityInfo {
  std::vector<SingleFaceBookActivityInfo> activity_infos;

  // An empty text gives none; a text that is not such a record throws std::runtime_error with the reason.
  static std::optional<Remote_FaceBookActivityInfo> FromJson(std::string_view text);

  BRIMVALE_JSON(Remote_FaceBookActivityInfo, activity_infos)
};
