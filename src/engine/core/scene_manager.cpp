/*
 * Loads, unloads and looks up scenes by way of a static list of known ones. An asynchronous load
 * with a parser and a file path parses on its own thread, then posts a job to the main-thread
 * queue, where Build adds the scene and fills it; without either, the build is posted directly. A
 * pending op is completed inside its posted job, also when parsing failed, so a waiter is not left
 * hanging. The loaded scenes themselves are held by World.
 */
#include "engine/core/scene_manager.h"

#include <algorithm>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/handle.h"
#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace engine {
namespace {

struct State {
  std::vector<SceneInfo> list;
  SceneManager::Parser parse;
  SceneManager::Builder build;
  std::function<void()> unused_assets;
  std::vector<std::thread> loaders;
};

State& S() {
  static State s;
  return s;
}

// The result points into the stored list and dangles once SetSceneList replaces it, which is why
// Load copies the entry before posting.
const SceneInfo* FindInfo(int index) {
  for (const SceneInfo& i : S().list)
    if (i.index == index) return &i;
  return nullptr;
}

const SceneInfo* FindInfo(std::string_view name) {
  for (const SceneInfo& i : S().list)
    if (i.name == name) return &i;
  return nullptr;
}

// Adds the scene even when there is nothing to fill it with; without a builder or parsed data it
// stays empty. A std::exception from the builder is logged and the partly built scene is kept.
Scene* Build(const SceneInfo& info, const std::shared_ptr<const void>& parsed) {
  Scene* scene = World::AddScene(info.name, info.index, info.path);
  if (S().build && parsed) {
    BuildScope scope;
    Scene* previous = World::ActiveSceneRef();
    // New roots land in the scene being built.
    World::ActiveSceneRef() = scene;
    try {
      S().build(info, parsed, *scene);
    } catch (const std::exception& e) {
      LOG_EXCEPTION("Exception while building scene '" + info.name + "': " + e.what());
    }
    // Reached after a logged build failure as well. The new scene stays active if there was none
    // before.
    World::ActiveSceneRef() = previous ? previous : scene;
  }
  return scene;
}

AsyncOp DoneAtNextPublish() {
  AsyncOp op;
  MainThreadQueue::Post([op]() mutable { op.Complete(); });
  return op;
}

AsyncOp Load(const SceneInfo* info, const std::string& what) {
  if (!RequireMainThread("scene load")) return AsyncOp::Completed();
  if (!info) {
    LOG_ERROR("cannot load scene " + what + ": it is not in the scene list");
    return DoneAtNextPublish();
  }
  AsyncOp op;
  SceneInfo copy = *info;
  if (!S().parse || copy.path.empty()) {
    MainThreadQueue::Post([op, copy]() mutable {
      Build(copy, nullptr);
      op.Complete();
    });
    return op;
  }
  // Copied so that the thread uses its own parser and does not read the shared state.
  SceneManager::Parser parse = S().parse;
  S().loaders.emplace_back([op, copy, parse]() {
    std::shared_ptr<const void> parsed;
    try {
      parsed = parse(copy);
    } catch (const std::exception& e) {
      LOG_EXCEPTION("Exception while parsing scene '" + copy.name + "': " + e.what());
    }
    MainThreadQueue::Post([op, copy, parsed]() mutable {
      if (parsed) Build(copy, parsed);
      else LOG_ERROR("scene '" + copy.name + "' could not be loaded");
      op.Complete();
    });
  });
  return op;
}

}  // namespace

void SceneManager::SetSceneList(std::vector<SceneInfo> scenes) { S().list = std::move(scenes); }
const std::vector<SceneInfo>& SceneManager::SceneList() { return S().list; }

std::optional<std::vector<SceneInfo>> SceneManager::ParseSceneList(std::string_view json) {
  // With exceptions off, malformed text comes back as a discarded value, which the next check
  // catches.
  auto doc = nlohmann::json::parse(json, nullptr, false);
  if (doc.is_discarded() || !doc.is_array()) {
    LOG_ERROR("scenes.json: not a JSON list");
    return std::nullopt;
  }
  std::vector<SceneInfo> out;
  for (size_t i = 0; i < doc.size(); ++i) {
    const auto& e = doc[i];
    // Each contains test must precede its lookup, because indexing a const object with a missing
    // key is not allowed. One bad entry rejects the whole list.
    if (!e.is_object() || !e.contains("index") || !e["index"].is_number_integer() || !e.contains("name") ||
        !e["name"].is_string() || !e.contains("path") || !e["path"].is_string()) {
      LOG_ERROR("scenes.json: entry " + std::to_string(i) + " needs {index, name, path}");
      return std::nullopt;
    }
    out.push_back({e["index"].get<int>(), e["name"].get<std::string>(), e["path"].get<std::string>()});
  }
  return out;
}

void SceneManager::SetSceneSource(Parser parse, Builder build) {
  S().parse = std::move(parse);
  S().build = std::move(build);
}

AsyncOp SceneManager::LoadSceneAdditiveAsync(int index) { return Load(FindInfo(index), std::to_string(index)); }
AsyncOp SceneManager::LoadSceneAdditiveAsync(std::string_view name) {
  return Load(FindInfo(name), "'" + std::string(name) + "'");
}

// Parses and builds on the calling thread before returning. An index outside the list gets a
// made-up entry without a path, 3 becoming "Scene3", and so an empty scene; a parser that returns
// null leads to an empty one too.
Scene* SceneManager::LoadSceneNow(int index) {
  const SceneInfo* info = FindInfo(index);
  SceneInfo fallback{index, index == 0 ? "Main" : "Scene" + std::to_string(index), ""};
  if (!info) info = &fallback;
  std::shared_ptr<const void> parsed;
  if (S().parse && !info->path.empty()) {  // a scene without a file (none in the list) starts empty
    parsed = S().parse(*info);
    if (!parsed) {
      LOG_ERROR("scene '" + info->name + "' could not be loaded; starting with it empty");
    }
  }
  return Build(*info, parsed);
}

AsyncOp SceneManager::UnloadSceneAsync(Scene* scene) {
  if (!RequireMainThread("scene unload")) return AsyncOp::Completed();
  auto& scenes = World::Scenes();
  // Searching by pointer value rejects a scene that is already gone without reading through the
  // pointer.
  if (!scene || std::find(scenes.begin(), scenes.end(), scene) == scenes.end()) {
    LOG_ERROR("cannot unload a scene that is not loaded");
    return DoneAtNextPublish();
  }
  // Refusing the last scene guarantees that front() below has an element.
  if (scenes.size() == 1) {
    LOG_ERROR("cannot unload '" + scene->name() + "': it is the last loaded scene");
    return DoneAtNextPublish();
  }
  for (SceneObject* root : scene->GetRootObjects()) World::DestroyObject(*root, false);
  // The removal runs later from the queue; the handle lets that job notice if the scene has gone
  // away in the meantime.
  Handle<Scene> h(scene);
  scene->loaded_ = false;
  scenes.erase(std::remove(scenes.begin(), scenes.end(), scene), scenes.end());
  if (World::ActiveSceneRef() == scene) World::ActiveSceneRef() = scenes.front();
  AsyncOp op;
  MainThreadQueue::Post([op, h]() mutable {
    // The scene's objects were released in the destroy pass before this publish.
    if (Scene* s = h.Get()) World::RemoveScene(s);
    op.Complete();
  });
  return op;
}

AsyncOp SceneManager::UnloadUnusedAssetsAsync() {
  AsyncOp op;
  std::function<void()> hook = S().unused_assets;
  MainThreadQueue::Post([op, hook]() mutable {
    if (hook) hook();
    op.Complete();
  });
  return op;
}

void SceneManager::SetUnusedAssetsHook(std::function<void()> hook) { S().unused_assets = std::move(hook); }

Scene* SceneManager::GetActiveScene() { return World::DefaultScene(); }

bool SceneManager::SetActiveScene(Scene* scene) {
  auto& scenes = World::Scenes();
  if (!scene || std::find(scenes.begin(), scenes.end(), scene) == scenes.end()) {
    LOG_ERROR("SetActiveScene: the scene is not loaded");
    return false;
  }
  World::ActiveSceneRef() = scene;
  return true;
}

std::vector<Scene*> SceneManager::LoadedScenes() {
  // World keeps the persistent scene apart from this list, so sceneCount leaves it out while
  // GetSceneByName can find it.
  std::vector<Scene*> out = World::Scenes();
  if (Scene* p = World::PersistentScene(false)) out.push_back(p);
  return out;
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
  for (Scene* s : LoadedScenes())
    if (s->name() == name) return s;
  return nullptr;
}

int SceneManager::sceneCount() { return static_cast<int>(World::Scenes().size()); }

void SceneManager::KeepAcrossScenes(Object* obj) {
  if (!RequireMainThread("KeepAcrossScenes")) return;
  SceneObject* o = dynamic_cast<SceneObject*>(obj);
  if (!o)
    if (auto* c = dynamic_cast<Component*>(obj)) o = c->sceneObject();
  if (!o || o->IsPendingDestroy()) {
    LOG_WARNING("KeepAcrossScenes needs a live scene object or component");
    return;
  }
  // The whole tree moves: keeping a child keeps its root and everything under it.
  SceneObject* root = o->transform()->root()->sceneObject();
  World::MoveRootToScene(*root, World::PersistentScene(true));
}

Scene* SceneManager::PersistentScene() { return World::PersistentScene(false); }

// Destroying a joinable std::thread terminates the program, so this has to run before the loaders
// go away. It waits for the parsing to finish; the jobs those threads post are left to the queue.
void SceneManager::JoinLoads() {
  for (auto& t : S().loaders)
    if (t.joinable()) t.join();
  S().loaders.clear();
}

// The scene list, parser, builder and hook stay in place.
void SceneManager::ResetState() { JoinLoads(); }

}  // namespace engine
