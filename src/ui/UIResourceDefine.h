#pragma once

#include <string>
#include <vector>

// Settings of the window templates' lookup.
struct UIResourceDefine {
  // Windows take their template path from their class's path entry (UIResPathAttribute).
  static inline bool usePathAttribute = true;
  // Tags of root canvases that must not be taken for the UI root.
  static inline std::vector<std::string> excludeTagsForUIRoot;
  // The folder of every window template below the resource root.
  static constexpr const char* kTemplateFolder = "UI";
  // The UI root's template, in that folder.
  static constexpr const char* kUIRootTemplate = "UI/Common/UI Root";
};
