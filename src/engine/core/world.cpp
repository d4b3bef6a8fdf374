/*
 * Owns the scene objects and scenes and drives behaviours from Awake to OnDestroy, all through one
 * static state. New behaviours join a list in creation order and wake at once, or together when
 * the outermost build scope ends. Frame passes walk that list by index. Destroying an object or
 * component marks it immediately and queues it, and RunDestroyPass later frees it, so pointers
 * held by code still on the stack stay valid until then. Hooks may re-enter most of these methods,
 * which is why flags change before hooks run and lists are copied before they are walked.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <exception>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/worker_thread.h"
#include "engine/core/routine_runner.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"

namespace engine {

namespace detail {
void RestartInstanceIds();
void MarkEngineReset();
}  // namespace detail

namespace {

struct DestroyEntry {
  Object* object;
  bool hooks_done;  // DestroyImmediate ran the hooks and detached it; the pass only frees it
};

// Holds a handle, not a pointer, because a hook may destroy the object before the change is
// applied.
struct DeferredActivation {
  Handle<SceneObject> object;
  bool active;
};

struct State {
  // The key is the object's own address, so erasing an entry is what frees the object.
  std::unordered_map<SceneObject*, std::unique_ptr<SceneObject>> objects;
  // A behaviour's order_index_ is its slot here. Released slots are set to null instead of erased,
  // which keeps the other indices right.
  std::vector<Behaviour*> behaviours;  // creation order; null once released
  size_t released_behaviours = 0;
  int pass_depth = 0;
  std::vector<DestroyEntry> destroy_queue;
  std::vector<std::unique_ptr<Scene>> scene_storage;
  std::vector<std::unique_ptr<Scene>> unloaded;  // freed by a destroy pass once their roots are released
  std::vector<Scene*> scenes;                    // loaded, in load order, without the persistent one
  Scene* active = nullptr;
  Scene* persistent = nullptr;
  // Counts nested build scopes; waking waits until it returns to 0.
  int build_depth = 0;
  std::vector<Component*> built;  // components made inside a build scope, in creation order
  std::vector<std::function<void()>> static_resets;
  std::vector<SceneObject*> activating;  // roots of activations in progress
  std::vector<DeferredActivation> deferred;
  World::BroadcastOrder order = World::BroadcastOrder::Registration;
  std::function<std::vector<Behaviour*>(std::vector<Behaviour*>)> permute;
};

State& S() {
  static State s;
  return s;
}

std::string HookSubject(const Behaviour& b) {
  // typeid on the reference gives the derived type, so the log names the actual behaviour class.
  return TypeRegistry::NameOf(typeid(b)) + " on '" + (b.sceneObject() ? b.sceneObject()->name() : std::string()) + "'";
}

template <class F>
void Call(Behaviour& b, const char* hook, F&& f) {
  // An exception ends at the hook that threw it, so the remaining behaviours still get their
  // calls.
  try {
    f();
  } catch (const std::exception& e) {
    LOG_EXCEPTION(std::string("Exception in ") + hook + " of " + HookSubject(b) + ": " + e.what());
  } catch (...) {
    LOG_EXCEPTION(std::string("Exception in ") + hook + " of " + HookSubject(b) + ": unknown exception");
  }
}

// A pass walks the behaviours that existed when it began; compaction waits until no pass runs.
struct PassGuard {
  PassGuard() { ++S().pass_depth; }
  ~PassGuard() {
    State& s = S();
    // Compacts when the outermost pass ends, once more than 64 slots and more than half are empty.
    // Of 200 slots, 100 released ones leave the list alone and 101 trigger it. Moving entries
    // during a pass would make its index loop skip or repeat behaviours.
    if (--s.pass_depth == 0 && s.released_behaviours > 64 && s.released_behaviours * 2 > s.behaviours.size()) {
      size_t w = 0;
      for (Behaviour* b : s.behaviours)
        if (b) {
          // The stored index must follow the move, or ForgetBehaviour would no longer find the
          // slot.
          World::SetOrderIndex(*b, w);
          s.behaviours[w++] = b;
        }
      s.behaviours.resize(w);
      s.released_behaviours = 0;
    }
  }
};

Behaviour* AsBehaviour(Component* c) { return dynamic_cast<Behaviour*>(c); }

// The single test for whether OnEnable should be in force; RefreshLive compares it with the
// current live_ flag.
bool WantsLive(const Behaviour& b) {
  const SceneObject* o = b.sceneObject();
  return b.HasAwoken() && b.enabled() && !b.IsPendingDestroy() && o && !o->IsPendingDestroy() && o->ActiveInHierarchy();
}

void ForEachPreOrder(SceneObject& root, const std::function<void(SceneObject&)>& f) {
  f(root);
  // Copied after f has run, so children that f adds are visited, while later changes to the tree
  // can't upset the loop.
  std::vector<Transform*> children = root.transform()->children();
  for (Transform* c : children) ForEachPreOrder(*c->sceneObject(), f);
}

void MarkPending(SceneObject& o) {
  ForEachPreOrder(o, [](SceneObject& x) { World::MarkPendingDestroy(x); });
}

}  // namespace

void World::SetOrderIndex(Behaviour& b, size_t index) { b.order_index_ = index; }

void World::MarkPendingDestroy(SceneObject& x) {
  x.pending_destroy_ = true;
  for (auto& c : x.components_) {
    c->pending_destroy_ = true;
    // Routines end now, not when the object is freed, so none resumes on a pending behaviour.
    if (auto* b = AsBehaviour(c.get())) RoutineRunner::StopAllFor(*b);
    ReleaseObjectHandle(*c);
  }
  ReleaseObjectHandle(x);
}

void World::Guarded(Behaviour& behaviour, const char* hook, const std::function<void()>& call) {
  Call(behaviour, hook, call);
}

void World::AddStaticReset(std::function<void()> reset) {
  // Empty functions are dropped because Reset calls each entry without testing it. The list itself
  // survives a Reset.
  if (reset) S().static_resets.push_back(std::move(reset));
}

int World::ObjectCount() { return static_cast<int>(S().objects.size()); }

void World::Adopt(std::unique_ptr<SceneObject> object) {
  // The address is taken before the move, since it serves as the key for the pointer that is
  // moved.
  SceneObject* raw = object.get();
  S().objects.emplace(raw, std::move(object));
}

// Awake (once), then OnEnable when the behaviour should be live.
static void Activate(Behaviour& b) {
  if (!b.HasAwoken()) {
    // Set before the call, so an Awake that changes its own object's state can't cause a second
    // Awake.
    World::MarkAwoken(b);
    Call(b, "Awake", [&] { b.Awake(); });
  }
  // Evaluated after Awake, so a behaviour that disables itself there gets no OnEnable.
  World::RefreshLive(b);
}

void World::MarkAwoken(Behaviour& b) { b.awoken_ = true; }

// Calls a hook just on a change, so OnEnable and OnDisable alternate. live_ flips before the call,
// and a nested refresh from inside the hook then finds nothing left to do.
void World::RefreshLive(Behaviour& b) {
  bool want = WantsLive(b);
  if (want && !b.live_) {
    b.live_ = true;
    Call(b, "OnEnable", [&] { b.OnEnable(); });
  } else if (!want && b.live_) {
    b.live_ = false;
    Call(b, "OnDisable", [&] { b.OnDisable(); });
  }
}

void World::OnComponentAttached(Component& component) {
  State& s = S();
  Behaviour* b = AsBehaviour(&component);
  if (!b) return;
  // The size before the push is the slot the behaviour is about to take.
  b->order_index_ = s.behaviours.size();
  s.behaviours.push_back(b);
  if (s.build_depth > 0) {
    s.built.push_back(b);
    return;
  }
  // On an inactive object the behaviour stays asleep until an activation reaches it through
  // Propagate.
  if (component.sceneObject()->ActiveInHierarchy()) Activate(*b);
}

void World::OnEnabledChanged(Behaviour& behaviour) {
  // Before Awake the new value needs no action, because Activate reads it when the behaviour
  // wakes. Awake itself doesn't depend on enabled.
  if (S().build_depth > 0 || !behaviour.HasAwoken()) return;
  RefreshLive(behaviour);
}

// Pre-order, each object's behaviours before its children.
static void Propagate(SceneObject& o, bool now_active) {
  // The count is fixed because components added by a hook are woken by OnComponentAttached. The
  // second bound covers a list that has become shorter.
  size_t n = o.components().size();
  for (size_t i = 0; i < n && i < o.components().size(); ++i) {
    auto* b = dynamic_cast<Behaviour*>(o.components()[i].get());
    if (!b || b->IsPendingDestroy()) continue;
    if (now_active) {
      Activate(*b);
    } else {
      World::RefreshLive(*b);
      // Runs for each behaviour here, including disabled ones that had no OnDisable, since their
      // routines could otherwise go on in an inactive object.
      RoutineRunner::StopAllFor(*b);
    }
  }
  std::vector<Transform*> children = o.transform()->children();
  for (Transform* c : children) {
    SceneObject& child = *c->sceneObject();
    // A child switched off itself was inactive before and stays so, which leaves its subtree
    // unchanged. A child that a hook moved elsewhere is left to the move's own handling.
    if (child.ActiveSelf() && c->parent() == o.transform()) Propagate(child, now_active);
  }
}

void World::SetActive(SceneObject& object, bool active) {
  State& s = S();
  if (object.active_self_ == active) return;
  // Inside a build the flag alone changes; EndBuild looks at the final state.
  if (s.build_depth > 0) {
    object.active_self_ = active;
    return;
  }
  // A change below a running activation would mix two walks over the same objects, so it is
  // queued. IsChildOf is true for the root itself, which covers a hook that switches its own
  // object.
  for (SceneObject* root : s.activating) {
    if (object.transform()->IsChildOf(root->transform())) {
      LOG_WARNING("SetActive(" + std::string(active ? "true" : "false") + ") on '" + object.name() +
                  "' inside an activation change of '" + root->name() + "': applied afterwards");
      s.deferred.push_back({Handle<SceneObject>(&object), active});
      return;
    }
  }
  // Under an inactive parent both values are false, so the flag changes without hooks.
  bool was = object.ActiveInHierarchy();
  object.active_self_ = active;
  bool now = object.ActiveInHierarchy();
  if (was != now && !object.IsPendingDestroy()) {
    s.activating.push_back(&object);
    Propagate(object, now);
    s.activating.pop_back();
  }
  DrainDeferredActivations();
}

void World::DrainDeferredActivations() {
  State& s = S();
  // Nested calls leave the queue alone; the outermost activation drains it once its walk is done.
  if (!s.activating.empty()) return;
  while (!s.deferred.empty()) {
    DeferredActivation d = s.deferred.front();
    // Removed before it is applied, because SetActive drains this queue too and would otherwise
    // meet the same entry again.
    s.deferred.erase(s.deferred.begin());
    if (SceneObject* o = d.object.Get()) SetActive(*o, d.active);
  }
}

void World::OnHierarchyChanged(SceneObject& object, bool was_active_in_hierarchy) {
  if (S().build_depth > 0 || object.IsPendingDestroy()) return;
  bool now = object.ActiveInHierarchy();
  // Moving between two active parents, or two inactive ones, fires no hooks.
  if (now == was_active_in_hierarchy) return;
  S().activating.push_back(&object);
  Propagate(object, now);
  S().activating.pop_back();
  DrainDeferredActivations();
}

void World::BeginBuild() { ++S().build_depth; }
bool World::Building() { return S().build_depth > 0; }

void World::EndBuild() {
  State& s = S();
  if (--s.build_depth > 0) return;
  // The list is taken over before any Awake runs, so builds opened by those hooks start with an
  // empty one.
  std::vector<Component*> built = std::move(s.built);
  s.built.clear();
  // Depth-first over the built trees (objects were made parent first), then components added to objects that
  // existed before the build.
  std::unordered_set<const Component*> is_built(built.begin(), built.end());
  std::unordered_set<const SceneObject*> built_objects;
  for (Component* c : built) built_objects.insert(c->sceneObject());
  std::vector<SceneObject*> tops;
  std::unordered_set<const SceneObject*> top_set;
  for (Component* c : built) {
    SceneObject* top = c->sceneObject();
    // Climbs to the root and keeps the highest ancestor that has a built behaviour. If A and its
    // grandchild C have one and B between them doesn't, C still ends at A, and A is walked once.
    for (Transform* p = top->transform()->parent(); p; p = p->parent())
      if (built_objects.count(p->sceneObject())) top = p->sceneObject();
    if (top_set.insert(top).second) tops.push_back(top);
  }
  // Handles, because an Awake early in the order may destroy a behaviour further on.
  std::vector<Handle<Behaviour>> order;
  std::unordered_set<const Component*> ordered;
  for (SceneObject* top : tops)
    ForEachPreOrder(*top, [&](SceneObject& o) {
      for (auto& c : o.components())
        if (is_built.count(c.get()) && ordered.insert(c.get()).second)
          if (auto* b = AsBehaviour(c.get())) order.emplace_back(b);
    });
  for (Component* c : built)
    if (ordered.insert(c).second)
      if (auto* b = AsBehaviour(c)) order.emplace_back(b);
  for (auto& h : order) {
    Behaviour* b = h.Get();
    // Inactive objects wake when they are first activated. The HasAwoken test skips those that an
    // earlier Awake has already woken by activating them.
    if (b && b->sceneObject()->ActiveInHierarchy() && !b->HasAwoken()) Activate(*b);
  }
}

void World::DestroyObject(Object& object, bool immediate) {
  State& s = S();
  if (auto* o = dynamic_cast<SceneObject*>(&object)) {
    if (o->IsPendingDestroy()) return;
    // Marks the whole subtree, so a later destroy of one of its children or components returns
    // early and isn't queued as well.
    MarkPending(*o);
    s.destroy_queue.push_back({o, false});
    // The immediate form runs the hooks and unlinks the object now, but its memory still waits for
    // the pass, as the caller may be one of its own methods.
    if (immediate) {
      RunDestroyHooks(*o);
      o->transform()->Detach();
      s.destroy_queue.back().hooks_done = true;
    }
    return;
  }
  if (auto* c = dynamic_cast<Component*>(&object)) {
    if (c->IsPendingDestroy()) return;
    // The tree walks here use each object's transform without a null test, so it has to live as
    // long as the object.
    if (dynamic_cast<Transform*>(c)) {
      LOG_ERROR("cannot destroy the Transform of '" + c->sceneObject()->name() + "'; destroy the object instead");
      return;
    }
    c->pending_destroy_ = true;
    if (auto* b = AsBehaviour(c)) RoutineRunner::StopAllFor(*b);
    ReleaseObjectHandle(*c);
    s.destroy_queue.push_back({c, false});
    if (immediate) {
      RunComponentDestroyHooks(*c);
      s.destroy_queue.back().hooks_done = true;
    }
    return;
  }
  // An asset: it goes at once.
  if (!object.IsAlive()) return;
  ReleaseObjectHandle(object);
  object.OnObjectDestroyed();
}

void World::RunComponentDestroyHooks(Component& c) {
  auto* b = AsBehaviour(&c);
  if (!b) return;
  if (b->live_) {
    b->live_ = false;
    Call(*b, "OnDisable", [&] { b->OnDisable(); });
  }
  // Behaviours that never woke get no OnDestroy. The flag keeps the pass from calling it again
  // after an immediate destroy.
  if (b->awoken_ && !b->destroy_hooked_) {
    b->destroy_hooked_ = true;
    Call(*b, "OnDestroy", [&] { b->OnDestroy(); });
  }
}

void World::RunDestroyHooks(SceneObject& root) {
  // Disable hooks for the whole subtree, then destroy hooks in pre-order.
  ForEachPreOrder(root, [](SceneObject& o) {
    // The size is read again each time, because a hook may add components and move the vector's
    // storage.
    for (size_t i = 0; i < o.components().size(); ++i)
      if (auto* b = AsBehaviour(o.components()[i].get()))
        if (b->live_) {
          b->live_ = false;
          Call(*b, "OnDisable", [&] { b->OnDisable(); });
        }
  });
  ForEachPreOrder(root, [](SceneObject& o) {
    for (size_t i = 0; i < o.components().size(); ++i)
      if (auto* b = AsBehaviour(o.components()[i].get()))
        if (b->awoken_ && !b->destroy_hooked_) {
          b->destroy_hooked_ = true;
          Call(*b, "OnDestroy", [&] { b->OnDestroy(); });
        }
  });
}

void World::ForgetBehaviour(Behaviour& b) {
  State& s = S();
  // Checks that the slot holds this behaviour before clearing it, so a stale index can't wipe
  // another one.
  if (b.order_index_ < s.behaviours.size() && s.behaviours[b.order_index_] == &b) {
    s.behaviours[b.order_index_] = nullptr;
    ++s.released_behaviours;
  }
  // A behaviour freed inside a build scope must also leave this list, or EndBuild would read a
  // dead pointer.
  s.built.erase(std::remove(s.built.begin(), s.built.end(), &b), s.built.end());
}

void World::FreeSubtree(SceneObject& root) {
  State& s = S();
  std::vector<Transform*> children = root.transform()->children();
  // Children go first, and behaviours leave the list before their memory does. The erase at the
  // end frees root, so the reference is dead afterwards.
  for (Transform* c : children) FreeSubtree(*c->sceneObject());
  for (auto& c : root.components_)
    if (auto* b = AsBehaviour(c.get())) ForgetBehaviour(*b);
  s.objects.erase(&root);
}

void World::RunDestroyPass() {
  State& s = S();
  PassGuard guard;
  for (size_t i = 0; i < s.destroy_queue.size(); ++i) {  // destroys made during the pass join it
    // Copied because a hook may queue more destroys and make the vector reallocate.
    DestroyEntry e = s.destroy_queue[i];
    if (auto* o = dynamic_cast<SceneObject*>(e.object)) {
      if (!e.hooks_done) RunDestroyHooks(*o);
      o->transform()->Detach();
      FreeSubtree(*o);
    } else if (auto* c = dynamic_cast<Component*>(e.object)) {
      if (!e.hooks_done) RunComponentDestroyHooks(*c);
      SceneObject* owner = c->sceneObject();
      // The slot is cleared before the component list drops the owning pointer and frees the
      // component.
      if (auto* b = AsBehaviour(c)) ForgetBehaviour(*b);
      auto& list = owner->components_;
      list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; }), list.end());
    }
  }
  s.destroy_queue.clear();
  // A scene waits until its last root is gone because Detach reaches the root list through the
  // object's scene pointer.
  std::erase_if(s.unloaded, [](const std::unique_ptr<Scene>& scene) { return scene->roots_.empty(); });
}

void World::RunStartPass() {
  State& s = S();
  PassGuard guard;
  // Behaviours created by a Start hook lie past n and wait for the next pass.
  size_t n = s.behaviours.size();
  // Sweeps again while anything started: if the Start of slot 5 enables slot 2, the next sweep
  // starts slot 2 in the same pass. It ends because n is fixed and each behaviour starts once.
  for (bool again = true; again;) {
    again = false;
    for (size_t i = 0; i < n; ++i) {
      Behaviour* b = s.behaviours[i];
      if (!b || b->started_ || !b->live_ || b->IsPendingDestroy()) continue;
      b->started_ = true;
      again = true;
      Call(*b, "Start", [&] { b->Start(); });
    }
  }
}

template <class F>
static void EachRunning(const char* hook, F&& f) {
  State& s = S();
  PassGuard guard;
  // Behaviours added during the walk are left out of it. Each slot is tested just before its call,
  // so one disabled by an earlier hook is skipped.
  size_t n = s.behaviours.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = s.behaviours[i];
    if (!b || !b->HasStarted() || !b->IsActiveAndEnabled()) continue;
    Call(*b, hook, [&] { f(*b); });
  }
}

void World::RunFixedUpdate() {
  EachRunning("FixedUpdate", [](Behaviour& b) { b.FixedUpdate(); });
}
void World::RunUpdate() {
  EachRunning("Update", [](Behaviour& b) { b.Update(); });
}
void World::RunLateUpdate() {
  EachRunning("LateUpdate", [](Behaviour& b) { b.LateUpdate(); });
}
void World::RunGui() {
  EachRunning("OnGui", [](Behaviour& b) { b.OnGui(); });
}

// Stays in force until it is set again or Reset restores registration order.
void World::SetBroadcastOrder(BroadcastOrder order,
                              std::function<std::vector<Behaviour*>(std::vector<Behaviour*>)> permute) {
  S().order = order;
  S().permute = std::move(permute);
}

template <class F>
static void Broadcast(const char* hook, F&& f) {
  State& s = S();
  std::vector<Behaviour*> targets;
  // Unlike the frame passes this doesn't ask for HasStarted, so a behaviour can receive these
  // calls before its Start.
  for (Behaviour* b : s.behaviours)
    if (b && b->IsActiveAndEnabled()) targets.push_back(b);
  if (s.order == World::BroadcastOrder::Reverse) std::reverse(targets.begin(), targets.end());
  // The function returns the list to use, so it can leave targets out as well as reorder them.
  if (s.order == World::BroadcastOrder::Custom && s.permute) targets = s.permute(std::move(targets));
  // The targets are fixed before the first call; handles and the second active test skip those
  // that an earlier hook destroyed or disabled.
  std::vector<Handle<Behaviour>> handles(targets.begin(), targets.end());
  for (auto& h : handles)
    if (Behaviour* b = h.Get())
      if (b->IsActiveAndEnabled()) Call(*b, hook, [&] { f(*b); });
}

void World::BroadcastPause(bool paused) {
  Broadcast("OnApplicationPause", [&](Behaviour& b) { b.OnApplicationPause(paused); });
}
void World::BroadcastFocus(bool focused) {
  Broadcast("OnApplicationFocus", [&](Behaviour& b) { b.OnApplicationFocus(focused); });
}
void World::BroadcastQuit() {
  Broadcast("OnApplicationQuit", [](Behaviour& b) { b.OnApplicationQuit(); });
}

std::vector<Scene*>& World::Scenes() { return S().scenes; }
Scene*& World::ActiveSceneRef() { return S().active; }

Scene* World::AddScene(std::string name, int build_index, std::string path) {
  State& s = S();
  s.scene_storage.push_back(std::unique_ptr<Scene>(new Scene(std::move(name), build_index, std::move(path), false)));
  Scene* scene = s.scene_storage.back().get();
  scene->loaded_ = true;
  s.scenes.push_back(scene);
  // The first scene added becomes active; later ones don't displace it.
  if (!s.active) s.active = scene;
  return scene;
}

// Kept out of the scenes list, so it can't be picked as a fallback for the active scene. Without
// create, null means that none exists yet.
Scene* World::PersistentScene(bool create) {
  State& s = S();
  if (!s.persistent && create) {
    s.scene_storage.push_back(std::unique_ptr<Scene>(new Scene("KeepAcrossScenes", -1, "", true)));
    s.persistent = s.scene_storage.back().get();
    s.persistent->loaded_ = true;
  }
  return s.persistent;
}

Scene* World::DefaultScene() {
  State& s = S();
  if (!s.active) {
    if (!s.scenes.empty()) s.active = s.scenes.front();
    else AddScene("Main", 0, "");
  }
  return s.active;
}

void World::RemoveScene(Scene* scene) {
  State& s = S();
  scene->loaded_ = false;
  s.scenes.erase(std::remove(s.scenes.begin(), s.scenes.end(), scene), s.scenes.end());
  if (s.persistent == scene) s.persistent = nullptr;
  // The scene has already left the list, so the fallback can't choose it again.
  if (s.active == scene) s.active = s.scenes.empty() ? nullptr : s.scenes.front();
  for (auto it = s.scene_storage.begin(); it != s.scene_storage.end(); ++it)
    if (it->get() == scene) {
      // Ownership moves to the unloaded list instead of ending here, because queued objects may
      // still refer to the scene until the destroy pass.
      s.unloaded.push_back(std::move(*it));
      s.scene_storage.erase(it);
      break;
    }
  ReleaseObjectHandle(*scene);
}

void World::MoveRootToScene(SceneObject& root, Scene* scene) {
  if (root.scene_ == scene) return;
  // Scenes list only their roots, so moving a child rewrites scene pointers and leaves both root
  // lists alone.
  if (root.scene_ && !root.transform()->parent()) {
    auto& roots = root.scene_->roots_;
    roots.erase(std::remove(roots.begin(), roots.end(), &root), roots.end());
  }
  ForEachPreOrder(root, [&](SceneObject& o) { o.scene_ = scene; });
  if (!root.transform()->parent()) scene->roots_.push_back(&root);
}

void World::TearDownAllScenes() {
  State& s = S();
  // The copy includes the persistent scene and stays complete while RemoveScene shortens the real
  // list.
  std::vector<Scene*> all = s.scenes;
  if (s.persistent) all.push_back(s.persistent);
  for (Scene* scene : all)
    for (SceneObject* root : std::vector<SceneObject*>(scene->roots_)) DestroyObject(*root, false);
  RunDestroyPass();
  // Objects whose hooks created more objects during the teardown.
  for (int round = 0; round < 4 && !s.objects.empty(); ++round) {
    // Queued destroys erase nothing from the map, so iterating over it here is valid. Four rounds
    // bound hooks that keep creating objects; Reset drops whatever remains without further hooks.
    for (auto& [raw, owned] : s.objects)
      if (!raw->transform()->parent() && !raw->IsPendingDestroy()) DestroyObject(*raw, false);
    RunDestroyPass();
  }
  for (Scene* scene : all) RemoveScene(scene);
  s.active = nullptr;
}

void World::Reset() {
  State& s = S();
  // Workers first: none may post into objects that the teardown frees.
  SceneManager::JoinLoads();
  // Waits without a time limit, so a worker that ignores its stop request holds up the reset.
  WorkerThread::JoinAll();
  TearDownAllScenes();
  RoutineRunner::Clear();
  MainThreadQueue::Clear();
  // The containers are emptied after the teardown, which still needs them for its hooks and
  // lookups.
  s.objects.clear();
  s.behaviours.clear();
  s.released_behaviours = 0;
  s.destroy_queue.clear();
  s.scenes.clear();
  s.scene_storage.clear();
  s.unloaded.clear();
  s.active = s.persistent = nullptr;
  s.build_depth = 0;
  s.built.clear();
  s.activating.clear();
  s.deferred.clear();
  s.order = BroadcastOrder::Registration;
  s.permute = nullptr;
  // Run once the world is empty, so these functions can drop cached pointers without anything
  // still using the old objects.
  for (auto& reset : s.static_resets) reset();
  // Cleared a second time because the reset functions may have queued work.
  MainThreadQueue::Clear();
  Time::Restart();
  detail::RestartInstanceIds();
  detail::MarkEngineReset();
  FlushLog();
  // Counted after all owners above have let go, so what is left is held from outside the world's
  // containers.
  int left = handle_table::LiveCount();
  if (left > 0) LOG_ERROR("world reset: " + std::to_string(left) + " engine objects are still alive");
}

}  // namespace engine
