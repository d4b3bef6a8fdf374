#include "framework/FrameworkModule.h"

#include "engine/core/world.h"
#include "framework/hubs/Hubs.h"
#include "framework/resources/LVTextureHandle.h"
#include "framework/SpTools.h"

void RegisterFrameworkModule() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterFrameworkTypes();  // components that templates name (effects, texture handle, path holder)
  engine::World::AddStaticReset([] {
    ResetAllHubs();
    SpTools::Clear();
  });
}
