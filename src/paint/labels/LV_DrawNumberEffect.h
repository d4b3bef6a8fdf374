#pragma once

#include "engine/canvas/graphic.h"

// Writes the label's fade threshold into every vertex of its text mesh (tangent = (0, 0, 0, threshold)), where the
// label program reads it.
class LV_DrawNumberEffect : public engine::MeshModifier {
 public:
  void SetThreshold(float threshold) { m_Threshold = threshold; }
  float threshold() const { return m_Threshold; }
  void modify_mesh(engine::UiMesh& mesh) override;
  // Meshes this effect has modified (diagnostics: a label's mesh is rebuilt only when its threshold changes).
  int modifiedCount() const { return m_Modified; }

 private:
  float m_Threshold = 0;
  int m_Modified = 0;
};
