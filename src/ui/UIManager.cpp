/*
 * Builds the UI root at start-up and turns window requests by name or pointer into class records,
 * which the base class uses to show, hide, find or destroy windows. When a window is shown,
 * ApplyWindowShowProperty gives it a depth within its layer and then its background mask. Layer
 * records are filled at start-up, but their root objects appear on first use. Root, canvas, scaler
 * and camera are held as handles and checked on use, so queries still answer when one is absent.
 */
#include "ui/UIManager.h"

#include <algorithm>

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_scaler.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/find.h"
#include "engine/core/instantiate.h"
#include "engine/core/scene_manager.h"
#include "engine/render/render_target.h"
#include "ui/LV_UIHelper.h"
#include "framework/hubs/WindowEvents.h"
#include "framework/pools/LVListPool.h"
#include "ui/UICamera.h"

namespace {

engine::Vector2 ScreenSize() {
  return {static_cast<float>(engine::ScreenTarget::width()), static_cast<float>(engine::ScreenTarget::height())};
}

// The class record of a window for the requests that only need its id and name.
UIWindowClass ClassOf(const LV_AWindow& window) {
  // The lookup goes by exact dynamic type, so an unregistered window falls through. The record
  // made below has no template path and no getOrBind, so it cannot serve to create a window.
  if (const UIWindowClass* c = UIWindowClassRegistry::Of(window)) return *c;
  UIWindowClass c;
  c.name = window.className();
  c.id = window.classId();
  return c;
}

}  // namespace

void UIManager::Awake() { LV_AUIMgr<UIManager>::Awake(); }

void UIManager::OnDestroy() {
  // Dropped before the base tears down, so window events raised during that step no longer reach
  // the hub.
  m_HubRelays.clear();
  LV_AUIMgr<UIManager>::OnDestroy();
  m_WindowRootDic.clear();
}

// The order matters: camera, layers and existing windows all depend on the root found by
// InitUIRoot, and InitExistWindows needs the layer records to work out depths. The relays come
// first so that events raised during the later steps are passed on too.
void UIManager::OnInit() {
  RelayWindowEventsToHub();
  InitUIRoot();
  InitUICamera();
  InitWindowRoot();
  InitExistWindows();
  if (engine::Transform* root = uiRootTrans.Get()) engine::SceneManager::KeepAcrossScenes(root->sceneObject());
}

void UIManager::RelayWindowEventsToHub() {
  const auto relay = [](HubEvent<WindowEventArgs>& event) {
    // The returned handler keeps a reference to the hub event, so that event must outlive the
    // connection. An unregistered window is reported with an empty class name.
    return [&event](LV_AWindow& window) {
      const UIWindowClass* cls = UIWindowClassRegistry::Of(window);
      RaiseEvent(event, [&](WindowEventArgs& a) {
        a.window = engine::Handle<engine::Component>(&window);
        a.className = cls ? cls->name : std::string();
      });
    };
  };
  m_HubRelays.push_back(onWindowShowImmediate.Connect(relay(WindowEvents::onWindowShown)));
  m_HubRelays.push_back(onWindowHideImmediate.Connect(relay(WindowEvents::onWindowHidden)));
}

// Looks for the root in three steps: an object named "UI Root", then the parent of the first root
// canvas whose tag is not excluded, then a new instance of the template. A root that is already
// set is kept.
void UIManager::InitUIRoot() {
  if (uiRootTrans) return;
  engine::SceneObject* root = engine::SceneObject::Find("UI Root");
  if (!root) {
    for (engine::Canvas* canvas : engine::FindAllOfType<engine::Canvas>()) {
      if (!canvas->is_root()) continue;
      const auto& excluded = UIResourceDefine::excludeTagsForUIRoot;
      if (std::find(excluded.begin(), excluded.end(), canvas->sceneObject()->tag()) != excluded.end()) continue;
      // The root is the object above the canvas, so a canvas without a parent cannot supply one
      // and the search goes on.
      if (engine::Transform* parent = canvas->transform()->parent()) {
        root = parent->sceneObject();
        break;
      }
    }
  }
  if (!root) {
    if (engine::SceneObject* prototype = LoadTemplate(UIResourceDefine::kUIRootTemplate)) {
      root = engine::Instantiate(prototype);
      // Gives the instance the same name that the search above looks for.
      if (root) root->SetName("UI Root");
    }
  }
  if (root) {
    uiRootTrans = root->transform();
    // Only direct children are tried, and the first one with a canvas wins; a canvas nested deeper
    // is not found.
    for (engine::Transform* child : root->transform()->children())
      if (auto* canvas = child->sceneObject()->GetComponent<engine::Canvas>()) {
        m_uiRootCanvas = canvas;
        break;
      }
  }
  // No window can be shown without them; the manager stays, answering with neutral values.
  if (!uiRootTrans) {
    LOG_ERROR("UIManager : Can not find UIRoot!");
    return;
  }
  if (!m_uiRootCanvas) {
    LOG_ERROR("UIManager : Can not find Canvas Root!");
    return;
  }
  m_uiRootCanvasScaler = m_uiRootCanvas->sceneObject()->GetComponent<engine::CanvasScaler>();
}

void UIManager::InitUICamera() {
  engine::Transform* root = uiRootTrans.Get();
  if (!root) return;
  // The child named "UICamera" has priority. If it is absent or lacks the component, the first
  // direct child that has one is taken.
  if (engine::Transform* named = root->Find("UICamera")) m_uiCamera = named->sceneObject()->GetComponent<UICamera>();
  if (m_uiCamera) return;
  for (engine::Transform* child : root->children())
    if (auto* camera = child->sceneObject()->GetComponent<UICamera>()) {
      m_uiCamera = camera;
      return;
    }
}

void UIManager::InitWindowRoot() {
  // The enum's numeric value doubles as the layer's base depth, so changing a value in
  // UIWindowType also moves that layer's drawing order.
  for (UIWindowType type : kAllUIWindowTypes) m_WindowRootDic[type] = WindowRootInfo{{}, static_cast<int>(type)};
}

void UIManager::InitExistWindows() {
  if (!m_uiRootCanvas) return;
  auto windows = LVListPool<LV_AWindow*>::Pop();
  *windows = uiRootTrans->sceneObject()->GetComponentsInChildren<LV_AWindow>(true);
  // Windows already under the root are initialised whether active or not, but only those active in
  // the hierarchy get a depth and a mask here.
  for (LV_AWindow* window : *windows) {
    window->Init();
    EndInitWindow(*window, true);
    if (window->sceneObject()->ActiveInHierarchy()) ApplyWindowShowProperty(*window);
  }
  LVListPool<LV_AWindow*>::Push(std::move(windows));
}

engine::Transform* UIManager::GetTargetWindowRoot(UIWindowType type) {
  const auto it = m_WindowRootDic.find(type);
  if (it == m_WindowRootDic.end()) return nullptr;
  WindowRootInfo& info = it->second;
  if (!info.root) {
    engine::Canvas* canvas = m_uiRootCanvas.Get();
    if (!canvas) return nullptr;
    engine::SceneObject* layer = engine::SceneObject::Create(UIWindowTypeName(type) + "Root");
    LV_UIHelper::AddChildToTarget(canvas->transform(), layer->transform(), true, true);
    auto* rect = layer->AddComponent<engine::RectTransform>();
    LV_UIHelper::FillInCanvas(rect);
    info.root = rect;
  }
  return info.root->transform();
}

int UIManager::GetTargetWindowBaseDepth(UIWindowType type) {
  const auto it = m_WindowRootDic.find(type);
  return it == m_WindowRootDic.end() ? 1 : it->second.startDepth;
}

void UIManager::ApplyWindowShowProperty(LV_AWindow& window) {
  AdjustWindowDepth(window);
  AddColliderBgForWindow(window);
}

bool UIManager::BringToFront(std::string_view className) {
  LV_AWindow* window = FindWindow(std::string(className));
  // FindWindow also returns hidden windows, so the shown check is needed before the depth is
  // touched.
  if (!window || !IsShown(className)) return false;
  AdjustWindowDepth(*window);
  return true;
}

void UIManager::AdjustWindowDepth(LV_AWindow& window) {
  const UIWindowType type = window.WindowProperty().windowType;
  engine::Transform* layerRoot = GetTargetWindowRoot(type);
  if (!layerRoot) return;
  const int base = GetTargetWindowBaseDepth(type);
  // The shown window's own subtree is gathered again (it may have grown); the layer's other windows answer from
  // their own indexes, so the layer's whole tree is never walked.
  window.panelIndex().Rebuild(window.sceneObject());
  int top = -1;
  for (const auto& [id, h] : m_AllWindowsDic.entries()) {
    LV_AWindow* other = h.Get();
    // Membership of a layer is decided by the direct parent; expired handles and windows placed
    // elsewhere do not count.
    if (!other || other->transform()->parent() != layerRoot) continue;
    top = std::max(top, other->panelIndex().MaxActiveOrder());
  }
  // With a base of 200, a greatest order of 207 gives 208. If no canvas is active, top stays -1
  // and the depth is the base, 200.
  const int depth = std::max(top + 1, base);
  // Already at the right depth, so the canvases keep their numbers.
  if (depth == window.MinPanelDepth()) return;
  window.panelIndex().Renumber(depth);
  window.SetMinPanelDepth(depth);
}

void UIManager::AddColliderBgForWindow(LV_AWindow& window) {
  // A window shown again keeps its mask instead of getting a second one.
  if (window.HasColliderBg()) return;
  const UIWindowProperty& p = window.WindowProperty();
  if (p.bgMaskMode == UIWindowBgMaskMode::None) return;
  bool isNew = false;
  engine::SceneObject* mask = LV_UIHelper::AddBgColliderToTarget(
      window.sceneObject(), p.bgMaskMode == UIWindowBgMaskMode::Normal, isNew, p.bgMaskAlpha);
  if (!mask) {
    LOG_ERROR("AddColliderBgForWindow() failed! window = " + window.className());
    return;
  }
  // The hook runs only for a mask created by this call, not for one that was found in place.
  if (isNew) window.AfterAddBgMask(mask);
}

LV_AWindow* UIManager::ShowWindow(std::string_view className, bool animate, LV_WindowParamPtr showData,
                                  Callback onComplete) {
  const UIWindowClass* cls = UIWindowClassRegistry::Find(className);
  if (!cls) {
    LOG_ERROR("UIManager: no window class is registered as '" + std::string(className) + "'");
    return nullptr;
  }
  return Base_ShowWindow(*cls, animate, std::move(onComplete), std::move(showData));
}

void UIManager::HideWindow(std::string_view className, bool animate, LV_WindowParamPtr hideData) {
  // An unknown name is ignored without a log line, unlike in ShowWindow.
  if (const UIWindowClass* cls = UIWindowClassRegistry::Find(className))
    Base_HideWindow(*cls, animate, nullptr, std::move(hideData));
}

void UIManager::HideWindow(LV_AWindow* window, bool animate, LV_WindowParamPtr hideData) {
  if (!window) return;
  // The request continues by class, so the pointer serves only to find the class record.
  Base_HideWindow(ClassOf(*window), animate, nullptr, std::move(hideData));
}

void UIManager::HideWindow(LV_AWindow* window, Callback onComplete, LV_WindowParamPtr hideData) {
  if (!window) return;
  Base_HideWindow(ClassOf(*window), true, std::move(onComplete), std::move(hideData));
}

bool UIManager::IsShown(std::string_view className) const {
  const UIWindowClass* cls = UIWindowClassRegistry::Find(className);
  return cls && _IsWindowShown(*cls);
}

LV_AWindow* UIManager::FindWindow(std::string_view className) const {
  const UIWindowClass* cls = UIWindowClassRegistry::Find(className);
  return cls ? Base_GetWindow(*cls) : nullptr;
}

void UIManager::DestroyWindow(LV_AWindow* window) {
  if (!window) return;
  Base_DestroyWindow(ClassOf(*window));
}

engine::Vector2 UIManager::GetCanvasActiveSize() const {
  const engine::Canvas* canvas = m_uiRootCanvas.Get();
  if (!canvas) return ScreenSize();
  const engine::Rect r = canvas->pixel_rect();
  // A canvas of 2160 x 1080 pixels with a factor of 1.5 gives 1440 x 720. A factor of 0 or less
  // cannot be divided by, so the screen size is returned instead.
  const float f = canvas->scale_factor();
  if (f <= 0.f) return ScreenSize();
  return {r.width / f, r.height / f};
}

engine::Vector2 UIManager::GetCanvasDesignResolution() const {
  const engine::CanvasScaler* scaler = m_uiRootCanvasScaler.Get();
  return scaler ? scaler->reference_resolution : ScreenSize();
}

std::optional<uint64_t> UIManager::SubscribeUICameraPreRender(std::function<void(UICamera&)> handler) {
  UICamera* camera = m_uiCamera.Get();
  // An empty handler is refused as well. The caller must keep the returned token, since it is what
  // UnsubscribeUICameraPreRender needs to remove the handler.
  if (!camera || !handler) return std::nullopt;
  return camera->onPreRenderCallback.Add(std::move(handler));
}

void UIManager::UnsubscribeUICameraPreRender(uint64_t token) {
  if (UICamera* camera = m_uiCamera.Get()) camera->onPreRenderCallback.Remove(token);
}
