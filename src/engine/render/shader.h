#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/color.h"
#include "engine/render/shader_pass.h"
#include "engine/render/texture.h"

namespace engine {

// A named CPU shader program: passes (blend + optional vertex function + fragment function) and a bind function that
// resolves the program's inputs once per draw. Each program's header documents its formula: thumbnails, frames and
// shares are kept files, so the formula is a contract.
struct ShaderProgramDesc {
  int renderQueue = 2000;  // 2000 opaque, 3000 transparent
  std::vector<ShaderPass> passes;
  BindFn bind = nullptr;
  std::vector<std::string> properties;  // names the program reads (HasProperty)
};

class Shader {
 public:
  // The registered program of that name, or none.
  static const Shader* Find(std::string_view name);

  const std::string& name() const { return name_; }
  int renderQueue() const { return desc_.renderQueue; }
  int passCount() const { return static_cast<int>(desc_.passes.size()); }
  const ShaderPass& pass(int i) const { return desc_.passes[static_cast<std::size_t>(i)]; }
  BindFn bind() const { return desc_.bind; }
  bool Declares(int propertyId) const;

  // A stable id per property name for the run ("X_ST" and "X_TexelSize" derive from texture "X").
  static int PropertyToID(std::string_view name);
  static const std::string& PropertyName(int id);

  // Globals: what a material input falls back to when the material has no value.
  static void SetGlobalFloat(std::string_view name, float value);
  static void SetGlobalFloat(int id, float value);
  static void SetGlobalInt(std::string_view name, int value) { SetGlobalFloat(name, static_cast<float>(value)); }
  static void SetGlobalColor(std::string_view name, const Color& value);
  static void SetGlobalColor(int id, const Color& value);
  // float4 vectors, x..w in r..a
  static void SetGlobalVector(std::string_view name, const float (&value)[4]);
  static void SetGlobalVector(int id, const float (&value)[4]);
  // row-major 4x4
  static void SetGlobalMatrix(std::string_view name, const float (&value)[16]);
  static void SetGlobalMatrix(int id, const float (&value)[16]);
  static void SetGlobalVector(std::string_view name, Vector4 v) { SetGlobalVector(PropertyToID(name), v); }
  static void SetGlobalVector(int id, Vector4 v) {
    const float f[4] = {v.x, v.y, v.z, v.w};
    SetGlobalVector(id, f);
  }
  static void SetGlobalMatrix(std::string_view name, const Matrix4x4& m) { SetGlobalMatrix(PropertyToID(name), m); }
  static void SetGlobalMatrix(int id, const Matrix4x4& m) {
    SetGlobalMatrix(id, reinterpret_cast<const float(&)[16]>(m.m));
  }
  static void SetGlobalTexture(std::string_view name, const std::shared_ptr<Texture>& texture);
  static void SetGlobalTexture(int id, const std::shared_ptr<Texture>& texture);
  static void EnableKeyword(std::string_view keyword);
  static void DisableKeyword(std::string_view keyword);
  static bool IsKeywordEnabled(std::string_view keyword);
  // World reset: all globals go.
  static void ResetGlobals();

  Shader(std::string name, ShaderProgramDesc desc);

 private:
  std::string name_;
  ShaderProgramDesc desc_;
  std::vector<int> declared_;
};

// Programs are registered by explicit calls at start-up (no static self-registration).
class ShaderRegistry {
 public:
  // A duplicate name is a start-up error: logged, the first stays, false.
  static bool Register(std::string_view name, ShaderProgramDesc desc);
  static bool Contains(std::string_view name);
};

}  // namespace engine
