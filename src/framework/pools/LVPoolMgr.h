#pragma once

#include <map>
#include <memory>
#include <string>

#include "framework/pools/LVPoolObj.h"
#include "framework/pools/ObjPool_Core_LVObjPool.h"
#include "framework/SceneSingleton.h"

// Component pools (elements implement LVPoolObj) keyed by template path. The pool id of a path is its 32-bit
// hash, kept in each element's context for callers that read it; the pools themselves are keyed by the path, so
// two paths with the same hash never share a pool. Main thread.
class LVPoolMgr : public SceneSingleton<LVPoolMgr> {
 public:
  using Pool = ObjPool::Core::LVObjPool<LVPoolObj>;

  // The 32-bit stable hash of the path; an empty path logs "PoolManager : GeneratePoolId() : prefabPath == null!".
  static int GeneratePoolId(const std::string& prefabPath);

  Pool* GetPool(const std::string& prefabPath);
  Pool* CreateNewPool(const std::string& prefabPath, bool preInit);
  void PreInitPool(const std::string& prefabPath);
  // None when the pool cannot be made or is at its bound (no context is touched then).
  LVPoolObj* TakeOut(const std::string& prefabPath);
  bool PutBack(LVPoolObj* obj);
  void Clear();

 protected:
  void OnInit() override;

 private:
  engine::Handle<engine::SceneObject> m_PoolsHolder;
  std::map<std::string, std::unique_ptr<Pool>> m_PoolsDic;
};
