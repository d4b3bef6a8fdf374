#include "app_shell/NotificationMgr.h"

#include "engine/core/log.h"

void NotificationMgr::OnInit() { engine::WriteLog(engine::LogType::Log, "NotificationMgr: not built yet; nothing is listened to"); }
