#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The app's only door to the preference store ("<private>/prefs.json", written durably and atomically on Save).
// Writes are made only on the main thread: one from another thread is dropped without a message. Booleans are
// stored as the integers 1 and 0. Reads work on any thread and answer the default for a missing key.
class GamePrefs {
 public:
  static void SetInt(std::string_view key, std::int32_t value);
  static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
  static void SetFloat(std::string_view key, float value);
  static float GetFloat(std::string_view key, float defaultValue = 0.f);
  static void SetString(std::string_view key, std::string_view value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static void SetBool(std::string_view key, bool value);
  // True only when the stored integer is 1 (a stored 2 is false whatever the default).
  static bool GetBool(std::string_view key, bool defaultValue = false);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // Makes every written value durable now; false (logged) when the store could not be written.
  [[nodiscard]] static bool Save();
};
