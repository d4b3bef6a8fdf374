#include "home/mine/DrawedWindow.h"

#include <string>

#include "engine/core/log.h"

void DrawedWindow::PanelInit() {
  engine::WriteLog(engine::LogType::Log,
                   std::string(kLeastForm) + ": the My Painting lists are not built yet; the tab shows its title only");
}
