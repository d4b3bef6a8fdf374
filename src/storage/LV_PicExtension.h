#pragma once

#include <functional>
#include <string>

#include "engine/render/texture2d.h"
#include "storage/LV_LoadSort.h"
#include "storage/PicSourceType.h"
#include "storage/PicTextureType.h"

namespace engine {
class RawImage;
}

// The entry the screens use to load picture textures into raw-image views. Every call does nothing (and never
// calls back) for a null or destroyed view. Textures are handed to the callback, not put into the view: callers
// put them in with SetTexture.

struct LV_PicExtension {
  using OnTexture = std::function<void(engine::Texture2DPtr)>;
  using OnTextureKind = std::function<void(engine::Texture2DPtr, PicTextureType)>;

  static void LoadPicture(engine::RawImage* view, const std::string& picNameID, PicTextureType tType,
                          PicSourceType sType, OnTexture onFinish);
  static void LoadPicture(engine::RawImage* view, const std::string& picNameID, PicTextureType tType,
                          PicSourceType sType, LV_LoadSort priority, OnTexture onFinish);
  // Painted kind first, the line art of the same resolution when there is no painted texture.
  static void LoadPictureSmart(engine::RawImage* view, const std::string& picNameID, PicSourceType sType,
                               LV_LoadSort priority, OnTextureKind onFinish);
  static void LoadPictureSmart(engine::RawImage* view, const std::string& picNameID, PicSourceType sType,
                               OnTextureKind onFinish);
  static void LoadPictureSmartMiddle(engine::RawImage* view, const std::string& picNameID, PicSourceType sType,
                                     OnTextureKind onFinish);
  static void LoadPictureSmartHighMiddle(engine::RawImage* view, const std::string& picNameID, PicSourceType sType,
                                         LV_LoadSort priority, OnTextureKind onFinish);
  static void LoadPictureSmartHigh(engine::RawImage* view, const std::string& picNameID, PicSourceType sType,
                                   LV_LoadSort priority, OnTextureKind onFinish);
  static void LoadPictureSmartHigh(engine::RawImage* view, const std::string& picNameID, PicSourceType sType,
                                   OnTextureKind onFinish);
  static void SetTexture(engine::RawImage* view, const engine::Texture2DPtr& texture, bool tryAdaptTextureSize = false);

 private:
  static void LoadSmart(engine::RawImage* view, const std::string& picNameID, PicSourceType sType, LV_LoadSort priority,
                        PicTextureType painted, PicTextureType lineArt, OnTextureKind onFinish);
};
