#include "app_shell/GDPRController.h"

#include "engine/core/log.h"

void GDPRController::OnInit() { engine::WriteLog(engine::LogType::Log, "GDPRController: not built yet; nothing is listened to"); }
