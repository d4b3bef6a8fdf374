/*
 * Lends out scene objects from pools found by template name and takes them back by the name of the
 * returned object. TakeOut loads or receives a template, makes its pool on first use and pops from
 * it; PutBack strips the clone suffix to find the same pool again. Since the name is the only
 * link, two templates with the same name share the pool of whichever came first. LVPoolHelper
 * forwards to the single manager.
 */
#include "framework/pools/LVObjPoolMgr.h"

#include "framework/Debuger.h"
#include "framework/resources/LVResMgr.h"

namespace {
constexpr std::string_view kCloneSuffix = "(Clone)";
}

void LVObjPoolMgr::OnInit() {
  engine::SceneObject* holder = engine::SceneObject::Find("[ObjPools]");
  if (!holder) holder = engine::SceneObject::Create("[ObjPools]");
  m_PoolsHolder = holder;
  sceneObject()->SetHidden(true);
}

void LVObjPoolMgr::PreInitPool(const std::string& templatePath, int initCount) {
  PreInitPool(LVResMgr::Instance()->Load<engine::SceneObject>(templatePath), initCount);
}

void LVObjPoolMgr::PreInitPool(engine::SceneObject* prefab, int initCount) {
  // An existing pool is left as it is, so initCount has no effect on a second call for the same
  // name.
  if (prefab && !GetPool(prefab->name())) CreateNewPool(prefab, true, initCount);
}

ObjectPool* LVObjPoolMgr::GetPool(const std::string& objectName) {
  if (objectName.empty()) return nullptr;
  const auto it = m_PoolDic.find(objectName);
  if (it == m_PoolDic.end()) return nullptr;
  // A pool whose parent node was destroyed is dropped here, on lookup, and the caller can then
  // build a fresh one.
  if (!it->second->idleParent()) {  // its node is gone
    m_PoolDic.erase(it);
    return nullptr;
  }
  return it->second.get();
}

ObjectPool* LVObjPoolMgr::CreateNewPool(engine::SceneObject* prefab, bool preInit, int preInitCount) {
  if (!prefab) {
    Debuger::LogError("ObjPoolManager : CreateNewPool() : prefab is null!");
    return nullptr;
  }
  engine::Transform* holder = m_PoolsHolder ? m_PoolsHolder->transform() : nullptr;
  engine::SceneObject* node = engine::SceneObject::Create("pool_" + prefab->name(), holder);
  auto pool = std::make_unique<ObjectPool>(prefab, 1, node->transform(), 0);
  if (preInit) pool->Alloc(preInitCount);
  ObjectPool* raw = pool.get();
  // Assigning over an existing name destroys the old pool and leaves pointers to it dangling,
  // which is why the callers here try GetPool first.
  m_PoolDic[prefab->name()] = std::move(pool);
  return raw;
}

engine::SceneObject* LVObjPoolMgr::TakeOut(const std::string& templatePath) {
  return TakeOut(LVResMgr::Instance()->Load<engine::SceneObject>(templatePath));
}

engine::SceneObject* LVObjPoolMgr::TakeOut(engine::SceneObject* prefab) {
  if (!prefab) return nullptr;
  ObjectPool* pool = GetPool(prefab->name());
  if (!pool) pool = CreateNewPool(prefab, false, 0);
  return pool ? pool->Pop() : nullptr;
}

bool LVObjPoolMgr::PutBack(engine::SceneObject* obj, const std::string& objName) {
  if (!obj) return false;
  std::string name = objName.empty() ? obj->name() : objName;
  // "Tile(Clone)" has 11 characters and the suffix 7, so the name is cut to 4, "Tile". One suffix
  // is removed per call.
  if (std::string_view(name).ends_with(kCloneSuffix)) name.resize(name.size() - kCloneSuffix.size());
  ObjectPool* pool = GetPool(name);
  return pool ? pool->Push(obj) : false;
}

void LVObjPoolMgr::Clear() {
  for (auto& [name, pool] : m_PoolDic) pool->Clear(false);
  m_PoolDic.clear();
}

void LVPoolHelper::PreLoad(engine::SceneObject* prefab, int count) {
  LVObjPoolMgr::Instance()->PreInitPool(prefab, count);
}
void LVPoolHelper::PreLoad(const std::string& templatePath, int count) {
  LVObjPoolMgr::Instance()->PreInitPool(templatePath, count);
}
engine::SceneObject* LVPoolHelper::Pop(engine::SceneObject* prefab) {
  return LVObjPoolMgr::Instance()->TakeOut(prefab);
}
engine::SceneObject* LVPoolHelper::Pop(const std::string& templatePath) {
  return LVObjPoolMgr::Instance()->TakeOut(templatePath);
}
bool LVPoolHelper::Push(engine::SceneObject* obj) {
  LVObjPoolMgr* mgr = LVObjPoolMgr::InstanceNotAutoCreate();
  // With no manager or no matching pool the answer is false, and the object stays with the caller.
  return mgr ? mgr->PutBack(obj) : false;
}
