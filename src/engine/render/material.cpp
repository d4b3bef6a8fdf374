/*
 * Stores a material's own values in one PropertyStore, keyed by property id and kind. Setters
 * write into the slot for that pair and getters look it up, returning a fixed default when nothing
 * is found. The getters don't consult globals or the program's defaults; that lookup is
 * MaterialView's. Names go through Shader::PropertyToID first, keywords included.
 */
#include "engine/render/material.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/gl.h"

namespace engine {

using Kind = PropertyValue::Kind;

int Material::MainTexId() {
  static const int id = Shader::PropertyToID("_MainTex");
  return id;
}

MaterialPtr Material::Create(std::string_view shaderName) {
  const Shader* shader = Shader::Find(shaderName);
  if (!shader) {
    LOG_ERROR("Material: no shader program named '" + std::string(shaderName) + "'");
    return nullptr;
  }
  return std::make_shared<Material>(shader);
}

MaterialPtr Material::Create(const Shader* shader) {
  if (!shader) {
    LOG_ERROR("Material: no shader program");
    return nullptr;
  }
  return std::make_shared<Material>(shader);
}

MaterialPtr Material::Copy(const Material& other) { return std::make_shared<Material>(other); }

// The shader is held by raw pointer and must outlive the material. Without one, the name is empty
// and the queue 2000.
Material::Material(const Shader* shader)
    : shader_(shader),
      name_(shader ? shader->name() : std::string()),
      render_queue_(shader ? shader->renderQueue() : 2000) {}

bool Material::HasProperty(std::string_view name) const { return HasProperty(Shader::PropertyToID(name)); }
// A value set for a property the program doesn't declare still counts.
bool Material::HasProperty(int id) const { return (shader_ && shader_->Declares(id)) || values_.Has(id); }

// SetInt ends here too, so integers beyond 2^24 lose precision: 16777217 reads back as 16777216.
void Material::SetFloat(int id, float value) { values_.Slot(id, Kind::Float).f[0] = value; }
float Material::GetFloat(int id) const {
  const PropertyValue* v = values_.Find(id, Kind::Float);
  return v ? v->f[0] : 0.0f;
}

void Material::SetColor(int id, const Color& value) {
  float* f = values_.Slot(id, Kind::Vector).f;
  f[0] = value.r, f[1] = value.g, f[2] = value.b, f[3] = value.a;
}
// Unset reads as transparent black, unlike the white that the lit program falls back to for
// _Color.
Color Material::GetColor(int id) const {
  const PropertyValue* v = values_.Find(id, Kind::Vector);
  return v ? Color{v->f[0], v->f[1], v->f[2], v->f[3]} : Color{0, 0, 0, 0};
}

void Material::SetVector(int id, const float (&value)[4]) {
  std::copy(value, value + 4, values_.Slot(id, Kind::Vector).f);
}
void Material::GetVector(int id, float (&out)[4]) const {
  const PropertyValue* v = values_.Find(id, Kind::Vector);
  for (int i = 0; i < 4; ++i) out[i] = v ? v->f[i] : 0.0f;
}

void Material::SetMatrix(int id, const float (&value)[16]) {
  std::copy(value, value + 16, values_.Slot(id, Kind::Matrix).f);
}
void Material::GetMatrix(int id, float (&out)[16]) const {
  const PropertyValue* v = values_.Find(id, Kind::Matrix);
  // Indices 0, 5, 10 and 15 are the diagonal, so an unset matrix reads as identity.
  for (int i = 0; i < 16; ++i) out[i] = v ? v->f[i] : (i % 5 == 0 ? 1.0f : 0.0f);
}

void Material::SetTexture(int id, const std::shared_ptr<Texture>& texture) {
  values_.Slot(id, Kind::Texture).texture = texture;
}
std::shared_ptr<Texture> Material::GetTexture(int id) const {
  const PropertyValue* v = values_.Find(id, Kind::Texture);
  if (!v) return nullptr;
  // A destroyed texture stays in the entry but reads as null, so callers needn't test alive()
  // themselves.
  return v->texture && v->texture->alive() ? v->texture : nullptr;
}

void Material::SetTextureScale(std::string_view name, float x, float y) {
  // Scale and offset live in the same entry as the texture, so either can be set before a texture
  // is assigned. Scale takes elements 0 and 1, offset 2 and 3.
  PropertyValue& v = values_.Slot(Shader::PropertyToID(name), Kind::Texture);
  v.scaleOffset[0] = x, v.scaleOffset[1] = y;
}
void Material::SetTextureOffset(std::string_view name, float x, float y) {
  PropertyValue& v = values_.Slot(Shader::PropertyToID(name), Kind::Texture);
  v.scaleOffset[2] = x, v.scaleOffset[3] = y;
}
void Material::GetTextureScaleOffset(int id, float (&out)[4]) const {
  const PropertyValue* v = values_.Find(id, Kind::Texture);
  const float identity[4] = {1, 1, 0, 0};
  std::copy(v ? v->scaleOffset : identity, (v ? v->scaleOffset : identity) + 4, out);
}

void Material::EnableKeyword(std::string_view keyword) { values_.SetKeyword(Shader::PropertyToID(keyword), true); }
void Material::DisableKeyword(std::string_view keyword) { values_.SetKeyword(Shader::PropertyToID(keyword), false); }
bool Material::IsKeywordEnabled(std::string_view keyword) const {
  return values_.KeywordOn(Shader::PropertyToID(keyword));
}

// The pass is checked before GL sees it, so a failed call leaves the pass GL was using in place.
bool Material::SetPass(int pass) {
  if (!shader_ || pass < 0 || pass >= shader_->passCount()) {
    LOG_ERROR("Material '" + name_ + "': no pass " + std::to_string(pass));
    return false;
  }
  GL::UsePass(*this, pass);
  return true;
}

}  // namespace engine
