/*
 * Keeps window class records in one shared store with two indexes, by name and by C++ type.
 * Registration passes through Insert, which fills in path and id; the lookups return pointers into
 * the store, or null.
 */
#include "ui/UIWindowClassRegistry.h"

#include <map>

#include "engine/core/log.h"
#include "ui/LV_AWindow.h"
#include "ui/UIResPathAttribute.h"

namespace {

struct Classes {
  // Owns the records; the maps only point at them. Each record has its own allocation, so its
  // address survives growth of the vector.
  std::vector<std::unique_ptr<UIWindowClass>> all;
  std::map<std::string, UIWindowClass*, std::less<>> byName;
  std::map<std::type_index, UIWindowClass*> byType;
};

Classes& S() {
  static Classes s;
  return s;
}

}  // namespace

int UIWindowClassRegistry::GenerateWindowId(std::string_view className) {
  // FNV-1a: the same name gives the same id in every run.
  uint32_t h = 2166136261u;
  for (char ch : className) {
    h ^= static_cast<uint8_t>(ch);
    h *= 16777619u;
  }
  // The id can be negative, as the upper half of the unsigned range wraps.
  return static_cast<int>(h);
}

const UIWindowClass& UIWindowClassRegistry::Insert(UIWindowClass c) {
  Classes& s = S();
  if (c.templatePath.empty()) c.templatePath = UIResPathAttribute::PathOf(c.name);
  c.id = GenerateWindowId(c.name);
  if (auto it = s.byName.find(c.name); it != s.byName.end()) {
    if (it->second->type != c.type)
      LOG_WARNING("window class '" + c.name + "' registered again for another type; the new one replaces it");
    // The old type key must go before the record is overwritten. Overwriting in place keeps
    // earlier references valid, and they then see the new class.
    s.byType.erase(it->second->type);
    *it->second = std::move(c);
    s.byType[it->second->type] = it->second;
    return *it->second;
  }
  s.all.push_back(std::make_unique<UIWindowClass>(std::move(c)));
  UIWindowClass* added = s.all.back().get();
  s.byName[added->name] = added;
  s.byType[added->type] = added;
  return *added;
}

const UIWindowClass* UIWindowClassRegistry::Find(std::string_view name) {
  const auto it = S().byName.find(name);
  return it == S().byName.end() ? nullptr : it->second;
}

const UIWindowClass* UIWindowClassRegistry::Find(std::type_index type) {
  const auto it = S().byType.find(type);
  return it == S().byType.end() ? nullptr : it->second;
}

const UIWindowClass* UIWindowClassRegistry::Of(const LV_AWindow& window) {
  return Find(std::type_index(typeid(window)));
}

std::vector<std::string> UIWindowClassRegistry::Names() {
  std::vector<std::string> out;
  for (const auto& [name, c] : S().byName) out.push_back(name);
  return out;
}

void UIWindowClassRegistry::Clear() {
  // Every reference handed out earlier dangles after this.
  S().byName.clear();
  S().byType.clear();
  S().all.clear();
}
