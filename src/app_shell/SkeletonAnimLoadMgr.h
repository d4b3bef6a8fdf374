#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/io/address_catalog.h"
#include "framework/SceneSingleton.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

// The animated pictures' skeleton objects, loaded on demand from the addressable catalogue, one live object per
// picture id, shown and hidden for the finish and detail panels.
//
// A load still in flight when its picture is destroyed (Destory, ReleaseAll) is released as soon as it completes,
// never left active: a panel that hid before the load finished would otherwise leave an object no one holds.
class SkeletonAnimLoadMgr : public SceneSingleton<SkeletonAnimLoadMgr> {
 public:
  static constexpr const char* Load_Path_Root = "Assets/Resources_ab/SkeletonAnims/";
  static constexpr const char* kTemplateExtension = ".prefab";
  using Callback = std::function<void()>;

  std::map<std::string, engine::AddressCatalog::Handle> currentHandles;
  bool IsDone = false;

  // The catalogue address of a picture's skeleton template.
  static std::string AddressOf(const std::string& picName);

  // Loads and instantiates the picture's skeleton (only for animated pictures) under `parent` (none: the scene
  // root); calls onComplete exactly once at the end, within the call when there is nothing to load.
  void PreLoad(const std::string& picName, engine::Transform* parent, Callback onComplete);
  void CheckLoadIfNeed(const std::string& picName);
  void Show(const std::string& picName, engine::Transform* parent);
  void Hide(const std::string& picName);
  void Destory(const std::string& picName);
  void ReleaseAll();
  void Load();

  // The held object of a picture, or null.
  engine::SceneObject* HeldObject(const std::string& picName) const;
  // Loads started and not yet completed.
  int LoadsInFlight() const { return m_loadsInFlight; }

 protected:
  void OnInit() override {}

 private:
  void OnLoaded(const std::string& picName, engine::AddressCatalog::Handle handle, uint64_t generation);
  uint64_t GenerationOf(const std::string& picName) const;

  // Bumped for a picture by Destory and for every picture by ReleaseAll: a load that started under an older value
  // completes into a release.
  std::map<std::string, uint64_t> m_generations;
  uint64_t m_allGeneration = 0;
  int m_loadsInFlight = 0;
};
