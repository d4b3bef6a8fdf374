#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// The 32 named layers: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI"; the app names its own
// ("PicBox", "PicBoxTrigger" and the picture's) at start-up. Main thread only.
class Layers {
 public:
  static constexpr int kCount = 32;
  static constexpr int kDefault = 0, kIgnoreRaycast = 2, kUI = 5;
  // Every layer except "Ignore Raycast": what a ray cast uses by default.
  static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycast);

  // -1 for an unknown name.
  static int NameToLayer(std::string_view name);
  // "" for an unnamed layer.
  static const std::string& LayerToName(int layer);
  // Names (or renames) a user layer; false (with an error) outside 0..31 or for a built-in layer.
  static bool SetLayerName(int layer, std::string name);
  // The mask of the named layers; unknown names are skipped.
  static int GetMask(std::initializer_list<std::string_view> names);
  // Back to the built-in names (world reset).
  static void Reset();
};

}  // namespace engine
