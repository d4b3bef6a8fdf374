/*
 * Compares the screen's aspect with the design aspect and writes the result as a local scale.
 * Start runs Adapt once, and the type registration exposes the two design sizes as template
 * fields.
 */
#include "ui/ScreenAdaptScaler.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/render/render_target.h"

void ScreenAdaptScaler::Start() { Adapt(); }

void ScreenAdaptScaler::Adapt() {
  const int w = engine::ScreenTarget::width();
  const int h = engine::ScreenTarget::height();
  // Checked before the divisions below; returning here also leaves the remembered screen size
  // unchanged.
  if (w <= 0 || h <= 0 || designWidth <= 0 || designHeight <= 0) {
    LOG_WARNING("ScreenAdaptScaler on \"" + sceneObject()->name() + "\": screen " + std::to_string(w) + "x" +
                std::to_string(h) + " or design " + std::to_string(designWidth) + "x" + std::to_string(designHeight) +
                " has no aspect; the scale is left as it is");
    return;
  }
  const float screenAspect = static_cast<float>(w) / static_cast<float>(h);
  const float designAspect = static_cast<float>(designWidth) / static_cast<float>(designHeight);
  // With the default design (1.778), a 1440 x 1080 screen (1.333) gives k = 0.75, while a 2340 x
  // 1080 screen (2.167) gives 1.
  const float k = screenAspect > designAspect ? 1.f : screenAspect / designAspect;
  transform()->SetLocalScale({k, k, k});
  m_LastScreenWidth = w;
  m_LastScreenHeight = h;
}

void RegisterScreenAdaptScalerType() {
  // A repeated call stops here, so the fields are added once.
  if (engine::TypeRegistry::Find("ScreenAdaptScaler")) return;
  engine::TypeRegistry::Register<ScreenAdaptScaler>("ScreenAdaptScaler")
      .Field("designWidth", &ScreenAdaptScaler::designWidth)
      .Field("designHeight", &ScreenAdaptScaler::designHeight);
}
