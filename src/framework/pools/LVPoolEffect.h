#pragma once

#include <memory>

#include "framework/LVEffect.h"
#include "framework/pools/LVPoolObj.h"

// The pool counts of a pooled effect (set on the template).
struct PoolInfo {
  int preInitCount = 1;
  int increaseCount = 1;
  int maxCount = -1;  // none
};

// An effect that lives in an LVPoolMgr pool and goes back to it by itself when it stops.
class LVPoolEffect : public LVEffect, public LVPoolObj {
 public:
  PoolInfo m_PoolInfo;

  void OnSpawn() override {}
  void OnUnspawn() override {}
  int PreInitCountInPool() const override { return m_PoolInfo.preInitCount; }
  int IncreaseCountInPool() const override { return m_PoolInfo.increaseCount; }
  int MaxCountInPool() const override { return m_PoolInfo.maxCount; }
  engine::SceneObject* attachedObject() const override { return sceneObject(); }
  std::shared_ptr<PoolContext> poolContext() const override { return m_PoolContext; }
  void setPoolContext(std::shared_ptr<PoolContext> context) override { m_PoolContext = std::move(context); }

 protected:
  void OnStop() override;

 private:
  std::shared_ptr<PoolContext> m_PoolContext;
};

// Registers LVEffect and LVPoolEffect with the component registry (start-up / test set-up).
void RegisterEffectTypes();
