/*
 * Answers a successful paint result by taking an effect from the pool, tinting it with the painted
 * room's colour, placing it at the tap and playing it. Awake registers the effect types before it
 * asks the pool to prepare the prefab. The subscription sits in m_Connections from OnEnable to
 * OnDisable. A missing room, pool or effect ends the handler quietly.
 */
#include "paint/view/LV_DrawEffect.h"

#include <algorithm>

#include "framework/GameStatus.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "framework/hubs/GameResponse.h"
#include "framework/pools/LVPoolEffect.h"
#include "framework/pools/LVPoolMgr.h"
#include "paint/model/IPaintRuntimeData.h"
#include "paint/session/LV_DrawMgr.h"
#include "paint/model/RuntimeRoom.h"

float LV_DrawEffect::SizeForScale(float scale) const {
  const float range = paintScaleSize_Max - paintScaleSize_Min;
  // Equal bounds would divide by zero, so they give effSize_Min. With bounds 1 and 15, scale 8
  // gives t = 7 / 14 = 0.5, and scale 20 is held at 1.
  const float t = range == 0 ? 0.0f : std::clamp((scale - paintScaleSize_Min) / range, 0.0f, 1.0f);
  return effSize_Min + t * (effSize_Max - effSize_Min);
}

engine::Color LV_DrawEffect::EffectColor(const engine::Color& c) {
  return {c.r * kColorBoost, c.g * kColorBoost, c.b * kColorBoost, 1};
}

void LV_DrawEffect::Awake() {
  RegisterEffectTypes();
  if (LVPoolMgr* pools = LVPoolMgr::Instance()) pools->PreInitPool(kEffectPath);
}

void LV_DrawEffect::OnEnable() {
  m_Connections.push_back(GameResponse::Paint::onPaintRoom.Connect(
      [this](std::shared_ptr<PaintRoomArgs> a) { OnPaintRoom(std::move(a)); }));
}

void LV_DrawEffect::OnDisable() { m_Connections.clear(); }

void LV_DrawEffect::OnPaintRoom(std::shared_ptr<PaintRoomArgs> args) {
  if (!args || args->result != PaintResultType::Success || GameStatus::isNowPaintintByTestTools) return;
  RuntimeRoomPtr room = args->runtimeData ? args->runtimeData->GetRoom(args->roomID) : nullptr;
  if (!room) return;
  const LV_DrawMgr* mgr = LV_DrawMgr::InstanceNotAutoCreate();
  // Without a manager the scale counts as 1, which is the low end of the default range.
  const float scale = mgr ? mgr->transform()->lossyScale().x : 1.0f;
  LVPoolMgr* pools = LVPoolMgr::Instance();
  auto* effect = pools ? dynamic_cast<LVPoolEffect*>(pools->TakeOut(kEffectPath)) : nullptr;
  if (!effect) return;
  effect->SetColor(EffectColor(room->color));
  engine::Transform* t = effect->transform();
  // The event's z is dropped: -1 lifts the effect off the picture towards the side where
  // LV_DrawViewBuilder puts the camera (z = -10).
  t->SetPosition(engine::Vector3{args->triggerdWorldPos.x, args->triggerdWorldPos.y, -1});
  const float size = SizeForScale(scale);
  t->SetLocalScale(engine::Vector3{size, size, size});
  effect->Play();
  ++m_Played;
}
