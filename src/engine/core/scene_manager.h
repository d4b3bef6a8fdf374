#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/async_op.h"

namespace engine {

class Object;
class Scene;

// One entry of "scenes.json": [{"index": 0, "name": "Main", "path": "Scenes/Main"}].
struct SceneInfo {
  int index = 0;
  std::string name;
  std::string path;
};

// Scenes: additive loads only, unloads, the active scene and the persistent scene. Main thread only (other threads
// are refused with an error).
class SceneManager {
 public:
  // The scene list, normally from "scenes.json". Scene 0 is loaded by Engine::Init.
  static void SetSceneList(std::vector<SceneInfo> scenes);
  static const std::vector<SceneInfo>& SceneList();
  // Parses "scenes.json"; none (and a log line) when it is not a list of {index, name, path}.
  static std::optional<std::vector<SceneInfo>> ParseSceneList(std::string_view json);

  // How a scene file becomes objects: `parse` runs off the main thread and gives an opaque parsed form (null: the
  // scene cannot be loaded, logged by the parser); `build` runs at the publish, inside a build scope, with a non-null
  // parsed form, and makes the scene's roots. A scene without a path (or without a source) loads empty. Without a
  // source every scene loads empty.
  using Parser = std::function<std::shared_ptr<const void>(const SceneInfo&)>;
  using Builder = std::function<void(const SceneInfo&, const std::shared_ptr<const void>&, Scene&)>;
  static void SetSceneSource(Parser parse, Builder build);

  // The only load mode: additive. Parses off the main thread (progress below 0.9); at a publish it builds the scene
  // (Awake, OnEnable run) and the operation is done with progress 1. An unknown index or name logs an error and
  // gives an operation that is done at the next publish with nothing loaded.
  static AsyncOp LoadSceneAdditiveAsync(int index);
  static AsyncOp LoadSceneAdditiveAsync(std::string_view name);
  // Loads scene `index` at once (engine start-up).
  static Scene* LoadSceneNow(int index);
  // Destroys the scene's objects at the call; done at the next publish. The last loaded scene stays (error).
  static AsyncOp UnloadSceneAsync(Scene* scene);
  // Drops assets that only the cache holds, through the hook the resource layer sets; done at the next publish.
  static AsyncOp UnloadUnusedAssetsAsync();
  static void SetUnusedAssetsHook(std::function<void()> hook);

  static Scene* GetActiveScene();
  static bool SetActiveScene(Scene* scene);
  // Loaded scenes in load order, the persistent one last (when it exists).
  static std::vector<Scene*> LoadedScenes();
  static Scene* GetSceneByName(std::string_view name);
  static int sceneCount();

  // Moves obj's whole root tree (called on a child, the tree it belongs to) into the persistent scene, which only
  // quit and a world reset clear. Components move their object's tree.
  static void KeepAcrossScenes(Object* obj);
  static Scene* PersistentScene();

  // Engine internal: scene loads in flight (reset waits for their parsers).
  static void JoinLoads();
  static void ResetState();
};

// The engine's name for marking an object to survive scene changes.
inline void KeepAcrossScenes(Object* obj) { SceneManager::KeepAcrossScenes(obj); }

}  // namespace engine
