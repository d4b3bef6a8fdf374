// brimvale-content: builds the app package and the content-network mirror from the authoring sources in content/.
//
//   brimvale-content package --content DIR --out PACKAGE_DIR [--mirror MIRROR_DIR]
//
// For every picture of content/pictures/pictures.tsv it builds the container from content/pictures/<id>.png into
// PACKAGE_DIR/files/ImageDatas/<id>.lv (only when the source or this tool is newer than the container). Then it
// assembles the configuration document from content/config/document.json, the picture list and
// content/language/language.json, and writes the resources "Data/ConfigData.json.bytes" and "Data/Language.json".
// With --mirror it also lays out, as the URL templates name them, the check list, the document, every picture and
// its thumbnail, so that any static web server can serve the folder as the content network.
// Exits 2 with one line on standard error when anything is missing or does not read.
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/io/files.h"
#include "mirror_builder.h"
#include "package_builder.h"
#include "paint/processing/LV_ImageDataResolver.h"
#include "paint/authoring/PictureBuilder.h"
#include "storage/SerializeUtil.h"

namespace {

namespace files = engine::files;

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
  PictureBuilder::Result built = PictureBuilder::BuildFromImage(*png, PictureBuilder::Options{});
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

}  // namespace

int main(int argc, char** argv) {
  std::string content, out, mirror;
  if (argc < 2 || std::string(argv[1]) != "package") {
    std::fprintf(stderr, "usage: brimvale-content package --content DIR --out PACKAGE_DIR [--mirror MIRROR_DIR]\n");
    return 2;
  }
  for (int i = 2; i + 1 < argc; i += 2) {
    std::string key = argv[i];
    if (key == "--content") content = argv[i + 1];
    else if (key == "--out") out = argv[i + 1];
    else if (key == "--mirror") mirror = argv[i + 1];
    else return Fail("unknown option " + key);
  }
  if (content.empty() || out.empty()) return Fail("--content and --out are required");

  auto list_text = files::ReadAllText(files::Join(content, "pictures/pictures.tsv"));
  auto authored_text = files::ReadAllText(files::Join(content, "config/document.json"));
  auto language_text = files::ReadAllText(files::Join(content, "language/language.json"));
  if (!list_text || !authored_text || !language_text) return Fail("cannot read the sources under " + content);

  std::string error;
  std::vector<content_build::PictureSource> pictures;
  if (!content_build::ReadPictureList(*list_text, &pictures, &error)) return Fail(error);

  const std::string images = files::Join(out, "files/ImageDatas");
  if (!files::CreateDirectories(images)) return Fail("cannot create " + images);
  const int64_t tool_time = files::ModifiedTime("/proc/self/exe").value_or(0);
  std::map<std::string, int> rooms;
  std::map<std::string, LV_ImageDataPtr> built;
  int rebuilt = 0;
  for (const auto& p : pictures) {
    const std::string source = files::Join(content, "pictures/" + p.id + ".png");
    const std::string target = files::Join(images, p.id + ".lv");
    if (!IsCurrent(target, source, tool_time)) {
      if (!BuildPicture(source, target, &error)) return Fail(error);
      ++rebuilt;
    }
    auto bytes = files::ReadAllBytes(target);
    LV_ImageDataPtr data = bytes ? LV_ImageDataResolver::ToImageData(*bytes) : nullptr;
    if (!data || !data->metaData) return Fail("picture " + target + " does not read");
    rooms[p.id] = static_cast<int>(data->metaData->roomDatas.size());
    built[p.id] = data;
  }

  std::optional<engine::Json> authored = engine::TryParseJsonText(*authored_text, &error);
  if (!authored) return Fail("config/document.json: " + error);
  engine::Json document;
  if (!content_build::AssembleDocument(*authored, content_build::PictureRows(pictures, rooms), *language_text,
                                       &document, &error)) {
    return Fail(error);
  }
  const std::string document_text = document.dump();
  if (!content_build::ValidateDocument(document_text, &error)) return Fail(error);

  const std::string data_dir = files::Join(out, "resources/Data");
  if (!files::CreateDirectories(data_dir)) return Fail("cannot create " + data_dir);
  std::vector<uint8_t> zipped = content_build::CompressDocument(document_text);
  if (zipped.empty() || !files::WriteAllBytes(files::Join(data_dir, "ConfigData.json.bytes"), zipped) ||
      !files::WriteAllText(files::Join(data_dir, "Language.json"), *language_text)) {
    return Fail("cannot write the package under " + data_dir);
  }
  if (!mirror.empty() && !content_build::WriteMirror(mirror, zipped, images, pictures, built, &error)) {
    return Fail(error);
  }
  std::printf("{\"pictures\":%zu,\"rebuilt\":%d,\"document_bytes\":%zu,\"compressed_bytes\":%zu}\n", pictures.size(),
              rebuilt, document_text.size(), zipped.size());
  return 0;
}
