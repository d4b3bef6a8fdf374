#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/handle.h"
#include "framework/pools/ObjectPool.h"
#include "framework/SceneSingleton.h"

// Scene-object pools keyed by template name, under one holder object "[ObjPools]". Main thread.
class LVObjPoolMgr : public SceneSingleton<LVObjPoolMgr> {
 public:
  void PreInitPool(const std::string& templatePath, int initCount);
  void PreInitPool(engine::SceneObject* prefab, int initCount);
  ObjectPool* GetPool(const std::string& objectName);
  ObjectPool* CreateNewPool(engine::SceneObject* prefab, bool preInit, int preInitCount);
  engine::SceneObject* TakeOut(const std::string& templatePath);
  engine::SceneObject* TakeOut(engine::SceneObject* prefab);
  // The pool is the one named objName, else the object's own name, without a trailing "(Clone)".
  bool PutBack(engine::SceneObject* obj, const std::string& objName = "");
  void Clear();

 protected:
  void OnInit() override;

 private:
  engine::Handle<engine::SceneObject> m_PoolsHolder;
  std::map<std::string, std::unique_ptr<ObjectPool>> m_PoolDic;
};

// Static shortcuts over LVObjPoolMgr; Push never creates the manager.
class LVPoolHelper {
 public:
  static void PreLoad(engine::SceneObject* prefab, int count);
  static void PreLoad(const std::string& templatePath, int count);
  static engine::SceneObject* Pop(engine::SceneObject* prefab);
  static engine::SceneObject* Pop(const std::string& templatePath);
  static bool Push(engine::SceneObject* obj);
};
