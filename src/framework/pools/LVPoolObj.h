#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {
class SceneObject;
}

class LVPoolObj;

// Where a pooled element came from: the pool's id and key, and how to send it back (cleared once it is back).
struct PoolContext {
  int poolId = 0;
  std::string poolKey;  // the template path: pools are keyed by path, never by the 32-bit id alone
  std::function<bool(LVPoolObj*)> putback;
};

// A component that lives in a component pool (LVPoolMgr, LV_UIPoolHandle).
class LVPoolObj {
 public:
  virtual ~LVPoolObj() = default;
  virtual void OnSpawn() = 0;
  virtual void OnUnspawn() = 0;
  virtual int PreInitCountInPool() const = 0;
  virtual int IncreaseCountInPool() const = 0;
  virtual int MaxCountInPool() const = 0;
  virtual engine::SceneObject* attachedObject() const = 0;
  virtual std::shared_ptr<PoolContext> poolContext() const = 0;
  virtual void setPoolContext(std::shared_ptr<PoolContext> context) = 0;
};
