// brimvale-story: packs and inspects story asset archives (".s2").
//   brimvale-story pack <image-folder> <out.s2>   every .png/.jpg of the folder tree, folder by folder
//   brimvale-story list <archive.s2>              one line per asset: name.extension and byte count
#include <iostream>
#include <string>

#include "engine/io/files.h"
#include "storage/LV_GushiAssetResolver.h"
#include "storage/LV_GushiAssetTool.h"

namespace {

int Usage() {
  std::cerr << "usage: brimvale-story pack <image-folder> <out.s2>\n"
               "       brimvale-story list <archive.s2>\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string command = argv[1];
  if (command == "pack" && argc == 4) {
    if (!LV_GushiAssetTool::SaveStoryAssetArchive(argv[2], argv[3])) {
      std::cerr << "brimvale-story: nothing packed (no .png/.jpg under " << argv[2] << ", or the write failed)\n";
      return 1;
    }
    return 0;
  }
  if (command == "list" && argc == 3) {
    const auto archive = LV_GushiAssetResolver::ToStoryAsset(engine::files::ReadAllBytes(argv[2]));
    if (!archive) {
      std::cerr << "brimvale-story: not a readable story archive: " << argv[2] << "\n";
      return 1;
    }
    for (const auto& a : archive->assets) std::cout << a.name << "." << a.extension << " " << a.bytes.size() << "\n";
    return 0;
  }
  return Usage();
}
