#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/texture2d.h"
#include "paint/processing/Task.h"

// Makes a texture from encoded image bytes: the work step writes them to a temporary file, the completion asks the
// file loader to load that file as a texture. Queued on LV_TextureSpwanTaskMgr.
class LV_ImgSpawnTask final : public Task {
 public:
  static constexpr const char* kTempFileName = "texCreateTemp.png";

  explicit LV_ImgSpawnTask(std::vector<std::uint8_t> textureBytes);

  // Stores the callback and queues the task. The callback gets the texture, or null when the load failed.
  void StartCreate(std::function<void(engine::Texture2DPtr)> onCreateFinish);
  void Start() override;
  void Run() override;
  void OnFinish(float costTime) override;
  void Dispose() override;
  // Deletes the temporary file (nothing calls it on its own).
  void DeleteTempFile() const;

 private:
  std::vector<std::uint8_t> m_TextureBytes;
  std::string m_TempFilePath;
  std::function<void(engine::Texture2DPtr)> m_OnCreateFinish;
  bool m_Written = false;
};
