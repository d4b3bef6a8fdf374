/*
 * Runs an external SVG renderer as a child process, waits for it, reads back the PNG it wrote and
 * recolours the pixels. *out is assigned only at the very end, so a failed call leaves it as it
 * was.
 */
#include "icons.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <vector>

extern char** environ;

namespace ui_atlas {

bool RenderIcon(const std::string& rsvg, const std::string& svg, int size, Rgba colour, const std::string& temp_png,
                Bitmap* out, std::string* error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(svg, ec)) {
    *error = "no icon at " + svg;
    return false;
  }
  const std::string side = std::to_string(size);
  std::vector<std::string> args = {rsvg, "-w", side, "-h", side, "-f", "png", "-o", temp_png, svg};
  // argv points into the strings of args, so args must stay unchanged until the spawn; the list
  // has to end in a null pointer.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, rsvg.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
    *error = "cannot run " + rsvg + " (librsvg2-bin)";
    return false;
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    *error = rsvg + " failed on " + svg;
    return false;
  }
  Bitmap rendered;
  const bool read = ReadPng(temp_png, &rendered, error);
  // Removed before the result of the read is looked at, so an unreadable PNG does not stay behind
  // either.
  std::filesystem::remove(temp_png, ec);
  if (!read) return false;
  // The loop below runs to size on both axes, so the bitmap must have exactly that size.
  if (rendered.width != size || rendered.height != size) {
    *error = svg + ": rendered at " + std::to_string(rendered.width) + "x" + std::to_string(rendered.height);
    return false;
  }
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      std::uint8_t* p = rendered.At(x, y);
      p[0] = colour.r, p[1] = colour.g, p[2] = colour.b;
      // Adding 127 rounds to nearest: alpha 128 with colour alpha 150 gives (19200 + 127) / 255 =
      // 75.
      p[3] = static_cast<std::uint8_t>((p[3] * colour.a + 127) / 255);
    }
  }
  *out = std::move(rendered);
  return true;
}

}  // namespace ui_atlas
