// The layer rule of the source tree: a file may include its own layer and the layers below it, never one above;
// a screen family includes no other family. The layers are read from the table in docs/architecture.md, so the
// map and the check cannot drift apart.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Layer {
  int rank = 0;
  std::string name;
  bool peersApart = false;  // folders of this layer may not include one another (the screen families)
};

const fs::path kRoot = BRIMVALE_SOURCE_DIR;

// folder under src/ -> its layer, from the rows between the "layers" markers of docs/architecture.md:
//   | 3 | storage | `src/storage` |
std::map<std::string, Layer> ReadLayerTable(std::string* error) {
  std::ifstream in(kRoot / "docs/architecture.md");
  std::map<std::string, Layer> folders;
  bool inside = false;
  const std::regex row(R"(^\|\s*(\d+)\s*\|\s*([^|]+?)\s*\|\s*(.+?)\s*\|\s*$)");
  const std::regex folder("`src/([a-z_]+)`");
  for (std::string line; std::getline(in, line);) {
    if (line.find("<!-- layers -->") != std::string::npos) {
      inside = true;
      continue;
    }
    if (line.find("<!-- /layers -->") != std::string::npos) break;
    std::smatch m;
    if (!inside || !std::regex_match(line, m, row)) continue;
    Layer layer{std::stoi(m[1]), m[2], false};
    const std::string cells = m[3];
    int count = 0;
    for (std::sregex_iterator it(cells.begin(), cells.end(), folder), end; it != end; ++it) ++count;
    layer.peersApart = count > 1;
    for (std::sregex_iterator it(cells.begin(), cells.end(), folder), end; it != end; ++it) folders[(*it)[1]] = layer;
  }
  if (folders.empty()) *error = "no layer table between <!-- layers --> markers in docs/architecture.md";
  return folders;
}

struct Include {
  std::string file;
  int line = 0;
  std::string target;  // folder under src/ that the include names
  std::string text;
};

std::vector<Include> IncludesOf(const fs::path& file) {
  std::vector<Include> out;
  std::ifstream in(file);
  const std::regex include(R"(^\s*#\s*include\s*"([a-z_]+)/[^"]+")");
  int n = 0;
  for (std::string line; std::getline(in, line);) {
    ++n;
    std::smatch m;
    if (std::regex_search(line, m, include)) {
      out.push_back({fs::relative(file, kRoot).string(), n, m[1], line});
    }
  }
  return out;
}

std::string FolderOf(const fs::path& file) { return fs::relative(file, kRoot / "src").begin()->string(); }

TEST(LayerRules, EverySourceFolderHasALayer) {
  std::string error;
  const auto layers = ReadLayerTable(&error);
  ASSERT_TRUE(error.empty()) << error;
  for (const auto& entry : fs::directory_iterator(kRoot / "src")) {
    if (!entry.is_directory()) continue;
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(layers.count(name)) << "src/" << name << " is in no row of the layer table in docs/architecture.md";
  }
}

TEST(LayerRules, NoIncludeReachesAHigherLayerOrAnotherFamily) {
  std::string error;
  const auto layers = ReadLayerTable(&error);
  ASSERT_TRUE(error.empty()) << error;
  std::ostringstream crossings;
  int count = 0;
  for (const auto& entry : fs::recursive_directory_iterator(kRoot / "src")) {
    const auto ext = entry.path().extension();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    const std::string from = FolderOf(entry.path());
    const auto fromLayer = layers.find(from);
    if (fromLayer == layers.end()) continue;  // reported by the test above
    for (const Include& inc : IncludesOf(entry.path())) {
      const auto toLayer = layers.find(inc.target);
      if (toLayer == layers.end() || inc.target == from) continue;
      const bool upward = toLayer->second.rank > fromLayer->second.rank;
      const bool acrossPeers = toLayer->second.rank == fromLayer->second.rank && fromLayer->second.peersApart;
      if (upward || acrossPeers) {
        ++count;
        crossings << "  " << inc.file << ":" << inc.line << " (" << fromLayer->second.name << ") -> " << inc.target
                  << " (" << toLayer->second.name << "): " << inc.text << "\n";
      }
    }
  }
  EXPECT_EQ(count, 0) << "includes that cross a layer upward or join two screen families:\n" << crossings.str();
}

}  // namespace
