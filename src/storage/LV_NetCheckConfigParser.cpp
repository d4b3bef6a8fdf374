/*
 * Turns a downloaded check list into a record of checksums and file paths. The compressed entry
 * point unpacks and decodes the bytes and hands the text to the JSON one, which sorts the entries
 * one by one by file name into the record's slots.
 */
#include "storage/LV_NetCheckConfigParser.h"

#include <string>

#include "engine/core/log.h"
#include "engine/io/codec/gzip.h"
#include "engine/io/codec/utf8.h"
#include "storage/LV_UrlDef.h"
#include "storage/NetCheckData.h"
#include "storage/StorageName.h"

namespace {

// Gives "7.lv" for "pics/7.lv", and the whole text when there is no slash. The result points into
// the argument, which must stay alive.
std::string_view LastSegment(std::string_view path) {
  const auto slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Puts one entry of the list into its slot of the record; a later entry for the same slot overwrites.
void Sort(ConfigMD5Info& info, const FileCheckInfo& entry) {
  const std::string_view name = LastSegment(entry.file);
  const char* totalConfigName = LV_UrlDef::kIsConfigDataCompressed ? "ConfigData.json.bytes" : "ConfigData.json";
  auto set = [&](ConfigMD5& slot) {
    slot.md5 = entry.md5;
    slot.file = entry.file;
  };
  // Whole names are tested before extensions; the two zip names would otherwise end in the error
  // branch.
  if (name == totalConfigName) return set(info.totalConfigMD5);
  if (name == "Event.zip") return set(info.eventConfigMD5);
  if (name == "christmas.zip") return set(info.christmasConfigMD5);

  // Splits at the last dot: "7.lv" gives id "7" and ".lv". Without a dot the extension is empty
  // and the entry is logged.
  const auto dot = name.rfind('.');
  const std::string id(dot == std::string_view::npos ? name : name.substr(0, dot));
  const std::string_view extension = dot == std::string_view::npos ? std::string_view() : name.substr(dot);
  if (extension == ".png" || extension == ".jpg") {
    // Shares its entry with the ".lv" file of the same id; each fills its own pair of fields, so
    // their order does not matter.
    auto& pic = info.PicEntry(id);
    pic.md5_icon = entry.md5;
    pic.file_icon = entry.file;
  } else if (extension == ".ab") {
    // Bundled thumbnails are not tracked.
  } else if (extension == ".lv") {
    auto& pic = info.PicEntry(id);
    pic.md5 = entry.md5;
    pic.file = entry.file;
  } else if (extension == ".s2") {
    auto& story = info.StoryEntry(id);
    story.md5 = entry.md5;
    story.file = entry.file;
  } else {
    LOG_ERROR("没有对应的MD5数据匹配" + StorageName::Printable(entry.file));
  }
}

}  // namespace

std::optional<ConfigMD5Info> LV_NetCheckConfigParser::ParseCompressdBytes(std::span<const std::uint8_t> srcBytes) {
  auto plain = engine::Gunzip(srcBytes);
  if (!plain) {
    LOG_ERROR("ConfigMD5Info 解压失败");
    return std::nullopt;
  }
  if (plain->empty()) return std::nullopt;
  auto text = engine::DecodeUtf8Strict(*plain);
  if (!text || text->empty()) return std::nullopt;
  return Parse(*text);
}

std::optional<ConfigMD5Info> LV_NetCheckConfigParser::Parse(std::string_view json) {
  if (json.empty()) return std::nullopt;
  NetCheckData data;
  try {
    const engine::Json parsed = engine::ParseJsonText(json);
    // A JSON null counts as no list and gives none without an error line.
    if (parsed.is_null()) return std::nullopt;
    engine::ReadJson(parsed, data);
  } catch (const std::exception& e) {
    LOG_ERROR(std::string("NetCheckDataParser: Parse<ConfigMD5Info>(): failed! ") + StorageName::Printable(e.what()));
    return std::nullopt;
  }
  ConfigMD5Info info;
  // Runs in list order, which is what lets a later entry win.
  for (const auto& entry : data.files) Sort(info, entry);
  info.version = std::to_string(data.version);
  return info;
}
