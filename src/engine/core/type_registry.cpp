/*
 * Holds the process-wide table of component types, searchable by name and by C++ type. Insert
 * stores an entry once and points both maps at it, and an entry's base pointer links it to another
 * entry. Lookups of messages, fields and kinship follow these links, so entries must keep their
 * addresses until Clear.
 */
#include "engine/core/type_registry.h"

#include <deque>
#include <map>

#include "engine/core/log.h"
#include "engine/core/type_name.h"

namespace engine {
namespace {

struct Registry {
  std::deque<TypeInfo> infos;  // stable addresses
  // The transparent comparator lets Find search with a string_view without building a string.
  std::map<std::string, TypeInfo*, std::less<>> by_name;
  std::map<std::type_index, TypeInfo*> by_type;
};

Registry& Reg() {
  static Registry r;
  return r;
}

}  // namespace

// Starts at the type itself, so a derived type's handler hides a base handler of the same name.
const MessageHandler* TypeInfo::FindMessage(std::string_view method) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (const auto& [name, handler] : t->messages)
      if (name == method) return &handler;
  return nullptr;
}

// Collects the chain from derived to base and reads it backwards. The pointers refer into the
// entries' own field vectors, so adding a field later can invalidate them.
std::vector<const FieldInfo*> TypeInfo::AllFields() const {
  std::vector<const TypeInfo*> chain;
  for (const TypeInfo* t = this; t; t = t->base) chain.push_back(t);
  std::vector<const FieldInfo*> out;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    for (const FieldInfo& f : (*it)->fields) out.push_back(&f);
  return out;
}

// Compares entry addresses, which works because a type's entry is not copied between lookups. A
// type counts as its own kind.
bool TypeInfo::IsA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->base)
    if (t == &other) return true;
  return false;
}

TypeInfo& TypeRegistry::Insert(TypeInfo info) {
  Registry& r = Reg();
  if (auto it = r.by_name.find(info.name); it != r.by_name.end()) {
    LOG_WARNING("component type '" + info.name + "' registered again; the new entry replaces it");
    *it->second = std::move(info);
    // The entry was overwritten in place, so pointers already held by derived types or callers now
    // see the new contents.
    r.by_type[it->second->type] = it->second;
    return *it->second;
  }
  r.infos.push_back(std::move(info));
  TypeInfo* p = &r.infos.back();
  // Keys and pointers are taken from the stored entry, since info has been moved from.
  r.by_name[p->name] = p;
  r.by_type[p->type] = p;
  return *p;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
  auto& m = Reg().by_name;
  auto it = m.find(name);
  return it == m.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
  auto& m = Reg().by_type;
  auto it = m.find(type);
  return it == m.end() ? nullptr : it->second;
}

std::string TypeRegistry::NameOf(std::type_index type) {
  if (const TypeInfo* t = Find(type)) return t->name;
  return ShortTypeName(type.name());
}

// typeid on a reference gives the dynamic type. A component whose own class is unregistered yields
// null even if its base is registered.
const TypeInfo* TypeRegistry::Of(const Component& component) {
  if (const TypeInfo* exact = Find(std::type_index(typeid(component)))) return exact;
  return nullptr;
}

// Invalidates every TypeInfo pointer handed out before, including the base links.
void TypeRegistry::Clear() {
  Registry& r = Reg();
  r.by_name.clear();
  r.by_type.clear();
  r.infos.clear();
}

}  // namespace engine
