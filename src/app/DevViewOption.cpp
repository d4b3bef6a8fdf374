#include "app/DevViewOption.h"

#include <map>
#include <memory>
#include <utility>

#include "app/DailyTabOption.h"
#include "content/catalogue/DataManager.h"
#include "engine/canvas/canvas.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "framework/GameUtil.h"
#include "home/windows/GameMainWindow.h"

namespace {

std::map<std::string, DevViewOption::Host>& Hosts() {
  static std::map<std::string, DevViewOption::Host> hosts;
  return hosts;
}

}  // namespace

void DevViewOption::Register(const std::string& name, Host host) { Hosts()[name] = std::move(host); }

bool DevViewOption::Has(const std::string& name) { return Hosts().contains(name); }

void DevViewOption::Prepare() const {
  if (name == "DailyScrollView") PrepareDailyTab();
}

void DevViewOption::Arm() const {
  if (name.empty()) return;
  auto id = std::make_shared<int>(0);
  const std::string view = name;
  *id = engine::Engine::AddPhaseHandler(engine::FramePhase::Input, [id, view] {
    const DataManager* data = DataManager::InstanceNotAutoCreate();
    const GameMainWindow* main = GameMainWindow::instance();
    if (!data || !data->isDone() || !main || !main->IsShown()) return;
    engine::Engine::RemovePhaseHandler(*id);
    auto host = Hosts().find(view);
    engine::Canvas* canvas = GameUtil::GetUIRootCanvas();
    if (host == Hosts().end() || !canvas) {
      LOG_WARNING("--dev-view: no host for '" + view + "'");
      return;
    }
    if (host->second(canvas->sceneObject()->transform())) LOG_INFO("--dev-view: showing '" + view + "'");
  });
}
