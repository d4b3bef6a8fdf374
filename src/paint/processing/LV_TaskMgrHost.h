#pragma once

#include <memory>
#include <vector>

#include "framework/SceneSingleton.h"
#include "paint/processing/LV_DrawTaskMgr.h"
#include "paint/processing/LV_TextureSpwanTaskMgr.h"
#include "paint/processing/LV_ZipTaskMgr.h"

// The persistent scene object that carries the three task managers: it creates them when it is set up (each then is
// its kind's Instance), runs their per-frame pass in Update, and stops their workers when it is destroyed. The app
// shell creates it in the first scene (LV_TaskMgrHost::Instance()). When the app quits it stops the managers and
// ends the room finder's threads (LV_ImgBlockSearcher::OnGameQuit).
class LV_TaskMgrHost final : public SceneSingleton<LV_TaskMgrHost> {
 public:
  void Update() override;
  // Disposes the task once it has completed, testing every second frame (TaskExtension::DisposeOnComplete).
  void DisposeOnComplete(TaskPtr task);
  // Tasks handed to DisposeOnComplete that have not completed yet.
  std::size_t pendingDisposeCount() const { return m_PendingDisposes.size(); }

 protected:
  void OnInit() override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

 private:
  std::unique_ptr<LV_DrawTaskMgr> m_DrawTaskMgr;
  std::unique_ptr<LV_TextureSpwanTaskMgr> m_TextureSpawnTaskMgr;
  std::unique_ptr<LV_ZipTaskMgr> m_ZipTaskMgr;
  struct PendingDispose {
    TaskPtr task;
    int frames = 0;
  };
  std::vector<PendingDispose> m_PendingDisposes;
};
