#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/render/color.h"
#include "engine/render/property_store.h"
#include "engine/render/shader.h"

namespace engine {

class Material;
using MaterialPtr = std::shared_ptr<Material>;

// A shader program with its own values: floats, ints, float4 vectors, colours, matrices and textures (a destroyed
// texture reads as missing) with scale and offset, plus keywords and a render queue. Inputs resolve to the material's
// value, else the global, else the program's default. Main thread only.
class Material : public std::enable_shared_from_this<Material> {
 public:
  // A material on a named program; an unknown name logs and gives none.
  static MaterialPtr Create(std::string_view shaderName);
  static MaterialPtr Create(const Shader* shader);
  // Values, keywords and queue copied.
  static MaterialPtr Copy(const Material& other);
  explicit Material(const Shader* shader);

  const Shader* shader() const { return shader_; }
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int renderQueue() const { return render_queue_; }
  void SetRenderQueue(int queue) { render_queue_ = queue; }
  int passCount() const { return shader_ ? shader_->passCount() : 0; }

  // Whether the program reads the property (or the material holds a value for it).
  bool HasProperty(std::string_view name) const;
  bool HasProperty(int id) const;

  void SetFloat(std::string_view name, float value) { SetFloat(Shader::PropertyToID(name), value); }
  void SetFloat(int id, float value);
  float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
  float GetFloat(int id) const;
  void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
  void SetInt(int id, int value) { SetFloat(id, static_cast<float>(value)); }
  int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
  int GetInt(int id) const { return static_cast<int>(GetFloat(id)); }
  void SetColor(std::string_view name, const Color& value) { SetColor(Shader::PropertyToID(name), value); }
  void SetColor(int id, const Color& value);
  Color GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
  Color GetColor(int id) const;
  // float4 vectors (x..w)
  void SetVector(std::string_view name, const float (&value)[4]) { SetVector(Shader::PropertyToID(name), value); }
  void SetVector(int id, const float (&value)[4]);
  void GetVector(int id, float (&out)[4]) const;
  void SetVector(std::string_view name, Vector4 v) { SetVector(Shader::PropertyToID(name), v); }
  void SetVector(int id, Vector4 v) {
    const float f[4] = {v.x, v.y, v.z, v.w};
    SetVector(id, f);
  }
  Vector4 GetVector(std::string_view name) const { return GetVector4(Shader::PropertyToID(name)); }
  Vector4 GetVector4(int id) const {
    float f[4];
    GetVector(id, f);
    return {f[0], f[1], f[2], f[3]};
  }
  // row-major 4x4
  void SetMatrix(std::string_view name, const float (&value)[16]) { SetMatrix(Shader::PropertyToID(name), value); }
  void SetMatrix(int id, const float (&value)[16]);
  void GetMatrix(int id, float (&out)[16]) const;
  void SetMatrix(std::string_view name, const Matrix4x4& m) { SetMatrix(Shader::PropertyToID(name), m); }
  void SetMatrix(int id, const Matrix4x4& m) { SetMatrix(id, reinterpret_cast<const float(&)[16]>(m.m)); }
  Matrix4x4 GetMatrix(std::string_view name) const {
    Matrix4x4 m;
    GetMatrix(Shader::PropertyToID(name), reinterpret_cast<float(&)[16]>(m.m));
    return m;
  }

  void SetTexture(std::string_view name, const std::shared_ptr<Texture>& texture) {
    SetTexture(Shader::PropertyToID(name), texture);
  }
  void SetTexture(int id, const std::shared_ptr<Texture>& texture);
  // None when unset or gone.
  std::shared_ptr<Texture> GetTexture(std::string_view name) const { return GetTexture(Shader::PropertyToID(name)); }
  std::shared_ptr<Texture> GetTexture(int id) const;
  void SetTextureScale(std::string_view name, float x, float y);
  void SetTextureOffset(std::string_view name, float x, float y);
  void GetTextureScaleOffset(int id, float (&out)[4]) const;
  std::shared_ptr<Texture> mainTexture() const { return GetTexture(MainTexId()); }
  void SetMainTexture(const std::shared_ptr<Texture>& texture) { SetTexture(MainTexId(), texture); }

  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const;

  // Immediate-mode drawing (GL) uses this pass of this material for the primitives that follow.
  bool SetPass(int pass);

  const PropertyStore& values() const { return values_; }
  static int MainTexId();

 private:
  const Shader* shader_;
  std::string name_;
  int render_queue_;
  PropertyStore values_;
};

}  // namespace engine
