#pragma once

#include "engine/render/color.h"
#include "engine/render/sampler.h"

namespace engine {

class Material;

// What a program's bind function reads: each input resolves to the material's value, else the global, else the
// default given here; a keyword is on when the material or the globals enable it. "X_ST" resolves to texture X's
// (scale.x, scale.y, offset.x, offset.y) and "X_TexelSize" to (1/w, 1/h, w, h) unless set directly.
class MaterialView {
 public:
  explicit MaterialView(const Material* material) : material_(material) {}

  float Float(int id, float fallback) const;
  Color Vector(int id, const Color& fallback) const;  // colours and float4 vectors alike
  void Matrix(int id, float (&out)[16]) const;        // identity by default
  // A sampler on the texture (with its scale and offset); `missing` when there is none or it is gone.
  Sampler Texture(int id, const Color& missing = Color::White()) const;
  bool Keyword(int id) const;

 private:
  const Material* material_;
};

}  // namespace engine
