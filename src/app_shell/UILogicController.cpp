#include "app_shell/UILogicController.h"

#include "engine/core/log.h"

void UILogicController::OnInit() { engine::WriteLog(engine::LogType::Log, "UILogicController: not built yet; nothing is listened to"); }
