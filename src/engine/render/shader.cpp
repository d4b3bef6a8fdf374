/*
 * Keeps the tables behind shader programs: ids for property names, registered programs by name,
 * and the global property values. The string overloads of the global setters turn the name into an
 * id and call the id overloads. Register checks a program and stores it, after which Find returns
 * a pointer to it. Each table is a function-local static built on first use, so it does not depend
 * on the initialisation order of other source files.
 */
#include "engine/render/shader.h"

#include <map>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/render/property_store.h"
#include "engine/render/shader_globals.h"

namespace engine {
namespace {

// ids and names are inverses of each other: names[ids[n]] is n. PropertyToID extends both
// together.
struct PropertyIds {
  std::unordered_map<std::string, int> ids;
  std::vector<std::string> names{""};  // id 0 is never given out
  std::unordered_map<int, DerivedProperty> derived;
};

PropertyIds& Ids() {
  static PropertyIds ids;
  return ids;
}

// std::less<> lets Find look up a string_view without building a string. Entries are not removed
// or replaced here, so the pointers Find hands out stay valid.
std::map<std::string, std::unique_ptr<Shader>, std::less<>>& Programs() {
  static std::map<std::string, std::unique_ptr<Shader>, std::less<>> programs;
  return programs;
}

bool EndsWith(std::string_view s, std::string_view tail) {
  // The strict > guarantees a non-empty stem: the name "_ST" alone does not count as derived from
  // a texture.
  return s.size() > tail.size() && s.substr(s.size() - tail.size()) == tail;
}

}  // namespace

PropertyStore& GlobalProperties() {
  static PropertyStore globals;
  return globals;
}

const DerivedProperty* FindDerivedProperty(int id) {
  auto& d = Ids().derived;
  auto it = d.find(id);
  return it == d.end() ? nullptr : &it->second;
}

int Shader::PropertyToID(std::string_view name) {
  PropertyIds& p = Ids();
  auto it = p.ids.find(std::string(name));
  if (it != p.ids.end()) return it->second;
  const int id = static_cast<int>(p.names.size());
  p.names.emplace_back(name);
  p.ids.emplace(std::string(name), id);
  // The name already has its id before this recursion, so a new texture name takes the next one:
  // on a fresh table "_MainTex_ST" gets 1 and "_MainTex" gets 2.
  if (EndsWith(name, "_ST")) {
    p.derived[id] = {PropertyToID(name.substr(0, name.size() - 3)), DerivedProperty::Kind::ScaleOffset};
  } else if (EndsWith(name, "_TexelSize")) {
    p.derived[id] = {PropertyToID(name.substr(0, name.size() - 10)), DerivedProperty::Kind::TexelSize};
  }
  return id;
}

const std::string& Shader::PropertyName(int id) {
  const PropertyIds& p = Ids();
  // Zero, negative ids and ids not yet given out read the reserved entry 0.
  return id > 0 && id < static_cast<int>(p.names.size()) ? p.names[static_cast<std::size_t>(id)] : p.names[0];
}

Shader::Shader(std::string name, ShaderProgramDesc desc) : name_(std::move(name)), desc_(std::move(desc)) {
  // Reads the member desc_, because the parameter desc has already been moved from.
  for (const std::string& p : desc_.properties) declared_.push_back(PropertyToID(p));
}

bool Shader::Declares(int propertyId) const {
  for (int id : declared_)
    if (id == propertyId) return true;
  return false;
}

const Shader* Shader::Find(std::string_view name) {
  auto& programs = Programs();
  auto it = programs.find(name);
  return it == programs.end() ? nullptr : it->second.get();
}

bool ShaderRegistry::Register(std::string_view name, ShaderProgramDesc desc) {
  auto& programs = Programs();
  if (programs.count(name)) {
    LOG_ERROR("shader program '" + std::string(name) + "' is registered twice; the first stays");
    return false;
  }
  if (desc.passes.empty() || !desc.bind) {
    LOG_ERROR("shader program '" + std::string(name) + "' has no passes or no bind function");
    return false;
  }
  for (const ShaderPass& p : desc.passes) {
    if (!p.fragment) {
      LOG_ERROR("shader program '" + std::string(name) + "' has a pass without a fragment function");
      return false;
    }
  }
  // Reached only after all checks, so a stored program has at least one pass, a bind function and
  // a fragment function in each pass. A rejected one leaves the table unchanged.
  programs.emplace(std::string(name), std::make_unique<Shader>(std::string(name), std::move(desc)));
  return true;
}

bool ShaderRegistry::Contains(std::string_view name) { return Shader::Find(name) != nullptr; }

void Shader::SetGlobalFloat(std::string_view name, float value) { SetGlobalFloat(PropertyToID(name), value); }
void Shader::SetGlobalFloat(int id, float value) {
  GlobalProperties().Slot(id, PropertyValue::Kind::Float).f[0] = value;
}
void Shader::SetGlobalColor(std::string_view name, const Color& value) { SetGlobalColor(PropertyToID(name), value); }
void Shader::SetGlobalColor(int id, const Color& value) {
  float* f = GlobalProperties().Slot(id, PropertyValue::Kind::Vector).f;
  f[0] = value.r, f[1] = value.g, f[2] = value.b, f[3] = value.a;
}
void Shader::SetGlobalVector(std::string_view name, const float (&value)[4]) {
  SetGlobalVector(PropertyToID(name), value);
}
void Shader::SetGlobalVector(int id, const float (&value)[4]) {
  std::copy(value, value + 4, GlobalProperties().Slot(id, PropertyValue::Kind::Vector).f);
}
void Shader::SetGlobalMatrix(std::string_view name, const float (&value)[16]) {
  SetGlobalMatrix(PropertyToID(name), value);
}
void Shader::SetGlobalMatrix(int id, const float (&value)[16]) {
  std::copy(value, value + 16, GlobalProperties().Slot(id, PropertyValue::Kind::Matrix).f);
}
void Shader::SetGlobalTexture(std::string_view name, const std::shared_ptr<Texture>& texture) {
  SetGlobalTexture(PropertyToID(name), texture);
}
void Shader::SetGlobalTexture(int id, const std::shared_ptr<Texture>& texture) {
  GlobalProperties().Slot(id, PropertyValue::Kind::Texture).texture = texture;
}
// Keywords take their ids from the same table as properties. Even asking IsKeywordEnabled about a
// new name gives that name an id.
void Shader::EnableKeyword(std::string_view keyword) { GlobalProperties().SetKeyword(PropertyToID(keyword), true); }
void Shader::DisableKeyword(std::string_view keyword) { GlobalProperties().SetKeyword(PropertyToID(keyword), false); }
bool Shader::IsKeywordEnabled(std::string_view keyword) { return GlobalProperties().KeywordOn(PropertyToID(keyword)); }
void Shader::ResetGlobals() {
  // Only global values and keywords are reset. Ids, derivations and programs stay, so ids that
  // callers have kept remain valid.
  GlobalProperties().Clear();
  GlobalProperties().keywords.clear();
}

}  // namespace engine
