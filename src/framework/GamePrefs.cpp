/*
 * Forwards typed reads and writes to the engine's preference store and puts a main-thread check in
 * front of the setters. Booleans have no storage of their own: SetBool goes through SetInt and so
 * inherits its check, and GetBool reads through GetInt.
 */
#include "framework/GamePrefs.h"

#include "engine/io/preferences.h"
#include "engine/core/main_thread.h"

using engine::Preferences;

void GamePrefs::SetInt(std::string_view key, std::int32_t value) {
  if (engine::IsMainThread()) Preferences::SetInt(key, value);
}

std::int32_t GamePrefs::GetInt(std::string_view key, std::int32_t defaultValue) {
  return Preferences::GetInt(key, defaultValue);
}

void GamePrefs::SetFloat(std::string_view key, float value) {
  if (engine::IsMainThread()) Preferences::SetFloat(key, value);
}

float GamePrefs::GetFloat(std::string_view key, float defaultValue) { return Preferences::GetFloat(key, defaultValue); }

void GamePrefs::SetString(std::string_view key, std::string_view value) {
  if (engine::IsMainThread()) Preferences::SetString(key, value);
}

std::string GamePrefs::GetString(std::string_view key, std::string_view defaultValue) {
  return Preferences::GetString(key, defaultValue);
}

void GamePrefs::SetBool(std::string_view key, bool value) { SetInt(key, value ? 1 : 0); }

// The default is turned into 1 or 0 first, so for a missing key the comparison gives back exactly
// the default passed in.
bool GamePrefs::GetBool(std::string_view key, bool defaultValue) { return GetInt(key, defaultValue ? 1 : 0) == 1; }

bool GamePrefs::HasKey(std::string_view key) { return Preferences::HasKey(key); }

void GamePrefs::DeleteKey(std::string_view key) { Preferences::DeleteKey(key); }

void GamePrefs::DeleteAll() { Preferences::DeleteAll(); }

bool GamePrefs::Save() { return Preferences::Save(); }
