#pragma once

#include "engine/canvas/graphic.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/render/material.h"
#include "ui/effects/UiPreRenderHook.h"

// Shows a progress fraction of a foreground graphic along a direction ("Game/UI/UIProgressMask": floats
// "_StartValue", "_EndValue", vector "_Rect" = the foreground's bottom-left and top-right corners in the root
// canvas's space, keywords "_DIRECTION_HORIZONTAL" / "_DIRECTION_VERTICLE").
class LVProgressMask : public engine::Behaviour {
 public:
  enum class DirectionType { Left_To_Right = 0, Right_To_Left = 1, Bottom_To_Top = 2, Top_To_Bottom = 3 };

  engine::Handle<engine::Graphic> foreground;
  DirectionType direction = DirectionType::Left_To_Right;

  float value() const { return m_Value; }
  // When changed: the start and end values are recomputed and the mask marked dirty.
  void set_value(float v);
  float startValue() const { return m_StartValue; }
  float endValue() const { return m_EndValue; }
  const engine::MaterialPtr& material() const { return m_Material; }
  bool isDirty() const { return m_IsDirty; }

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Recompute();
  void OnPreRender();

  float m_Value = 1, m_StartValue = 0, m_EndValue = 1;
  bool m_IsDirty = true;
  engine::MaterialPtr m_Material;
  int m_StartId = 0, m_EndId = 0, m_RectId = 0;
  UiPreRenderHook m_PreRender;
};
