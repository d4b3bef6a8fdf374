/*
 * Keeps a separate set of component pools under one holder node, for an owner that wants its own
 * rather than the global manager's. Pools are keyed by the template's instance id, and TakeOut
 * writes that id and a return function into the element's context for PutBack to use.
 * LV_UIPoolHandleImp is the component that owns such a set and builds it on Awake or on first
 * access, whichever comes first.
 */
#include "framework/pools/LV_UIPoolHandle.h"

#include "engine/core/transform.h"
#include "framework/Debuger.h"
#include "framework/resources/LVResMgr.h"

// m_Self is a small shared cell holding this object's address. Return functions keep a weak
// pointer to the cell instead of a bare this, so they can tell when the set is gone.
LV_UIPoolHandle::LV_UIPoolHandle(engine::Transform* holder) : m_Self(std::make_shared<LV_UIPoolHandle*>(this)) {
  engine::SceneObject* set = engine::SceneObject::Create("[UIPoolSet]", nullptr);
  if (holder) set->transform()->SetParent(holder, engine::Keep::Local);
  m_PoolsHolder = engine::Handle<engine::SceneObject>(set);
}

// Emptying the cell makes return functions that are still held by elements answer false, even if
// someone has the cell locked at that moment.
LV_UIPoolHandle::~LV_UIPoolHandle() { *m_Self = nullptr; }

engine::SceneObject* LV_UIPoolHandle::LoadPrefab(const std::string& path) {
  LVResMgr* res = LVResMgr::Instance();
  return res ? res->Load<engine::SceneObject>(path) : nullptr;
}

LV_UIPoolHandle::Pool* LV_UIPoolHandle::GetPool(int poolId) {
  const auto it = m_PoolsDic.find(poolId);
  if (it == m_PoolsDic.end()) return nullptr;
  if (!it->second) {
    m_PoolsDic.erase(it);
    return nullptr;
  }
  return it->second.get();
}

LV_UIPoolHandle::Pool* LV_UIPoolHandle::CreatePool(engine::SceneObject* prefab, int poolId, bool preInit) {
  if (!prefab) {
    Debuger::Log("LV_UIPoolHandle: the pool's template is missing");
    return nullptr;
  }
  const LVPoolObj* info = nullptr;
  for (const auto& c : prefab->components()) {
    if ((info = dynamic_cast<const LVPoolObj*>(c.get()))) break;
  }
  if (!info) {
    Debuger::Log("LV_UIPoolHandle: template '" + prefab->name() + "' has no poolable component");
    return nullptr;
  }
  engine::SceneObject* set = m_PoolsHolder.Get();
  engine::SceneObject* node = engine::SceneObject::Create("pool_" + prefab->name(), set ? set->transform() : nullptr);
  auto pool = std::make_unique<Pool>(prefab, info->IncreaseCountInPool(), node->transform(), info->MaxCountInPool());
  if (preInit) pool->Alloc(info->PreInitCountInPool());
  Pool* raw = pool.get();
  m_PoolsDic[poolId] = std::move(pool);
  return raw;
}

void LV_UIPoolHandle::PreInitPool(engine::SceneObject* prefab) {
  if (!prefab) return;
  // The key is the instance id of the loaded template, so a path and a direct pointer reach the
  // same pool when they lead to the same object.
  if (!GetPool(prefab->InstanceId())) CreatePool(prefab, prefab->InstanceId(), true);
}

void LV_UIPoolHandle::PreInitPool(const std::string& prefabPath) { PreInitPool(LoadPrefab(prefabPath)); }

LVPoolObj* LV_UIPoolHandle::TakeOut(engine::SceneObject* prefab) {
  if (!prefab) return nullptr;
  const int id = prefab->InstanceId();
  Pool* pool = GetPool(id);
  if (!pool) pool = CreatePool(prefab, id, false);
  if (!pool) return nullptr;
  LVPoolObj* obj = pool->Pop();
  if (!obj) return nullptr;
  auto context = obj->poolContext();
  if (!context) {
    context = std::make_shared<PoolContext>();
    obj->setPoolContext(context);
  }
  // PutBack looks the pool up by this id. poolKey is not written here, unlike in LVPoolMgr.
  context->poolId = id;
  std::weak_ptr<LV_UIPoolHandle*> self = m_Self;
  context->putback = [self](LVPoolObj* o) {
    auto s = self.lock();
    return s && *s && (*s)->PutBack(o);
  };
  return obj;
}

LVPoolObj* LV_UIPoolHandle::TakeOut(const std::string& prefabPath) { return TakeOut(LoadPrefab(prefabPath)); }

bool LV_UIPoolHandle::PutBack(LVPoolObj* obj) {
  if (!obj) return false;
  const auto context = obj->poolContext();
  if (!context) return false;
  Pool* pool = GetPool(context->poolId);
  if (!pool || !pool->Push(obj)) return false;
  // Cleared only once the pool has accepted the element, so that a later stop of an LVPoolEffect
  // does not return it twice.
  context->putback = nullptr;
  return true;
}

void LV_UIPoolHandle::PutBackAll() {
  for (auto& [id, pool] : m_PoolsDic) {
    if (!pool) continue;
    pool->PushAll([](LVPoolObj* o) {
      // Does for each element passed in what PutBack does for one: its return function goes, but
      // its context stays for the next loan.
      if (auto c = o->poolContext()) c->putback = nullptr;
    });
  }
}

void LV_UIPoolHandle::Clear() {
  for (auto& [id, pool] : m_PoolsDic) {
    if (pool) pool->Clear(true);
  }
  m_PoolsDic.clear();
}

LV_UIPoolHandle* LV_UIPoolHandleImp::poolSet() {
  // Access before Awake builds the set without pre-allocation, so callers need not wait for Awake.
  if (!m_IsInit) Init(false);
  return m_PoolSet.get();
}

void LV_UIPoolHandleImp::Awake() { Init(true); }

void LV_UIPoolHandleImp::Init(bool preInit) {
  // The first call wins. If poolSet() ran before Awake, Init(true) stops here and target is not
  // pre-allocated; its pool is then made by the first TakeOut.
  if (m_IsInit) return;
  m_IsInit = true;
  m_PoolSet = std::make_unique<LV_UIPoolHandle>(transform());
  if (preInit) m_PoolSet->PreInitPool(target.Get());
}
