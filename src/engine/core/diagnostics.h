#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// The C heap as the allocator counts it, and the engine's own object heap (scene objects and textures), in bytes.
struct MemoryFigures {
  std::uint64_t reserved = 0;   // taken from the system (arenas and mapped blocks)
  std::uint64_t allocated = 0;  // in use by the program
  std::uint64_t unused = 0;     // reserved but free
  std::uint64_t objectHeapTotal = 0;
  std::uint64_t objectHeapUsed = 0;
};

// What the app says of itself (set by the app at start-up; empty until then).
struct AppIdentity {
  std::string productName;
  std::string identifier;
  std::string companyName;
  std::string version;
};

// Engine figures and switches the developer tools show. Main thread only; the world reset restores the defaults.
//   Memory()               the allocator's statistics (mallinfo2) and the object heap (live textures' bytes plus
//                          the scene objects at a nominal size each, within a total of what the allocator holds)
//   ReleaseFreedMemory()   gives freed heap memory back to the system (malloc_trim)
//   UnloadUnusedAssets()   the scene manager's unload of assets nothing references
//   Dpi / SetDpi           the display's DPI (a setting: 96 until the host or a test says otherwise)
//   ResolutionText()       "W x H @ R Hz" of the screen target and the refresh rate
//   FullScreen, SetFullScreen  through the window host's handler (none headless: the flag alone changes)
//   Quality levels         named levels, each setting the renderer's screenshot compression and JPEG quality
//   Quit()                 the app's normal quit, through the handler the host installs (none: logged)
class Diagnostics {
 public:
  static constexpr std::uint64_t kNominalObjectBytes = 512;

  static MemoryFigures Memory();
  static void ReleaseFreedMemory();
  static void UnloadUnusedAssets();

  static float Dpi();
  static void SetDpi(float dpi);
  static int RefreshRate();
  static void SetRefreshRate(int hz);
  static std::string ResolutionText();
  static bool FullScreen();
  static void SetFullScreen(bool on);
  static void SetFullScreenHandler(std::function<void(bool)> handler);

  static const std::vector<std::string>& QualityNames();
  static int QualityLevel();
  // Clamped to the named levels; applies the level's renderer settings.
  static void SetQualityLevel(int level);

  static const AppIdentity& Identity();
  static void SetIdentity(AppIdentity identity);

  static void Quit();
  static void SetQuitHandler(std::function<void()> handler);

  static void Reset();
};

}  // namespace engine
