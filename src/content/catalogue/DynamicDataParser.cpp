/*
 * Turns the three downloads into the records the runtime agents hold. The event and Christmas
 * parsers work in two stages: ReadZippedJson unpacks and reads the JSON into plain row structs,
 * then each row is copied into a shared record with its dates, lists and flags converted. The like
 * counts skip the JSON stage and are split line by line. Null means the download as a whole could
 * not be used, while a readable download without rows gives an empty result.
 */
#include "content/catalogue/DynamicDataParser.h"

#include <optional>
#include <string_view>

#include "content/configuration/ConfigText.h"
#include "engine/core/log.h"
#include "engine/io/codec/json.h"
#include "engine/io/codec/utf8.h"
#include "framework/resources/LV_ZipTool.h"
#include "storage/StorageName.h"

namespace {

using OptText = std::optional<std::string>;

// The downloads as stored: a missing key keeps the default below, a value of the wrong JSON type fails the file.
struct EventRow {
  OptText c_Eventid;
  int32_t c_order = -1;
  OptText c_type, c_valid_date, c_end_date, c_title, c_content, c_title_pic, c_title_pic_new, c_link, c_event_pic;
  // A row without this key counts as visible, since the conversion treats only the value 1 as
  // visible.
  int32_t c_isVisible = 1;
  BRIMVALE_JSON(EventRow, c_Eventid, c_order, c_type, c_valid_date, c_end_date, c_title, c_content, c_title_pic,
                c_title_pic_new, c_link, c_event_pic, c_isVisible)
};

struct EventFile {
  // Optional so that a file without the list can be told from one with an empty list: the first
  // makes ParseEventConfig answer null, the second gives data without events.
  std::optional<std::vector<EventRow>> Event;
  BRIMVALE_JSON(EventFile, Event)
};

struct ChristmasRow {
  int32_t c_id = -1;
  OptText c_christmasId, c_pic_name, c_class;
  int32_t c_order = -1;
  OptText c_collection, c_key, c_valid_date, c_end_date;
  BRIMVALE_JSON(ChristmasRow, c_id, c_christmasId, c_pic_name, c_class, c_order, c_collection, c_key, c_valid_date,
                c_end_date)
};

struct ChristmasPictureRow {
  int32_t c_id = -1;
  OptText c_name, c_class;
  int32_t c_order = -1;
  BRIMVALE_JSON(ChristmasPictureRow, c_id, c_name, c_class, c_order)
};

struct ChristmasGlobalRow {
  int32_t c_id = -1;
  OptText c_text;
  BRIMVALE_JSON(ChristmasGlobalRow, c_id, c_text)
};

struct ChristmasFile {
  // Unlike the event file, these lists are not optional, so a missing one simply stays empty and
  // the other two are still used.
  std::vector<ChristmasRow> Christmas;
  std::vector<ChristmasPictureRow> ChristmasPicture;
  std::vector<ChristmasGlobalRow> ChristmasGlobal;
  BRIMVALE_JSON(ChristmasFile, Christmas, ChristmasPicture, ChristmasGlobal)
};

std::string Text(const OptText& t) { return t.value_or(std::string()); }

// A "|" list without its empty parts; an empty text gives none.
std::vector<std::string> BarList(const OptText& t) { return config_text::Split(Text(t), '|', false); }

// A missing date is passed on as empty text, so absent and unreadable dates end in the same
// fallback.
engine::DateTime DateOr(const OptText& t, engine::DateTime fallback) {
  return engine::DateTime::Parse(Text(t)).value_or(fallback);
}

// The unpacked JSON of a zip download read into a row record: false (nothing read) when the archive gives
// nothing or the text is JSON null; a JSON failure is logged with `what` and also gives false.
template <class File>
bool ReadZippedJson(std::span<const uint8_t> bytes, const char* what, File& out) {
  const auto unpacked = LV_ZipTool::ZipDecompress(bytes);
  if (!unpacked || unpacked->empty()) return false;
  // Decoding, parsing and filling the rows all happen inside the try, so an exception from any of
  // them ends here as false. The callers then drop the row record, which may be partly filled.
  try {
    const engine::Json json = engine::ParseJsonText(engine::DecodeUtf8(std::span<const uint8_t>(*unpacked)));
    if (json.is_null()) return false;
    engine::ReadJson(json, out);
    return true;
  } catch (const std::exception& e) {
    LOG_ERROR(std::string("DynamicDataParser: ") + what + "(): failed! " + StorageName::Printable(e.what()));
    return false;
  }
}

}  // namespace

std::shared_ptr<EventConfigData> DynamicDataParser::ParseEventConfig(std::span<const uint8_t> bytes) {
  EventFile file;
  // Without this test a file lacking its event list would pass for a valid, empty one.
  if (!ReadZippedJson(bytes, "ParseEventConfig<EventConfigData>", file) || !file.Event) return nullptr;
  auto data = std::make_shared<EventConfigData>();
  for (const EventRow& row : *file.Event) {
    auto e = std::make_shared<EventConfig>();
    e->c_Eventid = Text(row.c_Eventid);
    e->c_order = row.c_order;
    e->c_type = Text(row.c_type);
    // The two fallbacks leave the range open on the side that has no readable date, so a row
    // without dates runs from 1970-01-01 to 3008-01-01.
    e->c_valid_date = DateOr(row.c_valid_date, NoStartDate());
    e->c_end_date = DateOr(row.c_end_date, NoEndDate());
    e->c_title = Text(row.c_title);
    e->c_content = Text(row.c_content);
    e->c_title_pic = Text(row.c_title_pic);
    e->c_title_pic_new = Text(row.c_title_pic_new);
    e->c_link = Text(row.c_link);
    // A text such as "a||b" gives the two names a and b, because empty parts are dropped.
    e->c_event_pic = BarList(row.c_event_pic);
    // Any value other than 1, such as 0 or 2, hides the event.
    e->c_isVisible = row.c_isVisible == 1;
    data->configs.push_back(std::move(e));
  }
  return data;
}

std::shared_ptr<ChristmasConfigData> DynamicDataParser::ParseChristmasTotalConfig(std::span<const uint8_t> bytes) {
  ChristmasFile file;
  // Only an unreadable file gives null here. A file with none of the three lists still gives a
  // data object with empty lists.
  if (!ReadZippedJson(bytes, "ParseChristmasTotalConfig<ChristmasConfigData>", file)) return nullptr;
  auto data = std::make_shared<ChristmasConfigData>();
  for (const ChristmasRow& row : file.Christmas) {
    auto c = std::make_shared<ChristmasConfig>();
    c->c_id = row.c_id;
    c->configID = Text(row.c_christmasId);
    c->picNameIDs = BarList(row.c_pic_name);
    c->configClass = Text(row.c_class);
    c->c_order = row.c_order;
    c->collections = BarList(row.c_collection);
    c->keys = BarList(row.c_key);
    c->validDate = DateOr(row.c_valid_date, NoStartDate());
    c->endDate = DateOr(row.c_end_date, NoEndDate());
    data->configs.push_back(std::move(c));
  }
  // Pictures are kept in a list of their own. A configuration refers to pictures by the names in
  // its picNameIDs, and nothing here checks that those names exist.
  for (const ChristmasPictureRow& row : file.ChristmasPicture) {
    auto p = std::make_shared<ChristmasPicConfig>();
    p->c_id = row.c_id;
    p->picNameID = Text(row.c_name);
    p->picClassName = Text(row.c_class);
    p->c_order = row.c_order;
    data->pics.push_back(std::move(p));
  }
  for (const ChristmasGlobalRow& row : file.ChristmasGlobal) {
    data->metaDatas.push_back(std::make_shared<ChristmasMetaData>(ChristmasMetaData{row.c_id, Text(row.c_text)}));
  }
  return data;
}

std::shared_ptr<LikeDataMap> DynamicDataParser::ParseLikeData(std::span<const uint8_t> bytes) {
  // This download is plain gzip rather than a zip archive, so it has its own unpacking call and
  // does not pass through ReadZippedJson.
  const auto unpacked = LV_ZipTool::GZipDecompress(bytes);
  if (!unpacked) return nullptr;
  const std::string text = engine::DecodeUtf8(std::span<const uint8_t>(*unpacked));
  if (text.empty()) return nullptr;
  auto data = std::make_shared<LikeDataMap>();
  // Empty lines are kept in the split, so index 0 is the first line of the text even when that
  // line is blank. A text with only the column line gives an empty map, not null.
  const std::vector<std::string> lines = config_text::Split(text, '\n', true);
  for (size_t i = 1; i < lines.size(); ++i) {  // the first line names the columns
    std::string_view line = lines[i];
    // Files with CRLF line ends leave a carriage return on each line. It is removed so that it
    // does not become part of the count: "pic1,12\r" gives pic1 and 12.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::vector<std::string> parts = config_text::Split(line, ',', false);
    // Lines without both a name and a count are skipped: ",5" splits into one part only. Further
    // columns are ignored, and a count that is not a number is stored as 0 rather than dropping
    // the picture.
    if (parts.size() < 2 || parts[0].empty()) continue;
    // A picture listed twice keeps its first count, as every other runtime lookup keeps its first record.
    data->emplace(parts[0], LikeData{config_text::ParseInt(parts[1]).value_or(0)});
  }
  return data;
}
