/*
 * Finds a texture by name in a component's list and tells the type registry how to copy, write and
 * read that list. Registration looks up LVTextureHandle first, so a repeated call only runs the
 * effect types' registration again.
 */
#include "framework/resources/LVTextureHandle.h"

#include "engine/core/type_registry.h"
#include "engine/io/codec/json_math.h"
#include "engine/io/resources.h"
#include "framework/LVPathDirty.h"
#include "framework/pools/LVPoolEffect.h"

std::shared_ptr<engine::Texture2D> LVTextureHandle::GetTexture(const std::string& textureName) const {
  for (const auto& t : textures) {
    if (t && t->name() == textureName) return t;
  }
  return nullptr;
}

void RegisterFrameworkTypes() {
  RegisterEffectTypes();
  if (engine::TypeRegistry::Find("LVTextureHandle")) return;
  engine::FieldInfo textures;
  textures.name = "textures";
  // Copies the shared pointers, so both components then refer to the same textures.
  textures.copy = [](engine::Component& to, const engine::Component& from) {
    static_cast<LVTextureHandle&>(to).textures = static_cast<const LVTextureHandle&>(from).textures;
  };
  textures.to_json = [](const engine::Component& c) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& t : static_cast<const LVTextureHandle&>(c).textures) list.push_back(t ? t->name() : "");
    return list;
  };
  textures.from_json = [](engine::Component& c, const nlohmann::json& j) {
    if (!j.is_array()) return false;
    // Gathered apart and moved in at the end, so a bad entry returns false and leaves the
    // component's list as it was: with two good entries and a third lacking "asset", neither good
    // one is kept.
    std::vector<std::shared_ptr<engine::Texture2D>> out;
    for (const auto& e : j) {
      if (!e.is_object() || !e.contains("asset") || !e["asset"].is_string()) return false;
      out.push_back(engine::Resources::Load<engine::Texture2D>(e["asset"].get<std::string>()));
    }
    static_cast<LVTextureHandle&>(c).textures = std::move(out);
    return true;
  };
  engine::TypeRegistry::Register<LVTextureHandle>("LVTextureHandle").CustomField(std::move(textures));
  engine::TypeRegistry::Register<LVPathDirty>("LVPathDirty")
      .Field("pathColor", &LVPathDirty::pathColor)
      .Field("isLocal", &LVPathDirty::isLocal)
      .Field("nodesList", &LVPathDirty::nodesList);
}
