/*
 * Empties the mesh whenever it is populated, so nothing is drawn.
 */
#include "ui/widgets/LVGraphic.h"

#include "engine/canvas/ui_mesh.h"

void LVGraphic::on_populate_mesh(engine::UiMesh& mesh) { mesh.clear(); }
