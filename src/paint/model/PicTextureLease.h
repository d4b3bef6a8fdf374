#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/render/texture2d.h"

// One reference on a texture held by the picture-texture cache. Whoever holds it gives it back exactly once through
// release (instant: now; otherwise at the cache's next release pass).
struct PicTextureLease {
  engine::Texture2DPtr texture;
  std::function<void(bool instant)> release;
};

// Asks the data layer for the line texture of a picture (the high-quality kind without paint). The callback runs on
// the main thread, at once or later, with a lease or with none when the load failed. Answers false, without calling
// back, when there is no data layer to ask (a tool or a test without one): the caller then does without.
using PicLineTextureSource =
    std::function<bool(const std::string& picNameID, std::function<void(std::optional<PicTextureLease>)> done)>;
