#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "storage/ImageMetaData.h"

namespace content_build {

// What a save relies on in a built picture: its room ids with their seeds and colours, and its colour numbers. Two
// builds of one picture give one print; a print that changes means saved records would land in the wrong rooms.
struct PicturePrint {
  int rooms = 0;
  int colours = 0;
  std::string hash;  // 16 hex digits
  bool operator==(const PicturePrint&) const = default;
};

PicturePrint PrintOf(const ImageMetaData& meta);

// content/pictures/picture_prints.tsv: "id<TAB>rooms<TAB>colours<TAB>hash" for every picture that ever shipped, or
// "id<TAB>retired" for an id that left the catalogue (it can never come back). '#' starts a comment line.
// A retired id maps to no print.
using PrintList = std::map<std::string, std::optional<PicturePrint>>;
bool ReadPrintList(const std::string& text, PrintList* out, std::string* error);

// The line of the list for one picture.
std::string PrintLine(const std::string& id, const PicturePrint& print);

// Checks the built pictures against the list: a picture whose print differs from its recorded one, or one under a
// retired id, is refused (ship it under a new id); a picture with no row yet is refused with the line to add.
// Every problem is named, one a line.
bool CheckPrints(const std::map<std::string, PicturePrint>& built, const PrintList& list, std::string* error);

}  // namespace content_build
