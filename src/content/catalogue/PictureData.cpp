/*
 * Answers the class questions of a catalogue picture, the special class name coming from the
 * registry hook.
 */
#include "content/catalogue/PictureData.h"

#include <algorithm>

std::function<std::string()> PicDataRegistry::specialClassName;

bool PictureData::HasClass(const std::string& name) const {
  if (className == name) return true;
  return extraClassNames && std::find(extraClassNames->begin(), extraClassNames->end(), name) != extraClassNames->end();
}

bool PictureData::IsSpecialPic() const {
  if (!PicDataRegistry::Exists()) return false;
  return HasClass(PicDataRegistry::specialClassName());
}

// Only the extra classes count here: a picture whose main class carries the marker is not reported
// as animated.
bool PictureData::IsAnimatePic() const {
  if (!PicDataRegistry::Exists() || !extraClassNames) return false;
  return std::find(extraClassNames->begin(), extraClassNames->end(), kAnimatePicClassName) != extraClassNames->end();
}
