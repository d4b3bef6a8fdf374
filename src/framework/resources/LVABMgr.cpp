/*
 * Maps resource paths to bundle names and answers dependency queries from tables in memory. OnInit
 * fills a list and a by-path map from the mapping file, and the name lookup picks one of the two
 * by whether the path has an extension. The load methods report through callbacks, which
 * LoadAllAssetBundles chains: dependencies first, then bundles if the manifest flag is set.
 */
#include "framework/resources/LVABMgr.h"

#include <algorithm>

#include "engine/io/files.h"
#include "framework/CoroutineCtr.h"
#include "framework/Debuger.h"
#include "framework/resources/LVAssetTools.h"

void LVABMgr::OnInit() {
  sceneObject()->SetHidden(true);
  InitAssetConfig();
}

void LVABMgr::InitAssetConfig() {
  const auto list = LVAssetTools::LoadAssetBundleConfig();
  // Without a mapping both tables stay empty and every name lookup returns false.
  if (!list) return;
  // The list keeps file order and repeated paths. Its scan stops at the first match and emplace
  // ignores a key already present, so both kinds of lookup agree on the first line for a path.
  m_AssetConfigList = *list;
  for (const AssetConfig& c : m_AssetConfigList) m_AssetConfigDic.emplace(c.pathInResources, c);  // first wins
}

bool LVABMgr::TryGetAssetBundleName(const std::string& pathInResources, std::string& bundleName) const {
  if (pathInResources.empty()) return false;
  // A path without an extension can't be a key of the map, so the list is scanned: "ui/a" matches
  // "ui/a.prefab" or "ui/a.png", whichever the file lists first. On failure bundleName is left
  // untouched.
  if (engine::files::Extension(pathInResources).empty()) {
    for (const AssetConfig& c : m_AssetConfigList) {
      if (engine::files::WithoutExtension(c.pathInResources) == pathInResources) {
        bundleName = c.bundleName;
        return true;
      }
    }
    return false;
  }
  const auto it = m_AssetConfigDic.find(pathInResources);
  if (it == m_AssetConfigDic.end()) return false;
  bundleName = it->second.bundleName;
  return true;
}

const LVABMgr::AssetBundle* LVABMgr::GetAssetBundle(const std::string& assetBundleName) const {
  if (assetBundleName.empty()) return nullptr;
  const auto it = m_AssetBundlesDic.find(assetBundleName);
  return it == m_AssetBundlesDic.end() ? nullptr : &it->second;
}

std::string LVABMgr::GetPath(const std::string& bundleName) const {
  std::string root = LVResDefine::AssetBundleDataPath();
  if (root.empty() || root.back() != '/') root += '/';
  return root + bundleName;
}

// No value means the name is unknown; an empty vector would mean a known bundle without
// dependencies.
std::optional<std::vector<std::string>> LVABMgr::GetDependencies(const std::string& name) const {
  const auto it = m_DependenciesDic.find(name);
  if (it == m_DependenciesDic.end()) return std::nullopt;
  return it->second;
}

// Collects name and everything it depends on, directly or not, without duplicates. If A needs B
// and C, and B needs C, an unset list ends as A, B, C. A list that is already set is extended as
// it is, without adding name itself.
void LVABMgr::GetAllDependenciesDeep(const std::string& name, std::optional<std::vector<std::string>>& list) const {
  if (!list) list = std::vector<std::string>{name};
  const auto deps = GetDependencies(name);
  if (!deps) return;
  std::vector<std::string> added;
  for (const std::string& d : *deps) {
    // This test also ends cycles: if B needs A again, A is already listed and is not followed a
    // second time.
    if (std::find(list->begin(), list->end(), d) == list->end()) {
      list->push_back(d);
      added.push_back(d);
    }
  }
  // Recursing only after the loop puts all direct dependencies ahead of deeper ones.
  for (const std::string& d : added) GetAllDependenciesDeep(d, list);
}

void LVABMgr::LoadManifest(std::function<void(bool)> onFinish) {
  if (m_ManifestLoaded) {
    if (onFinish) onFinish(true);
    return;
  }
  CoroutineCtr::DelayDoActionNextFrame([this, onFinish] {
    // No bundle format is read in this version: a manifest file, if one exists, is not loadable either.
    m_ManifestLoaded = false;
    if (onFinish) onFinish(false);
  });
}

void LVABMgr::InitDependencies(std::function<void()> onFinish) {
  // The manifest result is dropped here, so onFinish runs either way and must check
  // m_ManifestLoaded itself if it matters.
  LoadManifest([onFinish](bool) {
    if (onFinish) onFinish();
  });
}

void LVABMgr::LoadAssetBundles(const std::vector<std::string>& assetBundleNames, bool includeDepends,
                               std::function<void()> onFinish) {
  // An empty request finishes inside the call, others on the next frame, so a caller must cope
  // with both orders.
  if (assetBundleNames.empty()) {
    if (onFinish) onFinish();
    return;
  }
  (void)includeDepends;
  CoroutineCtr::DelayDoActionNextFrame([onFinish] {
    if (onFinish) onFinish();  // nothing could be loaded
  });
}

void LVABMgr::LoadAllAssetBundles() {
  Debuger::Log("LVABMgr: setting up bundle dependencies");
  InitDependencies([this] {
    if (!m_ManifestLoaded) {
      Debuger::Log("LVABMgr: no bundle manifest; every asset comes from the built-in resources");
      return;
    }
    Debuger::Log("LVABMgr: " + std::to_string(m_AllBundleNames.size()) + " bundles");
    LoadAssetBundles(m_AllBundleNames, true, [this] {
      Debuger::Log("LVABMgr: loaded " + std::to_string(m_AssetBundlesDic.size()) + " bundles");
    });
  });
}
