/*
 * Fits banners to the UI canvas, taking a width of 1080 as the one at which the scale passes
 * change nothing. SetItem stores the order and hands the configuration to the SetContent hook,
 * while Awake wires the button unless a subclass has cleared m_bindButton. Both scale passes start
 * from the current positions, so a repeated call multiplies the offset again.
 */
#include "ui/widgets/LV_ABanner.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "framework/GameUtil.h"

engine::RectTransform* LV_ABanner::rt() {
  if (!_rt.Get()) _rt = sceneObject()->GetComponent<engine::RectTransform>();
  return _rt.Get();
}

void LV_ABanner::Awake() {
  if (!m_bindButton) return;
  if (LV_BtnScale* b = targetBtn.Get()) b->on_click.Add(this, &LV_ABanner::OnCllickBtn);
}

void CommonBanner::Awake() { SetLeftRightScale(); }

void LV_ABanner::SetItem(const BannerConfig* config, float /*bgHeight*/, int order) {
  if (!config) return;
  m_order = order;
  SetContent(*config);
}

bool LV_ABanner::CoverSize(engine::Vector2 size, float W, float H, engine::Vector2& out) {
  // Written as negated comparisons so that NaN is refused as well; the divisions below then have
  // positive divisors.
  if (!(H > 0.f) || !(W > 0.f) || !(size.x > 0.f) || !(size.y > 0.f)) return false;
  const float r = size.x / size.y;
  // A 1000x500 picture over 1080x400 has r = 2 against 2.7, so the width decides: 1080x540, with
  // 140 of height to spare.
  out = r >= W / H ? engine::Vector2{r * H, H} : engine::Vector2{W, W / r};
  return true;
}

void LV_ABanner::SetCorrectBannerBGSize(engine::RectTransform* background, engine::Vector2 size, float bannerHeight) {
  if (!background) return;
  const float W = GameUtil::GetUICanvasSize().first;
  engine::Vector2 cover;
  if (!CoverSize(size, W, bannerHeight, cover)) {
    LOG_WARNING("LV_ABanner: no cover size for a " + std::to_string(size.x) + "x" + std::to_string(size.y) +
                " picture over " + std::to_string(W) + "x" + std::to_string(bannerHeight));
    return;
  }
  background->set_size_with_current_anchors(engine::Axis::Horizontal, cover.x);
  background->set_size_with_current_anchors(engine::Axis::Vertical, cover.y);
}

void LV_ABanner::SetLeftRightScale() {
  const float s = GameUtil::GetUICanvasSize().first / 1080.f;
  for (const auto& h : leftRightScaleTars) {
    engine::RectTransform* r = h.Get();
    if (!r) continue;
    const engine::Vector2 p = r->anchored_position();
    // On a 1440 canvas s is 1.333, so an x of 90 becomes 120; y keeps its value.
    r->set_anchored_position({p.x * s, p.y});
    r->transform()->SetLocalScale({s, s, s});
  }
}

void LV_ABanner::SetUpDownScale() {
  const float s = GameUtil::GetUICanvasSize().first / 1080.f;
  for (const auto& h : upDownScaleTars) {
    engine::RectTransform* r = h.Get();
    if (!r) continue;
    const engine::Vector2 p = r->anchored_position();
    // The factor still comes from the canvas width, although here it moves y.
    r->set_anchored_position({p.x, p.y * s});
    r->transform()->SetLocalScale({s, s, s});
  }
}
