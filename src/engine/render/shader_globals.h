#pragma once

// Internal to the render module: the global property store and the "X_ST" / "X_TexelSize" derivations.
#include "engine/render/property_store.h"

namespace engine {

struct DerivedProperty {
  enum class Kind { ScaleOffset, TexelSize };
  int texture = 0;  // id of texture X
  Kind kind = Kind::ScaleOffset;
};

PropertyStore& GlobalProperties();
const DerivedProperty* FindDerivedProperty(int id);

}  // namespace engine
