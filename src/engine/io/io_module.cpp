/*
 * Connects the io classes to the engine at start-up. The registrations run on every call, while
 * the world-reset hook is added only once.
 */
#include "engine/io/io_module.h"

#include <atomic>

#include "engine/core/main_thread.h"
#include "engine/core/world.h"
#include "engine/io/address_catalog.h"
#include "engine/io/preferences.h"
#include "engine/io/resources.h"
#include "engine/io/templates.h"

namespace engine {

void RegisterIoModule() {
  RegisterResourceTypes();
  RegisterTemplateScenes();
  Preferences::SetMainThreadTest([] { return IsMainThread(); });
  static std::atomic<bool> resets_added{false};
  // exchange returns the previous value, so just the first caller adds the hook, even when calls
  // race.
  if (!resets_added.exchange(true)) {
    World::AddStaticReset([] {
      Preferences::Reload();
      Resources::StopWorker();
      Resources::ClearCache();
      Templates::Reset();
      AddressCatalog::Reset();
    });
  }
}

}  // namespace engine
