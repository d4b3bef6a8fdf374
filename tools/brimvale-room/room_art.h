#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace room_tool {

// An RGBA image drawn by code, rows bottom-up as the engine stores them.
struct Image {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
  Image(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w) * h * 4, 0) {}
  void Set(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255);
};

// The room's textures by file stem ("Floor", "Wallpaper", ...), each drawn here.
struct NamedImage {
  std::string name;
  Image image;
};
std::vector<NamedImage> DrawRoomArt();

}  // namespace room_tool
