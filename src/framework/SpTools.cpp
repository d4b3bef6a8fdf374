/*
 * Resolves a sprite in two steps, first its atlas through the m_AtlasDic cache or the resource
 * manager, then the sprite inside it. A failed atlas load is not cached, so the next request tries
 * again.
 */
#include "framework/SpTools.h"

#include "framework/resources/LVResMgr.h"

engine::SpritePtr SpTools::GetSprite(const std::string& spriteName, const std::string& atlasName) {
  if (spriteName.empty() || atlasName.empty()) return nullptr;
  // The two functions take their names in opposite order; both are strings, so a swap would still
  // compile.
  return LoadSprite(atlasName, spriteName);
}

engine::SpritePtr SpTools::LoadSprite(const std::string& atlasName, const std::string& spriteName) {
  if (const auto it = m_AtlasDic.find(atlasName); it != m_AtlasDic.end()) {
    if (it->second) return it->second->get_sprite(spriteName);
    m_AtlasDic.erase(it);
  }
  LVResMgr* res = LVResMgr::Instance();
  auto atlas = res ? res->Load<engine::SpriteAtlas>(std::string(kAtlasFolder) + atlasName) : nullptr;
  if (!atlas) return nullptr;
  m_AtlasDic[atlasName] = atlas;
  return atlas->get_sprite(spriteName);
}

void SpTools::Clear() { m_AtlasDic.clear(); }
