#include "paint/PaintModule.h"

#include "content/catalogue/PictureContainerReader.h"
#include "paint/processing/LV_ImageDataResolver.h"

void RegisterPaintModule() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  PictureContainerReader::Install([](std::vector<std::uint8_t>& bytes) { return LV_ImageDataResolver::ToImageData(bytes); });
}
