#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/io/template.h"

namespace engine {

class Scene;
class SceneObject;
class Transform;

// Builds scene objects from templates (docs/prefabs.md). Main thread.
class Templates {
 public:
  // Builds P in code instead of from its file (the builder wins over a file of the same path, with a warning).
  // The builder makes the tree under `parent` and answers its root.
  using Builder = std::function<SceneObject*(Transform* parent)>;
  static void RegisterBuilder(const std::string& path, Builder builder);
  static bool HasBuilder(std::string_view path);

  // The parsed template of a path (cached), or none (logged when the file exists but is not a valid template).
  static std::shared_ptr<const Template> Load(std::string_view path);

  // A new tree from the template: the root is named its name + "(Clone)" and placed under parent (or as a root
  // of the active scene). Everything is built, bound and resolved before any hook runs; then the tree is
  // activated (wake and enable run inside the call for the objects active in the hierarchy). None, with one log
  // line naming the file and JSON path, for an unknown type or field, a wrong kind of value or a bad ref.
  static SceneObject* Instantiate(std::string_view path, Transform* parent = nullptr);
  static SceneObject* Instantiate(const Template& t, Transform* parent = nullptr);

  // Builds a scene template: the root's children become roots of the scene (inside the caller's build scope).
  static bool BuildScene(const Template& t, Scene& scene);

  // Forgets builders and parsed templates (world reset, tests).
  static void Reset();
};

// Makes scene files templates: SceneManager parses "<path>.prefab" off the main thread and builds the root's
// children as the scene's roots. Call at start-up (engine start or test set-up).
void RegisterTemplateScenes();

}  // namespace engine
