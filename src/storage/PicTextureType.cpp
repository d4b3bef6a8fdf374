/*
 * Gives each texture kind its enumerator name as text, for messages such as the one
 * GetPicTexturePath logs before it throws.
 */
#include "storage/PicTextureType.h"

std::string ToString(PicTextureType type) {
  switch (type) {
    case PicTextureType::NoPaint_Low: return "NoPaint_Low";
    case PicTextureType::Paint_Low: return "Paint_Low";
    case PicTextureType::NoPaint_Middle: return "NoPaint_Middle";
    case PicTextureType::Paint_Middle: return "Paint_Middle";
    case PicTextureType::NoPaint_High: return "NoPaint_High";
    case PicTextureType::Paint_High: return "Paint_High";
    case PicTextureType::NetImageIcon: return "NetImageIcon";
  }
  // Reached only by a value outside the enum's names, such as a cast 42, which gives "42".
  return std::to_string(static_cast<int>(type));
}
