#pragma once

#include <string_view>

#include "engine/canvas/graphic.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/render/material.h"
#include "ui/effects/UiPreRenderHook.h"

// A UI graphic's effect through a material of one of the app's UI programs ("Game/UI/..."): the component owns the
// material, its setters store a value and mark it dirty, and the material is written at most once a frame, in the UI
// camera's pre-render callback, only when something changed. The start writes once; a change made while disabled is
// written at the first pre-render after it is enabled again. Main thread.
class LV_AUIShaderEffect : public engine::Behaviour {
 public:
  void MarkDirty() { m_IsDirty = true; }
  // Runs Init once.
  void CheckInit();
  // When dirty: clears the mark and writes the material (the pre-render callback runs this).
  virtual void CheckApply();
  // Init when needed, clear the mark and write now.
  virtual void ApplyImmediate();

  const engine::MaterialPtr& material() const { return m_Material; }
  engine::Graphic* graphic() const { return m_Graphic.Get(); }
  bool isDirty() const { return m_IsDirty; }
  // Material writes so far (one per OnApply).
  int applyCount() const { return m_ApplyCount; }

  void Awake() override { CheckInit(); }
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  // Takes the graphic, makes the material when allowed and gives it to the graphic. Members cache their property
  // ids after calling this.
  virtual void Init();
  virtual bool CanCreateNewMaterial() const { return true; }
  virtual engine::MaterialPtr CreateMaterial() = 0;
  virtual void OnApply(engine::Material& material) = 0;
  virtual void OnEditorValidate() {}

  // A material of the program with that name, named `materialName`; none (logged) when the program is missing.
  static engine::MaterialPtr MakeMaterial(std::string_view shaderName, std::string_view materialName);

  engine::MaterialPtr m_Material;
  engine::Handle<engine::Graphic> m_Graphic;
  bool m_IsInit = false;
  bool m_IsDirty = true;

  // Writes the material when it and the graphic exist.
  void Apply();

 private:
  UiPreRenderHook m_PreRender;
  int m_ApplyCount = 0;
};

// Shared by the effects that follow the same pattern in code of their own: drop `material` from the graphic when it
// still uses it (another material given meanwhile stays).
void ReleaseEffectMaterial(engine::Graphic* graphic, const engine::MaterialPtr& material);
