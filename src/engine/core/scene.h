#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class SceneObject;

// A loaded scene: its roots in order. A scene is unloaded as a whole (SceneManager::UnloadSceneAsync), which
// destroys its objects. The persistent scene holds the objects kept across scene changes (KeepAcrossScenes).
class Scene final : public Object {
 public:
  int buildIndex() const { return build_index_; }  // -1 for scenes that are not in the scene list
  const std::string& path() const { return path_; }
  bool isLoaded() const { return loaded_; }
  bool IsPersistent() const { return persistent_; }
  // Roots in order, without the ones pending destroy.
  std::vector<SceneObject*> GetRootObjects() const;
  int rootCount() const { return static_cast<int>(GetRootObjects().size()); }

 private:
  friend class World;
  friend class SceneManager;
  friend class Transform;
  friend class SceneObject;
  Scene(std::string name, int build_index, std::string path, bool persistent);

  int build_index_;
  std::string path_;
  bool loaded_ = false;
  bool persistent_;
  std::vector<SceneObject*> roots_;  // destroyed roots stay listed until the destroy pass
};

}  // namespace engine
