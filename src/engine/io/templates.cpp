/*
 * Turns parsed templates into live scene objects in two passes: the tree is built node by node
 * with its refs queued, then the refs are bound. A node that names another template goes to a
 * registered builder first, then to that template's file. Failures travel up as BuildError and end
 * as a log line in Instantiate or BuildScene. Builders and parsed templates share one unlocked
 * state, so the scene source's parse step, run off the main thread, does not go through Load.
 */
#include "engine/io/templates.h"

#include <map>
#include <set>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/destroy.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/io/files.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/io/resources.h"

namespace engine {
namespace {

// Counts templates inside templates, not child nodes, and is what ends a template that nests
// itself. The outermost tree is depth 0, so a node at depth 15 may still nest and one at depth 16
// is refused.
constexpr int kMaxNesting = 16;

struct State {
  std::map<std::string, Templates::Builder, std::less<>> builders;
  std::map<std::string, std::shared_ptr<const Template>, std::less<>> parsed;
};

State& S() {
  static State state;
  return state;
}

// Stays inside this namespace: where starts as a JSON path and gains the template's source in
// BuildTree; reason is the text for the log.
class BuildError {
 public:
  BuildError(std::string where, std::string reason) : where(std::move(where)), reason(std::move(reason)) {}
  std::string where, reason;
};

const FieldInfo* FindField(const TypeInfo& type, std::string_view name) {
  for (const FieldInfo* f : type.AllFields()) {
    if (f->name == name) return f;
  }
  return nullptr;
}

// One template's build: objects by node, and the refs to set once every object exists.
struct Build {
  // Borrowed, like the node and field pointers below: they point into the template, which has to
  // outlive the build.
  const Template& t;
  std::map<const Template::Node*, SceneObject*> objects;
  struct PendingRef {
    Component* component;
    const FieldInfo* field;
    const Template::Field* spec;
  };
  std::vector<PendingRef> refs;
};

SceneObject* BuildTree(const Template& t, Transform* parent, int depth, bool top = false, Scene* scene = nullptr);

// Sets just the parts the file gives. A nested template's root therefore keeps its own position,
// rotation or scale unless the outer node overrides it.
void ApplyTransform(const Template::Node& node, SceneObject& obj) {
  Transform* tr = obj.transform();
  if (node.position) tr->SetLocalPosition({(*node.position)[0], (*node.position)[1], (*node.position)[2]});
  if (node.rotation) tr->SetLocalEulerAngles({(*node.rotation)[0], (*node.rotation)[1], (*node.rotation)[2]});
  if (node.scale) tr->SetLocalScale({(*node.scale)[0], (*node.scale)[1], (*node.scale)[2]});
}

// Creates each component and sets its plain values at once. Refs are only queued, because their
// target may be a node that has no object yet.
void BuildComponents(Build& b, const Template::Node& node, SceneObject& obj) {
  for (const Template::Component& spec : node.components) {
    const TypeInfo* type = TypeRegistry::Find(spec.type);
    if (!type) throw BuildError(spec.json_path + ".type", "unknown component type '" + spec.type + "'");
    if (!type->factory) throw BuildError(spec.json_path + ".type", "type '" + spec.type + "' cannot be created");
    Component* c = type->factory(obj);
    if (!c) throw BuildError(spec.json_path, "type '" + spec.type + "' was not created");
    for (const Template::Field& f : spec.fields) {
      const FieldInfo* field = FindField(*type, f.name);
      if (!field) throw BuildError(f.json_path, "unknown field '" + f.name + "' of '" + spec.type + "'");
      const bool is_ref = field->kind == FieldInfo::Kind::Ref;
      if (is_ref != (f.kind == Template::Field::Kind::Ref)) {
        throw BuildError(f.json_path, is_ref ? "expected a ref" : "a ref where a value is expected");
      }
      if (is_ref) {
        b.refs.push_back({c, field, &f});
        continue;
      }
      // An asset is wrapped as an object, for example {"asset": "ui/icon"}, so from_json can tell
      // it from a plain string value.
      const nlohmann::json value =
          f.kind == Template::Field::Kind::Asset ? nlohmann::json{{"asset", f.asset}} : nlohmann::json(f.value);
      if (!field->from_json || !field->from_json(*c, value)) {
        throw BuildError(f.json_path, "wrong kind of value for '" + f.name + "'");
      }
    }
  }
}

// Builds one node and records its object in b.objects, where ResolveRefs looks targets up. A
// nesting node takes its tree from a builder or BuildTree, then lays only its name, active flag
// and transform over the result. The nodes inside that tree are not entered in b.objects, so refs
// of this template reach just the nested root and its components.
SceneObject* BuildNode(Build& b, const Template::Node& node, Transform* parent, int depth) {
  SceneObject* obj = nullptr;
  if (!node.nested_template.empty()) {
    if (depth >= kMaxNesting) throw BuildError(node.json_path, "templates nested too deep");
    State& s = S();
    if (const auto it = s.builders.find(node.nested_template); it != s.builders.end()) {
      obj = it->second(parent);
    } else {
      const auto nested = Templates::Load(node.nested_template);
      if (!nested) throw BuildError(node.json_path + ".template", "no template '" + node.nested_template + "'");
      obj = BuildTree(*nested, parent, depth + 1);
    }
    if (!obj) throw BuildError(node.json_path + ".template", "template '" + node.nested_template + "' failed");
    if (node.has_name) obj->SetName(node.name);
    if (node.has_active) obj->SetActive(node.active);
    ApplyTransform(node, *obj);
    b.objects[&node] = obj;
    return obj;
  }
  obj = SceneObject::Create(node.name, parent);
  obj->SetLayer(node.layer);
  obj->SetTag(node.tag);
  ApplyTransform(node, *obj);
  if (!node.active) obj->SetActive(false);
  b.objects[&node] = obj;
  BuildComponents(b, node, *obj);
  // Children keep the same depth, since only entering another template counts towards kMaxNesting.
  for (const Template::Node& child : node.children) BuildNode(b, child, obj->transform(), depth);
  return obj;
}

// Runs after the whole tree exists, so a ref may point forwards, backwards or at its own object.
// With ref_component given, the target is the first component on the object whose type is or
// derives from it. Without it, the object itself is offered to set_ref first, then its components
// in order.
void ResolveRefs(Build& b) {
  for (const Build::PendingRef& r : b.refs) {
    const Template::Node* node = b.t.FindByPath(r.spec->ref);
    const auto it = node ? b.objects.find(node) : b.objects.end();
    if (it == b.objects.end()) throw BuildError(r.spec->json_path, "unresolved ref '" + r.spec->ref + "'");
    Object* target = it->second;
    if (!r.spec->ref_component.empty()) {
      const TypeInfo* type = TypeRegistry::Find(r.spec->ref_component);
      if (!type) throw BuildError(r.spec->json_path + ".component", "unknown type '" + r.spec->ref_component + "'");
      target = nullptr;
      for (const auto& c : it->second->components()) {
        const TypeInfo* ct = TypeRegistry::Of(*c);
        if (ct && ct->IsA(*type)) {
          target = c.get();
          break;
        }
      }
      if (!target) throw BuildError(r.spec->json_path, "no '" + r.spec->ref_component + "' on '" + r.spec->ref + "'");
    }
    bool bound = r.field->set_ref && r.field->set_ref(*r.component, target);
    if (!bound && r.spec->ref_component.empty() && r.field->set_ref) {
      // A ref to an object for a component field takes the first component of the field's type on it.
      for (const auto& c : it->second->components()) {
        if ((bound = r.field->set_ref(*r.component, c.get()))) break;
      }
    }
    if (!bound) throw BuildError(r.spec->json_path, "ref of the wrong type for '" + r.spec->name + "'");
  }
}

// Builds one template under parent (objects keep the active flags of the file; the caller's build scope holds
// their hooks back); refs of this template are resolved here (they never cross into nested ones). As a scene,
// the root's children become roots of `scene` and the root itself makes no object.
SceneObject* BuildTree(const Template& t, Transform* parent, int depth, bool top, Scene* scene) {
  Build b{t, {}, {}};
  std::vector<SceneObject*> made;
  try {
    if (scene) {
      for (const Template::Node& child : t.root().children) {
        SceneObject* obj = BuildNode(b, child, nullptr, depth);
        made.push_back(obj);
        World::MoveRootToScene(*obj, scene);
      }
    } else {
      SceneObject* root = SceneObject::Create(top ? t.root().name + "(Clone)" : t.root().name, parent);
      // Recorded before anything below can fail, so the catch block finds the root and destroys
      // it.
      made.push_back(root);
      root->SetLayer(t.root().layer);
      root->SetTag(t.root().tag);
      ApplyTransform(t.root(), *root);
      if (!t.root().active) root->SetActive(false);
      b.objects[&t.root()] = root;
      BuildComponents(b, t.root(), *root);
      for (const Template::Node& child : t.root().children) BuildNode(b, child, root->transform(), depth);
    }
    ResolveRefs(b);
  } catch (const BuildError& e) {
    for (SceneObject* obj : made) DestroyImmediate(obj);
    if (e.where.rfind("template '", 0) == 0) throw;  // already names the nested file it comes from
    // An error in a template nested in another is prefixed once, with the inner source; the outer
    // catch then sees the prefix and rethrows it as it is.
    throw BuildError("template '" + t.source() + "': " + e.where, e.reason);
  }
  // A scene template without children yields null here, which BuildScene does not count as a
  // failure.
  return made.empty() ? nullptr : made.front();
}

}  // namespace

// The clash only logs a warning: Instantiate and BuildNode both look for a builder first, so the
// file loses. A second registration for the same path replaces the first.
void Templates::RegisterBuilder(const std::string& path, Builder builder) {
  if (Resources::FileOf<Template>(path)) {
    LOG_WARNING("template builder for '" + path + "' replaces the file of the same path");
  }
  S().builders[path] = std::move(builder);
}

bool Templates::HasBuilder(std::string_view path) { return S().builders.count(path) > 0; }

// Failed loads are not cached, so the next call asks Resources again. Builders are not consulted
// here.
std::shared_ptr<const Template> Templates::Load(std::string_view path) {
  State& s = S();
  if (const auto it = s.parsed.find(path); it != s.parsed.end()) return it->second;
  std::shared_ptr<const Template> t = Resources::Load<Template>(path);
  if (t) s.parsed.emplace(std::string(path), t);
  return t;
}

SceneObject* Templates::Instantiate(std::string_view path, Transform* parent) {
  State& s = S();
  // The builder's root is returned as it comes, with no "(Clone)" added. The builder runs from
  // inside the map, so it must not call Reset or re-register its own path.
  if (const auto it = s.builders.find(path); it != s.builders.end()) return it->second(parent);
  const auto t = Load(path);
  if (!t) {
    LOG_ERROR("no template '" + std::string(path) + "'");
    return nullptr;
  }
  return Instantiate(*t, parent);
}

SceneObject* Templates::Instantiate(const Template& t, Transform* parent) {
  // Hooks wait for the end of the scope, when every field and ref of the tree is bound.
  BuildScope scope;
  // The scope sits outside the try, so BuildTree has cleaned up after a failure before the
  // held-back hooks are let go.
  try {
    return BuildTree(t, parent, 0, true);
  } catch (const BuildError& e) {
    LOG_ERROR(e.where + ": " + e.reason);
    return nullptr;
  }
}

bool Templates::BuildScene(const Template& t, Scene& scene) {
  try {
    BuildTree(t, nullptr, 0, false, &scene);
    return true;
  } catch (const BuildError& e) {
    LOG_ERROR(e.where + ": " + e.reason);
    return false;
  }
}

void RegisterTemplateScenes() {
  // The first callback parses, the second builds. The template passes between them as a shared_ptr
  // to const void, so the type the first returns has to stay the one the second casts to.
  SceneManager::SetSceneSource(
      [](const SceneInfo& info) -> std::shared_ptr<const void> {
        // Off the main thread: read and parse only; types are bound at the build. A scene without a file (the
        // built-in first scene) is simply empty.
        if (info.path.empty()) {
          static const auto empty = *Template::Parse(R"({"format":1,"root":{"name":"scene"}})", "");
          return empty;
        }
        const auto file = FindResourceFile(info.path, ResourceKind::Template);
        if (!file) {
          LOG_ERROR("scene '" + info.name + "': no template '" + info.path + "'");
          return nullptr;
        }
        const auto text = files::ReadAllText(*file);
        auto parsed =
            text ? Template::Parse(*text, info.path) : Result<std::shared_ptr<const Template>>::Fail("unreadable");
        if (!parsed) {
          LOG_ERROR("scene '" + info.name + "': " + parsed.error());
          return nullptr;
        }
        return *parsed;
      },
      [](const SceneInfo&, const std::shared_ptr<const void>& parsed, Scene& scene) {
        Templates::BuildScene(*std::static_pointer_cast<const Template>(parsed), scene);
      });
}

void Templates::Reset() {
  State& s = S();
  s.builders.clear();
  // Callers that still hold a shared_ptr from Load keep their template.
  s.parsed.clear();
}

}  // namespace engine
