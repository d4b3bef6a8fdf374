#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/io/codec/json.h"
#include "package_builder.h"
#include "storage/LV_ImageData.h"

namespace content_build {

// Lays out a content-network mirror as the URL templates name the files: the zipped document, every picture
// container and its thumbnail (the container's icon; story pictures under the story folders, the daily pictures'
// thumbnails also under the daily folder), one ".s2" archive a story book (its pages' pictures, named by picture
// id) with its cover, the zipped event list when there is one (`zipped_events` empty: none), and the check list, a
// gzip of the JSON {"files": [{file, md5}], "version"} with the Base64 MD5 of every file it names. `containers` maps
// a picture id to the file its container was built into.
bool WriteMirror(const std::string& mirror, const std::vector<uint8_t>& zipped_document, const engine::Json& document,
                 const std::vector<PictureSource>& pictures, const std::map<std::string, std::string>& containers,
                 const std::map<std::string, LV_ImageDataPtr>& built, const std::vector<uint8_t>& zipped_events,
                 std::string* error);

// The event list of content/events/events.json ({"Event": [rows]}) zipped as the app downloads it; false with the
// reason when the text is not such a list, a row has no id, two rows share one, or a reward picture is not among
// `pictures` or is a story page's.
bool ZipEventList(const std::string& events_text, const std::vector<PictureSource>& pictures,
                  std::vector<uint8_t>* zipped, std::string* error);

// Lays out the network images that the remote records name (the social-activity cards' pictures, the story
// authors' portraits, the events' pictures), each a copy of a built picture's thumbnail: `images` is the JSON list
// [{"source": "OtherFiles" | "Story" | "Event", "name": N, "picture": ID}] of content/network_images.json.
bool WriteNetworkImages(const std::string& mirror, const engine::Json& images,
                        const std::map<std::string, LV_ImageDataPtr>& built, std::string* error);

}  // namespace content_build
