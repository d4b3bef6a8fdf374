#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/io/codec/json.h"

namespace content_build {

// One row of content/pictures/pictures.tsv.
struct PictureSource {
  std::string id;
  std::string className;
  int width = 0;
  int height = 0;
  // The picture's marks (the ninth column, a comma list, "-" for none): where it ships ("network": only on the
  // content network; "story": a story page's picture), which section holds it ("long1"/"long2", "bonus",
  // "event") and the catalogue's marks ("new", "choice", "top100", "topweek", "daily", "wallpaper", "video",
  // "animated": the finished picture plays the skeleton of content/skeletons/<id>.json, "special": a picture of the
  // catalogue's special class, "recolour1".."recolour9": its colour-replacement type).
  std::vector<std::string> flags;
};

// The picture marks ReadPictureList accepts.
bool IsKnownPictureFlag(const std::string& flag);

// The colour-replacement type of a "recolourN" mark (N 1 to 9), 0 for any other mark.
int RecolourType(const std::string& flag);

// Reads the picture list; tab-separated, '#' starts a comment line. Fails with a reason on a bad row or a
// picture id that could not be a file name.
bool ReadPictureList(const std::string& text, std::vector<PictureSource>* out, std::string* error);

// The Picture section for the built-in pictures. The gallery's "All" tab sorts by c_all_order (higher first),
// so the orders interleave the classes round-robin in list order; tall pictures are offered as wallpapers.
engine::Json PictureRows(const std::vector<PictureSource>& pictures, const std::map<std::string, int>& room_counts);

// The whole document: the authored sections (a "_comment" key dropped), the generated sections (`generated`: an
// object of sections, or an array taken as the Picture section) first, and the language table as the Language
// section (Base64 of a zip). An authored section may not be a generated one, except "Daily", whose authored rows
// are the input of the generated daily rows.
bool AssembleDocument(const engine::Json& authored, const engine::Json& generated, const std::string& language_json,
                      engine::Json* document, std::string* error);

// Checks that the document reads and that every picture it names is in the catalogue.
bool ValidateDocument(const std::string& document_text, std::string* error);

// The stored form: a zip with the document as its one entry, stamped with a fixed time so builds repeat.
std::vector<uint8_t> CompressDocument(const std::string& document_text);

}  // namespace content_build
