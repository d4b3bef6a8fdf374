#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "storage/LV_ImageData.h"

// Turns a picture file's stored bytes into its in-memory record. The container format belongs to the painting
// layer above the data layer, so the painting installs its reader at start-up; until then every file reads as
// unreadable (null). Installed once before any load starts; read from the loading threads.
class PictureContainerReader {
 public:
  using Reader = std::function<LV_ImageDataPtr(std::vector<std::uint8_t>& bytes)>;

  static void Install(Reader reader);
  [[nodiscard]] static bool IsInstalled();
  // The record, or null when the bytes are no picture (or no reader is installed). May change the bytes in place.
  [[nodiscard]] static LV_ImageDataPtr Read(std::vector<std::uint8_t>& bytes);
};
