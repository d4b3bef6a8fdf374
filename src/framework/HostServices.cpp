/*
 * Keeps one process-wide set of host callbacks, neutral from first use.
 */
#include "framework/HostServices.h"

#include "engine/core/world.h"

HostServices HostServices::Neutral() {
  HostServices s;
  s.appVersion = [] { return std::string(); };
  s.advertisingId = [] { return std::optional<std::string>(); };
  s.showSystemMessage = [](const std::string&, const std::string&) {};
  return s;
}

HostServices& HostServices::Get() {
  static HostServices services = [] {
    // Registered once; the reset assigns in place, so references from Get() stay valid.
    engine::World::AddStaticReset([] { Get() = Neutral(); });
    return Neutral();
  }();
  return services;
}
