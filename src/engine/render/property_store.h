#pragma once

#include <memory>
#include <vector>

#include "engine/render/color.h"
#include "engine/render/texture.h"

namespace engine {

// The values a material (or the globals) holds, by property id. Few per material, so a flat list.
struct PropertyValue {
  enum class Kind { Float, Vector, Matrix, Texture } kind = Kind::Float;
  int id = 0;
  float f[16] = {};  // Float: f[0]; Vector/colour: f[0..3]; Matrix: row-major
  // Held strongly, as an asset reference; a destroyed texture (alive() false) reads as missing.
  std::shared_ptr<Texture> texture;
  float scaleOffset[4] = {1, 1, 0, 0};  // texture scale (x, y) and offset (z, w)
};

class PropertyStore {
 public:
  const PropertyValue* Find(int id, PropertyValue::Kind kind) const {
    for (const PropertyValue& v : values_)
      if (v.id == id && v.kind == kind) return &v;
    return nullptr;
  }
  PropertyValue& Slot(int id, PropertyValue::Kind kind) {
    for (PropertyValue& v : values_)
      if (v.id == id && v.kind == kind) return v;
    PropertyValue& v = values_.emplace_back();
    v.id = id;
    v.kind = kind;
    return v;
  }
  bool Has(int id) const {
    for (const PropertyValue& v : values_)
      if (v.id == id) return true;
    return false;
  }
  void Clear() { values_.clear(); }

  std::vector<int> keywords;  // keyword ids that are on
  bool KeywordOn(int id) const {
    for (int k : keywords)
      if (k == id) return true;
    return false;
  }
  void SetKeyword(int id, bool on) {
    std::erase(keywords, id);
    if (on) keywords.push_back(id);
  }

 private:
  std::vector<PropertyValue> values_;
};

}  // namespace engine
