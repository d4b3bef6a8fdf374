#pragma once

#include <string>
#include <vector>

#include "engine/io/codec/json.h"
#include "package_builder.h"

namespace content_build {

// The address an animated picture's skeleton template has in the app's addressable catalogue; the app's loader
// forms the same address from the picture id.
inline constexpr const char* kSkeletonAddressRoot = "Assets/Resources_ab/SkeletonAnims/";
inline constexpr const char* kSkeletonAddressExtension = ".prefab";
// Where the templates go in the package's resources, and the catalogue that names them.
inline constexpr const char* kSkeletonTemplateFolder = "SkeletonAnims";
inline constexpr const char* kAddressCatalogPath = "Addressables/catalog.json";

// One skeleton source, content/skeletons/<picture id>.json:
//   {"picture": ID, "size": [w, h], "preview": {"atlas": P, "sprite": NAME},
//    "startingAnimation": NAME, "animations": [{"name": NAME, "duration": SECONDS}...]}
struct SkeletonSource {
  std::string picture;
  engine::Json json;
};

// Checks a source: its picture is listed with the "animated" mark, it has a size, a preview sprite and at least one
// animation of a positive duration, and the starting animation is one of them.
bool CheckSkeletonSource(const SkeletonSource& source, const std::vector<PictureSource>& pictures, std::string* error);
// Every picture marked "animated" needs a source.
bool CheckEveryAnimatedPictureHasSkeleton(const std::vector<SkeletonSource>& sources,
                                          const std::vector<PictureSource>& pictures, std::string* error);

// The template of a skeleton: a centred UI object of the given size with its SkeletonGraphic.
engine::Json SkeletonTemplate(const SkeletonSource& source);
// The address catalogue of the skeletons: {"format":1,"entries":[{"address","template"}...]}.
engine::Json SkeletonCatalog(const std::vector<SkeletonSource>& sources);

}  // namespace content_build
