/*
 * Supplies a blank window for the start-up slot when no other class holds it. Registration gives
 * the template path a builder and binds the window class to it; once shown, the window listens for
 * the end of the data load and then hides itself.
 */
#include "app/LeastStartUpWindow.h"

#include <string>

#include "engine/canvas/rect_transform.h"
#include "engine/core/log.h"
#include "engine/core/scoped_connection.h"
#include "engine/io/templates.h"
#include "framework/hubs/GameResponse.h"
#include "ui/LV_AWindow.h"
#include "ui/UIWindowClassRegistry.h"

namespace least_form {
namespace {

constexpr const char* kTemplatePath = "UI/_LeastForm/Panel_PreLoading_New";

class BlankStartUpWindow : public LV_AWindow {
 protected:
  void OnInitProperty(UIWindowProperty& property) override { property.allowBecomeTopWindow = false; }
  void OnShow(const LV_WindowParamPtr&) override {
    engine::WriteLog(engine::LogType::Log, std::string(kStartUpWindow) +
                                               ": no start-up window yet; a blank one stands in until the load ends");
    // The callback captures this, so the connection is kept in a member: it ends with the window,
    // and OnHide drops it earlier.
    m_finish = GameResponse::Common::onDataInitFinish.Connect([this](auto) { Hide(false); });
  }
  void OnHide(const LV_WindowParamPtr&) override { m_finish = {}; }

 private:
  engine::ScopedConnection m_finish;
};

}  // namespace

void RegisterBlankStartUpWindowIfMissing() {
  const UIWindowClass* registered = UIWindowClassRegistry::Find(kStartUpWindowClass);
  // Leaves a start-up window of another class alone. If the class found is the blank one, from an
  // earlier start, the function goes on, because the builder has to be registered anew.
  if (registered && registered->type != typeid(BlankStartUpWindow)) return;
  // Template builders go with their world: registered again at every start.
  engine::Templates::RegisterBuilder(kTemplatePath, [](engine::Transform* parent) {
    engine::SceneObject* root = engine::SceneObject::Create(kStartUpWindowClass, parent);
    // The template root is built inactive, before its rect transform is added and sized.
    root->SetActive(false);
    root->AddComponent<engine::RectTransform>()->set_size_delta({1080, 1920});
    return root;
  });
  // Skipped on later starts, when the class is still in the registry.
  if (!registered) UIWindowClassRegistry::Register<BlankStartUpWindow>(kStartUpWindowClass, kTemplatePath);
}

}  // namespace least_form
