#pragma once

#include "engine/render/material.h"
#include "engine/render/texture2d.h"
#include "paint/model/LV_DrawTextureData.h"

// Binds a processed picture and its paint textures to a material of one of the picture programs: "_ColorTex" (the
// paint texture or reveal mask), "_SpecialMaskTex", "_LineTex", "_OriginalColorTex", "_LineColor" and the keywords
// of the line-colour mode and the original-colour reveal.
struct PaintPictureMaterial {
  static void Bind(engine::Material& material, const LV_DrawTextureData& data, const engine::Texture2DPtr& paintTex,
                   const engine::Texture2DPtr& specialMaskTex);
};
