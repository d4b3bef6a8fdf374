/*
 * Sets a material up for one picture by assigning its textures and line colour, then switching
 * keywords. Keywords are turned off as well as on, so a material used for an earlier picture does
 * not keep that picture's modes.
 */
#include "paint/view/PaintPictureMaterial.h"

#include "paint/view/PaintPicturePrograms.h"

void PaintPictureMaterial::Bind(engine::Material& material, const LV_DrawTextureData& data,
                                const engine::Texture2DPtr& paintTex, const engine::Texture2DPtr& specialMaskTex) {
  material.SetTexture(paint_material::kColorTex, paintTex);
  material.SetTexture(paint_material::kSpecialMaskTex, specialMaskTex);
  material.SetTexture(paint_material::kLineTex, data.lineTexture);
  material.SetTexture(paint_material::kOriginalColorTex, data.originalColorTex);
  material.SetColor(paint_material::kLineColor, data.customLineColor);
  // The custom colour wins when both flags are set.
  const char* mode = data.useCustomLineColor         ? paint_material::kModeCustom
                     : data.useOriginalLineTexColors ? paint_material::kModeOriginal
                                                     : paint_material::kModeNone;
  for (const char* k : {paint_material::kModeNone, paint_material::kModeOriginal, paint_material::kModeCustom}) {
    // Compares the text, since equal names need not share a pointer.
    if (std::string_view(k) == mode) {
      material.EnableKeyword(k);
    } else {
      material.DisableKeyword(k);
    }
  }
  // Without the texture the reveal stays off; the programs would read the missing texture as white
  // and paint the rooms white.
  if (data.useOriginalPicColors && data.originalColorTex) {
    material.EnableKeyword(paint_material::kUseOriginalPicColor);
  } else {
    material.DisableKeyword(paint_material::kUseOriginalPicColor);
  }
}
