/*
 * Turns template text into a tree of nodes, components and fields, and refuses it at the first
 * thing that does not fit. Parse reads the JSON, checks the format, builds the tree by recursion
 * through ParseNode and ParseField, and then checks the refs over the finished tree with
 * FindByPath. The JSON path is passed down on the way, so an error names its exact place. Shape
 * errors travel as exceptions between these functions and leave Parse as a failed Result.
 */
#include "engine/io/template.h"

#include "engine/io/template_palette.h"

namespace engine {
namespace {

class ShapeError {
 public:
  ShapeError(std::string path, std::string reason) : path(std::move(path)), reason(std::move(reason)) {}
  std::string path, reason;
};

const Json* Member(const Json& obj, const char* key) {
  const auto it = obj.find(key);
  return it == obj.end() ? nullptr : &*it;
}

std::array<float, 3> Vec3(const Json& j, const std::string& path) {
  if (!j.is_array() || j.size() != 3) throw ShapeError(path, "expected a list of 3 numbers");
  std::array<float, 3> v{};
  for (std::size_t i = 0; i < 3; ++i) {
    if (!j[i].is_number()) throw ShapeError(path + "[" + std::to_string(i) + "]", "expected a number");
    v[i] = j[i].get<float>();
  }
  return v;
}

// Refuses unknown keys, so a misspelt optional key is an error instead of a silently used default.
void CheckKeys(const Json& obj, std::initializer_list<std::string_view> allowed, const std::string& path) {
  for (const auto& [key, value] : obj.items()) {
    bool known = false;
    for (const std::string_view a : allowed) known = known || key == a;
    if (!known) throw ShapeError(path + "." + key, "unknown key");
  }
}

// An object with the key asset, palette or ref, tested in that order, is a special form; anything
// else is kept as a plain value. {"asset":"a","ref":"b"} takes the asset branch and fails there on
// the extra key.
Template::Field ParseField(const std::string& name, const Json& j, const std::string& path) {
  Template::Field f;
  f.name = name;
  f.json_path = path;
  if (j.is_object() && j.contains("asset")) {
    CheckKeys(j, {"asset"}, path);
    if (!j["asset"].is_string() || j["asset"].get_ref<const std::string&>().empty()) {
      throw ShapeError(path + ".asset", "expected a resource path");
    }
    f.kind = Template::Field::Kind::Asset;
    f.asset = j["asset"].get<std::string>();
  } else if (j.is_object() && j.contains("palette")) {
    CheckKeys(j, {"palette"}, path);
    if (!j["palette"].is_string()) throw ShapeError(path + ".palette", "expected a colour name");
    const auto colour = TemplatePalette::Find(j["palette"].get_ref<const std::string&>());
    if (!colour) throw ShapeError(path + ".palette", "no palette colour '" + j["palette"].get<std::string>() + "'");
    // The colour is resolved now and kind stays Value, so later code sees the same thing as a list
    // of four numbers written by hand.
    f.value = Json::array({(*colour)[0], (*colour)[1], (*colour)[2], (*colour)[3]});
  } else if (j.is_object() && j.contains("ref")) {
    CheckKeys(j, {"ref", "component"}, path);
    if (!j["ref"].is_string()) throw ShapeError(path + ".ref", "expected a path text");
    f.kind = Template::Field::Kind::Ref;
    // An empty text is allowed here, as it names the root. The target may not be parsed yet, so
    // CheckRefs looks it up later.
    f.ref = j["ref"].get<std::string>();
    if (const Json* c = Member(j, "component")) {
      if (!c->is_string() || c->get_ref<const std::string&>().empty()) {
        throw ShapeError(path + ".component", "expected a type name");
      }
      f.ref_component = c->get<std::string>();
    }
  } else {
    f.value = j;
  }
  return f;
}

void ParseTransform(const Json& j, Template::Node& node, const std::string& path) {
  if (!j.is_object()) throw ShapeError(path, "expected an object");
  CheckKeys(j, {"position", "rotation", "scale"}, path);
  if (const Json* p = Member(j, "position")) node.position = Vec3(*p, path + ".position");
  if (const Json* r = Member(j, "rotation")) node.rotation = Vec3(*r, path + ".rotation");
  if (const Json* s = Member(j, "scale")) node.scale = Vec3(*s, path + ".scale");
}

Template::Node ParseNode(const Json& j, const std::string& path, bool nested_allowed) {
  if (!j.is_object()) throw ShapeError(path, "expected an object");
  Template::Node node;
  node.json_path = path;
  // This key picks the allowed set: a nested template takes only overrides, so components,
  // children, layer or tag beside it are refused.
  if (const Json* t = Member(j, "template")) {
    if (!nested_allowed) throw ShapeError(path, "the root cannot be another template");
    CheckKeys(j, {"template", "name", "active", "transform"}, path);
    if (!t->is_string() || t->get_ref<const std::string&>().empty()) {
      throw ShapeError(path + ".template", "expected a resource path");
    }
    node.nested_template = t->get<std::string>();
  } else {
    CheckKeys(j, {"name", "active", "layer", "tag", "transform", "components", "children"}, path);
  }
  // An ordinary node needs a name; a nested one may leave it out, and has_name tells that case
  // from an empty text.
  if (const Json* n = Member(j, "name")) {
    if (!n->is_string()) throw ShapeError(path + ".name", "expected a text");
    node.name = n->get<std::string>();
    node.has_name = true;
  } else if (node.nested_template.empty()) {
    throw ShapeError(path, "missing key 'name'");
  }
  if (const Json* a = Member(j, "active")) {
    if (!a->is_boolean()) throw ShapeError(path + ".active", "expected a boolean");
    node.active = a->get<bool>();
    node.has_active = true;
  }
  if (const Json* l = Member(j, "layer")) {
    // The range is tested on 64 bits before the cast to int, so 4294967296 is refused and cannot
    // wrap to layer 0.
    if (!l->is_number_integer() || l->get<std::int64_t>() < 0 || l->get<std::int64_t>() > 31) {
      throw ShapeError(path + ".layer", "expected a layer 0..31");
    }
    node.layer = l->get<int>();
  }
  if (const Json* t = Member(j, "tag")) {
    if (!t->is_string()) throw ShapeError(path + ".tag", "expected a text");
    node.tag = t->get<std::string>();
  }
  if (const Json* tr = Member(j, "transform")) ParseTransform(*tr, node, path + ".transform");
  if (const Json* cs = Member(j, "components")) {
    if (!cs->is_array()) throw ShapeError(path + ".components", "expected a list");
    for (std::size_t i = 0; i < cs->size(); ++i) {
      const std::string cpath = path + ".components[" + std::to_string(i) + "]";
      const Json& c = (*cs)[i];
      if (!c.is_object()) throw ShapeError(cpath, "expected an object");
      CheckKeys(c, {"type", "fields"}, cpath);
      const Json* type = Member(c, "type");
      if (!type || !type->is_string() || type->get_ref<const std::string&>().empty()) {
        throw ShapeError(cpath + ".type", "expected a type name");
      }
      Template::Component comp;
      comp.type = type->get<std::string>();
      comp.json_path = cpath;
      if (const Json* fields = Member(c, "fields")) {
        if (!fields->is_object()) throw ShapeError(cpath + ".fields", "expected an object");
        for (const auto& [name, value] : fields->items()) {
          comp.fields.push_back(ParseField(name, value, cpath + ".fields." + name));
        }
      }
      node.components.push_back(std::move(comp));
    }
  }
  if (const Json* ch = Member(j, "children")) {
    if (!ch->is_array()) throw ShapeError(path + ".children", "expected a list");
    for (std::size_t i = 0; i < ch->size(); ++i) {
      // Only the top call passes false, so nested templates are accepted at every depth below the
      // root.
      node.children.push_back(ParseNode((*ch)[i], path + ".children[" + std::to_string(i) + "]", true));
    }
  }
  return node;
}

// Runs once the whole tree is in t, because a ref may name a node written after it. Nested
// children are passed over: ParseNode gives them no components or children to check.
void CheckRefs(const Template& t, const Template::Node& node) {
  for (const Template::Component& c : node.components) {
    for (const Template::Field& f : c.fields) {
      if (f.kind == Template::Field::Kind::Ref && !t.FindByPath(f.ref)) {
        throw ShapeError(f.json_path, "unresolved ref '" + f.ref + "'");
      }
    }
  }
  for (const Template::Node& child : node.children) {
    if (child.nested_template.empty()) CheckRefs(t, child);
  }
}

}  // namespace

Result<std::shared_ptr<const Template>> Template::Parse(std::string_view text, const std::string& source) {
  using R = Result<std::shared_ptr<const Template>>;
  std::string error;
  const auto json = TryParseJsonText(text, &error);
  if (!json) return R::Fail("template '" + source + "': " + error);
  auto t = std::make_shared<Template>();
  t->source_ = source;
  try {
    if (!json->is_object()) throw ShapeError("$", "expected an object");
    CheckKeys(*json, {"format", "root"}, "$");
    const Json* format = Member(*json, "format");
    // Checked before the root is read, so a file of another format fails on its number and not on
    // some key inside the root.
    if (!format || !format->is_number_integer() || format->get<int>() != kFormat) {
      throw ShapeError("$.format", "expected format 1");
    }
    const Json* root = Member(*json, "root");
    if (!root) throw ShapeError("$", "missing key 'root'");
    // root_ must be set before CheckRefs, since FindByPath starts from it.
    t->root_ = ParseNode(*root, "$.root", false);
    CheckRefs(*t, t->root_);
  } catch (const ShapeError& e) {
    return R::Fail("template '" + source + "': " + e.path + ": " + e.reason);
  }
  return std::shared_ptr<const Template>(std::move(t));
}

// Walks one segment at a time: "panel/icon" looks for "panel" under the root, moves start to 6 and
// looks for "icon" under that node. An empty path is the root itself.
const Template::Node* Template::FindByPath(std::string_view path) const {
  const Node* node = &root_;
  if (path.empty()) return node;
  std::size_t start = 0;
  for (;;) {
    const std::size_t slash = path.find('/', start);
    const std::string_view seg = path.substr(start, slash == std::string_view::npos ? slash : slash - start);
    if (!node->nested_template.empty()) return nullptr;  // refs never enter a nested template
    const Node* next = nullptr;
    for (const Node& child : node->children) {
      // An unnamed nested child has an empty name here, so it is excluded; otherwise an empty
      // segment, as in "panel/", would match it.
      if ((child.nested_template.empty() || child.has_name) && child.name == seg) {
        next = &child;
        break;
      }
    }
    if (!next) return nullptr;
    node = next;
    // The last segment returns before the nested check at the top of the loop, so a nested child
    // can be named but not passed through.
    if (slash == std::string_view::npos) return node;
    start = slash + 1;
  }
}

}  // namespace engine
