#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/io/resources.h"
#include "framework/SceneSingleton.h"

// Every packaged asset that code asks for by path comes through here: first the loaded asset bundles (none ship
// in this version), then the package's built-in resources; what was found is cached by the caller's path until
// Clear. A path's extension is dropped only at its end ("a.b/c.prefab" -> "a.b/c"), for Load and LoadAsync
// alike. Templates are loaded as prototype objects (T = engine::SceneObject): inactive copies kept out of the
// scene, which pools and callers copy with engine::Instantiate. Main thread.
class LVResMgr : public SceneSingleton<LVResMgr> {
 public:
  template <class T>
  using AssetPtr = std::conditional_t<std::is_same_v<T, engine::SceneObject>, engine::SceneObject*, std::shared_ptr<T>>;

  template <class T>
  AssetPtr<T> Load(std::string_view path) {
    Entry* e = Lookup(path);
    if (e) return e->type == std::type_index(typeid(T)) ? As<T>(*e) : AssetPtr<T>{};
    Entry found = LoadBuiltIn<T>(path);
    if (!found.alive()) return AssetPtr<T>{};
    return As<T>(Store(std::string(path), std::move(found)));
  }

  // Never finishes inside the call, except from the cache (progress 1 and the asset at once). Callbacks of one
  // path in flight are joined, in the order given. Clear() aborts loads in flight: they call nothing.
  template <class T>
  void LoadAsync(const std::string& path, std::function<void(AssetPtr<T>)> onFinish,
                 std::function<void(float)> onProgress = nullptr) {
    StartAsync(
        path, std::type_index(typeid(T)), [this, path] { return LoadBuiltIn<T>(path); },
        onFinish ? std::function<void(const Entry*)>([onFinish](const Entry* e) {
          onFinish(e && e->type == std::type_index(typeid(T)) ? As<T>(*e) : AssetPtr<T>{});
        })
                 : nullptr,
        std::move(onProgress));
  }

  // Each path's callback gets its asset; onTotalProgress the mean progress; onAllFinish runs when all are done.
  // Nothing happens (not even onAllFinish) for an empty map.
  template <class T>
  void LoadMultiAsync(const std::map<std::string, std::function<void(AssetPtr<T>)>>& loadInfo,
                      std::function<void()> onAllFinish, std::function<void(float)> onTotalProgress = nullptr);

  void Clear();
  int CachedCount() const { return static_cast<int>(m_AssetsDic.size()); }
  int LoadingCount() const { return static_cast<int>(m_LoadingAssetDic.size()); }

 protected:
  void OnInit() override;

 private:
  struct Entry {
    std::type_index type = typeid(void);
    std::shared_ptr<void> asset;
    engine::Handle<engine::SceneObject> prototype;
    bool is_prototype = false;
    bool alive() const { return is_prototype ? static_cast<bool>(prototype) : static_cast<bool>(asset); }
  };
  struct AssetLoadInfo {
    std::string m_Path;
    std::type_index type = typeid(void);
    float m_LoadProgress = 0;
    bool m_IsAbort = false;
    std::vector<std::function<void(const Entry*)>> m_OnFinish;
    std::vector<std::function<void(float)>> m_OnProgress;
    std::function<Entry()> load;
  };

  template <class T>
  static AssetPtr<T> As(const Entry& e) {
    if constexpr (std::is_same_v<T, engine::SceneObject>) {
      return e.prototype.Get();
    } else {
      return std::static_pointer_cast<T>(e.asset);
    }
  }

  template <class T>
  Entry LoadBuiltIn(std::string_view path) {
    Entry e;
    e.type = typeid(T);
    const std::string resource = StripExtension(path);
    if constexpr (std::is_same_v<T, engine::SceneObject>) {
      e.is_prototype = true;
      e.prototype = MakePrototype(resource);
    } else {
      e.asset = engine::Resources::Load<T>(resource);
    }
    return e;
  }

  static std::string StripExtension(std::string_view path);
  engine::SceneObject* MakePrototype(const std::string& resourcePath);
  Entry* Lookup(std::string_view path);
  const Entry& Store(std::string path, Entry e);
  void StartAsync(const std::string& path, std::type_index type, std::function<Entry()> load,
                  std::function<void(const Entry*)> onFinish, std::function<void(float)> onProgress);
  engine::Routine LoadAssetAsync(std::shared_ptr<AssetLoadInfo> info);
  template <class T>
  friend class MultiAssetLoader;

  std::map<std::string, Entry, std::less<>> m_AssetsDic;
  std::map<std::string, std::shared_ptr<AssetLoadInfo>, std::less<>> m_LoadingAssetDic;
  engine::Handle<engine::SceneObject> m_PrototypeHolder;
};

// Loads several paths and reports when all are done (LVResMgr::LoadMultiAsync).
template <class T>
class MultiAssetLoader : public std::enable_shared_from_this<MultiAssetLoader<T>> {
 public:
  struct AssetLoadingInfo {
    std::string path;
    bool isFinished = false;
    float progress = 0;
  };

  MultiAssetLoader(std::vector<std::string> paths, LVResMgr* mono) : m_Paths(std::move(paths)), m_Mono(mono) {}

  void LoadAssetsAsync(std::function<void(const std::string&, LVResMgr::AssetPtr<T>)> onOneFinish,
                       std::function<void()> onAllFinish, std::function<void(float)> onTotalProgress) {
    m_IsAllFinish = false;
    m_TotalProgress = 0;
    m_FinishedDic.clear();
    for (const std::string& p : m_Paths) m_FinishedDic[p] = AssetLoadingInfo{p};
    auto self = this->shared_from_this();
    LVResMgr* mono = m_Mono.Get();
    if (!mono) return;  // the manager is gone: nothing can load, and nothing reports
    for (const std::string& p : m_Paths) {
      mono->LoadAsync<T>(
          p,
          [self, p, onOneFinish](LVResMgr::AssetPtr<T> asset) {
            if (onOneFinish) onOneFinish(p, asset);
            self->RecordFinish(p);
          },
          [self, p, onTotalProgress](float progress) {
            self->RecordProgress(p, progress);
            if (onTotalProgress) onTotalProgress(self->m_TotalProgress);
          });
    }
    mono->StartRoutine(CheckAll(self, std::move(onAllFinish), std::move(onTotalProgress)));
  }

  void RecordFinish(const std::string& path) {
    m_FinishedDic[path].isFinished = true;
    bool all = true;
    for (const auto& [p, info] : m_FinishedDic) all = all && info.isFinished;
    m_IsAllFinish = all;
  }
  void RecordProgress(const std::string& path, float progress) {
    m_FinishedDic[path].progress = progress;
    float sum = 0;
    for (const auto& [p, info] : m_FinishedDic) sum += info.progress;
    m_TotalProgress = m_FinishedDic.empty() ? 0 : sum / static_cast<float>(m_FinishedDic.size());
  }
  bool isAllFinish() const { return m_IsAllFinish; }
  float totalProgress() const { return m_TotalProgress; }

 private:
  static engine::Routine CheckAll(std::shared_ptr<MultiAssetLoader> self, std::function<void()> onAllFinish,
                                  std::function<void(float)> onTotalProgress) {
    while (!self->m_IsAllFinish) co_yield engine::NextFrame{};
    if (self->m_TotalProgress < 1) {
      self->m_TotalProgress = 1;
      if (onTotalProgress) onTotalProgress(1);
    }
    if (onAllFinish) onAllFinish();
  }

  std::vector<std::string> m_Paths;
  engine::Handle<LVResMgr> m_Mono;
  std::map<std::string, AssetLoadingInfo> m_FinishedDic;
  bool m_IsAllFinish = false;
  float m_TotalProgress = 0;
};

template <class T>
void LVResMgr::LoadMultiAsync(const std::map<std::string, std::function<void(AssetPtr<T>)>>& loadInfo,
                              std::function<void()> onAllFinish, std::function<void(float)> onTotalProgress) {
  if (loadInfo.empty()) return;
  std::vector<std::string> paths;
  for (const auto& [p, cb] : loadInfo) paths.push_back(p);
  auto loader = std::make_shared<MultiAssetLoader<T>>(std::move(paths), this);
  auto callbacks = loadInfo;
  loader->LoadAssetsAsync(
      [callbacks](const std::string& p, AssetPtr<T> asset) {
        const auto it = callbacks.find(p);
        if (it != callbacks.end() && it->second) it->second(asset);
      },
      std::move(onAllFinish), std::move(onTotalProgress));
}
