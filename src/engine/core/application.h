#pragma once

#include <cstdint>
#include <string>

namespace engine {

// What the app may ask of the platform it runs on. Settable for tests (the test world resets them):
//   Platform()        the platform the app behaves as: Android by default (the desktop build runs the phone app's
//                     Android code paths)
//   SystemLanguage()  the device language by the engine's names ("English", "ChineseSimplified", ...), from LANG /
//                     LC_ALL / LC_MESSAGES on the desktop, "Unknown" when it is none of the known ones
// Any thread reads; set at start-up.
enum class RuntimePlatform { Android, IPhonePlayer, LinuxPlayer };

class Application {
 public:
  static RuntimePlatform Platform();
  static void SetPlatform(RuntimePlatform platform);
  static std::string SystemLanguage();
  static void SetSystemLanguage(std::string language);  // empty: back to the environment's
  // "English" for "en_US.UTF-8", "ChineseTraditional" for "zh_TW", ... (tests, and the environment reading).
  static std::string LanguageFromLocale(const std::string& locale);
  static void Reset();
};

// The engine's pseudo-random numbers (main thread): one generator, seeded by InitState (the test world seeds 1).
//   Value()             in [0, 1]
//   Range(min, max)     int: [min, max) (min when max <= min); float: [min, max]
class Random {
 public:
  static void InitState(uint32_t seed);
  static float Value();
  static int Range(int min_inclusive, int max_exclusive);
  static float Range(float min_inclusive, float max_inclusive);
};

}  // namespace engine
