#include "app_shell/MainListener_DZ.h"

#include "engine/core/log.h"

void MainListener_DZ::OnInit() { engine::WriteLog(engine::LogType::Log, "MainListener_DZ: not built yet; nothing is listened to"); }
