#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"

// One artist's record, set in the artist pages' template: the name, the sprites of "ui_main" for the card, the
// page header and the portrait, and the artist's picture ids as one text separated by "|".
class ArtistPicSingleInfo : public engine::Behaviour {
 public:
  std::string ArtistName;
  std::string titleImg, homePageImg, headImg;
  std::string picIDNameConfigs;

  // The ids of picIDNameConfigs, split at "|" and trimmed, on first use; later calls give the same list.
  const std::vector<std::string>& GetPicNames() const;

 private:
  mutable std::optional<std::vector<std::string>> picIDNames;
};
