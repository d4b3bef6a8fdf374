#include "paint/PaintModule.h"

#include "content/catalogue/PictureContainerReader.h"
#include "engine/core/world.h"
#include "paint/processing/LV_ImageDataResolver.h"
#include "paint/processing/LV_ImgBlockSearcher.h"

void RegisterPaintModule() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  PictureContainerReader::Install(
      [](std::vector<std::uint8_t>& bytes) { return LV_ImageDataResolver::ToImageData(bytes); });
  // The room finder outlives worlds: after a reset (which joined its threads) the next search starts them again,
  // also after a quit ended them.
  engine::World::AddStaticReset([] {
    if (auto* finder = LV_ImgBlockSearcher::InstanceNotAutoCreate()) finder->OnWorldReset();
  });
}
