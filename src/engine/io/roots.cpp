/*
 * Holds four folder paths that are worked out when first asked for and then kept. The getters go
 * through Get, which fills an empty slot from its fallback, and the setters through Set, which
 * overrides the slot. Both lock the one mutex around the shared state. Defaults come from the
 * environment, the executable's place or the source tree.
 */
#include "engine/io/roots.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>

namespace engine {
namespace {

struct RootState {
  std::mutex mutex;
  std::optional<std::string> resources, files, data, temp;
};

RootState& State() {
  static RootState state;
  return state;
}

// "/data//" becomes "/data", while a lone "/" is kept.
std::string Trim(std::string dir) {
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

std::string Home() {
  std::string home = Env("HOME");
  return home.empty() ? std::string("/tmp") : home;
}

std::string DefaultData() {
  // This variable names the folder itself, so no "/brimvale" is added.
  if (std::string d = Env("BRIMVALE_DATA_DIR"); !d.empty()) return Trim(d);
  if (std::string x = Env("XDG_DATA_HOME"); !x.empty()) return Trim(x) + "/brimvale";
  return Home() + "/.local/share/brimvale";
}

std::string DefaultTemp() {
  if (std::string x = Env("XDG_CACHE_HOME"); !x.empty()) return Trim(x) + "/brimvale";
  return Home() + "/.cache/brimvale";
}

// The fallback runs with the mutex held, so it must not call Get or Set, which would deadlock.
std::string Get(std::optional<std::string> RootState::*slot, std::string (*fallback)()) {
  RootState& s = State();
  std::lock_guard lock(s.mutex);
  if (!(s.*slot)) s.*slot = fallback();
  return *(s.*slot);
}

void Set(std::optional<std::string> RootState::*slot, const std::string& dir) {
  RootState& s = State();
  std::lock_guard lock(s.mutex);
  s.*slot = Trim(dir);
}

}  // namespace

std::string Roots::DefaultPackage() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    // For /opt/game/bin/app this tries /opt/game/bin/assets, then /opt/game/assets, and takes the
    // first that holds a resources folder. The ec form turns a missing folder into false instead
    // of an exception.
    for (const auto& candidate : {exe.parent_path() / "assets", exe.parent_path().parent_path() / "assets"}) {
      if (std::filesystem::is_directory(candidate / "resources", ec)) return candidate.string();
    }
  }
  return std::string(BRIMVALE_SOURCE_DIR) + "/assets";
}

std::string Roots::PackageResources() {
  return Get(&RootState::resources, [] { return DefaultPackage() + "/resources"; });
}
std::string Roots::PackageFiles() {
  return Get(&RootState::files, [] { return DefaultPackage() + "/files"; });
}
std::string Roots::PrivateData() { return Get(&RootState::data, DefaultData); }
std::string Roots::Temporary() { return Get(&RootState::temp, DefaultTemp); }

void Roots::SetPackage(const std::string& assets_dir) {
  SetPackageResources(Trim(assets_dir) + "/resources");
  SetPackageFiles(Trim(assets_dir) + "/files");
}
void Roots::SetPackageResources(const std::string& dir) { Set(&RootState::resources, dir); }
void Roots::SetPackageFiles(const std::string& dir) { Set(&RootState::files, dir); }
void Roots::SetPrivateData(const std::string& dir) { Set(&RootState::data, dir); }
void Roots::SetTemporary(const std::string& dir) { Set(&RootState::temp, dir); }

// Empties the slots rather than filling them; the next getter works the value out.
void Roots::Reset() {
  RootState& s = State();
  std::lock_guard lock(s.mutex);
  s.resources.reset();
  s.files.reset();
  s.data.reset();
  s.temp.reset();
}

}  // namespace engine
