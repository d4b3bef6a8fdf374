#pragma once

#include <memory>
#include <string>

#include "engine/core/handle.h"
#include "engine/canvas/text.h"
#include "engine/core/behaviour.h"
#include "framework/pools/LVPoolObj.h"
#include "paint/labels/LV_DrawNumberEffect.h"

// One number label: a pooled UI text with its fade-threshold modifier. The text and the modifier sit on the same
// object as this component. Main thread.
class LV_DrawNumberObj : public engine::Behaviour, public LVPoolObj {
 public:
  static constexpr int kFontSize = 60;
  // A label's size factor is its room's centre radius over this.
  static constexpr float kSizeDivisor = 120;

  engine::Handle<engine::Text> lb_Num;
  engine::Handle<LV_DrawNumberEffect> numMeshEffect;
  int roomID = -1, groupID = -1, roomGridCount = -1;

  void SetText(const std::string& text);
  void SetSizeFactor(float factor) { m_SizeFactor = factor; }
  void SetFadeFactor(float factor, bool isInit, bool isReset);
  void ResetToInitFadeFactor() { SetFadeFactor(m_InitFadeFactor, false, true); }

  float initFadeFactor() const { return m_InitFadeFactor; }
  float currentFadeFactor() const { return m_CurrentFadeFactor; }
  float sizeFactor() const { return m_SizeFactor; }
  // Thresholds applied so far (each one marks the text's mesh for rebuilding).
  int fadeApplyCount() const { return m_FadeApplies; }

  // LVPoolObj
  void OnSpawn() override {}
  void OnUnspawn() override { roomID = -1; }
  int PreInitCountInPool() const override { return 10; }
  int IncreaseCountInPool() const override { return 1; }
  int MaxCountInPool() const override { return -1; }
  engine::SceneObject* attachedObject() const override { return sceneObject(); }
  std::shared_ptr<PoolContext> poolContext() const override { return m_PoolContext; }
  void setPoolContext(std::shared_ptr<PoolContext> context) override { m_PoolContext = std::move(context); }

  void Awake() override;

 private:
  void Apply(float factor);

  float m_InitFadeFactor = 0, m_CurrentFadeFactor = 0;
  float m_SizeFactor = 0;
  int m_FadeApplies = 0;
  std::shared_ptr<PoolContext> m_PoolContext;
};
