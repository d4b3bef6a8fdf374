// The brimvale executable. For now a thin host; the app shell grows it into the app.
#include <cstdio>
#include <cstring>

#include "engine/core/build_info.h"

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("brimvale %.*s\n", static_cast<int>(engine::BuildVersion().size()), engine::BuildVersion().data());
      return 0;
    }
    if (std::strcmp(argv[i], "--help") == 0) {
      std::printf("usage: brimvale [--help] [--version]\n");
      return 0;
    }
  }
  return 0;
}
