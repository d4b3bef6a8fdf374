// The brimvale executable. For now a thin host; the app shell grows it into the app.
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/build_info.h"
#include "storage/HostNetworkSettings.h"

int main(int argc, char** argv) {
  HostNetworkSettings network;
  for (int i = 1; i < argc; ++i) {
    std::string error;
    if (network.TakeOption(argc, argv, i, error)) {
      if (!error.empty()) {
        std::fprintf(stderr, "brimvale: %s\n", error.c_str());
        return 2;
      }
      continue;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("brimvale %.*s\n", static_cast<int>(engine::BuildVersion().size()), engine::BuildVersion().data());
      return 0;
    }
    if (std::strcmp(argv[i], "--help") == 0) {
      std::printf("usage: brimvale [--help] [--version] %s\n", HostNetworkSettings::kUsage);
      return 0;
    }
  }
  network.Apply();
  return 0;
}
