#pragma once

#include "engine/canvas/graphic.h"

// An invisible area that still takes pointer events: its mesh is always empty.
class LVGraphic : public engine::Graphic {
 protected:
  void on_populate_mesh(engine::UiMesh& mesh) override;
};
