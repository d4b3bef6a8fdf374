#pragma once

#include "engine/render/rect.h"
#include "engine/render/texture2d.h"

// Blends a stamp (a watermark or a rendered comment bubble) over a readable texture, alpha over, inside `rect`
// (texture pixels from the bottom-left corner) only: the rest of the picture is neither read nor written, and only
// the stamped rectangle is uploaded. A stamp larger than its rectangle is cut at it; a rectangle past the texture
// is cut at the texture. False, and the target unchanged, when either texture is missing or not readable.
bool BlendStampInto(engine::Texture2D& target, const engine::Texture2D& stamp, const engine::RectInt& rect);
