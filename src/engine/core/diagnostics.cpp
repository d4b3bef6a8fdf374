/*
 * Keeps the developer tools' settings, the app identity and the host's handlers in one static
 * State and works out memory figures on request. Setting full screen also calls its handler, and a
 * quality level is written through to RenderSettings. A reset assigns a fresh State, so installed
 * handlers and the identity go with it.
 */
#include "engine/core/diagnostics.h"

#include <malloc.h>

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_target.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

struct State {
  float dpi = 96.f;
  int refresh = 60;
  bool fullScreen = false;
  std::function<void(bool)> fullScreenHandler;
  int quality = 2;
  AppIdentity identity;
  std::function<void()> quit;
};

// The first use also registers the world-reset hook; a static of its own makes that happen once,
// since a reset reassigns the State and does not rebuild it.
State& S() {
  static State s;
  static const bool reset_registered = [] {
    World::AddStaticReset([] { S() = State{}; });
    return true;
  }();
  static_cast<void>(reset_registered);
  return s;
}

struct QualityLevelSettings {
  int pngLevel;
  int jpegQuality;
};
// Indexed by quality level in the order of QualityNames(); SetQualityLevel clamps by the count of
// names, so both lists must have the same length.
constexpr QualityLevelSettings kLevels[] = {{1, 50}, {2, 65}, {3, 75}, {6, 85}, {9, 95}};

}  // namespace

MemoryFigures Diagnostics::Memory() {
  MemoryFigures f;
  const struct mallinfo2 mi = mallinfo2();
  // Mapped blocks (hblkhd) are counted outside the arena, so they are added to both the reserved
  // and the allocated sum.
  f.reserved = static_cast<std::uint64_t>(mi.arena) + static_cast<std::uint64_t>(mi.hblkhd);
  f.allocated = static_cast<std::uint64_t>(mi.uordblks) + static_cast<std::uint64_t>(mi.hblkhd);
  f.unused = static_cast<std::uint64_t>(mi.fordblks);
  std::uint64_t used = static_cast<std::uint64_t>(World::ObjectCount()) * kNominalObjectBytes;
  for (const LiveTextureInfo& t : Texture::LiveTextures()) used += t.bytes;
  f.objectHeapUsed = used;
  // The used figure is an estimate and can exceed what the allocator counts; the maximum keeps
  // used within total.
  f.objectHeapTotal = std::max(used, f.allocated);
  return f;
}

void Diagnostics::ReleaseFreedMemory() { malloc_trim(0); }

void Diagnostics::UnloadUnusedAssets() { static_cast<void>(SceneManager::UnloadUnusedAssetsAsync()); }

float Diagnostics::Dpi() { return S().dpi; }
void Diagnostics::SetDpi(float dpi) {
  // Zero, negative and NaN values are ignored and the old DPI stays.
  if (dpi > 0) S().dpi = dpi;
}
int Diagnostics::RefreshRate() { return S().refresh; }
void Diagnostics::SetRefreshRate(int hz) {
  if (hz > 0) S().refresh = hz;
}

std::string Diagnostics::ResolutionText() {
  return std::to_string(ScreenTarget::width()) + " x " + std::to_string(ScreenTarget::height()) + " @ " +
         std::to_string(S().refresh) + "Hz";
}

bool Diagnostics::FullScreen() { return S().fullScreen; }
void Diagnostics::SetFullScreen(bool on) {
  S().fullScreen = on;
  if (S().fullScreenHandler) S().fullScreenHandler(on);
}
void Diagnostics::SetFullScreenHandler(std::function<void(bool)> handler) {
  S().fullScreenHandler = std::move(handler);
}

const std::vector<std::string>& Diagnostics::QualityNames() {
  static const std::vector<std::string> names{"Fastest", "Fast", "Balanced", "Good", "Best"};
  return names;
}
int Diagnostics::QualityLevel() { return S().quality; }
void Diagnostics::SetQualityLevel(int level) {
  const int n = static_cast<int>(QualityNames().size());
  // Level 7 becomes 4 (Best), giving PNG level 9 and JPEG quality 95; -1 becomes 0.
  S().quality = std::clamp(level, 0, n - 1);
  RenderSettings::Get().pngLevel = kLevels[S().quality].pngLevel;
  RenderSettings::Get().jpegQuality = kLevels[S().quality].jpegQuality;
}

const AppIdentity& Diagnostics::Identity() { return S().identity; }
void Diagnostics::SetIdentity(AppIdentity identity) { S().identity = std::move(identity); }

void Diagnostics::Quit() {
  if (S().quit) {
    S().quit();
    return;
  }
  LOG_WARNING("Diagnostics: no quit handler; the app goes on");
}
void Diagnostics::SetQuitHandler(std::function<void()> handler) { S().quit = std::move(handler); }

void Diagnostics::Reset() { S() = State{}; }

}  // namespace engine
