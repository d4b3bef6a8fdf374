/*
 * A notice call finds or preloads its window by class name, makes sure it is shown, and hands over
 * the message through a dynamic_cast to the window's notice interface. The toast window is
 * remembered in m_window between calls, while the ad-token tip is looked up each time. The last
 * text lives apart from both, in a static that a world reset clears.
 */
#include "ui/shared/NoticeHelper.h"

#include "content/catalogue/DataHelper.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "ui/LV_AWindow.h"
#include "ui/UIManager.h"
#include "ui/UIWindowClassRegistry.h"
#include "ui/shared/NoticeWindows.h"

namespace {

std::string& Last() {
  static std::string last;
  // A static initialiser runs once, so the reset is registered a single time however often Last()
  // is called.
  static const bool reset_registered = [] {
    engine::World::AddStaticReset([] { Last().clear(); });
    return true;
  }();
  (void)reset_registered;
  return last;
}

// Preloads (or finds) the window of that class, then makes sure it is shown and active.
LV_AWindow* ShownWindow(const char* className, LV_AWindow* known) {
  UIManager* mgr = UIManager::Instance();
  if (!mgr) return nullptr;
  LV_AWindow* w = known;
  if (!w) {
    const UIWindowClass* cls = UIWindowClassRegistry::Find(className);
    if (!cls) {
      LOG_ERROR(std::string("NoticeHelper: no window class \"") + className + "\"");
      return nullptr;
    }
    w = mgr->Base_GetWindow(*cls);
    if (!w) w = mgr->Base_PreLoadWindow(*cls);
  }
  if (!w) return nullptr;
  if (!w->IsShown()) mgr->ShowWindow(className, true, nullptr);
  if (!w->sceneObject()->ActiveInHierarchy()) w->sceneObject()->SetActive(true);
  return w;
}

}  // namespace

void NoticeHelper::ShowNotcie(const std::string& text, bool isStartCoroutine, float time) {
  if (!text.empty()) {
    const std::string shown = DataHelper::GetLocalizationText(text);
    // Recorded before the window lookup, so LastShown() changes even if no window can be made. The
    // window itself gets the unlocalised key.
    Last() = shown.empty() ? text : shown;
  }
  LV_AWindow* w = ShownWindow(kNoticeWindow, m_window.Get());
  if (!w) return;
  m_window = engine::Handle<LV_AWindow>(w);
  if (auto* notice = dynamic_cast<INoticeWindow*>(w)) notice->__ShowNotice(text, isStartCoroutine, time);
}

void NoticeHelper::ShowUseAdToken() {
  LV_AWindow* w = ShownWindow(kAdTokenTipWindow, nullptr);
  // A null window casts to null, so one check covers both failures.
  if (auto* tip = dynamic_cast<IAdTokenTipWindow*>(w)) tip->__ShowNotice(true, 1.5f);
}

const std::string& NoticeHelper::LastShown() { return Last(); }
