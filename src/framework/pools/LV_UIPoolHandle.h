#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "framework/pools/LVPoolObj.h"
#include "framework/pools/ObjPool_Core_LVObjPool.h"

// Pools of UI objects, one per template, under one holder object "[UIPoolSet]" (made under the owner's transform).
// A pool's id is its template's instance id, so two templates never share a pool; its idle objects wait under
// "pool_<template name>". Every object taken out carries a PoolContext whose put-back goes to this handle (and does
// nothing once the handle is gone). Main thread.
class LV_UIPoolHandle {
 public:
  using Pool = ObjPool::Core::LVObjPool<LVPoolObj>;

  explicit LV_UIPoolHandle(engine::Transform* holder);
  ~LV_UIPoolHandle();
  LV_UIPoolHandle(const LV_UIPoolHandle&) = delete;
  LV_UIPoolHandle& operator=(const LV_UIPoolHandle&) = delete;

  void PreInitPool(engine::SceneObject* prefab);
  void PreInitPool(const std::string& prefabPath);
  LVPoolObj* TakeOut(engine::SceneObject* prefab);
  LVPoolObj* TakeOut(const std::string& prefabPath);
  bool PutBack(LVPoolObj* obj);
  void PutBackAll();
  void Clear();

  engine::SceneObject* poolsHolder() const { return m_PoolsHolder.Get(); }
  Pool* GetPool(int poolId);

 private:
  Pool* CreatePool(engine::SceneObject* prefab, int poolId, bool preInit);
  static engine::SceneObject* LoadPrefab(const std::string& path);

  engine::Handle<engine::SceneObject> m_PoolsHolder;
  std::map<int, std::unique_ptr<Pool>> m_PoolsDic;
  // Put-back functions hold this weakly, so an object that outlives the handle has nowhere to go, safely.
  std::shared_ptr<LV_UIPoolHandle*> m_Self;
};

// Owns a handle for the object it sits on; pre-fills the pool of `target` once when created.
class LV_UIPoolHandleImp : public engine::Behaviour {
 public:
  engine::Handle<engine::SceneObject> target;

  // Initialises (without pre-filling) when needed.
  LV_UIPoolHandle* poolSet();
  void Awake() override;

 private:
  void Init(bool preInit);
  std::unique_ptr<LV_UIPoolHandle> m_PoolSet;
  bool m_IsInit = false;
};
