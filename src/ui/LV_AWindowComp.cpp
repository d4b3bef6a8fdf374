/*
 * Finds a window's canvas and raycaster on its root object and keeps handles to both, adding a
 * raycaster when there is none; a repeated call looks up just what is still unset.
 */
#include "ui/LV_AWindowComp.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/event_system.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"

void LV_AWindowComp::CheckComponent() {
  if (!m_PanelCanvas) m_PanelCanvas = sceneObject()->GetComponent<engine::Canvas>();
  if (!m_PanelCanvas) {
    LOG_WARNING("window " + engine::TypeRegistry::NameOf(typeid(*this)) +
                " has no canvas on its root object: give its template a canvas with its own sorting order, or the "
                "window cannot be ordered by depth");
    // Leaving here skips the raycaster as well, so a later call sets up both.
    return;
  }
  if (m_PanelRaycaster) return;
  m_PanelRaycaster = sceneObject()->GetComponent<engine::GraphicRaycaster>();
  if (!m_PanelRaycaster) {
    auto* raycaster = sceneObject()->AddComponent<engine::GraphicRaycaster>();
    raycaster->ignore_reversed_graphics = true;
    m_PanelRaycaster = raycaster;
  }
}
