#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/vector.h"
#include "engine/render/color.h"

// A path of points kept on an object (in its local space unless isLocal is false).
class LVPathDirty : public engine::Behaviour {
 public:
  engine::Color pathColor{0, 1, 1, 1};
  bool isLocal = true;
  std::vector<engine::Vector3> nodesList;

  std::vector<engine::Vector3> GetPath() const { return nodesList; }
};
