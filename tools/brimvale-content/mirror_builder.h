#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "package_builder.h"
#include "storage/LV_ImageData.h"

namespace content_build {

// Lays out a content-network mirror as the URL templates name the files: the zipped document, every picture
// container (copied from images/<id>.lv) and its thumbnail (the container's icon), and the check list, a gzip of
// the JSON {"files": [{file, md5}], "version"} with the Base64 MD5 of every file it names.
bool WriteMirror(const std::string& mirror, const std::vector<uint8_t>& zipped_document, const std::string& images,
                 const std::vector<PictureSource>& pictures, const std::map<std::string, LV_ImageDataPtr>& built,
                 std::string* error);

}  // namespace content_build
