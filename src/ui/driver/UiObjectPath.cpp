#include "ui/driver/UiObjectPath.h"

#include <vector>

#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "ui/LV_UIHelper.h"
#include "ui/UIManager.h"

namespace {

bool Usable(const engine::Transform* t) {
  const engine::SceneObject* o = t ? t->sceneObject() : nullptr;
  return o && o->IsAlive() && !o->IsPendingDestroy();
}

std::vector<std::string_view> Segments(std::string_view path) {
  std::vector<std::string_view> out;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    out.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

// Objects kept out of the hierarchy (the resource manager's template prototypes, say) are no part of the UI a
// user sees: a window's prototype carries the window's name but never shows.
bool InHiddenSubtree(const engine::Transform* t) {
  for (; t; t = t->parent())
    if (t->sceneObject()->hidden()) return true;
  return false;
}

// The first segment: a window class the window manager has a window of names that window (its object is a copy
// of the template, named as copies are); otherwise the loaded scenes' roots stand as the children of one parent.
engine::Transform* FindFromRoots(std::string_view name) {
  if (const UIManager* mgr = UIManager::InstanceNotAutoCreate())
    if (LV_AWindow* window = mgr->FindWindow(name); window && Usable(window->transform())) return window->transform();
  std::vector<engine::Transform*> roots;
  for (engine::Scene* scene : engine::SceneManager::LoadedScenes())
    for (engine::SceneObject* root : scene->GetRootObjects())
      if (Usable(root->transform()) && !root->hidden()) roots.push_back(root->transform());
  for (engine::Transform* r : roots)
    if (r->sceneObject()->name() == name) return r;
  for (engine::Transform* r : roots)
    if (engine::Transform* hit = FindDeepChildForDriver(r, name); hit && !InHiddenSubtree(hit)) return hit;
  return nullptr;
}

}  // namespace

engine::Transform* FindDeepChildForDriver(engine::Transform* parent, std::string_view name) {
  if (!Usable(parent) || name.empty()) return nullptr;
  // One segment at a time: the helper reads a slash as a path, and the driver has split the path already.
  if (name.find('/') != std::string_view::npos) return nullptr;
  engine::Transform* hit = LV_UIHelper::FindDeepChild(parent->sceneObject(), std::string(name));
  return Usable(hit) ? hit : nullptr;
}

UiObjectLookup FindUiObject(std::string_view path) {
  UiObjectLookup out;
  engine::Transform* at = nullptr;
  std::string so_far;
  for (std::string_view name : Segments(path)) {
    if (name.empty()) {
      out.why = "the path \"" + std::string(path) + "\" has an empty name";
      return out;
    }
    at = at ? FindDeepChildForDriver(at, name) : FindFromRoots(name);
    if (!at) {
      out.why = so_far.empty() ? "no object \"" + std::string(name) + "\" in the loaded scenes"
                               : "no object \"" + std::string(name) + "\" under \"" + so_far + "\"";
      return out;
    }
    so_far += (so_far.empty() ? "" : "/") + std::string(name);
  }
  if (at) out.object = engine::Handle<engine::SceneObject>(at->sceneObject());
  if (!out.object) out.why = "an empty path";
  return out;
}
