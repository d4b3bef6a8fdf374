/*
 * Caches assets by path and lets asynchronous requests for one path share a single load.
 * StartAsync answers from the cache, joins a load in flight or starts LoadAssetAsync, which loads
 * a frame later, stores the result and then runs the callbacks. Clear stops pending loads through
 * a flag on their shared records.
 */
#include "framework/resources/LVResMgr.h"

#include "engine/core/routine.h"
#include "engine/io/files.h"
#include "engine/io/templates.h"

void LVResMgr::OnInit() { sceneObject()->SetHidden(true); }

std::string LVResMgr::StripExtension(std::string_view path) { return engine::files::WithoutExtension(path); }

engine::SceneObject* LVResMgr::MakePrototype(const std::string& resourcePath) {
  // A builder registered in code takes precedence over a template file of the same path.
  const bool built = engine::Templates::HasBuilder(resourcePath);
  const auto t = built ? nullptr : engine::Templates::Load(resourcePath);
  if (!t && !built) return nullptr;
  if (!m_PrototypeHolder) {
    // Prototypes sit under an inactive holder: they never wake; copies of them do.
    engine::SceneObject* holder = engine::SceneObject::Create("[Prototypes]", transform());
    // Must happen before the first prototype is created under the holder, or that prototype would
    // wake.
    holder->SetActive(false);
    holder->SetHidden(true);
    m_PrototypeHolder = holder;
  }
  // A template built in code is made the same way as one read from its file.
  engine::SceneObject* proto = built ? engine::Templates::Instantiate(resourcePath, m_PrototypeHolder->transform())
                                     : engine::Templates::Instantiate(*t, m_PrototypeHolder->transform());
  if (proto && t) proto->SetName(t->root().name);
  return proto;
}

// The returned pointer refers into the cache, so it holds only until that entry is erased or Clear
// runs.
LVResMgr::Entry* LVResMgr::Lookup(std::string_view path) {
  if (path.empty()) return nullptr;
  const auto it = m_AssetsDic.find(path);
  if (it == m_AssetsDic.end()) return nullptr;
  if (!it->second.alive()) {  // destroyed since: forget it and load again
    m_AssetsDic.erase(it);
    return nullptr;
  }
  return &it->second;
}

const LVResMgr::Entry& LVResMgr::Store(std::string path, Entry e) {
  auto [it, inserted] = m_AssetsDic.insert_or_assign(std::move(path), std::move(e));
  return it->second;
}

void LVResMgr::StartAsync(const std::string& path, std::type_index type, std::function<Entry()> load,
                          std::function<void(const Entry*)> onFinish, std::function<void(float)> onProgress) {
  if (path.empty()) {
    if (onFinish) onFinish(nullptr);
    return;
  }
  if (Entry* cached = Lookup(path)) {
    if (onProgress) onProgress(1);
    if (onFinish) onFinish(cached);
    return;
  }
  // A joining request adds only its callbacks; the first request's type and load function stay in
  // force, so a joiner that asked for another type receives null.
  if (const auto it = m_LoadingAssetDic.find(path); it != m_LoadingAssetDic.end()) {
    if (onFinish) it->second->m_OnFinish.push_back(std::move(onFinish));
    if (onProgress) it->second->m_OnProgress.push_back(std::move(onProgress));
    return;
  }
  auto info = std::make_shared<AssetLoadInfo>();
  info->m_Path = path;
  info->type = type;
  info->load = std::move(load);
  if (onFinish) info->m_OnFinish.push_back(std::move(onFinish));
  if (onProgress) info->m_OnProgress.push_back(std::move(onProgress));
  // Registered before the routine starts, so later requests for this path find the record and join
  // it.
  m_LoadingAssetDic[path] = info;
  StartRoutine(LoadAssetAsync(info));
}

engine::Routine LVResMgr::LoadAssetAsync(std::shared_ptr<AssetLoadInfo> info) {
  co_yield engine::NextFrame{};  // never done inside the call
  if (info->m_IsAbort) co_return;
  Entry found = info->load();
  // Loading may run code that calls Clear. Going on would then refill the emptied cache and could
  // erase a newer record for the same path.
  if (info->m_IsAbort) co_return;
  const bool ok = found.alive();
  if (ok) Store(info->m_Path, found);
  // Removed before any callback runs, so a callback that retries a failed path starts a new load
  // instead of joining this finished one.
  m_LoadingAssetDic.erase(info->m_Path);
  const Entry* stored = ok ? &found : nullptr;  // a copy: callbacks may clear the cache
  if (info->m_LoadProgress < 1) {
    info->m_LoadProgress = 1;
    for (const auto& p : info->m_OnProgress) p(1);
  }
  // The callbacks may load again; keep the record alive until they are done.
  const auto callbacks = info->m_OnFinish;
  for (const auto& f : callbacks) f(stored);
}

void LVResMgr::Clear() {
  // Each routine holds its own reference to its record, so emptying the map alone would not stop
  // it; the flag does.
  for (auto& [path, info] : m_LoadingAssetDic) info->m_IsAbort = true;
  m_LoadingAssetDic.clear();
  m_AssetsDic.clear();
}
