#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "storage/ConfigMD5Info.h"
#include "content/agents/LV_ConfigAgent.h"
#include "content/catalogue/LoadResultType.h"
#include "storage/PictureCaches.h"
#include "engine/core/routine.h"
#include "engine/io/codec/base64.h"
#include "storage/LV_LoadSort.h"
#include "storage/PicTextureType.h"
#include "storage/StoryAsset.h"

// The story asset archives on the device: one ".s2" archive per story book, fetched on demand and unpacked
// (exported) into the story asset folder. Each archive is kept up to date against the check list's MD5 records:
// a newer copy is downloaded in the background, checked, staged in the update folder and installed at the next
// start. Story pictures and covers load from here as cached textures. Main thread; the background routine runs on
// the data registry and ends with it.
class LV_GushiAssetAgent : public LV_ConfigAgent {
 public:
  using ProgressCallback = std::function<void(float)>;
  using FinishCallback = std::function<void(LoadResultType)>;
  using TextureFinish = std::function<void(TextureCachePtr)>;

  static constexpr double kUpdateStartDelaySeconds = 10;
  static constexpr double kUpdateIntervalSeconds = 15;
  static constexpr int kUpdateDownloadTimeoutSeconds = 10;
  static constexpr const char* kPendingArchiveExtension = ".s2tmp";
  static constexpr const char* kPendingRecordExtension = ".smd5";

  LV_GushiAssetAgent();
  ~LV_GushiAssetAgent() override;

  // Installs the staged updates, queues the stale archives, starts the background update when any is queued, and
  // is done at once. Runs after the story books are loaded.
  void Load() override;

  // Downloads the story's archive, stores and unpacks it and records its MD5. Progress values are handed on as
  // they come; onFinish (may be none) gets Success, Failed or Failed_NetLoadingAbort.
  void LoadStoryAsset(const std::string& storyName, ProgressCallback onProgress, FinishCallback onFinish);
  bool CheckAssetExist(const std::string& storyName) const;
  bool CheckIfNeedUpdate(const std::string& storyName) const;

  // Handles given to onFinish were retained once for the receiver; null when there is no texture.
  void LoadStoryPicture(const std::string& picNameID, PicTextureType type, LV_LoadSort priority,
                        TextureFinish onFinish);
  void LoadStoryCoverImage(const std::string& imageName, PicTextureType type, LV_LoadSort priority,
                           TextureFinish onFinish);

  // ---- the steps of an install (public for the start-up and the tests) ----
  // The staged record of a story; none when missing or unreadable. With deleteAfterRead the file goes either way.
  static std::optional<StoryAssetArchiveMD5> LoadUpdateArchiveMD5(const std::string& storyName, bool deleteAfterRead);
  static void SaveUpdateArchiveMD5(const StoryAssetArchiveMD5* smd5);
  // Stages a background download when the net check list has an entry for the story that accepts the bytes.
  static void CheckAndSaveUpdateArchiveTempFile(const std::string& storyName, const engine::Bytes& bytes);
  // Stores the archive bytes and unpacks every file. Every name is checked before anything is written: an unsafe
  // story or entry name refuses the whole archive. False when refused or when a write failed.
  static bool WriteStoryArchiveAndExportAsset(const std::string& storyName, const LV_GushiAssetSave& archive,
                                              const engine::Bytes& bytes);
  static std::string PendingArchivePath(const std::string& storyName, bool autoCreate);
  static std::string PendingRecordPath(const std::string& storyName, bool autoCreate);

  // The story names waiting for a background download, in order.
  const std::deque<std::string>& needUpdateStoryNames() const { return m_NeedUpdateStoryNameQueue; }

 private:
  void UpgradeAsset();
  void PrepareUpdateAssetQueue();
  engine::Routine _UpdateAssetProcess();
  static bool _OverwriteAsset(const std::string& storyName, const std::string& file);
  static bool _ExportStoryAsset(const LV_GushiAssetSave& archive);

  std::deque<std::string> m_NeedUpdateStoryNameQueue;
  // Callbacks that can arrive after the agent is gone check this first.
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};
