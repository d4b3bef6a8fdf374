#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// The preference store: int32, float32 or text values under UTF-8 keys, kept in "<private>/prefs.json" as
// {"key":{"i":n}|{"f":x}|{"s":"text"}} in insertion order. Loaded on first use; written durably by Save (the
// engine also saves at pause(true) and quit). A file that cannot be read as that form is renamed to
// "prefs.json.bad" and the store starts empty.
//
// Reads work on any thread. Writes (Set*, DeleteKey, DeleteAll, Save) are main-thread only: one from another
// thread is dropped with "preference write off the main thread dropped: <key>".
class Preferences {
 public:
  static std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0);
  static float GetFloat(std::string_view key, float fallback = 0);
  static std::string GetString(std::string_view key, std::string_view fallback = "");
  static bool HasKey(std::string_view key);

  static void SetInt(std::string_view key, std::int32_t value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // Writes the file when something changed since the last save. False when the write failed.
  [[nodiscard]] static bool Save();

  // Forgets the loaded values; the next call loads the file again (world reset, tests).
  static void Reload();
  // The test for "on the main thread" (the engine installs its own at start-up; until then every thread passes).
  static void SetMainThreadTest(std::function<bool()> is_main_thread);

  static std::string FilePath();  // "<private>/prefs.json"
};

}  // namespace engine
