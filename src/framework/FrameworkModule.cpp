#include "framework/FrameworkModule.h"

#include "engine/core/world.h"
#include "framework/Hubs.h"
#include "framework/STools.h"

void RegisterFrameworkModule() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  engine::World::AddStaticReset([] {
    ResetAllHubs();
    STools::Reset();
  });
}
