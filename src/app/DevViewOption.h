#pragma once

#include <functional>
#include <string>

namespace engine {
class Transform;
}

// The --dev-view NAME developer flag: once the main window shows, the view NAME is put on a developer canvas by its
// host. Hosts are registered by name by the composition root.
struct DevViewOption {
  using Host = std::function<bool(engine::Transform* canvas)>;
  std::string name;  // empty: no view asked for

  static void Register(const std::string& name, Host host);
  static bool Has(const std::string& name);
  // Before the app starts: what the view needs of the start-up (the daily grid needs the daily agent).
  void Prepare() const;
  // Arms the view for the frame the main window shows; nothing for an empty name.
  void Arm() const;
};
