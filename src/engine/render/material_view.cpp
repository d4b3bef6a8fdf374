/*
 * Resolves what a program reads, trying the material first and then the global store. Plain values
 * go through Resolve; textures go through ResolveTexture, which also passes over destroyed ones.
 * Vector builds on both, since it can derive a value from a texture's entry. A null material is
 * allowed and leaves only globals and defaults.
 */
#include "engine/render/material_view.h"

#include "engine/render/material.h"
#include "engine/render/shader_globals.h"

namespace engine {
namespace {

using Kind = PropertyValue::Kind;

const PropertyValue* Resolve(const Material* m, int id, Kind kind) {
  if (m) {
    if (const PropertyValue* v = m->values().Find(id, kind)) return v;
  }
  return GlobalProperties().Find(id, kind);
}

// The texture entry behind a texture input: the material's when it holds one that is alive, else the global.
const PropertyValue* ResolveTexture(const Material* m, int id, std::shared_ptr<Texture>& out) {
  // The texture and the returned entry may come from different stores: the texture lands in out,
  // the entry supplies scale and offset.
  const PropertyValue* own = m ? m->values().Find(id, Kind::Texture) : nullptr;
  if (own) {
    out = own->texture;
    if (out && out->alive()) return own;
  }
  const PropertyValue* global = GlobalProperties().Find(id, Kind::Texture);
  out = global ? global->texture : nullptr;
  if (out && !out->alive()) out = nullptr;
  // scale and offset stay the material's even when the texture comes from the globals
  return own ? own : global;
}

}  // namespace

float MaterialView::Float(int id, float fallback) const {
  const PropertyValue* v = Resolve(material_, id, Kind::Float);
  return v ? v->f[0] : fallback;
}

Color MaterialView::Vector(int id, const Color& fallback) const {
  // A vector set directly wins even when it is global, so a global "X_ST" hides the scale and
  // offset in the material's own entry for X.
  if (const PropertyValue* v = Resolve(material_, id, Kind::Vector)) return {v->f[0], v->f[1], v->f[2], v->f[3]};
  if (const DerivedProperty* d = FindDerivedProperty(id)) {
    std::shared_ptr<engine::Texture> tex;
    const PropertyValue* entry = ResolveTexture(material_, d->texture, tex);
    if (d->kind == DerivedProperty::Kind::ScaleOffset) {
      if (entry) return {entry->scaleOffset[0], entry->scaleOffset[1], entry->scaleOffset[2], entry->scaleOffset[3]};
      return {1, 1, 0, 0};
    }
    // A 256 x 128 texture gives (1/256, 1/128, 256, 128). With no live texture the caller's
    // fallback is returned.
    if (tex) {
      const float w = static_cast<float>(tex->width()), h = static_cast<float>(tex->height());
      return {1.0f / w, 1.0f / h, w, h};
    }
  }
  return fallback;
}

void MaterialView::Matrix(int id, float (&out)[16]) const {
  const PropertyValue* v = Resolve(material_, id, Kind::Matrix);
  for (int i = 0; i < 16; ++i) out[i] = v ? v->f[i] : (i % 5 == 0 ? 1.0f : 0.0f);
}

Sampler MaterialView::Texture(int id, const Color& missing) const {
  Sampler s;
  s.missing = missing;
  std::shared_ptr<engine::Texture> tex;
  const PropertyValue* entry = ResolveTexture(material_, id, tex);
  if (entry) {
    s.scaleU = entry->scaleOffset[0], s.scaleV = entry->scaleOffset[1];
    s.offsetU = entry->scaleOffset[2], s.offsetV = entry->scaleOffset[3];
  }
  // Without a live texture the image is left unset, while scale and offset still apply.
  if (tex) s.image = tex->deviceImage();
  return s;
}

bool MaterialView::Keyword(int id) const {
  return (material_ && material_->values().KeywordOn(id)) || GlobalProperties().KeywordOn(id);
}

}  // namespace engine
