/*
 * Holds typed values in one process-wide Store behind a single mutex. Every read or change first
 * makes sure the file is loaded, through LoadLocked, and then works on the map in memory. Changes
 * only set the dirty flag; Save turns it into a durable write and clears it. Reload throws the
 * memory away, unsaved changes included, and the next access reads the file again.
 */
#include "engine/io/preferences.h"

#include <cmath>
#include <mutex>
#include <optional>
#include <variant>

#include "engine/core/log.h"
#include "engine/io/codec/json.h"
#include "engine/io/files.h"
#include "engine/io/roots.h"

namespace engine {
namespace {

using Value = std::variant<std::int32_t, float, std::string>;

// values means something only once loaded is set, and loaded is also set after a missing or
// damaged file. dirty says that memory holds changes not yet saved.
struct Store {
  std::mutex mutex;
  bool loaded = false;
  bool dirty = false;
  OrderedMap<std::string, Value> values;
  std::function<bool()> is_main_thread;
};

Store& TheStore() {
  static Store store;
  return store;
}

// All or nothing: one malformed entry voids the whole text, and the caller then treats the file as
// damaged.
std::optional<OrderedMap<std::string, Value>> Parse(const std::string& text) {
  const auto json = TryParseJsonText(text);
  if (!json || !json->is_object()) return std::nullopt;
  OrderedMap<std::string, Value> out;
  for (const auto& [key, entry] : json->items()) {
    if (!entry.is_object() || entry.size() != 1) return std::nullopt;
    const std::string& tag = entry.begin().key();
    const Json& v = entry.begin().value();
    if (tag == "i" && v.is_number_integer()) {
      const auto n = v.get<std::int64_t>();
      // An integer that does not fit, such as 2147483648, is refused rather than wrapped to a
      // negative number.
      if (n < INT32_MIN || n > INT32_MAX) return std::nullopt;
      out[key] = static_cast<std::int32_t>(n);
    } else if (tag == "f" && v.is_number()) {
      out[key] = v.get<float>();
    } else if (tag == "s" && v.is_string()) {
      out[key] = v.get<std::string>();
    } else {
      return std::nullopt;
    }
  }
  return out;
}

// The caller must hold the mutex. loaded is set before the file is touched, so a missing or
// damaged file is tried once and not on every access, until Reload.
void LoadLocked(Store& s) {
  if (s.loaded) return;
  s.loaded = true;
  s.dirty = false;
  s.values.clear();
  const std::string path = Preferences::FilePath();
  if (!files::Exists(path)) return;
  const auto text = files::ReadAllText(path);
  auto parsed = text ? Parse(*text) : std::nullopt;
  if (parsed) {
    s.values = std::move(*parsed);
    return;
  }
  LOG_ERROR("preferences file is damaged; kept as prefs.json.bad and starting empty: " + path);
  // Moving the file aside keeps the next Save from overwriting the damaged content.
  if (!files::Move(path, path + ".bad"))
    LOG_WARNING("preferences: the damaged file could not be kept aside; the next save replaces it: " + path);
}

std::string Serialise(const OrderedMap<std::string, Value>& values) {
  JsonWriter w;
  w.BeginObject();
  for (const auto& [key, value] : values) {
    w.Key(key);
    w.BeginObject();
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
      w.Key("i");
      w.Int(*i);
    } else if (const auto* f = std::get_if<float>(&value)) {
      w.Key("f");
      // JSON has no NaN or infinity, so those are written as 0; the value in memory stays as it
      // was set.
      w.Float(std::isfinite(*f) ? *f : 0.0f);
    } else {
      w.Key("s");
      w.String(std::get<std::string>(value));
    }
    w.EndObject();
  }
  w.EndObject();
  return w.Take();
}

// Copies the test under the lock but calls it after release, so foreign code never runs while the
// store is locked. Callers must not hold the mutex yet, since it is not recursive. With no test
// installed, every write passes.
bool WriteAllowed(Store& s, std::string_view key) {
  std::function<bool()> test;
  {
    std::lock_guard lock(s.mutex);
    test = s.is_main_thread;
  }
  if (!test || test()) return true;
  LOG_ERROR("preference write off the main thread dropped: " + std::string(key));
  return false;
}

template <class T>
T Get(std::string_view key, T fallback) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  LoadLocked(s);
  const auto it = s.values.find(std::string(key));
  if (it == s.values.end()) return fallback;
  // Types are not converted: a key stored with SetInt and read with GetFloat gives the fallback.
  if (const T* v = std::get_if<T>(&it->second)) return *v;
  return fallback;
}

void Set(std::string_view key, Value value) {
  Store& s = TheStore();
  if (!WriteAllowed(s, key)) return;
  std::lock_guard lock(s.mutex);
  LoadLocked(s);
  s.values[std::string(key)] = std::move(value);
  s.dirty = true;
}

}  // namespace

std::string Preferences::FilePath() { return Roots::PrivateData() + "/prefs.json"; }

std::int32_t Preferences::GetInt(std::string_view key, std::int32_t fallback) { return Get(key, fallback); }
float Preferences::GetFloat(std::string_view key, float fallback) { return Get(key, fallback); }
std::string Preferences::GetString(std::string_view key, std::string_view fallback) {
  // The copy makes T std::string, which is one of the types Value can hold; a string_view is not.
  return Get(key, std::string(fallback));
}

bool Preferences::HasKey(std::string_view key) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  LoadLocked(s);
  return s.values.find(std::string(key)) != s.values.end();
}

void Preferences::SetInt(std::string_view key, std::int32_t value) { Set(key, value); }
void Preferences::SetFloat(std::string_view key, float value) { Set(key, value); }
void Preferences::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

void Preferences::DeleteKey(std::string_view key) {
  Store& s = TheStore();
  if (!WriteAllowed(s, key)) return;
  std::lock_guard lock(s.mutex);
  LoadLocked(s);
  // Deleting an unknown key leaves the flag alone, so it does not cause a disk write at the next
  // Save.
  if (s.values.erase(std::string(key)) > 0) s.dirty = true;
}

void Preferences::DeleteAll() {
  Store& s = TheStore();
  if (!WriteAllowed(s, "*")) return;
  std::lock_guard lock(s.mutex);
  LoadLocked(s);
  // Must be looked at before the clear, which would make the map empty in every case.
  if (!s.values.empty()) s.dirty = true;
  s.values.clear();
}

// The lock is held through the disk write, so the saved text matches one state of the map and
// other threads wait meanwhile. On failure dirty stays set, and a later Save tries again.
bool Preferences::Save() {
  Store& s = TheStore();
  if (!WriteAllowed(s, "(save)")) return false;
  std::lock_guard lock(s.mutex);
  LoadLocked(s);
  if (!s.dirty) return true;
  const std::string dir = Roots::PrivateData();
  if (!files::DirExists(dir) && !files::CreateDirectories(dir)) return false;
  if (!files::WriteDurableText(FilePath(), Serialise(s.values))) return false;
  s.dirty = false;
  return true;
}

void Preferences::Reload() {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  s.loaded = false;
  s.dirty = false;
  s.values.clear();
}

void Preferences::SetMainThreadTest(std::function<bool()> is_main_thread) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  s.is_main_thread = std::move(is_main_thread);
}

}  // namespace engine
