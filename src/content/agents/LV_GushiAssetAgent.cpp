/*
 * Installs story archives on disk and hands out the pictures unpacked from them. Load first
 * installs updates staged in an earlier run, then queues outdated installed books for a background
 * routine that stages new copies for the next start. LoadStoryAsset instead downloads and installs
 * a book at once; both ways end in WriteStoryArchiveAndExportAsset. Picture requests try the
 * texture cache, then the disk, and for covers also the network. The story books must be loaded
 * before Load, since it reads them to choose what to install and update.
 */
#include "content/agents/LV_GushiAssetAgent.h"

#include <utility>
#include <vector>

#include "content/catalogue/DataManager.h"
#include "content/configuration/LV_ConfigCacheMgr.h"
#include "content/catalogue/StoredTextureLoader.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "storage/FileUtil.h"
#include "storage/LV_ConnectLoader.h"
#include "storage/LV_FileWriter.h"
#include "storage/LV_GushiAssetResolver.h"
#include "storage/LV_UrlDef.h"
#include "storage/PathDefine.h"
#include "storage/SerializeUtil.h"
#include "storage/StorageName.h"

namespace {

namespace files = engine::files;

// The request was served to its first requester and its archive installed; later requesters read this.
constexpr int kRequestInstalled = 1;

// Looks the registry up without creating it, so a download that ends after the registry is gone
// gets null here; callers must test for it.
LV_ConfigAgentImp* ConfigProxy() {
  DataManager* registry = DataManager::InstanceNotAutoCreate();
  return registry ? registry->configProxy() : nullptr;
}

LV_ConfigCacheMgr* Caches() { return LV_ConfigCacheMgr::Instance(); }

// Adds one retain on behalf of the receiver and passes null through, so failed lookups need no
// separate branch.
TextureCachePtr Retained(TextureCachePtr entry) {
  if (entry) entry->Retain();
  return entry;
}

void Hand(const LV_GushiAssetAgent::TextureFinish& onFinish, TextureCachePtr entry) {
  if (onFinish) onFinish(std::move(entry));
}

// Clamping keeps bilinear filtering from blending in pixels of the opposite edge at the picture's
// border.
void Prepare(const engine::Texture2DPtr& texture, const std::string& name) {
  texture->SetName(name);
  texture->SetFilterMode(engine::FilterMode::Bilinear);
  texture->SetWrapMode(engine::WrapMode::Clamp);
}

// These names become file names on disk. A single unacceptable entry name or extension refuses the
// whole archive, so a book is not installed with some of its pictures left out.
bool AllNamesSafe(const std::string& storyName, const LV_GushiAssetSave& archive) {
  if (!StorageName::Check(storyName, "StoryAssetProxy: WriteStoryArchiveAndExportAsset() story")) return false;
  for (const StoryAsset& asset : archive.assets) {
    if (!StorageName::Check(asset.name, "StoryAssetProxy: WriteStoryArchiveAndExportAsset() entry") ||
        !StorageName::Check(asset.extension, "StoryAssetProxy: WriteStoryArchiveAndExportAsset() entry extension")) {
      return false;
    }
  }
  return true;
}

}  // namespace

LV_GushiAssetAgent::LV_GushiAssetAgent() = default;
LV_GushiAssetAgent::~LV_GushiAssetAgent() = default;

// ---- start-up --------------------------------------------------------------------------------------------------

void LV_GushiAssetAgent::Load() {
  // Installing a staged archive updates the book's MD5 record, so this runs before the queue is
  // built from the update check; otherwise a book just upgraded would be judged by its old record.
  UpgradeAsset();
  PrepareUpdateAssetQueue();
  if (!m_NeedUpdateStoryNameQueue.empty()) {
    LOG_INFO("StoryAssetProxy: " + std::to_string(m_NeedUpdateStoryNameQueue.size()) +
             " StoryAsset will update in background");
    if (DataManager* registry = DataManager::InstanceNotAutoCreate()) registry->StartRoutine(_UpdateAssetProcess());
  }
  // Done does not wait for the background downloads, which only stage files for a later start.
  m_IsDone = true;
}

void LV_GushiAssetAgent::UpgradeAsset() {
  DataManager* registry = DataManager::InstanceNotAutoCreate();
  LV_GuShiConfigAgent* books = registry ? registry->storyDataProxy() : nullptr;
  // Without a registry or books the staging folder is left untouched, as no staged archive could
  // be matched to a book.
  if (!books || books->GetAllStory().empty()) return;
  const std::string folder = PathDefine::GetStoryAssetArchiveUpdateTempFolderPath(false);
  if (!files::DirExists(folder)) return;
  for (const std::string& name : files::List(folder)) {
    // Archives and their records share this folder. The loop is led by the archives, and each
    // record is found through the story name.
    if (files::Extension(name) != kPendingArchiveExtension) continue;
    const std::string storyName = files::WithoutExtension(name);
    // Staged copies of books no longer configured stay: a later document may bring the book back.
    if (!books->GetStory(storyName)) continue;
    const std::string file = files::Join(folder, name);
    // The record is read and removed in one step. If it is missing or unreadable, the archive goes
    // to the else branch and is deleted without being opened.
    std::optional<StoryAssetArchiveMD5> record = LoadUpdateArchiveMD5(storyName, true);
    if (record && _OverwriteAsset(storyName, file)) {
      // The MD5 record follows only after the archive is installed, so a failed install does not
      // mark the book as up to date.
      if (LV_ConfigAgentImp* config = ConfigProxy()) config->UpdateStoryAssetArchiveMD5(*record);
      // A staged copy that stays is logged by the removal and taken again, harmlessly, at the next start.
      static_cast<void>(files::DeleteFile(file));
      LOG_INFO("Upgrade StoryAsset! storyName = " + StorageName::Printable(storyName));
    } else {
      static_cast<void>(files::DeleteFile(file));
    }
  }
}

void LV_GushiAssetAgent::PrepareUpdateAssetQueue() {
  DataManager* registry = DataManager::InstanceNotAutoCreate();
  LV_GuShiConfigAgent* books = registry ? registry->storyDataProxy() : nullptr;
  if (!books) return;
  // Books never downloaded are fetched on demand, not in the background.
  for (const StoryDataObj& book : books->GetAllStory()) {
    const std::string& name = book.story.storyName;
    if (CheckAssetExist(name) && CheckIfNeedUpdate(name)) m_NeedUpdateStoryNameQueue.push_back(name);
  }
}

bool LV_GushiAssetAgent::_OverwriteAsset(const std::string& storyName, const std::string& file) {
  std::optional<engine::Bytes> bytes = files::ReadAllBytes(file);
  if (!bytes) return false;
  std::optional<LV_GushiAssetSave> archive = LV_GushiAssetResolver::ToStoryAsset(*bytes);
  if (!archive) return false;
  // The raw bytes travel with the parsed archive because they are stored unchanged as the archive
  // file, while the parsed form supplies the pictures to unpack.
  return WriteStoryArchiveAndExportAsset(storyName, *archive, *bytes);
}

// ---- staged updates --------------------------------------------------------------------------------------------

std::string LV_GushiAssetAgent::PendingArchivePath(const std::string& storyName, bool autoCreate) {
  if (!StorageName::Check(storyName, "StoryAssetProxy: PendingArchivePath()")) return {};
  return PathDefine::GetStoryAssetArchiveUpdateTempFolderPath(autoCreate) + "/" + storyName + kPendingArchiveExtension;
}

std::string LV_GushiAssetAgent::PendingRecordPath(const std::string& storyName, bool autoCreate) {
  if (!StorageName::Check(storyName, "StoryAssetProxy: PendingRecordPath()")) return {};
  return PathDefine::GetStoryAssetArchiveUpdateTempFolderPath(autoCreate) + "/" + storyName + kPendingRecordExtension;
}

std::optional<StoryAssetArchiveMD5> LV_GushiAssetAgent::LoadUpdateArchiveMD5(const std::string& storyName,
                                                                             bool deleteAfterRead) {
  const std::string path = PendingRecordPath(storyName, false);
  if (path.empty() || !files::Exists(path)) return std::nullopt;
  std::optional<StoryAssetArchiveMD5> record;
  if (std::optional<std::string> text = files::ReadAllText(path)) {
    if (std::optional<std::string> json = SerializeUtil::DecodeFromBase64String(*text)) {
      // A damaged record can throw while it is parsed. Catching that here lets start-up go on as
      // if there were no record, and UpgradeAsset then drops the staged archive.
      try {
        record = engine::FromJson<StoryAssetArchiveMD5>(*json);
      } catch (const std::exception& e) {
        LOG_WARNING("StoryAssetProxy: LoadUpdateArchiveMD5(): unreadable record, storyName = " +
                    StorageName::Printable(storyName) + ", error = " + StorageName::Printable(e.what()));
      }
    }
  }
  // A record that stays is logged by the removal; read again, it names the same staged archive.
  if (deleteAfterRead) static_cast<void>(files::DeleteFile(path));
  return record;
}

void LV_GushiAssetAgent::SaveUpdateArchiveMD5(const StoryAssetArchiveMD5* smd5) {
  if (!smd5) return;
  std::optional<std::string> json = engine::ToJson(*smd5);
  if (!json) return;
  const std::string wrapped = SerializeUtil::EncodeToBase64String(*json);
  if (wrapped.empty()) return;
  const std::string path = PendingRecordPath(smd5->storyName, true);
  // Without its record a staged archive is dropped at the next start and fetched again (the failure is logged).
  if (!path.empty()) static_cast<void>(FileUtil::WriteAllText(path, wrapped));
}

void LV_GushiAssetAgent::CheckAndSaveUpdateArchiveTempFile(const std::string& storyName, const engine::Bytes& bytes) {
  LV_ConfigAgentImp* config = ConfigProxy();
  const StoryAssetArchiveMD5* published = config ? config->GetStoryAssetArchiveMD5(storyName) : nullptr;
  // A copy that does not match what the check list publishes is dropped for this run.
  if (!published || !published->CompareMD5(bytes)) return;
  const std::string path = PendingArchivePath(storyName, true);
  // The archive is written first and its record only after that succeeded, so no record is saved
  // for bytes that did not reach the disk. UpgradeAsset needs both to install the update.
  if (path.empty() || !FileUtil::WriteAllBytes(path, bytes)) return;
  SaveUpdateArchiveMD5(published);
}

engine::Routine LV_GushiAssetAgent::_UpdateAssetProcess() {
  // Shared between the routine and the download listener: finished ends the wait, succeeded
  // decides whether the book is queued again.
  struct Attempt {
    bool finished = false;
    bool succeeded = false;
  };
  // Tells the routine after a wait whether the agent still exists. It has to be tested before the
  // queue is touched, because the queue is a member and goes away with the agent.
  std::weak_ptr<bool> alive = m_Alive;
  co_yield engine::WaitSeconds{kUpdateStartDelaySeconds};
  while (!alive.expired() && !m_NeedUpdateStoryNameQueue.empty()) {
    // Copied, not referenced, because pop_front destroys the element and the name is needed until
    // the download ends.
    const std::string storyName = m_NeedUpdateStoryNameQueue.front();
    m_NeedUpdateStoryNameQueue.pop_front();
    std::optional<LV_Url> url = LV_UrlDef::GetStoryAssetArchiveUrl(storyName);
    LV_ConnectLoader* loader = LV_ConnectLoader::Instance();
    if (!loader) co_return;
    // A book without an address is not queued again, as another round would not give it one.
    if (url) {
      // The attempt outlives this routine when the registry goes away mid-download, so the listener shares it.
      auto attempt = std::make_shared<Attempt>();
      loader->Load(url, LV_LoadSort::Background,
                   LV_ConnectLoadOutOfTime::FromLastReceiveTime(kUpdateDownloadTimeoutSeconds),
                   [attempt, storyName](LV_ConnectLoadPull& request, int index) {
                     // Set before the early return on errors; otherwise a failed download would
                     // leave the routine waiting for ever.
                     attempt->finished = true;
                     if (request.error() || !request.bytes()) return;
                     attempt->succeeded = true;
                     // A later index means another requester of the same download received the
                     // bytes first, so storing them is left to that one.
                     if (index == 0) CheckAndSaveUpdateArchiveTempFile(storyName, *request.bytes());
                   });
      while (!attempt->finished) co_yield engine::NextFrame{};
      if (alive.expired()) co_return;
      // A failed book goes to the back so the others get their turn: with A and B queued and A
      // failing, the order becomes B, A. Only the download counts here; a copy refused for its
      // checksum is not queued again.
      if (!attempt->succeeded) m_NeedUpdateStoryNameQueue.push_back(storyName);
    }
    // The pause follows failures as well, which keeps a book that fails repeatedly from being
    // requested without a break.
    co_yield engine::WaitSeconds{kUpdateIntervalSeconds};
  }
}

// ---- archives --------------------------------------------------------------------------------------------------

bool LV_GushiAssetAgent::CheckAssetExist(const std::string& storyName) const {
  // The archive file alone marks a book as installed; the unpacked pictures are not looked at.
  // That is why a failed unpacking has to remove the archive again.
  const std::string path = PathDefine::GetStoryAssetArchivePath(storyName);
  return !path.empty() && files::Exists(path);
}

bool LV_GushiAssetAgent::CheckIfNeedUpdate(const std::string& storyName) const {
  LV_ConfigAgentImp* config = ConfigProxy();
  return config && config->CheckStoryAssetArchiveUpdate(storyName);
}

bool LV_GushiAssetAgent::WriteStoryArchiveAndExportAsset(const std::string& storyName, const LV_GushiAssetSave& archive,
                                                         const engine::Bytes& bytes) {
  // Checked before the first write, so a refused archive leaves the files of an already installed
  // copy as they are.
  if (!AllNamesSafe(storyName, archive)) {
    LOG_WARNING("StoryAssetProxy: WriteStoryArchiveAndExportAsset(): archive refused, storyName = " +
                StorageName::Printable(storyName));
    return false;
  }
  const std::string path = PathDefine::GetStoryAssetArchivePath(storyName);
  if (!FileUtil::CreateDirectoryIfNeed(PathDefine::StoryAssetArchiveFolderPath())) return false;
  if (!FileUtil::WriteAllBytes(path, bytes)) return false;
  if (_ExportStoryAsset(archive)) return true;
  // A half-unpacked book must not pass for installed: without its archive it is fetched again on demand.
  if (!files::DeleteFile(path))
    LOG_WARNING("StoryAssetProxy: the archive of a half-unpacked book could not be removed: " + path);
  return false;
}

bool LV_GushiAssetAgent::_ExportStoryAsset(const LV_GushiAssetSave& archive) {
  if (!FileUtil::CreateDirectoryIfNeed(PathDefine::StoryAssetFolderPath())) return false;
  bool allWritten = true;
  for (const StoryAsset& asset : archive.assets) {
    const std::string path = PathDefine::GetStoryAssetPath(asset.name, asset.extension);
    // A failed write does not stop the loop. If the second of three pictures fails, the first and
    // third are still written, but the result is false and the caller removes the archive.
    if (path.empty() || !FileUtil::WriteAllBytes(path, asset.bytes)) allWritten = false;
  }
  return allWritten;
}

void LV_GushiAssetAgent::LoadStoryAsset(const std::string& storyName, ProgressCallback onProgress,
                                        FinishCallback onFinish) {
  // Every exit below reports through this wrapper, which also accepts an empty callback.
  auto finish = [onFinish](LoadResultType result) {
    if (onFinish) onFinish(result);
  };
  std::optional<LV_Url> url = LV_UrlDef::GetStoryAssetArchiveUrl(storyName);
  LV_ConnectLoader* loader = LV_ConnectLoader::Instance();
  if (!url || !loader) {
    // The loader ignores a missing address; without this the caller would wait for ever.
    finish(LoadResultType::Failed);
    return;
  }
  // The listener holds copies of the name and the callback but not the agent, so it does not
  // depend on the agent still existing when the download ends.
  loader->Load(
      url, LV_LoadSort::Top,
      [storyName, finish](LV_ConnectLoadPull& request, int index) {
        if (request.error()) {
          if (!request.isAbort()) {
            LOG_WARNING(
                "DataManager: LoadStoryAsset(): NetLoad error! storyName = " + StorageName::Printable(storyName) +
                ", url = " + StorageName::Printable(request.url().GetCurrentUrl()) +
                ", error = " + StorageName::Printable(*request.error()));
          }
          // An abort gets its own result and no warning, so the caller can tell a cancelled
          // download from a failed one.
          finish(request.isAbort() ? LoadResultType::Failed_NetLoadingAbort : LoadResultType::Failed);
          return;
        }
        if (!request.bytes()) {
          finish(LoadResultType::Failed);
          return;
        }
        // Later requesters do not unpack the archive a second time. They report what the first one
        // achieved, and without the installed flag that is a failure even though the download
        // itself worked.
        if (index > 0) {
          finish(request.customFlagState() == kRequestInstalled ? LoadResultType::Success : LoadResultType::Failed);
          return;
        }
        const engine::Bytes& bytes = *request.bytes();
        std::optional<LV_GushiAssetSave> archive = LV_GushiAssetResolver::ToStoryAsset(bytes);
        // A write that failed leaves the MD5 record as it was, so the archive is fetched again next time.
        if (!archive || !WriteStoryArchiveAndExportAsset(storyName, *archive, bytes)) {
          finish(LoadResultType::Failed);
          return;
        }
        // Reached only with the archive and its pictures on disk, so neither the config agent nor
        // the later requesters are told of a success too early.
        if (LV_ConfigAgentImp* config = ConfigProxy()) config->OnStoryAssetArchiveUpdateSuccess(storyName, &bytes);
        request.SetCustomFlagState(kRequestInstalled);
        finish(LoadResultType::Success);
      },
      [onProgress](float p) {
        if (onProgress) onProgress(p);
      });
}

// ---- textures --------------------------------------------------------------------------------------------------

void LV_GushiAssetAgent::LoadStoryPicture(const std::string& picNameID, PicTextureType type, LV_LoadSort priority,
                                          TextureFinish onFinish) {
  // The cache is asked by id and type together, so a picture cached for one type does not answer a
  // request for another.
  if (auto entry = Caches()->GetTextureCache(picNameID, type)) {
    Hand(onFinish, Retained(entry));
    return;
  }
  const std::string path = PathDefine::GetStoryAssetPath(picNameID, "png");
  // Story pictures come only from an unpacked archive. If the file is missing the answer is null,
  // with no download; the book has to be installed through LoadStoryAsset first.
  if (path.empty() || !files::Exists(path)) {
    Hand(onFinish, nullptr);
    return;
  }
  // Other types are passed to the stored-texture loader together with the callback. An icon is
  // read and decoded right here, so its callback runs before this method returns.
  if (type != PicTextureType::NetImageIcon) {
    StoredTextureLoader::Load(picNameID, type, path, priority,
                              "StoryAssetProxy: LoadStoryPicture(): FileLoad error! picNameID = " + picNameID +
                                  ", type = " + ToString(type) + ", ",
                              std::move(onFinish));
    return;
  }
  std::optional<engine::Bytes> bytes = files::ReadAllBytes(path);
  if (!bytes || bytes->empty()) {
    Hand(onFinish, nullptr);
    return;
  }
  auto texture = engine::Texture2D::Create(2, 2, engine::TextureFormat::ARGB32, false, picNameID);
  if (!texture->LoadImage(*bytes, true)) {
    // The texture has not reached the cache yet, so nothing else would release it after a failed
    // decode.
    texture->Destroy();
    Hand(onFinish, nullptr);
    return;
  }
  texture->SetFilterMode(engine::FilterMode::Bilinear);
  texture->SetWrapMode(engine::WrapMode::Clamp);
  Hand(onFinish, Retained(Caches()->CacheTexture(picNameID, type, texture, false)));
}

void LV_GushiAssetAgent::LoadStoryCoverImage(const std::string& imageName, PicTextureType type, LV_LoadSort priority,
                                             TextureFinish onFinish) {
  if (auto entry = Caches()->GetTextureCache(imageName, type)) {
    Hand(onFinish, Retained(entry));
    return;
  }
  const std::string path = PathDefine::GetStoryCoverImagePath(imageName);
  // Covers have files of their own, apart from the story archives, so a cover can be shown for a
  // book that is not installed.
  if (!path.empty() && files::Exists(path)) {
    StoredTextureLoader::Load(imageName, type, path, priority,
                              "StoryAssetProxy: LoadStoryCoverImage(): FileLoad error! imageName = " + imageName + ", ",
                              std::move(onFinish));
    return;
  }
  std::optional<LV_Url> url = LV_UrlDef::GetStoryCoverImageUrl(imageName);
  LV_ConnectLoader* loader = LV_ConnectLoader::Instance();
  if (!url || !loader) {
    // Answered at once, because without an address or a loader no listener would ever run.
    Hand(onFinish, nullptr);
    return;
  }
  loader->LoadTexture(url, priority, false, [imageName, type, path, onFinish](LV_ConnectLoadPull& request, int index) {
    if (request.error()) {
      if (!request.isAbort()) {
        LOG_WARNING(
            "StoryAssetProxy: LoadStoryCoverImage(): NetLoad error! imageName = " + StorageName::Printable(imageName) +
            ", url = " + StorageName::Printable(request.url().GetCurrentUrl()) +
            ", error = " + StorageName::Printable(*request.error()));
      }
      Hand(onFinish, nullptr);
      return;
    }
    if (!request.bytes() || !request.texture()) {
      Hand(onFinish, nullptr);
      return;
    }
    if (index > 0) {
      // The first requester has already cached the texture, so later ones take that entry and
      // retain it for themselves: two requesters leave two retains. If caching failed for the
      // first, they receive null as well.
      Hand(onFinish, Retained(Caches()->GetTextureCache(imageName, type)));
      return;
    }
    // Name, filter and wrap mode are set before caching, so everyone who shares the entry gets the
    // same settings.
    Prepare(request.texture(), imageName);
    auto entry = Caches()->CacheTexture(imageName, type, request.texture(), true);
    if (!entry) {
      Hand(onFinish, nullptr);
      return;
    }
    entry->Retain();
    // Saves the downloaded bytes so that later requests can use the file branch above. The cover
    // is handed over whether or not it could be saved.
    if (LV_FileWriter* writer = LV_FileWriter::Instance(); writer && !path.empty()) {
      // Without its folder the cover is only kept in memory (the failure is logged).
      if (FileUtil::CreateDirectoryIfNeed(PathDefine::StoryCoverImageFolderPath()))
        writer->WriteFile(path, *request.bytes());
    }
    Hand(onFinish, entry);
  });
}
