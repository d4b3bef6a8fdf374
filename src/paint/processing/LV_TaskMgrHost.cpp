/*
 * Passes the scene object's lifecycle calls on to three task managers and keeps a list of tasks
 * waiting for disposal. Update runs the managers before it tests that list, so a task that
 * completes in their pass can be disposed in the same frame.
 */
#include "paint/processing/LV_TaskMgrHost.h"

#include "paint/processing/LV_ImgBlockSearcher.h"

void LV_TaskMgrHost::OnInit() {
  m_DrawTaskMgr = std::make_unique<LV_DrawTaskMgr>();
  m_TextureSpawnTaskMgr = std::make_unique<LV_TextureSpwanTaskMgr>();
  m_ZipTaskMgr = std::make_unique<LV_ZipTaskMgr>();
}

void LV_TaskMgrHost::Update() {
  if (m_DrawTaskMgr) m_DrawTaskMgr->Update();
  if (m_TextureSpawnTaskMgr) m_TextureSpawnTaskMgr->Update();
  if (m_ZipTaskMgr) m_ZipTaskMgr->Update();
  // The first test comes at once, then every second frame.
  std::erase_if(m_PendingDisposes, [](PendingDispose& p) {
    // The increment sits in the first operand, so it also happens on skipped frames: counts 0, 2
    // and 4 reach IsCompleted, 1 and 3 return early.
    if (p.frames++ % 2 != 0 || !p.task->IsCompleted()) return false;
    p.task->Dispose();
    return true;
  });
}

void LV_TaskMgrHost::DisposeOnComplete(TaskPtr task) {
  if (task) m_PendingDisposes.push_back({std::move(task), 0});
}

void LV_TaskMgrHost::OnApplicationQuit() {
  if (m_DrawTaskMgr) m_DrawTaskMgr->StopWorker();
  if (m_TextureSpawnTaskMgr) m_TextureSpawnTaskMgr->StopWorker();
  if (m_ZipTaskMgr) m_ZipTaskMgr->StopWorker();
  if (auto* finder = LV_ImgBlockSearcher::InstanceNotAutoCreate()) finder->OnGameQuit();
}

void LV_TaskMgrHost::OnDestroy() {
  SceneSingleton<LV_TaskMgrHost>::OnDestroy();
  m_DrawTaskMgr.reset();
  m_TextureSpawnTaskMgr.reset();
  m_ZipTaskMgr.reset();
  m_PendingDisposes.clear();
}
