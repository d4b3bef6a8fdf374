/*
 * Turns the manager's life-cycle calls into hooks on the window and on the listeners found below
 * it, and keeps the shown and lock flags in step with them. Init has to come first, since it
 * collects the listeners that the later drivers notify; a show then runs BeforeShow,
 * _Internal_OnShow and AfterShow, and a hide runs the matching three. Hide and Close go the other
 * way: they ask the manager, which calls back into these drivers.
 */
#include "ui/LV_AWindow.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/selectable.h"
#include "engine/core/destroy.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_name.h"
#include "engine/input/input.h"
#include "engine/render/render_target.h"
#include "framework/pools/LVListPool.h"
#include "framework/pools/LV_UIPoolHandle.h"
#include "ui/LV_IWindowListener.h"
#include "ui/LV_UIEventListener.h"
#include "ui/UIManager.h"
#include "ui/UIWindowClassRegistry.h"

// Both are defined here because the unique_ptr to LV_UIPoolHandle needs the complete type, which
// the header only declares.
LV_AWindow::LV_AWindow() = default;
LV_AWindow::~LV_AWindow() = default;

LV_UIPoolHandle* LV_AWindow::PoolSet() {
  if (!_poolSet) _poolSet = std::make_unique<LV_UIPoolHandle>(transform());
  return _poolSet.get();
}

std::string LV_AWindow::className() const {
  if (const UIWindowClass* c = UIWindowClassRegistry::Of(*this)) return c->name;
  return engine::ShortTypeName(typeid(*this));
}

int LV_AWindow::classId() const { return UIWindowClassRegistry::GenerateWindowId(className()); }

// The flag is set before the manager queues the object for destruction, so delayed actions are
// already dropped in between.
bool LV_AWindow::StillExists() const { return !m_IsBeingDestroyed && LV_AUITween::StillExists(); }

std::vector<LV_IWindowListener*> LV_AWindow::windowListeners() const {
  std::vector<LV_IWindowListener*> out;
  for (const Listener& l : m_WindowListenerList)
    if (l.component) out.push_back(l.listener);
  return out;
}

template <class F>
void LV_AWindow::ForEachListener(F&& f) {
  // A hook may destroy a listener: the ones gone are skipped.
  for (size_t i = 0; i < m_WindowListenerList.size(); ++i) {
    // The handle is tested before the raw listener pointer is used, as that pointer dangles once
    // its component is gone.
    Listener& l = m_WindowListenerList[i];
    if (l.component && !l.component->IsPendingDestroy()) f(*l.listener);
  }
}

// The order matters: OnInitProperty fills the property that the manager reads next to choose the
// layer root, and OnInit runs before the listeners are given their window here. Listeners added
// below the window after this are not notified.
void LV_AWindow::Init() {
  m_MinPanelDepth = 1;
  CheckComponent();
  m_WindowListenerList.clear();
  for (LV_IWindowListener* l : sceneObject()->GetComponentsInChildren<LV_IWindowListener>(true))
    m_WindowListenerList.push_back({engine::Handle<engine::Component>(dynamic_cast<engine::Component*>(l)), l});
  OnInitProperty(m_WindowProperty);
  OnInit();
  ForEachListener([this](LV_IWindowListener& l) {
    l.set_window(this);
    l.OnWindowInit();
  });
}

void LV_AWindow::InitEnd() {
  OnInitEnd();
  ForEachListener([](LV_IWindowListener& l) { l.OnWindowInitEnd(); });
}

void LV_AWindow::BeforeShow(const LV_WindowParamPtr& showData) {
  if (!Usable()) return;
  OnBeforeShow(showData);
  ForEachListener([&](LV_IWindowListener& l) { l.OnWindowBeforeShow(showData); });
  // Set after the hooks, so on a first show OnBeforeShow still sees the window as not shown. The
  // manager adds the window to its shown registry only at the end of the show, so until AfterShow
  // it is this lock that refuses a second show request.
  m_IsShown = true;
  m_IsLock = true;
}

void LV_AWindow::_Internal_OnShow(const LV_WindowParamPtr& showData) {
  if (!Usable()) return;
  OnShow(showData);
  ForEachListener([&](LV_IWindowListener& l) { l.OnWindowShow(showData); });
}

void LV_AWindow::AfterShow(const LV_WindowParamPtr& showData) {
  if (!Usable()) return;
  // Unlocked before the hooks, so when an enter animation ends on a later frame, OnAfterShow can
  // already ask for a hide and have it accepted.
  m_IsLock = false;
  OnAfterShow(showData);
  ForEachListener([&](LV_IWindowListener& l) { l.OnWindowAfterShow(showData); });
}

void LV_AWindow::BeforeHide(const LV_WindowParamPtr& hideData) {
  if (!Usable()) return;
  OnBeforeHide(hideData);
  ForEachListener([&](LV_IWindowListener& l) { l.OnWindowBeforeHide(hideData); });
  m_IsLock = true;
}

void LV_AWindow::_Internal_OnHide(const LV_WindowParamPtr& hideData) {
  if (!Usable()) return;
  OnHide(hideData);
  ForEachListener([&](LV_IWindowListener& l) { l.OnWindowHide(hideData); });
}

void LV_AWindow::AfterHide(const LV_WindowParamPtr& hideData) {
  if (!Usable()) return;
  // The manager has switched the object off by now, and the hooks below see the window as hidden
  // and unlocked.
  m_IsShown = false;
  m_IsLock = false;
  OnAfterHide(hideData);
  ForEachListener([&](LV_IWindowListener& l) { l.OnWindowAfterHide(hideData); });
}

void LV_AWindow::ResetWindow(const LV_WindowParamPtr& data) {
  if (!Usable()) return;
  OnResetWindow(data);
  ForEachListener([&](LV_IWindowListener& l) { l.OnWindowReset(data); });
}

void LV_AWindow::AfterAddBgMask(engine::SceneObject* bgMaskGo) {
  if (!bgMaskGo) return;
  if (engine::Image* old = m_BgMaskObj.Get()) engine::Destroy(old);
  m_BgMaskObj = bgMaskGo->GetComponent<engine::Image>();
  LV_UIEventListener* relay = LV_UIEventListener::Get(bgMaskGo);
  // Get may return a relay that already has handlers; without the clear, one click could reach
  // OnBgMaskClicked twice.
  relay->onClick.Clear();
  relay->onClick.Add(this, &LV_AWindow::OnBgMaskClicked);
  OnAddBgMask(bgMaskGo);
}

void LV_AWindow::OnBgMaskClicked(engine::SceneObject&, engine::PointerEventData&) {
  if (!m_IsLock && Usable()) OnClickBgMask();
}

void LV_AWindow::InputKeyUpdate() {
  if (!Usable()) return;
  if (engine::Input::instance().back_pressed()) OnAndroidBackDown();
  OnInputKeyUpdate();
}

void LV_AWindow::Hide(bool animate) {
  if (UIManager* mgr = UIManager::InstanceNotAutoCreate()) mgr->HideWindow(this, animate, nullptr);
}

void LV_AWindow::Hide(std::function<void()> onComplete) {
  if (UIManager* mgr = UIManager::InstanceNotAutoCreate()) mgr->HideWindow(this, std::move(onComplete), nullptr);
}

void LV_AWindow::Close(bool animate) {
  UIManager* mgr = UIManager::InstanceNotAutoCreate();
  if (!mgr) return;
  if (!animate) {
    mgr->DestroyWindow(this);
    return;
  }
  // The exit animation may finish much later, so the callback holds a handle and looks the manager
  // up again; either may be gone by then.
  engine::Handle<LV_AWindow> self(this);
  mgr->HideWindow(this, std::function<void()>([self] {
                    UIManager* m = UIManager::InstanceNotAutoCreate();
                    if (m && self) m->DestroyWindow(self.Get());
                  }),
                  nullptr);
}

bool LV_AWindow::OpeniPhoneX(engine::Canvas* canvas) {
  const int w = engine::ScreenTarget::width(), h = engine::ScreenTarget::height();
  if (w <= 0 || !canvas) return false;
  // Divided as doubles to keep the fraction: 1080 by 1920 gives about 1.78 and is left alone,
  // while 1080 by 2340 gives about 2.17 and is adjusted.
  const double ratio = static_cast<double>(h) / static_cast<double>(w);
  if (ratio < 1.8) return false;
  auto* rect = canvas->sceneObject()->GetComponent<engine::RectTransform>();
  if (!rect) return false;
  rect->set_offset_max(engine::Vector2{0.f, -44.f});
  return true;
}

void LV_AWindow::Awake() {
  LV_AUITween::Awake();
  OnAwake();
}

void LV_AWindow::Start() {
  LV_AUITween::Start();
  // Buttons are wired before OnStart, so those made in OnAwake get a click handler and those made
  // in OnStart do not.
  _RegisterBaseEvent();
  OnStart();
}

void LV_AWindow::Update() {
  LV_AUITween::Update();
  OnUpdate();
}

void LV_AWindow::LateUpdate() {
  LV_AUITween::LateUpdate();
  OnLateUpdate();
}

void LV_AWindow::OnDestroy() {
  LV_AUITween::OnDestroy();
  // Covers a window destroyed without the manager having marked it. OnDestroyWindow is called
  // without the Usable test, so it runs for marked windows too.
  m_IsBeingDestroyed = true;
  OnDestroyWindow();
}

void LV_AWindow::_RegisterBaseEvent() {
  // Once, inactive buttons included, so a button under a child shown later still clicks; buttons made after this
  // are not wired.
  auto buttons = LVListPool<engine::Button*>::Pop();
  *buttons = sceneObject()->GetComponentsInChildren<engine::Button>(true);
  engine::Handle<LV_AWindow> self(this);
  for (engine::Button* button : *buttons) {
    engine::Handle<engine::SceneObject> go(button->sceneObject());
    button->on_click.Add([self, go] {
      LV_AWindow* w = self.Get();
      // The lock is read at click time, so the same handler goes quiet during a show or hide and
      // works again afterwards.
      if (!w || w->m_IsLock || !w->Usable()) return;
      if (engine::SceneObject* o = go.Get()) w->OnClickButton(o);
    });
  }
  LVListPool<engine::Button*>::Push(std::move(buttons));
}
