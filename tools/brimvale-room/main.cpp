// brimvale-room: builds the picture room of the app package from its source: content/room/<room>.json becomes the
// room scene <out>/Scenes/<room>.prefab, its meshes <out>/Room/Meshes/*.json and its textures, drawn by code,
// <out>/Room/Textures/*.png.
//
//   brimvale-room --source content/room/room1.json --out <package>/resources
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/image_codec.h"
#include "room_art.h"
#include "room_scene.h"

namespace {

// Returns the exit code 1, so that main can print the reason and stop in a single return
// statement.
int Fail(const std::string& message) {
  std::fprintf(stderr, "brimvale-room: %s\n", message.c_str());
  return 1;
}

// The folder error code is dropped on purpose of the last line: without the folder the stream does
// not open, the write on it does nothing, and the false result reports it. An existing file is
// replaced.
bool Write(const std::filesystem::path& file, const void* data, std::size_t size) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  std::string source_file, out_dir;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // A flag counts only when a value follows it, so "--out" as the last argument falls through to
    // the usage message. For a repeated flag the last value wins.
    if (arg == "--source" && i + 1 < argc) source_file = argv[++i];
    else if (arg == "--out" && i + 1 < argc) out_dir = argv[++i];
    else return Fail("usage: brimvale-room --source FILE --out DIR");
  }
  if (source_file.empty() || out_dir.empty()) return Fail("--source and --out are needed");
  std::ifstream in(source_file, std::ios::binary);
  if (!in) return Fail("cannot read " + source_file);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The false turns parse exceptions off; bad text comes back as a discarded value, which the next
  // line tests.
  const nlohmann::json source = nlohmann::json::parse(text, nullptr, false);
  if (source.is_discarded()) return Fail(source_file + ": not JSON");

  std::vector<room_tool::OutFile> files;
  std::string error;
  // The whole room is built in memory before the first write, so a refused source leaves the
  // output folder as it was.
  if (!room_tool::BuildRoomFiles(source, files, &error)) return Fail(source_file + ": " + error);
  const std::filesystem::path out(out_dir);
  for (const auto& f : files)
    if (!Write(out / f.path, f.text.data(), f.text.size())) return Fail("cannot write " + (out / f.path).string());
  int textures = 0;
  for (const auto& art : room_tool::DrawRoomArt()) {
    // Rows are stored bottom-up, as the engine's textures hold them.
    const auto png =
        engine::EncodePng(engine::TextureFormat::RGBA32, art.image.rgba.data(), art.image.width, art.image.height, 9);
    if (!png.ok()) return Fail(art.name + ": " + png.error);
    if (!Write(out / "Room/Textures" / (art.name + ".png"), png.bytes.data(), png.bytes.size()))
      return Fail("cannot write " + art.name);
    ++textures;
  }
  // The file count covers the meshes and the scene; textures are counted apart.
  std::printf("brimvale-room: %s: %zu files, %d textures\n", source.value("name", "room").c_str(), files.size(),
              textures);
  return 0;
}
