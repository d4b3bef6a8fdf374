#pragma once

#include "content/catalogue/DataManager.h"
#include "engine/io/roots.h"
#include "engine/net/reachability.h"
#include "support/test_world.h"

namespace testing_support {

// Runs the data registry's start-up load to its end with an empty package and no network: the registry and its
// player save exist, with no configuration (the error line about that is declared). False, with a test failure,
// when the load does not end.
inline bool LoadEmptyDataRegistry(TestWorld& world) {
  world.ExpectLog(engine::LogType::Error, "configuration");
  engine::Roots::SetPackage(world.DataDir() + "/empty-package");
  engine::net::SetReachability(engine::net::NetworkReachability::NotReachable);
  DataManager* registry = DataManager::Instance();
  registry->LoadData(nullptr);
  return PUMP_UNTIL(world, registry->isDone(), 3000);
}

}  // namespace testing_support
