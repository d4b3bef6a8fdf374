#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_scaler.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/handle.h"
#include "engine/core/scoped_connection.h"
#include "engine/core/vector.h"
#include "ui/LV_AUIMgr.h"
#include "ui/UICamera.h"
#include "ui/UIWindowType.h"

// The app's window manager: the UI root (found in the scene or made from "UI/Common/UI Root"), its root canvas and
// UI camera, one lazily made root object per layer ("PopupRoot"...), and every window opened by class, through
// ShowWindow<T> or, across families, by class name. Depth: a shown window's canvases are renumbered consecutively
// from max(greatest active order in its layer + 1, the layer's base), and only when that differs from the depth it
// had. Made by the app's start-up (AppRoot), or by the first Instance(). Main thread.
class UIManager : public LV_AUIMgr<UIManager> {
 public:
  struct WindowRootInfo {
    engine::Handle<engine::RectTransform> root;
    int startDepth = 1;
  };

  // Show: animated unless asked otherwise; an already shown window (or one still hiding) comes back unchanged.
  template <class W>
  W* ShowWindow(LV_WindowParamPtr showData = nullptr) {
    return ShowWindow<W>(true, std::move(showData));
  }
  template <class W>
  W* ShowWindow(bool animate, LV_WindowParamPtr showData) {
    return dynamic_cast<W*>(Base_ShowWindow(UIWindowClassRegistry::Of<W>(), animate, nullptr, std::move(showData)));
  }
  // By registered class name (another family's window); null with a log line for an unknown name.
  LV_AWindow* ShowWindow(std::string_view className, bool animate = true, LV_WindowParamPtr showData = nullptr,
                         Callback onComplete = nullptr);
  template <class W>
  void HideWindow(bool animate, LV_WindowParamPtr hideData = nullptr) {
    Base_HideWindow(UIWindowClassRegistry::Of<W>(), animate, nullptr, std::move(hideData));
  }
  void HideWindow(std::string_view className, bool animate = true, LV_WindowParamPtr hideData = nullptr);
  void HideWindow(LV_AWindow* window, bool animate, LV_WindowParamPtr hideData);
  void HideWindow(LV_AWindow* window, Callback onComplete, LV_WindowParamPtr hideData);
  template <class W>
  W* GetWindow(bool autoCreateIfNotExist, bool autoShowIfNotShown) {
    auto* w = dynamic_cast<W*>(Base_GetWindow(UIWindowClassRegistry::Of<W>()));
    if ((w && !w->IsShown() && autoShowIfNotShown) || (!w && autoCreateIfNotExist)) return ShowWindow<W>();
    return w;
  }
  template <class W>
  bool IsWindowShown() const {
    return _IsWindowShown(UIWindowClassRegistry::Of<W>());
  }
  // Whether the class of that name is in the shown registry (false for an unknown name).
  bool IsShown(std::string_view className) const;
  // Draws a shown window of that class above every other window of its layer, as if it had been shown last; false
  // when none is shown.
  bool BringToFront(std::string_view className);
  template <class W>
  W* PreLoadWindow() {
    return dynamic_cast<W*>(Base_PreLoadWindow(UIWindowClassRegistry::Of<W>()));
  }
  // The registered window of a class name (shown or not), or null.
  LV_AWindow* FindWindow(std::string_view className) const;
  std::vector<LV_AWindow*> GetAllShownWindows() const { return Base_GetAllShownWindows(); }
  void HideAllWindow(bool includeFixed) { Base_HideAllWindow(includeFixed); }
  void DestroyWindow(LV_AWindow* window);
  void DestroyAllWindow() { Base_DestroyAllWindow(); }
  LV_AWindow* GetCurrentTopWindow() { return Base_GetCurrentTopWindow(); }
  LV_AWindow* GetTopWindow() { return Base_GetCurrentTopWindow(); }

  // The root canvas's pixel size divided by its scale factor; the screen size without a root canvas.
  engine::Vector2 GetCanvasActiveSize() const;
  // The root canvas scaler's reference resolution; the screen size without a scaler.
  engine::Vector2 GetCanvasDesignResolution() const;
  engine::Canvas* Root() const { return m_uiRootCanvas.Get(); }
  engine::Transform* uiRoot() const { return uiRootTrans.Get(); }
  UICamera* uiCamera() const { return m_uiCamera.Get(); }
  // Adds a handler to the UI camera's pre-render callback; none (nothing subscribed) without a UI camera.
  std::optional<uint64_t> SubscribeUICameraPreRender(std::function<void(UICamera&)> handler);
  void UnsubscribeUICameraPreRender(uint64_t token);
  // The layer's root, made on first use; null for a value outside the layers.
  engine::Transform* GetTargetWindowRoot(UIWindowType type) override;
  int GetTargetWindowBaseDepth(UIWindowType type) override;

  void Awake() override;
  void OnDestroy() override;

 protected:
  void OnInit() override;
  void ApplyWindowShowProperty(LV_AWindow& window) override;

 private:
  void InitUIRoot();
  void InitUICamera();
  void InitWindowRoot();
  void InitExistWindows();
  void AdjustWindowDepth(LV_AWindow& window);
  void AddColliderBgForWindow(LV_AWindow& window);
  // Passes the show and hide events on to the window hub, for the layers below (dropped with the manager).
  void RelayWindowEventsToHub();

  engine::Handle<engine::Transform> uiRootTrans;
  engine::Handle<engine::Canvas> m_uiRootCanvas;
  engine::Handle<engine::CanvasScaler> m_uiRootCanvasScaler;
  engine::Handle<UICamera> m_uiCamera;
  std::map<UIWindowType, WindowRootInfo> m_WindowRootDic;
  std::vector<engine::ScopedConnection> m_HubRelays;
};
