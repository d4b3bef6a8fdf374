/*
 * Start hands the task itself to the shared manager, so a shared_ptr must already own it; Dispose
 * lets go of its rooms.
 */
#include "paint/processing/LV_BlockConfigZipTask.h"

#include "engine/core/log.h"
#include "paint/processing/LV_ZipTaskMgr.h"

void LV_BlockConfigZipTask::Start() {
  LOG_INFO("run room cache task");
  if (auto* mgr = LV_ZipTaskMgr::Instance()) {
    mgr->AddTask(shared_from_this());
  } else {
    LOG_ERROR("LV_BlockConfigZipTask: no LV_ZipTaskMgr, task not queued");
  }
}

void LV_BlockConfigZipTask::Dispose() {
  Task::Dispose();
  m_Rooms.clear();
}
