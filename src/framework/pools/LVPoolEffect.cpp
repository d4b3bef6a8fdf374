/*
 * Sends a stopped effect back to the pool that lent it, converts the pool counts to and from JSON,
 * and registers the effect types with their stored fields.
 */
#include "framework/pools/LVPoolEffect.h"

#include "engine/core/type_registry.h"

void LVPoolEffect::OnStop() {
  // Back to the pool once; PutBack clears putback, so a later stop returns nothing.
  if (m_PoolContext && m_PoolContext->putback) {
    // Called through a copy because PutBack clears the context's putback while the call is still
    // running, which would destroy the function being executed.
    auto putback = m_PoolContext->putback;
    putback(this);
  }
}

void to_json(nlohmann::json& j, const PoolInfo& p) {
  j = nlohmann::json{{"preInitCount", p.preInitCount}, {"increaseCount", p.increaseCount}, {"maxCount", p.maxCount}};
}
void from_json(const nlohmann::json& j, PoolInfo& p) {
  // A missing key falls back to the struct's own default, so {} gives 1, 1 and -1.
  p.preInitCount = j.value("preInitCount", 1);
  p.increaseCount = j.value("increaseCount", 1);
  p.maxCount = j.value("maxCount", -1);
}

void RegisterEffectTypes() {
  engine::RegisterFxTypes();
  // Makes repeated calls harmless: finding LVEffect is taken to mean that both types are
  // registered.
  if (engine::TypeRegistry::Find("LVEffect")) return;
  engine::TypeRegistry::Register<LVEffect>("LVEffect")
      .Field("checkDisable", &LVEffect::checkDisable)
      .Field("m_IsBillboard", &LVEffect::m_IsBillboard)
      .Field("m_LifeTimeMax", &LVEffect::m_LifeTimeMax);
  engine::TypeRegistry::Register<LVPoolEffect, LVEffect>("LVPoolEffect").Field("m_PoolInfo", &LVPoolEffect::m_PoolInfo);
}
