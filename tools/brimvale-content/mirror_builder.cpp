#include "mirror_builder.h"

#include "storage/MD5Text.h"
#include "engine/io/codec/gzip.h"
#include "engine/io/files.h"
#include "storage/LV_UrlDef.h"
#include "storage/NetCheckData.h"

namespace content_build {
namespace {

namespace files = engine::files;

// Where a URL's path lands inside the mirror folder.
std::string MirrorPath(const std::string& mirror, const LV_Url& url) {
  return files::Join(mirror, url.urlContent().substr(1));
}

bool Put(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error) {
  if (!files::CreateDirectories(files::Parent(path)) || !files::WriteAllBytes(path, bytes)) {
    *error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace

bool WriteMirror(const std::string& mirror, const std::vector<uint8_t>& zipped_document, const std::string& images,
                 const std::vector<PictureSource>& pictures, const std::map<std::string, LV_ImageDataPtr>& built,
                 std::string* error) {
  NetCheckData check;
  check.version = 1;
  const LV_Url config_url = LV_UrlDef::GetConfigDataUrl();
  if (!Put(MirrorPath(mirror, config_url), zipped_document, error)) return false;
  check.files.push_back({config_url.urlContent(), MD5Text(zipped_document)});

  for (const PictureSource& p : pictures) {
    auto container = files::ReadAllBytes(files::Join(images, p.id + ".lv"));
    auto picture_url = LV_UrlDef::GetPicImageDataUrl(p.id, PicDataType::Normal);
    auto icon_url = LV_UrlDef::GetPicIconUrl(p.id, PicDataType::Normal, false);
    auto data = built.find(p.id);
    if (!container || !picture_url || !icon_url || data == built.end()) {
      *error = "picture " + p.id + " cannot be mirrored";
      return false;
    }
    if (!Put(MirrorPath(mirror, *picture_url), *container, error)) return false;
    const std::vector<uint8_t>& icon = data->second->imageIconBytes;
    if (!Put(MirrorPath(mirror, *icon_url), icon, error)) return false;
    check.files.push_back({picture_url->urlContent(), MD5Text(*container)});
    check.files.push_back({icon_url->urlContent(), MD5Text(icon)});
  }

  auto json = engine::ToJson(check);
  if (!json) {
    *error = "the check list could not be written";
    return false;
  }
  engine::Bytes gzipped = engine::Gzip(std::span(reinterpret_cast<const uint8_t*>(json->data()), json->size()), 3);
  return Put(MirrorPath(mirror, LV_UrlDef::GetMD5CheckJsonUrl()), gzipped, error);
}

}  // namespace content_build
