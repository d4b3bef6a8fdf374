#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/core/destroy.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "framework/SceneSingleton.h"
#include "framework/resources/LVResMgr.h"
#include "ui/LV_AWindow.h"
#include "ui/LV_IWindowAnimate.h"
#include "ui/LV_WindowParam.h"
#include "ui/UIResourceDefine.h"
#include "ui/UIWindowClassRegistry.h"
#include "ui/WindowRegistry.h"

// The window registry and life cycle, generic over the concrete manager T (a scene-object singleton): every window
// by class id (one per class), the shown registry, show, hide, preload, destroy, hide-all, destroy-all and the top
// window, each step in a fixed order, and the show, hide and destroy events. The concrete manager gives the layer
// roots, their base depths and how the window templates load. Main thread.
//
// Accepted requests by state: show for absent windows (created first) and hidden ones; hide for shown, unlocked
// ones; destroy in every state. A refused request is silent: no hook, no callback, no event.
template <class T>
class LV_AUIMgr : public SceneSingleton<T> {
 public:
  using Callback = std::function<void()>;
  engine::Delegate<LV_AWindow&> onWindowShowImmediate;
  engine::Delegate<LV_AWindow&> onWindowHideImmediate;
  engine::Delegate<LV_AWindow&> onWindowDestroyImmediate;

  LV_AWindow* Base_GetWindow(const UIWindowClass& cls) const { return m_AllWindowsDic.Get(cls.id); }
  std::vector<LV_AWindow*> Base_GetAllShownWindows() const {
    std::vector<LV_AWindow*> out;
    for (const auto& [id, h] : m_ShownWindowsDic.entries())
      if (LV_AWindow* w = h.Get()) out.push_back(w);
    return out;
  }
  bool _IsWindowShown(int id) const { return m_ShownWindowsDic.Contains(id); }
  bool _IsWindowShown(const UIWindowClass& cls) const { return _IsWindowShown(cls.id); }

  // Creates (when absent) and restacks the window, then leaves it inactive and not shown.
  LV_AWindow* Base_PreLoadWindow(const UIWindowClass& cls) {
    auto [accepted, window] = PrepareToShowWindow(cls);
    if (accepted && window) window->sceneObject()->SetActive(false);
    return window;
  }

  LV_AWindow* Base_ShowWindow(const UIWindowClass& cls, bool animate, Callback onComplete, LV_WindowParamPtr showData) {
    auto [accepted, window] = PrepareToShowWindow(cls);
    if (!accepted || !window) return window;
    window->BeforeShow(showData);
    window->sceneObject()->SetActive(true);
    window->_Internal_OnShow(showData);
    auto* animator = animate ? dynamic_cast<LV_IWindowAnimate*>(window) : nullptr;
    if (animator) {
      engine::Handle<LV_AWindow> h(window);
      animator->EnterAnimation(showData, Once([h, showData, onComplete] {
                                 LV_AWindow* w = h.Get();
                                 if (!w || w->IsBeingDestroyed()) return;
                                 w->AfterShow(showData);
                                 if (onComplete) onComplete();
                               }));
    } else {
      window->AfterShow(showData);
    }
    // The window enters the shown registry after its after-show hooks when nothing animates: a window cannot hide
    // itself from its own OnAfterShow then (it uses DelayDoActionNextFrame).
    AddShownWindow(window);
    MarkTopWindowDirty();
    if (!animator && onComplete) onComplete();
    if (onWindowShowImmediate.HasHandlers()) onWindowShowImmediate(*window);
    return window;
  }

  void Base_HideWindow(const UIWindowClass& cls, bool animate, Callback onComplete, LV_WindowParamPtr hideData) {
    if (!PrepareToHideWindow(cls.id)) return;
    LV_AWindow* window = m_ShownWindowsDic.Get(cls.id);
    if (!window) {
      // A registered id whose window is gone: accepted, and the entry goes.
      m_ShownWindowsDic.Remove(cls.id);
      MarkTopWindowDirty();
      return;
    }
    window->BeforeHide(hideData);
    auto* animator = animate ? dynamic_cast<LV_IWindowAnimate*>(window) : nullptr;
    if (animator) {
      engine::Handle<LV_AWindow> h(window);
      animator->ExitAnimation(hideData, Once([h, hideData, onComplete] {
                                LV_AWindow* w = h.Get();
                                if (!w || w->IsBeingDestroyed()) return;
                                FinishHide(*w, hideData);
                                if (onComplete) onComplete();
                              }));
    } else {
      FinishHide(*window, hideData);
    }
    m_ShownWindowsDic.Remove(cls.id);
    MarkTopWindowDirty();
    if (!animator && onComplete) onComplete();
    if (onWindowHideImmediate.HasHandlers()) onWindowHideImmediate(*window);
  }

  // Hides every shown window at once (no animation, no lock test, no event); Fixed-layer windows stay unless asked.
  void Base_HideAllWindow(bool includeFixed) {
    if (m_ShownWindowsDic.empty()) return;
    std::vector<int> noted;
    const auto entries = m_ShownWindowsDic.entries();
    for (const auto& [id, h] : entries) {
      LV_AWindow* w = h.Get();
      if (w) {
        if (!includeFixed && w->WindowProperty().windowType == UIWindowType::Fixed) continue;
        w->BeforeHide(nullptr);
        FinishHide(*w, nullptr);
      }
      noted.push_back(id);
    }
    for (int id : noted) m_ShownWindowsDic.Remove(id);
    MarkTopWindowDirty();
  }

  void Base_DestroyWindow(const UIWindowClass& cls) {
    LV_AWindow* window = m_AllWindowsDic.Get(cls.id);
    if (!window) {
      engine::WriteLog(engine::LogType::Log, "the window is not exist, can't destroy it! window = " + cls.name);
      return;
    }
    m_ShownWindowsDic.Remove(cls.id);
    m_AllWindowsDic.Remove(cls.id);
    MarkTopWindowDirty();
    DestroyWindowObject(*window);
  }

  // Destroys every window but those marked dontDestroy (which stay registered, and shown when they were).
  void Base_DestroyAllWindow() {
    if (m_AllWindowsDic.empty()) return;
    std::vector<int> ids;
    std::vector<engine::Handle<LV_AWindow>> doomed;
    for (const auto& [id, h] : m_AllWindowsDic.entries()) {
      LV_AWindow* w = h.Get();
      if (w && w->WindowProperty().dontDestroy) continue;
      ids.push_back(id);
      if (w) doomed.push_back(h);
    }
    for (int id : ids) {
      m_AllWindowsDic.Remove(id);
      m_ShownWindowsDic.Remove(id);
    }
    MarkTopWindowDirty();
    for (const auto& h : doomed)
      if (LV_AWindow* w = h.Get()) DestroyWindowObject(*w);
  }

  void Base_ResetWindow(const UIWindowClass& cls, LV_WindowParamPtr data) {
    LV_AWindow* window = m_AllWindowsDic.Get(cls.id);
    if (!window) {
      engine::WriteLog(engine::LogType::Log, "the window is not exist, can't reset it! window = " + cls.name);
      return;
    }
    window->ResetWindow(data);
  }

  // The shown window with the greatest MinPanelDepth among those allowed to be on top (the first met on equal
  // depths); recomputed only after a change of the shown set.
  LV_AWindow* Base_GetCurrentTopWindow() {
    if (!m_CheckTopWindowFlag) return m_TopWindowCache.Get();
    LV_AWindow* top = nullptr;
    for (const auto& [id, h] : m_ShownWindowsDic.entries()) {
      LV_AWindow* w = h.Get();
      if (!w || !w->WindowProperty().allowBecomeTopWindow) continue;
      // A window hidden by switching its object off (the picture room does so) hears no key.
      if (const engine::SceneObject* obj = w->sceneObject(); obj && !obj->ActiveInHierarchy()) continue;
      if (!top || w->MinPanelDepth() > top->MinPanelDepth()) top = w;
    }
    m_TopWindowCache = top;
    m_CheckTopWindowFlag = false;
    return top;
  }
  LV_AWindow* Base_GetCurrentFocusWindow() { return Base_GetCurrentTopWindow(); }
  void MarkTopWindowDirty() {
    m_TopWindowCache.Reset();
    m_CheckTopWindowFlag = true;
  }

  // The back key for the top window, every frame.
  void Update() override {
    if (LV_AWindow* top = Base_GetCurrentFocusWindow()) top->InputKeyUpdate();
  }

 protected:
  void OnDestroy() override {
    SceneSingleton<T>::OnDestroy();
    m_AllWindowsDic.Clear();
    m_ShownWindowsDic.Clear();
    MarkTopWindowDirty();
  }

  virtual engine::Transform* GetTargetWindowRoot(UIWindowType type) = 0;
  virtual int GetTargetWindowBaseDepth(UIWindowType type) = 0;
  // The template as a prototype object (LVResMgr: an asset bundle when the path maps to one, else the package).
  virtual engine::SceneObject* LoadTemplate(const std::string& path) {
    LVResMgr* res = LVResMgr::Instance();
    return res ? res->template Load<engine::SceneObject>(path) : nullptr;
  }
  // Depth and mask, on every accepted show (and for windows found in the scene at start).
  virtual void ApplyWindowShowProperty(LV_AWindow& window) = 0;

  // Register + InitEnd of a window just made or found: under its layer root, then registered by class id.
  void EndInitWindow(LV_AWindow& window, bool isExistOnInit) {
    engine::Transform* layerRoot = GetTargetWindowRoot(window.WindowProperty().windowType);
    if (layerRoot) {
      window.transform()->SetParent(layerRoot, engine::Keep::Local);
      if (!isExistOnInit) {
        window.transform()->SetLocalScale(engine::Vector3::One());
        window.transform()->SetLocalPosition(engine::Vector3{});
        window.transform()->SetLocalRotation(engine::Quaternion::Identity());
      }
    }
    AddWindow(window);
    window.InitEnd();
  }

  bool AddWindow(LV_AWindow& window) {
    if (m_AllWindowsDic.Add(window.classId(), &window)) return true;
    LOG_ERROR("UIManager: a second window of class " + window.className() + " is refused (one window per class)");
    return false;
  }

  WindowRegistry m_AllWindowsDic;
  WindowRegistry m_ShownWindowsDic;

 private:
  // A completion that runs once however often an animation calls it.
  static Callback Once(Callback f) {
    auto done = std::make_shared<bool>(false);
    return [done, f = std::move(f)] {
      if (*done) return;
      *done = true;
      f();
    };
  }

  static void FinishHide(LV_AWindow& w, const LV_WindowParamPtr& hideData) {
    w._Internal_OnHide(hideData);
    if (w.IsBeingDestroyed()) return;
    w.sceneObject()->SetActive(false);
    w.AfterHide(hideData);
  }

  std::pair<bool, LV_AWindow*> PrepareToShowWindow(const UIWindowClass& cls) {
    if (m_ShownWindowsDic.Contains(cls.id)) return {false, m_ShownWindowsDic.Get(cls.id)};
    LV_AWindow* window = m_AllWindowsDic.Get(cls.id);
    if (!window) {
      m_AllWindowsDic.Remove(cls.id);  // an entry whose window is gone is made again
      window = CreateWindow(cls);
      if (!window) {
        LOG_ERROR("CreateWindow() failed! window = " + cls.name);
        return {false, nullptr};
      }
      ApplyWindowShowProperty(*window);
      return {true, window};
    }
    if (window->IsLock()) return {false, window};
    ApplyWindowShowProperty(*window);
    return {true, window};
  }

  bool PrepareToHideWindow(int id) {
    if (!m_ShownWindowsDic.Contains(id)) return false;
    LV_AWindow* w = m_ShownWindowsDic.Get(id);
    return !w || !w->IsLock();
  }

  LV_AWindow* CreateWindow(const UIWindowClass& cls) {
    const std::string path = UIResourceDefine::usePathAttribute ? cls.templatePath : std::string();
    if (path.empty()) {
      LOG_ERROR("UIManager: window class " + cls.name + " has no template path");
      return nullptr;
    }
    engine::SceneObject* prototype = LoadTemplate(path);
    if (!prototype) {
      LOG_ERROR("UIManager: the template of window " + cls.name + " cannot be loaded: " + path);
      return nullptr;
    }
    engine::SceneObject* instance = engine::Instantiate(prototype);
    if (!instance) return nullptr;
    LV_AWindow* window = cls.getOrBind ? cls.getOrBind(*instance) : nullptr;
    if (!window) {
      // Not left in the scene half made: the next show of the class tries again from the template.
      LOG_ERROR("UIManager: the template " + path + " does not give a window of class " + cls.name);
      instance->transform()->SetParent(nullptr, engine::Keep::Local);
      engine::Destroy(instance);
      return nullptr;
    }
    instance->SetName(cls.name);  // windows are found by their class name (driver paths, scene lookups)
    window->Init();
    EndInitWindow(*window, false);
    return window;
  }

  void AddShownWindow(LV_AWindow* window) { m_ShownWindowsDic.Add(window->classId(), window); }

  // No hook runs on the window from here on: its tweens and routines end first, so an enter or exit animation
  // that was running cannot complete into a destroyed window.
  void DestroyWindowObject(LV_AWindow& window) {
    window.MarkBeingDestroyed();
    engine::SceneObject* go = window.sceneObject();
    for (LV_AWindow* w : go->GetComponentsInChildren<LV_AWindow>(true)) w->StopAllRoutines();
    KillTweensBelow(go->transform());
    if (onWindowDestroyImmediate.HasHandlers()) onWindowDestroyImmediate(window);
    go->transform()->SetParent(nullptr, engine::Keep::Local);
    engine::Destroy(go);
  }

  static void KillTweensBelow(engine::Transform* t) {
    for (const auto& c : t->sceneObject()->components())
      engine::TweenManager::kill_target(static_cast<std::uint64_t>(static_cast<std::uint32_t>(c->InstanceId())));
    for (engine::Transform* child : t->children()) KillTweensBelow(child);
  }

  bool m_CheckTopWindowFlag = true;
  engine::Handle<LV_AWindow> m_TopWindowCache;
};
