/*
 * Carries encoded image bytes through a file to a texture and reports to one callback. Start
 * queues the task, Run writes the file and records success in m_Written, and OnFinish starts the
 * load or reports null. A force-stopped task starts no load and makes no callback from OnFinish.
 */
#include "paint/processing/LV_ImgSpawnTask.h"

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "paint/processing/LV_TextureSpwanTaskMgr.h"
#include "storage/FileUtil.h"
#include "storage/LV_FileLoader.h"
#include "storage/PathDefine.h"

LV_ImgSpawnTask::LV_ImgSpawnTask(std::vector<std::uint8_t> textureBytes)
    : Task("LV_ImgSpawnTask"),
      m_TextureBytes(std::move(textureBytes)),
      m_TempFilePath(engine::files::Join(PathDefine::TempDataFolderPath(), kTempFileName)) {}

void LV_ImgSpawnTask::StartCreate(std::function<void(engine::Texture2DPtr)> onCreateFinish) {
  // Stored before Start, which calls OnFinish directly when there is no manager.
  m_OnCreateFinish = std::move(onCreateFinish);
  Start();
}

void LV_ImgSpawnTask::Start() {
  if (auto* mgr = LV_TextureSpwanTaskMgr::Instance()) {
    // Needs the task to be owned by a shared_ptr already; otherwise shared_from_this throws.
    mgr->AddTask(shared_from_this());
    return;
  }
  LOG_ERROR("LV_ImgSpawnTask: no LV_TextureSpwanTaskMgr, task not queued");
  MarkFailed();
  OnFinish(0);
}

void LV_ImgSpawnTask::Run() {
  // Leaves m_Written false, which OnFinish treats as a failure.
  if (m_TempFilePath.empty()) return;
  m_Written = engine::files::CreateDirectories(engine::files::Parent(m_TempFilePath)) &&
              FileUtil::WriteAllBytes(m_TempFilePath, m_TextureBytes);
}

void LV_ImgSpawnTask::OnFinish(float costTime) {
  // Copied, so the load callback keeps working after Dispose has cleared the member.
  auto done = m_OnCreateFinish;
  const bool canLoad = m_Written && !IsForceStop() && !IsFailed();
  auto* loader = canLoad ? LV_FileLoader::Instance() : nullptr;
  if (loader && done) {
    loader->LoadTexture(m_TempFilePath, LV_FilePathType::www_Persistent_full, LV_LoadSort::Top, false, false,
                        [done](const std::shared_ptr<LV_ImgLoadPull>& pull) {
                          done(pull && !pull->error() ? pull->texture() : nullptr);
                        });
  } else if (done && !IsForceStop()) {
    done(nullptr);  // nothing to load: the owner hears of the failure at once
  }
  Task::OnFinish(costTime);
}

void LV_ImgSpawnTask::Dispose() {
  Task::Dispose();
  m_TextureBytes = {};
  // Lets go of whatever the callback has captured.
  m_OnCreateFinish = nullptr;
}

void LV_ImgSpawnTask::DeleteTempFile() const {
  // One that stays is logged by the removal and written over by the next task of the picture.
  if (!m_TempFilePath.empty()) static_cast<void>(engine::files::DeleteFile(m_TempFilePath));
}
