// brimvale-content: builds the app package and the content-network mirror from the authoring sources in content/.
//
//   brimvale-content package --content DIR --out PACKAGE_DIR [--mirror MIRROR_DIR] [--date YYYY-MM-DD]
//
// For every picture of content/pictures/pictures.tsv it builds the container from content/pictures/<id>.png under
// the catalogue's picture rules into PACKAGE_DIR/files/ImageDatas/<id>.lv (network-only and story pictures into
// PACKAGE_DIR/../network_pictures, outside the package), only when the source or this tool is newer than the
// container. Then it assembles the configuration document from content/config/document.json, the picture list,
// the daily rows of a window around the build date (--date, default today) and content/language/language.json,
// and writes the resources "Data/ConfigData.json.bytes" and "Data/Language.json". The skeletons of the animated
// pictures (content/skeletons/<id>.json) become templates "SkeletonAnims/<id>" and the address catalogue
// "Addressables/catalog.json" that names them.
// With --mirror it also lays out, as the URL templates name them, the check list, the document, every picture and
// its thumbnail, the event list of content/events/events.json, so that any static web server can serve the folder
// as the content network.
// Exits 2 with one line on standard error when anything is missing or does not read.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/io/files.h"
#include "mirror_builder.h"
#include "package_builder.h"
#include "paint/processing/LV_ImageDataResolver.h"
#include "paint/authoring/PictureBuilder.h"
#include "picture_prints.h"
#include "sections_builder.h"
#include "skeleton_builder.h"
#include "storage/SerializeUtil.h"

namespace {

namespace files = engine::files;

// The daily screens show the past month, today and tomorrow.
constexpr int kDailyPastDays = 30;
constexpr int kDailyFutureDays = 1;

int Fail(const std::string& message) {
  std::fprintf(stderr, "brimvale-content: %s\n", message.c_str());
  return 2;
}

// The container is current when it is newer than both its source and this tool.
bool IsCurrent(const std::string& out, const std::string& source, int64_t tool_time) {
  auto out_time = files::ModifiedTime(out);
  auto source_time = files::ModifiedTime(source);
  return out_time && source_time && *out_time > *source_time && *out_time > tool_time;
}

bool BuildPicture(const std::string& source, const std::string& out, std::string* error) {
  auto png = files::ReadAllBytes(source);
  if (!png) {
    *error = "cannot read " + source;
    return false;
  }
  PictureBuilder::Result built = PictureBuilder::BuildFromImage(*png, PictureBuilder::CatalogueRules());
  if (!built.ok()) {
    *error = source + ": " + built.error;
    return false;
  }
  auto bytes = LV_ImageDataResolver::ToImageDataBytes(&built.data);
  if (!bytes) {
    *error = source + ": the container could not be written";
    return false;
  }
  // Stored pictures carry the data layer's byte toggle, in the package as on the network.
  SerializeUtil::EncodeBytes(*bytes);
  if (!files::WriteAllBytes(out, *bytes)) {
    *error = "cannot write " + out;
    return false;
  }
  return true;
}

bool ReadSkeletons(const std::string& folder, const std::vector<content_build::PictureSource>& pictures,
                   std::vector<content_build::SkeletonSource>* out, std::string* error) {
  for (const std::string& name : files::List(folder)) {
    if (!name.ends_with(".json")) continue;
    auto text = files::ReadAllText(files::Join(folder, name));
    std::optional<engine::Json> json = text ? engine::TryParseJsonText(*text, error) : std::nullopt;
    if (!json) {
      *error = "skeletons/" + name + ": " + (text ? *error : std::string("cannot read"));
      return false;
    }
    content_build::SkeletonSource source{name.substr(0, name.size() - 5), *json};
    if (!content_build::CheckSkeletonSource(source, pictures, error)) return false;
    out->push_back(std::move(source));
  }
  return true;
}

bool WriteSkeletons(const std::vector<content_build::SkeletonSource>& skeletons, const std::string& resources,
                    std::string* error) {
  const std::string folder = files::Join(resources, content_build::kSkeletonTemplateFolder);
  const std::string catalog = files::Join(resources, content_build::kAddressCatalogPath);
  if (!files::CreateDirectories(folder) || !files::CreateDirectories(files::Parent(catalog))) {
    *error = "cannot create " + folder;
    return false;
  }
  for (const auto& s : skeletons) {
    const std::string path = files::Join(folder, s.picture + ".prefab");
    if (!files::WriteAllText(path, content_build::SkeletonTemplate(s).dump(2) + "\n")) {
      *error = "cannot write " + path;
      return false;
    }
  }
  if (!files::WriteAllText(catalog, content_build::SkeletonCatalog(skeletons).dump(2) + "\n")) {
    *error = "cannot write " + catalog;
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string content, out, mirror, date;
  if (argc < 2 || std::string(argv[1]) != "package") {
    std::fprintf(stderr,
                 "usage: brimvale-content package --content DIR --out PACKAGE_DIR [--mirror MIRROR_DIR] "
                 "[--date YYYY-MM-DD]\n");
    return 2;
  }
  for (int i = 2; i + 1 < argc; i += 2) {
    std::string key = argv[i];
    if (key == "--content") content = argv[i + 1];
    else if (key == "--out") out = argv[i + 1];
    else if (key == "--mirror") mirror = argv[i + 1];
    else if (key == "--date") date = argv[i + 1];
    else return Fail("unknown option " + key);
  }
  if (content.empty() || out.empty()) return Fail("--content and --out are required");
  std::chrono::sys_days today = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
  if (!date.empty()) {
    const auto day = content_build::ParseDay(date);
    if (!day) return Fail("--date takes YYYY-MM-DD, not '" + date + "'");
    today = *day;
  }

  auto list_text = files::ReadAllText(files::Join(content, "pictures/pictures.tsv"));
  auto authored_text = files::ReadAllText(files::Join(content, "config/document.json"));
  auto language_text = files::ReadAllText(files::Join(content, "language/language.json"));
  auto prints_text = files::ReadAllText(files::Join(content, "pictures/picture_prints.tsv"));
  if (!list_text || !authored_text || !language_text || !prints_text)
    return Fail("cannot read the sources under " + content);

  std::string error;
  std::vector<content_build::PictureSource> pictures;
  if (!content_build::ReadPictureList(*list_text, &pictures, &error)) return Fail(error);
  content_build::PrintList recorded_prints;
  if (!content_build::ReadPrintList(*prints_text, &recorded_prints, &error)) return Fail(error);

  const std::string images = files::Join(out, "files/ImageDatas");
  const std::string network_images = files::Join(out, "../network_pictures");
  if (!files::CreateDirectories(images) || !files::CreateDirectories(network_images)) {
    return Fail("cannot create " + images);
  }
  const int64_t tool_time = files::ModifiedTime("/proc/self/exe").value_or(0);
  std::map<std::string, int> rooms;
  std::map<std::string, LV_ImageDataPtr> built;
  std::map<std::string, content_build::PicturePrint> prints;
  std::map<std::string, std::string> containers;
  int rebuilt = 0;
  for (const auto& p : pictures) {
    const bool shipped = std::find(p.flags.begin(), p.flags.end(), "network") == p.flags.end() &&
                         std::find(p.flags.begin(), p.flags.end(), "story") == p.flags.end();
    const std::string source = files::Join(content, "pictures/" + p.id + ".png");
    const std::string target = files::Join(shipped ? images : network_images, p.id + ".lv");
    // A picture that moved between the package and the network leaves no stale copy behind.
    (void)files::DeleteFile(files::Join(shipped ? network_images : images, p.id + ".lv"));
    containers[p.id] = target;
    if (!IsCurrent(target, source, tool_time)) {
      if (!BuildPicture(source, target, &error)) return Fail(error);
      ++rebuilt;
    }
    auto bytes = files::ReadAllBytes(target);
    LV_ImageDataPtr data = bytes ? LV_ImageDataResolver::ToImageData(*bytes) : nullptr;
    if (!data || !data->metaData) return Fail("picture " + target + " does not read");
    rooms[p.id] = static_cast<int>(data->metaData->roomDatas.size());
    prints[p.id] = content_build::PrintOf(*data->metaData);
    built[p.id] = data;
  }
  // Saves name rooms by id: a kept id must keep its rooms and colours.
  if (!content_build::CheckPrints(prints, recorded_prints, &error)) return Fail(error);

  // A picture that left the list (a changed picture ships under a new id) leaves the package with it.
  for (const std::string& folder : {images, network_images}) {
    for (const std::string& name : files::List(folder)) {
      const std::string id = name.size() > 3 ? name.substr(0, name.size() - 3) : name;
      if (name.ends_with(".lv") && !containers.count(id)) (void)files::DeleteFile(files::Join(folder, name));
    }
  }

  std::optional<engine::Json> authored = engine::TryParseJsonText(*authored_text, &error);
  if (!authored) return Fail("config/document.json: " + error);
  engine::Json generated = content_build::PictureSections(pictures, rooms);
  engine::Json daily;
  if (!content_build::DailyRows(authored->value("Daily", engine::Json::array()), today, kDailyPastDays,
                                kDailyFutureDays, &daily, &error)) {
    return Fail("config/document.json: " + error);
  }
  generated["Daily"] = daily;
  generated["DailyUpdate"] = content_build::DailyUpdateRows(pictures, today, kDailyPastDays, kDailyFutureDays);
  engine::Json document;
  if (!content_build::AssembleDocument(*authored, generated, *language_text, &document, &error)) return Fail(error);
  const std::string document_text = document.dump();
  if (!content_build::ValidateDocument(document_text, &error) ||
      !content_build::CheckNames(document, *language_text, &error)) {
    return Fail(error);
  }

  std::vector<content_build::SkeletonSource> skeletons;
  if (!ReadSkeletons(files::Join(content, "skeletons"), pictures, &skeletons, &error) ||
      !content_build::CheckEveryAnimatedPictureHasSkeleton(skeletons, pictures, &error) ||
      !WriteSkeletons(skeletons, files::Join(out, "resources"), &error)) {
    return Fail(error);
  }

  const std::string data_dir = files::Join(out, "resources/Data");
  if (!files::CreateDirectories(data_dir)) return Fail("cannot create " + data_dir);
  std::vector<uint8_t> zipped = content_build::CompressDocument(document_text);
  if (zipped.empty() || !files::WriteAllBytes(files::Join(data_dir, "ConfigData.json.bytes"), zipped) ||
      !files::WriteAllText(files::Join(data_dir, "Language.json"), *language_text)) {
    return Fail("cannot write the package under " + data_dir);
  }
  std::vector<uint8_t> zipped_events;
  if (const std::string events_file = files::Join(content, "events/events.json");
      !mirror.empty() && files::Exists(events_file)) {
    const auto text = files::ReadAllText(events_file);
    if (!text) return Fail("cannot read " + events_file);
    if (!content_build::ZipEventList(*text, pictures, &zipped_events, &error)) return Fail(error);
  }
  if (!mirror.empty() &&
      !content_build::WriteMirror(mirror, zipped, document, pictures, containers, built, zipped_events, &error)) {
    return Fail(error);
  }
  if (const std::string named_file = files::Join(content, "network_images.json");
      !mirror.empty() && files::Exists(named_file)) {
    const auto text = files::ReadAllText(named_file);
    const std::optional<engine::Json> named = text ? engine::TryParseJsonText(*text, &error) : std::nullopt;
    if (!named) return Fail("cannot read " + named_file + (error.empty() ? "" : ": " + error));
    if (!content_build::WriteNetworkImages(mirror, *named, built, &error)) return Fail(error);
  }
  std::printf("{\"pictures\":%zu,\"rebuilt\":%d,\"document_bytes\":%zu,\"compressed_bytes\":%zu}\n", pictures.size(),
              rebuilt, document_text.size(), zipped.size());
  return 0;
}
