#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace room_tool {

// One file the room build writes, by its path below the package's resource folder.
struct OutFile {
  std::string path;
  std::string text;
};

// The layer numbers the scene uses; the app names them "PicBox" and "PicBoxTrigger" at start.
inline constexpr int kPicBoxLayer = 8;
inline constexpr int kPicBoxTriggerLayer = 9;

// The meshes (Room/Meshes/*.json) and the scene template (Scenes/<room>.prefab) of a room source
// (content/room/<room>.json); false with `error` for a source that lacks what the build needs.
bool BuildRoomFiles(const nlohmann::json& source, std::vector<OutFile>& out, std::string* error);

}  // namespace room_tool
