#include "app_shell/MainListener.h"

#include "engine/core/log.h"

void MainListener::OnInit() { engine::WriteLog(engine::LogType::Log, "MainListener: not built yet; nothing is listened to"); }
