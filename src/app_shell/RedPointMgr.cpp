#include "app_shell/RedPointMgr.h"

#include "engine/core/log.h"

void RedPointMgr::OnInit() { engine::WriteLog(engine::LogType::Log, "RedPointMgr: not built yet; nothing is listened to"); }
