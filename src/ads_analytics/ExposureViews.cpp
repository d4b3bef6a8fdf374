/*
 * Keeps one process-wide table of cell lookups, indexed by show event type, and an ordered list of
 * window tests. Screen families fill both by registering, and the exposure code then asks for a
 * cell's lookup or a window's role. A world reset empties everything, so families must register
 * again afterwards.
 */
#include "ads_analytics/ExposureViews.h"

#include <array>
#include <utility>
#include <vector>

#include "engine/core/world.h"

namespace {

// Must grow with the enum: a type at or beyond this size is ignored on registration and finds no
// cell.
constexpr size_t kViewTypes = 8;  // StatisticsImageShowEventType none .. detailStory

struct Registry {
  std::array<ExposureViews::CellLookup, kViewTypes> cells;
  std::vector<std::pair<ExposureViews::WindowRole, std::function<bool(const engine::Component&)>>> roles;
};

Registry& TheRegistry() {
  static Registry registry;
  // A function-local static runs its initialiser once, so the reset hook is added on first use
  // only.
  static const bool resetRegistered = [] {
    engine::World::AddStaticReset(&ExposureViews::Clear);
    return true;
  }();
  (void)resetRegistered;
  return registry;
}

}  // namespace

void ExposureViews::RegisterCell(StatisticsImageShowEventType type, CellLookup lookup) {
  const auto i = static_cast<size_t>(type);
  if (i < kViewTypes) TheRegistry().cells[i] = std::move(lookup);
}

const ExposureViews::CellLookup* ExposureViews::Cell(StatisticsImageShowEventType type) {
  const auto i = static_cast<size_t>(type);
  if (i >= kViewTypes) return nullptr;
  const CellLookup& c = TheRegistry().cells[i];
  // A lookup lacking either function counts as unregistered, so callers may use both without
  // testing them.
  return c.find && c.read ? &c : nullptr;
}

void ExposureViews::RegisterWindowRole(WindowRole role, std::function<bool(const engine::Component&)> is) {
  if (is) TheRegistry().roles.emplace_back(role, std::move(is));
}

bool ExposureViews::HasWindowRole(WindowRole role) {
  for (const auto& [r, is] : TheRegistry().roles)
    if (r == role) return true;
  return false;
}

ExposureViews::WindowRole ExposureViews::RoleOf(const engine::Component& window) {
  // Tests run in registration order and the first match wins, so a window accepted by two tests
  // gets the role registered earlier.
  for (const auto& [role, is] : TheRegistry().roles)
    if (is(window)) return role;
  return WindowRole::other;
}

void ExposureViews::Clear() {
  Registry& r = TheRegistry();
  r.cells = {};
  r.roles.clear();
}
