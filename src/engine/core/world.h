#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Behaviour;
class Component;
class Object;
class Scene;
class SceneObject;
class Transform;

// The lifetime of everything in the engine: the objects of every scene, the hook dispatch, the destroy pass, and
// the reset that tests run between cases. Main thread only. The world owns the memory of scene objects (and their
// components); scenes list their roots. Most of this is for the engine itself; app code uses SceneObject,
// Behaviour, Destroy, Instantiate and SceneManager.
class World {
 public:
  // Tears down every scene (the persistent one too) with its hooks, stops routines, joins workers, empties the
  // main-thread queue, restarts clocks, frame count, ids and time scale, runs the registered static resets, and
  // logs an error when a handle target is still alive. The engine must be initialised again afterwards.
  static void Reset();
  // Registered once by a type with static state (singletons, caches); run at every Reset, in registration order.
  static void AddStaticReset(std::function<void()> reset);

  // Live scene objects (not yet released).
  static int ObjectCount();

  // ----- engine internals -----
  static void Adopt(std::unique_ptr<SceneObject> object);
  static void OnComponentAttached(Component& component);
  static void SetActive(SceneObject& object, bool active);
  // After a reparent: runs the hooks when the object's active-in-hierarchy state changed.
  static void OnHierarchyChanged(SceneObject& object, bool was_active_in_hierarchy);
  // SetActive calls made from hooks inside an activation change of the same subtree, applied once it is over.
  static void DrainDeferredActivations();
  static void OnEnabledChanged(Behaviour& behaviour);
  static void DestroyObject(Object& object, bool immediate);
  static void RunStartPass();
  static void RunFixedUpdate();
  static void RunUpdate();
  static void RunLateUpdate();
  static void RunGui();
  static void RunDestroyPass();
  static void BroadcastPause(bool paused);
  static void BroadcastFocus(bool focused);
  static void BroadcastQuit();
  // Order of the pause, focus and quit broadcasts: creation order, its reverse, or a permutation given by tests.
  enum class BroadcastOrder { Registration, Reverse, Custom };
  static void SetBroadcastOrder(BroadcastOrder order,
                                std::function<std::vector<Behaviour*>(std::vector<Behaviour*>)> permute = {});
  static void TearDownAllScenes();
  // Calls one hook guarded: a throw is logged as "Exception in <hook> of <Type> on '<object>': <what>".
  static void Guarded(Behaviour& behaviour, const char* hook, const std::function<void()>& call);

  // Objects built inside a BuildScope get no hooks until the scope finishes; then Awake and OnEnable run for the
  // ones active in the hierarchy, depth-first (fields and refs are bound by then).
  static void BeginBuild();
  static void EndBuild();
  static bool Building();

  // Loaded scenes in load order, without the persistent one.
  static std::vector<Scene*>& Scenes();
  static Scene*& ActiveSceneRef();
  static Scene* PersistentScene(bool create);
  static Scene* AddScene(std::string name, int build_index, std::string path);
  static void RemoveScene(Scene* scene);
  static void MoveRootToScene(SceneObject& root, Scene* scene);
  // The active scene, made (scene 0, "Main") when none is loaded yet.
  static Scene* DefaultScene();

  static void MarkPendingDestroy(SceneObject& object);
  static void MarkAwoken(Behaviour& behaviour);
  static void RefreshLive(Behaviour& behaviour);
  static void SetOrderIndex(Behaviour& behaviour, size_t index);
  static void RunDestroyHooks(SceneObject& root);
  static void RunComponentDestroyHooks(Component& component);
  static void ForgetBehaviour(Behaviour& behaviour);
  static void FreeSubtree(SceneObject& root);
};

// RAII form of World::BeginBuild/EndBuild, for template builders and copies.
class BuildScope {
 public:
  BuildScope() { World::BeginBuild(); }
  ~BuildScope() { World::EndBuild(); }
  BuildScope(const BuildScope&) = delete;
  BuildScope& operator=(const BuildScope&) = delete;
};

}  // namespace engine
