#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/resources/LVResDefine.h"
#include "framework/SceneSingleton.h"

// The asset-bundle side of the loader. No bundle ships in this version: the manifest and bundle loads end with
// none (logged), and every lookup finds nothing, so LVResMgr serves everything from the built-in resources. The
// mapping file is still read, so content that names bundles keeps working once bundles exist.
class LVABMgr : public SceneSingleton<LVABMgr> {
 public:
  // Stands in for a loaded bundle: this version never holds one.
  struct AssetBundle {
    std::string name;
  };

  bool TryGetAssetBundleName(const std::string& pathInResources, std::string& bundleName) const;
  const AssetBundle* GetAssetBundle(const std::string& assetBundleName) const;
  const std::vector<std::string>& GetAllBundleNames() const { return m_AllBundleNames; }
  std::string GetPath(const std::string& bundleName) const;
  std::optional<std::vector<std::string>> GetDependencies(const std::string& name) const;
  void GetAllDependenciesDeep(const std::string& name, std::optional<std::vector<std::string>>& list) const;

  // Both end with nothing found (there are no bundle files); callbacks run at the next frame.
  void LoadManifest(std::function<void(bool manifestLoaded)> onFinish);
  void InitDependencies(std::function<void()> onFinish);
  void LoadAssetBundles(const std::vector<std::string>& assetBundleNames, bool includeDepends,
                        std::function<void()> onFinish);
  void LoadAllAssetBundles();

  const std::vector<AssetConfig>& configList() const { return m_AssetConfigList; }

 protected:
  void OnInit() override;

 private:
  void InitAssetConfig();

  bool m_ManifestLoaded = false;
  std::vector<std::string> m_AllBundleNames;
  std::map<std::string, std::vector<std::string>> m_DependenciesDic;
  std::map<std::string, AssetBundle> m_AssetBundlesDic;
  std::vector<AssetConfig> m_AssetConfigList;
  std::map<std::string, AssetConfig> m_AssetConfigDic;
};
