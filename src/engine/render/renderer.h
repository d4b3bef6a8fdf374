#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/render/bounds.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/rasterizer.h"

namespace engine {

class Camera;

// Something a camera draws: materials per slot, a sorting layer and order, and a world box for culling and sorting.
// Renderers exist in creation order (the last sort key).
class Renderer : public Behaviour {
 public:
  ~Renderer() override;

  int sortingLayerID = 0;
  int sortingOrder = 0;

  // Slot 0 without cloning.
  const MaterialPtr& sharedMaterial() const;
  void SetSharedMaterial(MaterialPtr material);
  const std::vector<MaterialPtr>& sharedMaterials() const { return materials_; }
  void SetSharedMaterials(std::vector<MaterialPtr> materials);
  // Slot 0, cloned once on first access (same name, owned by this renderer).
  const MaterialPtr& material();
  // Every slot, each cloned once.
  const std::vector<MaterialPtr>& materials();

  // World-space box.
  virtual Bounds bounds() const = 0;
  // Records the draws of this renderer through `camera` (called by the camera).
  virtual void Draw(const Camera& camera) = 0;

  std::uint64_t creationIndex() const { return creation_; }
  // Whether a camera may draw it: enabled, active in the hierarchy, not being destroyed.
  bool Visible() const;
  static const std::vector<Renderer*>& All();

 protected:
  Renderer();
  // Runs the pass's vertex stage on v (local space) and projects it by mvp into what the rasteriser takes.
  static RasterVertex Project(VertexIn v, const ShaderPass& pass, const DrawUniforms& uniforms, const Matrix4x4& mvp);

  std::vector<MaterialPtr> materials_;
  std::vector<bool> cloned_;

 private:
  std::uint64_t creation_;
};

// A mesh drawn with each of its materials in slot order.
class MeshRenderer final : public Renderer {
 public:
  MeshPtr mesh;

  Bounds bounds() const override;
  void Draw(const Camera& camera) override;
};

}  // namespace engine
