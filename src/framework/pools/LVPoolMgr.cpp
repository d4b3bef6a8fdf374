/*
 * Lends out poolable components from pools keyed by template path. TakeOut finds or builds the
 * pool, pops an element and writes into its context where it came from and how to return. PutBack
 * reads that context, so an element needs no path to go home and can do so by itself through
 * putback. The context stays with the element between loans, while putback is set on each loan and
 * cleared on return.
 */
#include "framework/pools/LVPoolMgr.h"

#include "engine/io/codec/stable_hash.h"
#include "framework/Debuger.h"
#include "framework/resources/LVResMgr.h"

void LVPoolMgr::OnInit() { m_PoolsHolder = sceneObject(); }

int LVPoolMgr::GeneratePoolId(const std::string& prefabPath) {
  if (prefabPath.empty()) {
    Debuger::LogError("PoolManager : GeneratePoolId() : prefabPath == null!");
    return 0;
  }
  return engine::StableHash32(prefabPath);
}

LVPoolMgr::Pool* LVPoolMgr::GetPool(const std::string& prefabPath) {
  const auto it = m_PoolsDic.find(prefabPath);
  if (it == m_PoolsDic.end()) return nullptr;
  return it->second.get();
}

LVPoolMgr::Pool* LVPoolMgr::CreateNewPool(const std::string& prefabPath, bool preInit) {
  engine::SceneObject* prefab = LVResMgr::Instance()->Load<engine::SceneObject>(prefabPath);
  if (!prefab) {
    // A failed creation stores nothing in the map, so the next request for this path tries the
    // load again.
    Debuger::LogError("PoolManager : CreateNewPool() : prefab is null! prefabPath = " + prefabPath);
    return nullptr;
  }
  const LVPoolObj* info = nullptr;
  for (const auto& c : prefab->components()) {
    // The first component on the template that implements LVPoolObj supplies the growth, bound and
    // pre-allocation counts; the loop leaves info null if there is none.
    if ((info = dynamic_cast<const LVPoolObj*>(c.get()))) break;
  }
  if (!info) {
    Debuger::LogError("PoolManager : CreateNewPool() : IPoolObject script is null! prefabPath = " + prefabPath);
    return nullptr;
  }
  engine::Transform* holder = m_PoolsHolder ? m_PoolsHolder->transform() : nullptr;
  engine::SceneObject* node = engine::SceneObject::Create("pool_" + prefab->name(), holder);
  auto pool = std::make_unique<Pool>(prefab, info->IncreaseCountInPool(), node->transform(), info->MaxCountInPool());
  if (preInit) pool->Alloc(info->PreInitCountInPool());
  Pool* raw = pool.get();
  m_PoolsDic[prefabPath] = std::move(pool);
  return raw;
}

void LVPoolMgr::PreInitPool(const std::string& prefabPath) {
  if (!GetPool(prefabPath)) CreateNewPool(prefabPath, true);
}

LVPoolObj* LVPoolMgr::TakeOut(const std::string& prefabPath) {
  Pool* pool = GetPool(prefabPath);
  if (!pool) pool = CreateNewPool(prefabPath, false);
  if (!pool) return nullptr;
  LVPoolObj* obj = pool->Pop();
  if (!obj) return nullptr;
  auto context = obj->poolContext();
  // Only an element without a context gets a new one. A reused element keeps its old context,
  // whose fields are overwritten below.
  if (!context) {
    context = std::make_shared<PoolContext>();
    obj->setPoolContext(context);
  }
  context->poolId = GeneratePoolId(prefabPath);
  context->poolKey = prefabPath;
  // Held by handle: an element that outlives the manager finds nobody to go back to, safely.
  const engine::Handle<LVPoolMgr> self(this);
  context->putback = [self](LVPoolObj* o) {
    LVPoolMgr* mgr = self.Get();
    return mgr && mgr->PutBack(o);
  };
  return obj;
}

bool LVPoolMgr::PutBack(LVPoolObj* obj) {
  if (!obj) return false;
  const auto context = obj->poolContext();
  if (!context) return false;
  Pool* pool = GetPool(context->poolKey);
  // A refused push leaves putback in place, so the element can still be returned later; it is
  // cleared only after success.
  if (!pool || !pool->Push(obj)) return false;
  context->putback = nullptr;
  return true;
}

void LVPoolMgr::Clear() {
  for (auto& [path, pool] : m_PoolsDic) pool->Clear(false);
  // Destroys the pools, so Pool pointers obtained earlier become invalid. PutBack for an element
  // still on loan then returns false unless its path has been pooled anew.
  m_PoolsDic.clear();
}
