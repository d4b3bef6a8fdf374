#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/codec/json.h"
#include "engine/io/codec/result.h"

namespace engine {

// A parsed template (prefab) file: the JSON form of docs/prefabs.md, checked for shape. Type and field names
// are checked against the component registry when the template is first built (TemplateBuilder). Immutable,
// shared by every instance made from it.
class Template {
 public:
  struct Field {
    enum class Kind { Value, Asset, Ref };
    std::string name;
    Kind kind = Kind::Value;
    Json value;                 // Value: the JSON value as written
    std::string asset;          // Asset: the resource path
    std::string ref;            // Ref: a path from the template root ("" = the root)
    std::string ref_component;  // Ref: the component type on that object, or "" for the object itself
    std::string json_path;
  };
  struct Component {
    std::string type;
    std::vector<Field> fields;
    std::string json_path;
  };
  struct Node {
    std::string name;
    bool active = true;
    int layer = 0;
    std::string tag = "Untagged";
    std::optional<std::array<float, 3>> position;  // local
    std::optional<std::array<float, 3>> rotation;  // local Euler angles in degrees (Z, X, Y order)
    std::optional<std::array<float, 3>> scale;     // local
    std::vector<Component> components;
    std::vector<Node> children;
    // A child made from another template: its path, and which of name/active/transform override that one's root.
    std::string nested_template;
    bool has_name = false, has_active = false;
    std::string json_path;
  };

  static constexpr int kFormat = 1;

  // Shape errors give "template '<source>': <JSON path>: <reason>".
  static Result<std::shared_ptr<const Template>> Parse(std::string_view text, const std::string& source);

  const Node& root() const { return root_; }
  const std::string& source() const { return source_; }

  // The node a ref path names: each segment takes the first child of that name; nested templates are not
  // entered (their root can be named by the name the parent gives it). Null when there is none.
  const Node* FindByPath(std::string_view path) const;

 private:
  Node root_;
  std::string source_;
};

}  // namespace engine
