#pragma once

#include "engine/canvas/graphic.h"
#include "engine/canvas/raycast_filter.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/render/material.h"
#include "ui/effects/UiPreRenderHook.h"

// A full-screen veil with a clear rectangular opening ("Game/UI/UIMask": vector "_RectMask" = (left, right, up,
// down) in viewport units). As the graphic's hit filter it lets touches inside the opening through to what lies
// below and catches the others (all of them with FullRaycastLocationValid).
class LVMask : public engine::Behaviour, public engine::RaycastFilter {
 public:
  struct RectMaskInfo {
    float left = 0, right = 1, up = 1, down = 0;
  };

  engine::Handle<engine::Graphic> m_Graphic;
  RectMaskInfo m_RectMask;
  bool m_FullRaycastLocationValid = false;

  void SetRectMask(float left, float right, float up, float down);
  const RectMaskInfo& rectMask() const { return m_RectMask; }
  engine::Color color() const;
  void set_color(const engine::Color& c);
  float alpha() const;
  void set_alpha(float a);  // clamped to 0..1
  bool FullRaycastLocationValid() const { return m_FullRaycastLocationValid; }
  void set_FullRaycastLocationValid(bool v) { m_FullRaycastLocationValid = v; }
  const engine::MaterialPtr& material() const { return m_Material; }
  bool isDirty() const { return m_IsDirty; }

  bool IsRaycastLocationValid(engine::Vector2 screenPoint) const override;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void OnPreRender();

  engine::MaterialPtr m_Material;
  bool m_IsDirty = true;
  int m_RectMaskId = 0;
  UiPreRenderHook m_PreRender;
};
