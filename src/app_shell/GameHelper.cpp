#include "app_shell/GameHelper.h"

#include "engine/core/log.h"

void GameHelper::ClearTempCacheFile() {
  engine::WriteLog(engine::LogType::Log, "GameHelper: not built yet; the temporary files are kept");
}
