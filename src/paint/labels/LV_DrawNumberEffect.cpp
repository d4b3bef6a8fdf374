/*
 * Overwrites every vertex tangent, so a new threshold needs another mesh pass.
 */
#include "paint/labels/LV_DrawNumberEffect.h"

void LV_DrawNumberEffect::modify_mesh(engine::UiMesh& mesh) {
  for (engine::UiVertex& v : mesh.vertices) v.tangent = engine::Vector4{0, 0, 0, m_Threshold};
  ++m_Modified;
}
