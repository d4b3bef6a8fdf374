#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/canvas/image.h"
#include "engine/core/handle.h"
#include "ui/LV_AUITween.h"
#include "ui/LV_WindowParam.h"
#include "ui/UIWindowProperty.h"
#include "ui/WindowPanelIndex.h"

namespace engine {
class Canvas;
class Component;
class Image;
class SceneObject;
struct PointerEventData;
}  // namespace engine
class LV_IWindowListener;
class LV_UIPoolHandle;

// The base of every window: one component on the root of a window template, driven by the window manager
// (UIManager), which alone creates, shows, hides and destroys windows. A window only overrides hooks.
//
// Flags: IsShown is true from the end of BeforeShow to the start of AfterHide; IsLock is true while the window is
// showing or hiding (set at the end of BeforeShow and BeforeHide, cleared at the start of AfterShow and AfterHide).
// A locked window drops button and mask clicks and the manager refuses its show and hide requests. Each life-cycle
// driver runs the window's hook, then the same hook of every listener child in list order.
//
// Once the manager starts destroying a window (DestroyWindow, DestroyAll), no driver runs any hook on it again,
// so an animation completion that arrives late cannot reach a destroyed window.
class LV_AWindow : public LV_AUITween {
 public:
  LV_AWindow();
  ~LV_AWindow() override;

  const UIWindowProperty& WindowProperty() const { return m_WindowProperty; }
  bool IsShown() const { return m_IsShown; }
  bool IsLock() const { return m_IsLock; }
  bool HasColliderBg() const { return static_cast<bool>(m_BgMaskObj); }
  // The image of the mask the manager made for this window (what the popup presets fade); null without one.
  engine::Image* BgMaskImage() const { return m_BgMaskObj.Get(); }
  int MinPanelDepth() const { return m_MinPanelDepth; }
  void SetMinPanelDepth(int depth) { m_MinPanelDepth = depth; }
  // The window's UI object pools, made on first use under the window's transform.
  LV_UIPoolHandle* PoolSet();
  // The registered class name (the short type name for a class that was never registered) and its id.
  std::string className() const;
  int classId() const;

  // Creation steps (the manager's).
  void Init();
  void InitEnd();
  // Life-cycle drivers (the manager's).
  void BeforeShow(const LV_WindowParamPtr& showData);
  void _Internal_OnShow(const LV_WindowParamPtr& showData);
  void AfterShow(const LV_WindowParamPtr& showData);
  void BeforeHide(const LV_WindowParamPtr& hideData);
  void _Internal_OnHide(const LV_WindowParamPtr& hideData);
  void AfterHide(const LV_WindowParamPtr& hideData);
  void ResetWindow(const LV_WindowParamPtr& data);
  // The manager has just made this window's mask: its clicks come to OnClickBgMask (unless locked).
  void AfterAddBgMask(engine::SceneObject* bgMaskGo);
  // Once a frame for the top window only, locked or not: the back key, then OnInputKeyUpdate.
  void InputKeyUpdate();

  // Asks the manager to hide this window (nothing without a manager; a refused hide never calls onComplete).
  void Hide() { Hide(true); }
  void Hide(bool animate);
  void Hide(std::function<void()> onComplete);
  void Lock() { m_IsLock = true; }
  void UnLock() { m_IsLock = false; }
  // Lowers the canvas's top edge by 44 units on a screen at least 1.8 times as tall as wide; true when it did.
  bool OpeniPhoneX(engine::Canvas* canvas);
  // Without animation: destroyed at once, no hide hook. With: hidden with animation, then destroyed (a refused
  // hide leaves it alive).
  virtual void Close(bool animate);

  // The manager's bookkeeping.
  bool IsBeingDestroyed() const { return m_IsBeingDestroyed; }
  void MarkBeingDestroyed() { m_IsBeingDestroyed = true; }
  bool StillExists() const override;
  WindowPanelIndex& panelIndex() { return m_PanelIndex; }
  std::vector<LV_IWindowListener*> windowListeners() const;

  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 protected:
  // Every window sets at least the layer and the mask mode.
  virtual void OnInitProperty(UIWindowProperty& property) = 0;
  virtual void OnInit() {}
  virtual void OnInitEnd() {}
  virtual void OnAddBgMask(engine::SceneObject* /*mask*/) {}
  virtual void OnBeforeShow(const LV_WindowParamPtr& /*showData*/) {}
  virtual void OnShow(const LV_WindowParamPtr& /*showData*/) {}
  virtual void OnAfterShow(const LV_WindowParamPtr& /*showData*/) {}
  virtual void OnBeforeHide(const LV_WindowParamPtr& /*hideData*/) {}
  virtual void OnHide(const LV_WindowParamPtr& /*hideData*/) {}
  virtual void OnAfterHide(const LV_WindowParamPtr& /*hideData*/) {}
  virtual void OnClickButton(engine::SceneObject* /*button*/) {}
  virtual void OnClickBgMask() {}
  virtual void OnResetWindow(const LV_WindowParamPtr& /*data*/) {}
  virtual void OnInputKeyUpdate() {}
  virtual void OnAndroidBackDown() {}
  virtual void OnAwake() {}
  virtual void OnStart() {}
  virtual void OnUpdate() {}
  virtual void OnLateUpdate() {}
  virtual void OnDestroyWindow() {}

 private:
  struct Listener {
    engine::Handle<engine::Component> component;
    LV_IWindowListener* listener = nullptr;
  };
  template <class F>
  void ForEachListener(F&& f);
  void _RegisterBaseEvent();
  void OnBgMaskClicked(engine::SceneObject& mask, engine::PointerEventData& e);
  bool Usable() const { return !m_IsBeingDestroyed; }

  UIWindowProperty m_WindowProperty;
  bool m_IsShown = false;
  bool m_IsLock = false;
  engine::Handle<engine::Image> m_BgMaskObj;
  std::vector<Listener> m_WindowListenerList;
  int m_MinPanelDepth = 1;
  std::unique_ptr<LV_UIPoolHandle> _poolSet;
  bool m_IsBeingDestroyed = false;
  WindowPanelIndex m_PanelIndex;
};
