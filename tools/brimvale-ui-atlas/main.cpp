// brimvale-ui-atlas: builds the UI atlases of the app package from their sources: every content/ui_atlas/<atlas>.json
// becomes <out>/<atlas>.png and <out>/<atlas>.atlas (the index the engine's sprite atlas reads).
//
//   brimvale-ui-atlas --source DIR --icons THEME_DIR --out DIR [--rsvg PATH]
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "build.h"

namespace {

// Returns the exit code 1, so main can report and leave in one statement.
int Fail(const std::string& message) {
  std::fprintf(stderr, "brimvale-ui-atlas: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::string source_dir, out_dir;
  ui_atlas::BuildOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // An option given last without its value fails every test below and ends in the usage message,
    // so argv is not read past its end.
    const bool has_value = i + 1 < argc;
    if (arg == "--source" && has_value) source_dir = argv[++i];
    else if (arg == "--icons" && has_value) options.icon_theme = argv[++i];
    else if (arg == "--out" && has_value) out_dir = argv[++i];
    else if (arg == "--rsvg" && has_value) options.rsvg = argv[++i];
    else return Fail("usage: brimvale-ui-atlas --source DIR --icons THEME_DIR --out DIR [--rsvg PATH]");
  }
  if (source_dir.empty() || out_dir.empty() || options.icon_theme.empty()) {
    return Fail("--source, --icons and --out are needed");
  }
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  // With the error code, a folder that cannot be opened gives an empty loop instead of an
  // exception; ec is tested after it.
  for (const auto& entry : std::filesystem::directory_iterator(source_dir, ec)) {
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  }
  if (ec || files.empty()) return Fail("no atlas sources in " + source_dir);
  // Directory order is unspecified; sorting makes the build order, and so the first error
  // reported, the same on each run.
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    // The file name without .json becomes the atlas's name, and so the name of both output files.
    const auto source = ui_atlas::ParseAtlasSource(text, file.stem().string(), &error);
    if (!source) return Fail(file.string() + ": " + error);
    // Stops at the first atlas that fails; those built before it stay in the output folder.
    if (!ui_atlas::BuildAtlas(*source, options, out_dir, &error)) return Fail(error);
    std::printf("brimvale-ui-atlas: %s: %zu sprites\n", source->name.c_str(), source->sprites.size());
  }
  return 0;
}
