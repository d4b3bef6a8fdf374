/*
 * Writes finished bytes into a folder tree whose paths come from the LV_UrlDef addresses, and
 * checks the event list before zipping it. WriteMirror saves the files group by group and notes
 * addresses and MD5s in one NetCheckData as it goes, so the check list can only be written last,
 * once its entries are complete. WriteNetworkImages adds thumbnails to such a tree without
 * touching a check list. ZipEventList writes no file: it fills a byte vector in the form
 * WriteMirror takes as `zipped_events`. The three return false at the first problem, and files
 * written before it stay in the folder.
 */
#include "mirror_builder.h"

#include <algorithm>
#include <optional>
#include <set>

#include "engine/render/image_codec.h"
#include "storage/LV_GushiAssetResolver.h"
#include "storage/MD5Text.h"
#include "engine/io/codec/gzip.h"
#include "engine/io/codec/zip.h"
#include "engine/io/files.h"
#include "storage/LV_UrlDef.h"
#include "storage/NetCheckData.h"

namespace content_build {
namespace {

namespace files = engine::files;

// The zip entry's time, fixed so that an unchanged list keeps its MD5 from build to build.
constexpr std::time_t kEventListStamp = 1735689600;

// Where a URL's path lands inside the mirror folder.
std::string MirrorPath(const std::string& mirror, const LV_Url& url) {
  // The first character of urlContent is dropped so that the rest joins below the mirror folder.
  // The path must hold at least one character, since substr(1) throws on an empty string. Check
  // list entries keep the full urlContent.
  return files::Join(mirror, url.urlContent().substr(1));
}

// The parent folders are made first because the write needs them. Either step failing gives the
// same message, which names the file and not the step.
bool Put(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error) {
  if (!files::CreateDirectories(files::Parent(path)) || !files::WriteAllBytes(path, bytes)) {
    *error = "cannot write " + path;
    return false;
  }
  return true;
}

bool HasFlag(const PictureSource& p, const char* flag) {
  return std::find(p.flags.begin(), p.flags.end(), flag) != p.flags.end();
}

// A missing section, or one that is not a list, gives an empty set instead of an error, and rows
// without a string under the key are passed over.
std::set<std::string> RowNames(const engine::Json& document, const char* section, const char* key) {
  std::set<std::string> out;
  if (const auto it = document.find(section); it != document.end() && it->is_array()) {
    for (const auto& row : *it) {
      if (row.contains(key) && row[key].is_string()) out.insert(row[key].get<std::string>());
    }
  }
  return out;
}

// The cover: the first page's thumbnail as a JPEG, the form the cover address names.
std::optional<std::vector<uint8_t>> CoverJpeg(const std::vector<uint8_t>& icon_png) {
  // The thumbnail is unpacked to pixels and encoded again in the same pixel format and size. A
  // failure in either half gives nullopt, which WriteMirror reports as a cover that cannot be
  // made.
  const auto decoded = engine::DecodeImage(icon_png);
  if (!decoded.ok()) return std::nullopt;
  const auto jpeg = engine::EncodeJpeg(decoded.image.format, decoded.image.pixels.data(), decoded.image.width,
                                       decoded.image.height, 85);
  if (!jpeg.ok()) return std::nullopt;
  return jpeg.bytes;
}

}  // namespace

bool WriteMirror(const std::string& mirror, const std::vector<uint8_t>& zipped_document, const engine::Json& document,
                 const std::vector<PictureSource>& pictures, const std::map<std::string, std::string>& containers,
                 const std::map<std::string, LV_ImageDataPtr>& built, const std::vector<uint8_t>& zipped_events,
                 std::string* error) {
  NetCheckData check;
  check.version = 1;
  const LV_Url config_url = LV_UrlDef::GetConfigDataUrl();
  // Each file is written before its MD5 is noted, and the MD5 is taken from the same bytes in
  // memory, so an entry describes exactly what was handed to the writer.
  if (!Put(MirrorPath(mirror, config_url), zipped_document, error)) return false;
  check.files.push_back({config_url.urlContent(), MD5Text(zipped_document)});

  const std::set<std::string> daily = RowNames(document, "Daily", "c_name");
  for (const PictureSource& p : pictures) {
    const auto file = containers.find(p.id);
    // A picture with no entry in `containers` and a container file that cannot be read both end up
    // as nullopt, so the one test below covers them.
    auto container = file == containers.end() ? std::nullopt : files::ReadAllBytes(file->second);
    const PicDataType type = HasFlag(p, "story") ? PicDataType::Storybook : PicDataType::Normal;
    auto picture_url = LV_UrlDef::GetPicImageDataUrl(p.id, type);
    auto icon_url = LV_UrlDef::GetPicIconUrl(p.id, type, false);
    auto data = built.find(p.id);
    // Everything the picture needs is tested before its first write. The test on `data` must come
    // before `data->second` is used for the icon.
    if (!container || !picture_url || !icon_url || data == built.end()) {
      *error = "picture " + p.id + " cannot be mirrored";
      return false;
    }
    if (!Put(MirrorPath(mirror, *picture_url), *container, error)) return false;
    const std::vector<uint8_t>& icon = data->second->imageIconBytes;
    if (!Put(MirrorPath(mirror, *icon_url), icon, error)) return false;
    check.files.push_back({picture_url->urlContent(), MD5Text(*container)});
    check.files.push_back({icon_url->urlContent(), MD5Text(icon)});
    // A daily picture's thumbnail is stored a second time under its daily address. This copy gets
    // no entry in the check list.
    if (daily.count(p.id)) {
      auto daily_icon = LV_UrlDef::GetPicIconUrl(p.id, PicDataType::Daily, false);
      if (!daily_icon || !Put(MirrorPath(mirror, *daily_icon), icon, error)) return false;
    }
  }

  // One archive a story book: its pages' pictures in page order.
  if (const auto books = document.find("StoryBookInfo"); books != document.end() && books->is_array()) {
    for (const auto& book : *books) {
      const std::string name = book.value("c_name", std::string());
      LV_GushiAssetSave archive;
      // The whole StoryBook section is scanned again for each book, so page order is simply the
      // order of the rows. A picture named by two pages of a book is added twice.
      for (const auto& page : document.value("StoryBook", engine::Json::array())) {
        if (page.value("c_name", std::string()) != name) continue;
        const auto data = built.find(page.value("c_pic_name", std::string()));
        // A page whose picture was not built is left out of the archive. The book is refused only
        // when no page is left.
        if (data == built.end()) continue;
        archive.assets.push_back({data->first, "png", data->second->imageIconBytes});
      }
      const auto archive_url = LV_UrlDef::GetStoryAssetArchiveUrl(name);
      // An empty archive is never handed to the resolver. Once the test below has passed,
      // `archive.assets` has at least one element, which the call to front() for the cover relies
      // on.
      const auto bytes = archive.assets.empty() ? std::nullopt : LV_GushiAssetResolver::ToStoryAssetBytes(archive);
      if (!archive_url || !bytes) {
        *error = "story book '" + name + "' has no archive (no page names a built picture)";
        return false;
      }
      if (!Put(MirrorPath(mirror, *archive_url), *bytes, error)) return false;
      check.files.push_back({archive_url->urlContent(), MD5Text(*bytes)});
      const std::string cover = book.value("c_detailcover", std::string());
      // A book without a cover name is complete at this point: its archive is already written and
      // listed.
      if (cover.empty()) continue;
      const auto cover_url = LV_UrlDef::GetStoryCoverImageUrl(cover);
      const auto jpeg = CoverJpeg(archive.assets.front().bytes);
      if (!cover_url || !jpeg) {
        *error = "story book '" + name + "': the cover cannot be made";
        return false;
      }
      if (!Put(MirrorPath(mirror, *cover_url), *jpeg, error)) return false;
      check.files.push_back({cover_url->urlContent(), MD5Text(*jpeg)});
    }
  }

  if (!zipped_events.empty()) {
    const LV_Url events_url = LV_UrlDef::GetEventConfigDataUrl();
    if (!Put(MirrorPath(mirror, events_url), zipped_events, error)) return false;
    check.files.push_back({events_url.urlContent(), MD5Text(zipped_events)});
  }

  // The check list has no entry for itself, as its own MD5 cannot be known while its text is still
  // being made. Entries added after this line would not reach the file.
  auto json = engine::ToJson(check);
  if (!json) {
    *error = "the check list could not be written";
    return false;
  }
  engine::Bytes gzipped = engine::Gzip(std::span(reinterpret_cast<const uint8_t*>(json->data()), json->size()), 3);
  return Put(MirrorPath(mirror, LV_UrlDef::GetMD5CheckJsonUrl()), gzipped, error);
}

bool WriteNetworkImages(const std::string& mirror, const engine::Json& images,
                        const std::map<std::string, LV_ImageDataPtr>& built, std::string* error) {
  if (!images.is_array()) {
    *error = "the network images are not a list";
    return false;
  }
  for (const auto& image : images) {
    const std::string source = image.value("source", std::string());
    const std::string name = image.value("name", std::string());
    const std::string picture = image.value("picture", std::string());
    const auto data = built.find(picture);
    // An unknown source also falls through to OtherFiles here. The test on `source` below refuses
    // it before anything is written, so a new source has to be added in both places.
    const PicSourceType type = source == "Story"   ? PicSourceType::Story_Net
                               : source == "Event" ? PicSourceType::Default
                                                   : PicSourceType::OtherFiles;
    const auto url = LV_UrlDef::GetNetImageIconUrl(name, type, false);
    if ((source != "Story" && source != "OtherFiles" && source != "Event") || !url || data == built.end()) {
      *error = "network image '" + name + "' cannot be made (source '" + source + "', picture '" + picture + "')";
      return false;
    }
    if (!Put(MirrorPath(mirror, *url), data->second->imageIconBytes, error)) return false;
  }
  return true;
}

bool ZipEventList(const std::string& events_text, const std::vector<PictureSource>& pictures,
                  std::vector<uint8_t>* zipped, std::string* error) {
  std::string parse_error;
  // `rows` points into this parsed value, so `json` must outlive the loop over the events. When
  // the text parses but has the wrong shape, `parse_error` stays empty and the message leaves it
  // out.
  const std::optional<engine::Json> json = engine::TryParseJsonText(events_text, &parse_error);
  const engine::Json* rows = json && json->is_object() && json->contains("Event") ? &(*json)["Event"] : nullptr;
  if (!rows || !rows->is_array()) {
    *error =
        "events/events.json: not an object with an \"Event\" list" + (parse_error.empty() ? "" : ": " + parse_error);
    return false;
  }
  std::set<std::string> ids, known;
  // A story page's picture ships inside its book's archive, never on its own: it cannot be handed out.
  for (const PictureSource& p : pictures)
    if (!HasFlag(p, "story")) known.insert(p.id);
  for (const engine::Json& row : *rows) {
    // A row that is not an object gets an empty id, so the same test refuses it. insert() reports
    // false for an id that is already in the set, which catches repeats in the same step.
    const std::string id = row.is_object() ? row.value("c_Eventid", std::string()) : std::string();
    if (id.empty() || !ids.insert(id).second) {
      *error = "events/events.json: a row has no id or repeats one ('" + id + "')";
      return false;
    }
    std::string rewards = row.value("c_event_pic", std::string());
    // Walks a '|' list. For "a|b" the bar is at 1, giving "a", then start is 2 and the bar is
    // clipped to 3, giving "b", and start 4 ends the loop. Empty pieces are passed over, so an
    // event without rewards is accepted.
    for (size_t start = 0; start <= rewards.size();) {
      // The clip to size() is what ends the loop: npos + 1 would wrap to 0 and start the walk
      // again.
      const size_t bar = std::min(rewards.find('|', start), rewards.size());
      const std::string picture = rewards.substr(start, bar - start);
      if (!picture.empty() && !known.count(picture)) {
        *error = "events/events.json: event '" + id + "' rewards the unknown or story picture '" + picture + "'";
        return false;
      }
      start = bar + 1;
    }
  }
  // The parsed value is written out again in place of the source text, so spacing and line breaks
  // in events.json do not change the zip or its MD5. Keys beside "Event" are kept.
  const std::string text = json->dump();
  auto bytes = engine::ZipSingle(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), "Event.json", 9,
                                 kEventListStamp);
  if (!bytes) {
    *error = "the event list could not be zipped";
    return false;
  }
  *zipped = std::move(*bytes);
  return true;
}

}  // namespace content_build
