#pragma once

// Test windows and a small UI root for the window-system tests: windows built from templates registered in code,
// a log of every hook each one ran with the flags it read, and taps through the real event system.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_scaler.h"
#include "engine/canvas/event_system.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/selectable.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/io/templates.h"
#include "engine/render/camera.h"
#include "ui/LV_AWindow.h"
#include "ui/LV_IWindowAnimate.h"
#include "ui/LV_WindowListener.h"
#include "ui/UICamera.h"
#include "ui/UIManager.h"
#include "ui/UIWindowClassRegistry.h"

namespace ui_test {

// What a test window does, by class name: its settings and its template's canvases (sorting orders, the first on
// the root), and whether the template carries a listener child and buttons.
struct WindowSetup {
  UIWindowProperty property;
  std::vector<int> canvasOrders{0};
  bool activeTemplate = true;
};

inline std::map<std::string, WindowSetup>& Setups() {
  static std::map<std::string, WindowSetup> specs;
  return specs;
}
inline std::vector<std::string>& HookLog() {
  static std::vector<std::string> log;
  return log;
}

class ProbeWindow : public LV_AWindow {
 public:
  std::function<void(const std::string& hook)> onHook;  // runs inside each hook, after it is logged
  int clicks = 0, maskClicks = 0, backKeys = 0;
  engine::SceneObject* lastButton = nullptr;

 protected:
  void Note(const std::string& hook) {
    UIManager* mgr = UIManager::InstanceNotAutoCreate();
    const bool inRegistry = mgr && mgr->IsShown(className());
    HookLog().push_back(className() + "." + hook + "(" + (IsShown() ? "S" : "s") + (IsLock() ? "L" : "l") +
                        (inRegistry ? "R" : "r") + ")");
    if (onHook) onHook(hook);
  }
  void OnInitProperty(UIWindowProperty& property) override {
    property = Setups()[className()].property;
    Note("OnInitProperty");
  }
  void OnAwake() override { Note("OnAwake"); }
  void OnInit() override { Note("OnInit"); }
  void OnInitEnd() override { Note("OnInitEnd"); }
  void OnBeforeShow(const LV_WindowParamPtr&) override { Note("OnBeforeShow"); }
  void OnShow(const LV_WindowParamPtr&) override { Note("OnShow"); }
  void OnAfterShow(const LV_WindowParamPtr&) override { Note("OnAfterShow"); }
  void OnBeforeHide(const LV_WindowParamPtr&) override { Note("OnBeforeHide"); }
  void OnHide(const LV_WindowParamPtr&) override { Note("OnHide"); }
  void OnAfterHide(const LV_WindowParamPtr&) override { Note("OnAfterHide"); }
  void OnClickButton(engine::SceneObject* button) override {
    ++clicks;
    lastButton = button;
  }
  void OnClickBgMask() override { ++maskClicks; }
  void OnAndroidBackDown() override {
    ++backKeys;
    Note("OnAndroidBackDown");
  }
};

// A window with its own enter and exit animations, finished by the test (or by a tween it starts).
class AnimatedProbeWindow : public ProbeWindow, public LV_IWindowAnimate {
 public:
  std::function<void()> finishEnter, finishExit;
  void EnterAnimation(const LV_WindowParamPtr&, std::function<void()> onComplete) override {
    Note("EnterAnimation");
    finishEnter = std::move(onComplete);
  }
  void ExitAnimation(const LV_WindowParamPtr&, std::function<void()> onComplete) override {
    Note("ExitAnimation");
    finishExit = std::move(onComplete);
  }
};

// Distinct classes over the same behaviour (one window per class).
template <int N>
class Probe : public ProbeWindow {};
template <int N>
class AnimatedProbe : public AnimatedProbeWindow {};

class ProbeListener : public LV_WindowListener {
 public:
  void OnWindowInit() override { HookLog().push_back("listener.Init"); }
  void OnWindowInitEnd() override { HookLog().push_back("listener.InitEnd"); }
  void OnWindowBeforeShow(const LV_WindowParamPtr&) override { HookLog().push_back("listener.BeforeShow"); }
  void OnWindowShow(const LV_WindowParamPtr&) override { HookLog().push_back("listener.Show"); }
  void OnWindowAfterShow(const LV_WindowParamPtr&) override { HookLog().push_back("listener.AfterShow"); }
  void OnWindowBeforeHide(const LV_WindowParamPtr&) override { HookLog().push_back("listener.BeforeHide"); }
  void OnWindowHide(const LV_WindowParamPtr&) override { HookLog().push_back("listener.Hide"); }
  void OnWindowAfterHide(const LV_WindowParamPtr&) override { HookLog().push_back("listener.AfterHide"); }
};

inline engine::RectTransform* AddRect(engine::SceneObject* o, engine::Vector2 size) {
  auto* r = o->AddComponent<engine::RectTransform>();
  r->set_size_delta(size);
  return r;
}

// A button that fills a 400x200 rect at the window's centre.
inline engine::SceneObject* AddButton(engine::Transform* parent, const std::string& name) {
  engine::SceneObject* b = engine::SceneObject::Create(name, parent);
  AddRect(b, {400, 200});
  b->AddComponent<engine::Image>();
  b->AddComponent<engine::Button>();
  return b;
}

// The template "UI/_Test/<name>": root with canvas(es), raycaster, child "Root" holding "CloseBtn", an inactive
// "Later" child holding "LaterBtn", and a listener child.
inline void RegisterTemplate(const std::string& name, const std::string& path) {
  engine::Templates::RegisterBuilder(path, [name](engine::Transform* parent) {
    const WindowSetup& setup = Setups()[name];
    engine::SceneObject* root = engine::SceneObject::Create(name, parent);
    if (!setup.activeTemplate) root->SetActive(false);
    AddRect(root, {1080, 1920});
    for (size_t i = 0; i < setup.canvasOrders.size(); ++i) {
      engine::SceneObject* at = root;
      if (i > 0) {
        at = engine::SceneObject::Create("Layer" + std::to_string(i), root->transform());
        AddRect(at, {1080, 1920});
      }
      auto* canvas = at->AddComponent<engine::Canvas>();
      canvas->override_sorting = true;
      canvas->sorting_order = setup.canvasOrders[i];
      at->AddComponent<engine::GraphicRaycaster>();
    }
    engine::SceneObject* content = engine::SceneObject::Create("Root", root->transform());
    AddRect(content, {1080, 1920});
    AddButton(content->transform(), "CloseBtn");
    engine::SceneObject* later = engine::SceneObject::Create("Later", content->transform());
    AddRect(later, {1080, 1920});
    AddButton(later->transform(), "LaterBtn")->GetComponent<engine::RectTransform>()->set_anchored_position({0, 400});
    later->SetActive(false);
    engine::SceneObject::Create("Listener", root->transform())->AddComponent<ProbeListener>();
    return root;
  });
}

template <class W>
const UIWindowClass& RegisterWindow(const std::string& name, WindowSetup setup = {}) {
  Setups()[name] = std::move(setup);
  const std::string path = "UI/_Test/" + name;
  RegisterTemplate(name, path);
  return UIWindowClassRegistry::Register<W>(name, path);
}

// A UI root made in the scene (the manager's first search finds it by name): "Canvas" with a scaler, "UICamera".
inline engine::SceneObject* MakeUIRoot(bool withCamera = true) {
  engine::SceneObject* root = engine::SceneObject::Create("UI Root");
  if (withCamera) {
    engine::SceneObject* cam = engine::SceneObject::Create("UICamera", root->transform());
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->clearFlags = engine::CameraClearFlags::DepthOnly;
    cam->AddComponent<UICamera>();
  }
  engine::SceneObject* canvasObj = engine::SceneObject::Create("Canvas", root->transform());
  canvasObj->AddComponent<engine::RectTransform>();
  canvasObj->AddComponent<engine::Canvas>();
  auto* scaler = canvasObj->AddComponent<engine::CanvasScaler>();
  scaler->mode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->reference_resolution = {1080, 1920};
  canvasObj->AddComponent<engine::GraphicRaycaster>();
  return root;
}

inline engine::Vector2 ScreenCentreOf(engine::SceneObject* o) {
  const auto corners = o->GetComponent<engine::RectTransform>()->world_corners();
  return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
}

inline void QueuePointer(engine::InputEvent::Type type, engine::Vector2 at) {
  engine::InputEvent e;
  e.type = type;
  e.pointer = 0;
  e.position = at;
  engine::Input::instance().queue(e);
}

inline void QueueBackKey() {
  engine::InputEvent down;
  down.type = engine::InputEvent::Type::KeyDown;
  down.key = engine::Key::Back;
  engine::Input::instance().queue(down);
  engine::InputEvent up = down;
  up.type = engine::InputEvent::Type::KeyUp;
  engine::Input::instance().queue(up);
}

}  // namespace ui_test
