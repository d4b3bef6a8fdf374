/*
 * Passes a picture's textures, line colour and drawing options to its material. Textures and
 * colour are set directly, while the options become shader keywords.
 */
#include "paint/PaintPictureMaterial.h"

void PaintPictureMaterial::Bind(engine::Material& material, const LV_DrawTextureData& data,
                                const engine::Texture2DPtr& paintTex, const engine::Texture2DPtr& specialMaskTex) {
  material.SetTexture("_ColorTex", paintTex);
  material.SetTexture("_SpecialMaskTex", specialMaskTex);
  material.SetTexture("_LineTex", data.lineTexture);
  material.SetTexture("_OriginalColorTex", data.originalColorTex);
  material.SetColor("_LineColor", data.customLineColor);
  // The custom colour wins when both flags are set; the original line colours come second.
  const char* mode = data.useCustomLineColor         ? "_LINECOLORMODE_CUSTOM"
                     : data.useOriginalLineTexColors ? "_LINECOLORMODE_ORIGINAL"
                                                     : "_LINECOLORMODE_NONE";
  // Keywords persist on the material, so the two unused modes are switched off; otherwise a rebind
  // could leave two modes enabled.
  for (const char* k : {"_LINECOLORMODE_NONE", "_LINECOLORMODE_ORIGINAL", "_LINECOLORMODE_CUSTOM"}) {
    if (std::string_view(k) == mode) {
      material.EnableKeyword(k);
    } else {
      material.DisableKeyword(k);
    }
  }
  // The flag alone is not enough: without an original colour texture the keyword stays off.
  if (data.useOriginalPicColors && data.originalColorTex) {
    material.EnableKeyword("PIC_USE_ORIGINAL_PIC_COLOR");
  } else {
    material.DisableKeyword("PIC_USE_ORIGINAL_PIC_COLOR");
  }
}
