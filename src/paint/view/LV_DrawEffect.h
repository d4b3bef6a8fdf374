#pragma once

#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/scoped_connection.h"
#include "engine/render/color.h"

struct PaintRoomArgs;

// The small effect in the painted room's colour that plays at the tapped point, sized by the picture's zoom.
// Effects come from the scene pool of "Prefabs/Effects/PaintEff". Listens to the paint events while enabled.
class LV_DrawEffect : public engine::Behaviour {
 public:
  static constexpr const char* kEffectPath = "Prefabs/Effects/PaintEff";
  static constexpr float kColorBoost = 1.12f;

  float effSize_Min = 1, effSize_Max = 1;
  float paintScaleSize_Min = 1, paintScaleSize_Max = 15;

  // The effect's size at a picture scale: the scale's place in the scale range, carried into the size range.
  float SizeForScale(float scale) const;
  // The room colour, brighter (not clamped), opaque.
  static engine::Color EffectColor(const engine::Color& roomColor);
  // Effects played so far (diagnostics, tests).
  int playedCount() const { return m_Played; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnPaintRoom(std::shared_ptr<PaintRoomArgs> args);

  std::vector<engine::ScopedConnection> m_Connections;
  int m_Played = 0;
};
