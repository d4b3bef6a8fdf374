#pragma once

#include <functional>
#include <string>

#include "framework/hubs/HubEnums.h"

namespace engine {
class Component;
class SceneObject;
}  // namespace engine

// What a list cell shows, as its exposure watcher reads it each frame.
struct ExposureCellReading {
  std::string picId;  // empty: the cell shows no picture now
  bool painted = false;
};

// The list cells and windows the exposure analytics counts in. They belong to the screen families above this layer,
// so each family registers how its own cell is found and read and which of its windows is a view (from the
// composition root); a view type nobody registered finds no cell, and an unregistered window is no view.
class ExposureViews {
 public:
  struct CellLookup {
    // The cell component of a watched object (on it, or where the family places it); null when there is none.
    std::function<engine::Component*(engine::SceneObject&)> find;
    // Reads the component found into the reading (assigned in place: no allocation per frame for short ids).
    std::function<void(engine::Component&, ExposureCellReading&)> read;
  };
  enum class WindowRole { other, mainWindow, storyDetail };

  static void RegisterCell(StatisticsImageShowEventType type, CellLookup lookup);
  // Null when no family registered the type.
  static const CellLookup* Cell(StatisticsImageShowEventType type);

  // A family's test for one of its windows (a subclass answers it too).
  static void RegisterWindowRole(WindowRole role, std::function<bool(const engine::Component& window)> is);
  static bool HasWindowRole(WindowRole role);
  static WindowRole RoleOf(const engine::Component& window);

  // Forgets every registration (world reset).
  static void Clear();
};
