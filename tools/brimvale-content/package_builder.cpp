/*
 * Reads the picture list, turns it into catalogue rows, and joins generated sections, authored
 * sections and the language table into one document that can be checked and zipped. The
 * PictureSource values from ReadPictureList feed PictureRows, whose rows can enter
 * AssembleDocument directly as an array or inside an object of sections. ValidateDocument and
 * CompressDocument work on the document's text, so the assembled JSON has to be written out as
 * text before either is called. The functions share no changing state, and both zips made here
 * carry the same fixed time.
 */
#include "package_builder.h"

#include <algorithm>
#include <set>
#include <sstream>
#include <string_view>

#include "content/configuration/ConfigText.h"
#include "content/configuration/LV_ConfigResolver.h"
#include "engine/io/codec/base64.h"
#include "engine/io/codec/zip.h"
#include "engine/io/files.h"

namespace content_build {
namespace {

// 2025-01-01 00:00 as a zip entry's local time: the package does not change from one build to the next.
constexpr std::time_t kPackageStamp = 1735689600;
constexpr const char* kDocumentEntryName = "ConfigData.json";
constexpr const char* kValidFrom = "2025-01-01";

}  // namespace

// The set is built once, on the first call. The numbered recolour marks are not in it:
// RecolourType decides on those, so the two functions cannot disagree about which digits count.
bool IsKnownPictureFlag(const std::string& flag) {
  static const std::set<std::string> known = {"network", "story",     "long1",  "long2",    "bonus",
                                              "event",   "new",       "choice", "top100",   "topweek",
                                              "daily",   "wallpaper", "video",  "animated", "special"};
  return known.count(flag) != 0 || RecolourType(flag) > 0;
}

int RecolourType(const std::string& flag) {
  // "recolour1" ... "recolour9": the look the gallery gives the line art of a picture the player has painted.
  static constexpr std::string_view kPrefix = "recolour";
  // Exactly one character may follow the prefix, so "recolour7" gives 7, while "recolour" and
  // "recolour10" give 0. The length test also guarantees that back() has a character to read.
  if (flag.size() != kPrefix.size() + 1 || flag.compare(0, kPrefix.size(), kPrefix) != 0) return 0;
  const char digit = flag.back();
  // The digit 0 is refused because 0 already means "not a recolour mark".
  return digit >= '1' && digit <= '9' ? digit - '0' : 0;
}

// Rows are appended to `out`, which is not cleared first. After a failure it still holds the rows
// read before the bad one.
bool ReadPictureList(const std::string& text, std::vector<PictureSource>* out, std::string* error) {
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  std::set<std::string> seen;
  while (std::getline(lines, line)) {
    // Counted before comments and blank lines are skipped, so the number in a message matches the
    // line in the file.
    ++number;
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> cells = config_text::Split(line, '\t', true);
    // This must come before the cells are used: indexes 0 to 3 are read without further tests.
    if (cells.size() < 4) {
      *error = "pictures.tsv line " + std::to_string(number) + ": expected id, class, width and height";
      return false;
    }
    // A width or height that does not parse becomes 0, which the size test below then refuses.
    PictureSource p{cells[0],
                    cells[1],
                    config_text::ParseInt(cells[2]).value_or(0),
                    config_text::ParseInt(cells[3]).value_or(0),
                    {}};
    if (!engine::files::IsSafeName(p.id) || p.id.find('.') != std::string::npos) {
      *error = "pictures.tsv line " + std::to_string(number) + ": '" + p.id + "' is not a usable picture id";
      return false;
    }
    if (p.className.empty() || p.width <= 0 || p.height <= 0) {
      *error = "pictures.tsv line " + std::to_string(number) + ": class and size are required";
      return false;
    }
    // The marks are optional: a row with fewer than nine cells, or with "-" in the ninth, has
    // none. An unknown mark fails the row instead of being ignored, so a typing error cannot
    // silently change where a picture goes.
    if (cells.size() >= 9 && cells[8] != "-") {
      for (const std::string& flag : config_text::Split(cells[8], ',', false)) {
        if (!IsKnownPictureFlag(flag)) {
          *error = "pictures.tsv line " + std::to_string(number) + ": unknown mark '" + flag + "'";
          return false;
        }
        p.flags.push_back(flag);
      }
    }
    if (!seen.insert(p.id).second) {
      *error = "pictures.tsv line " + std::to_string(number) + ": '" + p.id + "' is listed twice";
      return false;
    }
    out->push_back(p);
  }
  return true;
}

engine::Json PictureRows(const std::vector<PictureSource>& pictures, const std::map<std::string, int>& room_counts) {
  // Round-robin over the classes in order of first appearance gives the "All" tab its mix.
  std::vector<std::string> classes;
  // The pointers refer to elements of `pictures`, which stays unchanged for the whole call.
  std::map<std::string, std::vector<const PictureSource*>> by_class;
  for (const PictureSource& p : pictures) {
    if (!by_class.count(p.className)) classes.push_back(p.className);
    by_class[p.className].push_back(&p);
  }
  std::vector<const PictureSource*> mixed;
  // Round n takes the nth picture of each class that still has one. Each picture sits in exactly
  // one class, so a round always adds something and the loop ends. With a1, a2, b1, a3 in classes
  // a and b, the mix is a1, b1, a2, a3.
  for (size_t round = 0; mixed.size() < pictures.size(); ++round) {
    for (const std::string& c : classes) {
      if (round < by_class[c].size()) mixed.push_back(by_class[c][round]);
    }
  }
  std::map<std::string, int> all_order;
  // Earlier in the mix means a higher order: four pictures get 40, 30, 20 and 10. The steps of ten
  // leave gaps, and PictureSections uses one to place a second half at its first half's order
  // minus 1. Orders are looked up by id, so ids must be unique, as ReadPictureList ensures.
  for (size_t i = 0; i < mixed.size(); ++i) all_order[mixed[i]->id] = static_cast<int>((mixed.size() - i) * 10);

  engine::Json rows = engine::Json::array();
  int id = 1;
  // Rows follow the order of `pictures`, not the mixed order. PictureSections relies on this when
  // it pairs row i with picture i.
  for (const PictureSource& p : pictures) {
    auto rooms = room_counts.find(p.id);
    engine::Json row;
    row["c_id"] = id++;
    row["c_name"] = p.id;
    row["c_class"] = p.className;
    row["c_all_order"] = all_order[p.id];
    row["c_tutorial_order"] = all_order[p.id];
    row["c_local"] = 1;
    row["c_LocalNew"] = 1;
    // Only pictures strictly taller than wide count, so a square one gets 0.
    row["c_wallpaper"] = p.height > p.width ? 1 : 0;
    row["c_room_number"] = rooms == room_counts.end() ? 0 : rooms->second;
    row["c_valid_type"] = "date";
    row["c_valid_date"] = kValidFrom;
    rows.push_back(std::move(row));
  }
  return rows;
}

bool AssembleDocument(const engine::Json& authored, const engine::Json& generated, const std::string& language_json,
                      engine::Json* document, std::string* error) {
  if (!authored.is_object()) {
    *error = "the authored document must be a JSON object";
    return false;
  }
  std::vector<LanguageData> rows;
  // The parsed rows are not used. The call only makes sure that the table can be read before its
  // text is packed unchanged.
  if (!LV_ConfigResolver::ParseLanguageJson(language_json, rows)) {
    *error = "the language table does not read";
    return false;
  }
  engine::Json out = engine::Json::object();
  if (generated.is_array()) {
    out["Picture"] = generated;
  } else {
    for (const auto& [key, value] : generated.items()) out[key] = value;
  }
  for (const auto& [key, value] : authored.items()) {
    if (key == "_comment") continue;
    // This has to come before the next test, which would refuse "Daily" as a generated section.
    // When no daily rows were generated, the authored ones are copied like any other section.
    if (key == "Daily" && out.contains("Daily")) continue;  // the pool of the generated rows
    if (key == "Picture" || key == "Language" || out.contains(key)) {
      *error = "the authored document must not hold the generated section " + key;
      return false;
    }
    out[key] = value;
  }
  auto zipped =
      engine::ZipSingle(std::span(reinterpret_cast<const uint8_t*>(language_json.data()), language_json.size()),
                        "Language.json", 9, kPackageStamp);
  if (!zipped) {
    *error = "zip: " + zipped.error();
    return false;
  }
  // The zip is binary and a JSON string must be text, hence the Base64. `document` is assigned
  // only after this, so a failure leaves the caller's value as it was.
  out["Language"] = engine::Base64Encode(std::span<const uint8_t>(*zipped));
  *document = std::move(out);
  return true;
}

bool ValidateDocument(const std::string& document_text, std::string* error) {
  // Reading the text back through LV_ConfigResolver tests what the resolver makes of the document,
  // not just whether the JSON is well formed.
  std::optional<TotalConfigData> data = LV_ConfigResolver::Parse(document_text);
  if (!data) {
    *error = "the assembled document does not read";
    return false;
  }
  std::set<std::string> catalogue;
  for (const PictureData& p : data->picDatas) catalogue.insert(p.nameID);
  // Returns true for a known id. Otherwise it fills `error` with the section and the id, so the
  // loops below only have to return false.
  auto require = [&](const std::string& id, const char* where) {
    if (catalogue.count(id)) return true;
    *error = std::string(where) + " names '" + id + "', which is not in the Picture section";
    return false;
  };
  for (const CoverConfig& c : data->coverDatas)
    if (!require(c.picNameID, "Cover")) return false;
  for (const DailyConfig& d : data->dailyDatas)
    if (!require(d.picNameID, "Daily")) return false;
  for (const NewUserPicConfig& g : data->newUserPicDatas) {
    if (!g.pictureInfos) continue;
    for (const NewUserPicInfo& i : *g.pictureInfos)
      if (!require(i.picNameID, "NewuserPicture1")) return false;
  }
  if (data->languageDatas.empty()) {
    *error = "the Language section is empty";
    return false;
  }
  return true;
}

// A failed zip is reported as an empty vector, without a reason, so the caller has to test for
// that.
std::vector<uint8_t> CompressDocument(const std::string& document_text) {
  auto zipped =
      engine::ZipSingle(std::span(reinterpret_cast<const uint8_t*>(document_text.data()), document_text.size()),
                        kDocumentEntryName, 9, kPackageStamp);
  return zipped ? std::move(*zipped) : std::vector<uint8_t>{};
}

}  // namespace content_build
