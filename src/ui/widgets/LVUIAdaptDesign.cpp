/*
 * Records the authored local x and y on wake, even when disabled, then rescales the chosen axes
 * once, leaving z alone.
 */
#include "ui/widgets/LVUIAdaptDesign.h"

#include "engine/core/transform.h"
#include "ui/LV_ScreenAdaptTool.h"

void LVUIAdaptDesign::Awake() {
  const engine::Vector3 p = transform()->localPosition();
  m_DesignPos = {p.x, p.y};
  if (!enabled()) return;
  transform()->SetLocalPosition({adaptX ? LV_ScreenAdaptTool::LengthFromWidth(p.x) : p.x,
                                 adaptY ? LV_ScreenAdaptTool::LengthFromHeight(p.y) : p.y, p.z});
}
