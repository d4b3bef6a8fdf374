// DataManager: picture data and textures by picture id. Sources are tried in a fixed order: the memory cache, the
// copy inside the app package (built-in pictures), a copy downloaded before, and the content network. What is
// downloaded is stored for the next run, and its MD5 recorded once the stored copy is written.
#include <algorithm>

#include "content/catalogue/DataHelper.h"
#include "content/catalogue/DataManager.h"
#include "content/configuration/LV_ConfigCacheMgr.h"
#include "content/catalogue/StoredTextureLoader.h"
#include "content/catalogue/TextureHelper.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "content/catalogue/PictureContainerReader.h"
#include "storage/LV_ConnectLoader.h"
#include "storage/LV_FileLoader.h"
#include "storage/LV_FileWriter.h"
#include "storage/LV_UrlDef.h"
#include "storage/PathDefine.h"
#include "storage/SerializeUtil.h"
#include "storage/StorageName.h"

namespace {

namespace files = engine::files;

// Used as both width and height of the NoPaint_Middle line art, which is scaled down from the
// decoded picture.
constexpr int kMiddleLineArtSide = 512;

LV_ConfigCacheMgr* Caches() { return LV_ConfigCacheMgr::Instance(); }

// isOnStart marks the opening report of a stage, sent with progress 0; later reports carry the
// fraction done. An empty callback is allowed.
void Report(const DataManager::ImageDataProgress& onProgress, bool isNet, bool isOnStart, float progress) {
  if (onProgress) onProgress(LoadProgressInfo{isNet, isOnStart, progress});
}

// Retains a cache entry for a receiver.
template <class Entry>
std::shared_ptr<Entry> Retained(std::shared_ptr<Entry> entry) {
  // One retain is made per receiver, and that receiver releases it. Null passes through, so a
  // failed lookup can be handed on without a separate test.
  if (entry) entry->Retain();
  return entry;
}

// Stores a copy for the next run. onWritten runs once the write was tried (never when there is nothing to
// write to); it reads written() before it records anything that trusts the stored copy.
void WriteStored(const std::string& path, engine::Bytes bytes, const LV_FileWriteListener& onWritten = {}) {
  if (path.empty()) return;
  if (LV_FileWriter* writer = LV_FileWriter::Instance()) writer->WriteFile(path, std::move(bytes), onWritten);
}

// A listener of a load or write that may end after its data manager is gone (a world reset, the end of the run):
// then it is not called, since nothing is left to answer or to record into.
template <class Listener>
auto WhileAlive(const std::shared_ptr<bool>& token, Listener listener) {
  // The wrapper holds the token weakly; a strong copy would keep it alive and defeat the test. The
  // test also protects listeners that captured the manager itself. When it fails, the final
  // callback does not run, so a caller must not depend on an answer after the manager was
  // destroyed.
  return [alive = std::weak_ptr<bool>(token), listener = std::move(listener)](auto&&... args) {
    if (alive.expired()) return;
    listener(std::forward<decltype(args)>(args)...);
  };
}

}  // namespace

// An unknown id gives false for both fields, and a built-in picture is reported as local without
// asking the configuration. For the others the configuration agent decides by the kind of MD5
// asked for; without a registry the answer is that no update is needed.
CheckPicNeedUpdateResult DataManager::CheckIfPicNeedUpdateFromNet(const std::string& picNameID, PicMD5Type md5Type) {
  const IPicData* pic = DataHelper::GetGenericPicData(picNameID);
  if (!pic) return {false, false};
  if (pic->GetIsLocal()) return {false, true};
  DataManager* registry = InstanceNotAutoCreate();
  bool needUpdate = registry && registry->m_ConfigProxy->CheckPicUpdate(picNameID, md5Type);
  return {needUpdate, false};
}

// With localOnly false the stored copies are first checked against the configuration, so an
// outdated one is downloaded again.
void DataManager::LoadImageData(const std::string& picNameID, LV_LoadSort priority, bool localOnly,
                                ImageDataProgress onLoadProgress, ImageDataFinish onFinish) {
  _LoadImageData(picNameID, priority, localOnly ? ImageDataLoadType::LocalOnly : ImageDataLoadType::CheckUpdate,
                 std::move(onLoadProgress), std::move(onFinish));
}

// Takes the load type as given and reports no progress.
void DataManager::LoadImageDataWithLoadType(const std::string& picNameID, LV_LoadSort priority,
                                            ImageDataLoadType loadType, ImageDataFinish onFinish) {
  _LoadImageData(picNameID, priority, loadType, nullptr, std::move(onFinish));
}

// Decides first whether existing copies may be used, then picks a source. onFinish is called
// without a test, so it must be set; it may run before this method returns, as on a cache hit.
void DataManager::_LoadImageData(const std::string& picNameID, LV_LoadSort priority, ImageDataLoadType loadType,
                                 ImageDataProgress onLoadProgress, ImageDataFinish onFinish) {
  const IPicData* pic = DataHelper::GetGenericPicData(picNameID);
  if (!pic) {
    onFinish(nullptr, LoadResultType::Failed);
    return;
  }
  const bool builtIn = pic->GetIsLocal();
  // False means that existing copies are outdated. It rules out the memory cache here and the
  // stored file further down, so both decisions must keep using the same flag.
  bool cacheMayServe = true;
  switch (loadType) {
    // A built-in picture comes with the app, so even a forced update may take it from the cache.
    case ImageDataLoadType::NeedUpdate: cacheMayServe = builtIn; break;
    case ImageDataLoadType::NoNeedUpdate:
    case ImageDataLoadType::LocalOnly: cacheMayServe = true; break;
    case ImageDataLoadType::CheckUpdate:
      cacheMayServe = builtIn || !m_ConfigProxy->CheckPicUpdate(picNameID, PicMD5Type::ImageData);
      break;
  }
  if (cacheMayServe) {
    if (auto entry = Caches()->GetImageDataCache(picNameID)) {
      // Retained for the receiver before the callback, which may release its handle straight away.
      entry->Retain();
      // A cache hit still reports a start and an end, so a progress display does not hang at its
      // last value.
      Report(onLoadProgress, false, true, 0);
      Report(onLoadProgress, false, false, 1);
      onFinish(entry, LoadResultType::Success);
      return;
    }
  }
  const PicDataType dataType = pic->GetPicDataType();
  // A stored copy that yields nothing falls through to the network, with the same callbacks.
  auto orDownload = [this, picNameID, dataType, priority, onLoadProgress, onFinish](ImageDataCachePtr handle,
                                                                                    LoadResultType result) {
    // The handle was already retained by the local load, so it is passed on as it is; another
    // retain here would leave the entry held for good.
    if (handle) {
      onFinish(handle, result);
      return;
    }
    _DoLoadImageData_Net(picNameID, dataType, priority, onLoadProgress, onFinish);
  };
  // The order of the branches matters. Built-in pictures try the package and then the network. For
  // the others, an outdated copy goes straight to the network, LocalOnly reads the stored file and
  // fails if that fails, and the remaining types read the stored file with the network as
  // fallback.
  if (builtIn) {
    _DoLoadImageData_Local(picNameID, true, priority, onLoadProgress, orDownload);
  } else if (!cacheMayServe) {
    _DoLoadImageData_Net(picNameID, dataType, priority, onLoadProgress, onFinish);
  } else if (loadType == ImageDataLoadType::LocalOnly) {
    _DoLoadImageData_Local(picNameID, false, priority, onLoadProgress, onFinish);
  } else {
    _DoLoadImageData_Local(picNameID, false, priority, onLoadProgress, orDownload);
  }
}

// Reads one stored copy, decodes it and caches the result. Failures come back as a null handle,
// which lets orDownload move on to the network.
void DataManager::_DoLoadImageData_Local(const std::string& picNameID, bool builtIn, LV_LoadSort priority,
                                         const ImageDataProgress& onProgress, ImageDataFinish onFinish) {
  // A built-in path is relative to the app package while a downloaded one is a full path, so path
  // and path type must be chosen by the same flag.
  const std::string path =
      builtIn ? PathDefine::GetLocalImageDataSubPath(picNameID) : PathDefine::GetDownloadedImageDataPath(picNameID);
  const LV_FilePathType pathType =
      builtIn ? LV_FilePathType::www_StreamingAssets_sub : LV_FilePathType::www_Persistent_full;
  // Existence is tested for downloaded copies, whose full path the file system can check. A
  // package file that is not there shows up later as a load error.
  if (path.empty() || (!builtIn && !files::Exists(path))) {
    onFinish(nullptr, LoadResultType::Failed);
    return;
  }
  LV_FileLoader* loader = LV_FileLoader::Instance();
  if (!loader) {
    onFinish(nullptr, LoadResultType::Failed);
    return;
  }
  Report(onProgress, false, true, 0);
  loader->LoadFile(path, pathType, priority,
                   WhileAlive(m_Alive,
                              [picNameID, path, onFinish](const std::shared_ptr<LV_FileLoadPull>& request) {
                                if (request->error()) {
                                  LOG_WARNING("DataManager: _DoLoadImageData_Local(): FileLoad error! picNameID = " +
                                              StorageName::Printable(picNameID) +
                                              ", filePath = " + StorageName::Printable(path) +
                                              ", error = " + StorageName::Printable(*request->error()));
                                  onFinish(nullptr, LoadResultType::Failed);
                                  return;
                                }
                                // A request can end without an error and still carry no bytes;
                                // that counts as a failure too.
                                if (!request->bytes()) {
                                  onFinish(nullptr, LoadResultType::Failed);
                                  return;
                                }
                                // Another load may have cached the same picture while this one was
                                // waiting. Its entry is reused, which saves a second decode and
                                // keeps receivers on one shared entry.
                                if (auto entry = Caches()->GetImageDataCache(picNameID)) {
                                  onFinish(Retained(entry), LoadResultType::Success);
                                  return;
                                }
                                engine::Bytes bytes =
                                    *request->bytes();  // a joined request shares its bytes; the reader changes them
                                // A container that cannot be read gives null, so nothing is cached
                                // and the result is Failed.
                                LV_ImageDataPtr data = PictureContainerReader::Read(bytes);
                                auto entry = data ? Caches()->CacheImageData(picNameID, data, false) : nullptr;
                                onFinish(Retained(entry), entry ? LoadResultType::Success : LoadResultType::Failed);
                              }),
                   WhileAlive(m_Alive, [onProgress](float p) { Report(onProgress, false, false, p); }));
}

// Downloads the picture data, decodes and caches it, and hands the downloaded form to the file
// writer. The start is reported before the address and loader are checked, so a load that fails at
// once has still reported a start.
void DataManager::_DoLoadImageData_Net(const std::string& picNameID, PicDataType picDataType, LV_LoadSort priority,
                                       const ImageDataProgress& onProgress, ImageDataFinish onFinish) {
  Report(onProgress, true, true, 0);
  std::optional<LV_Url> url = LV_UrlDef::GetPicImageDataUrl(picNameID, picDataType);
  LV_ConnectLoader* loader = LV_ConnectLoader::Instance();
  if (!url || !loader) {
    onFinish(nullptr, LoadResultType::Failed);
    return;
  }
  loader->Load(url, priority,
               WhileAlive(m_Alive,
                          [this, picNameID, onFinish](LV_ConnectLoadPull& request, int index) {
                            if (request.error()) {
                              // An abort was asked for, so it is not worth a warning; the receiver
                              // still gets its own result code.
                              if (!request.isAbort()) {
                                LOG_WARNING("DataManager: _DoLoadImageData_Net(): NetLoad error! picNameID = " +
                                            StorageName::Printable(picNameID) +
                                            ", url = " + StorageName::Printable(request.url().GetCurrentUrl()) +
                                            ", error = " + StorageName::Printable(*request.error()));
                              }
                              // Timeout is tested before abort, so a request marked as both is
                              // reported as a timeout.
                              onFinish(nullptr, request.isTimeout() ? LoadResultType::Failed_NetLoadingTimeout
                                                : request.isAbort() ? LoadResultType::Failed_NetLoadingAbort
                                                                    : LoadResultType::Failed);
                              return;
                            }
                            if (!request.bytes()) {
                              onFinish(nullptr, LoadResultType::Failed);
                              return;
                            }
                            // Listeners of one request are told apart by index. Number 0 decodes,
                            // caches and stores; the others take the entry it left in the cache,
                            // so they depend on running after it and fail if it could not produce
                            // one.
                            if (index > 0) {
                              auto entry = Caches()->GetImageDataCache(picNameID);
                              onFinish(Retained(entry), entry ? LoadResultType::Success : LoadResultType::Failed);
                              return;
                            }
                            // Copied because reading changes the bytes in place, and the request
                            // still owns the originals.
                            engine::Bytes bytes = *request.bytes();
                            LV_ImageDataPtr data = PictureContainerReader::Read(bytes);  // unscrambles bytes in place
                            auto entry = data ? Caches()->CacheImageData(picNameID, data, true) : nullptr;
                            if (!entry) {
                              onFinish(nullptr, LoadResultType::Failed);
                              return;
                            }
                            // This retain belongs to the receiver and is made before the entry is
                            // handed out below.
                            entry->Retain();
                            // The stored file must have the scrambled form, because the next run
                            // passes it through the same reader, which unscrambles it. Storing the
                            // plain bytes would make that read fail.
                            SerializeUtil::EncodeBytes(bytes);  // back to exactly what was downloaded
                            // The flag tells the store step that these bytes are scrambled, so it
                            // decodes them before taking the MD5. The answer below does not wait
                            // for the write.
                            _StoreDownload(picNameID, PicMD5Type::ImageData,
                                           PathDefine::GetDownloadedImageDataPath(picNameID), std::move(bytes), true);
                            onFinish(entry, LoadResultType::Success);
                          }),
               WhileAlive(m_Alive, [onProgress](float p) { Report(onProgress, true, false, p); }));
}

void DataManager::LoadPicture(const std::string& picNameID, PicTextureType tType, LV_LoadSort priority,
                              TextureFinish onFinish) {
  LoadPicture(picNameID, tType, PicSourceType::Default, priority, std::move(onFinish));
}

// Chooses the road by texture type. The source type matters for NetImageIcon alone; the other
// types ignore it.
void DataManager::LoadPicture(const std::string& picNameID, PicTextureType tType, PicSourceType sType,
                              LV_LoadSort priority, TextureFinish onFinish) {
  switch (tType) {
    case PicTextureType::NoPaint_Low:
      // The three flags allow checking for an update, making the thumbnail from the picture data,
      // and fetching the icon from the network.
      _DoLoadPicture(picNameID, tType, priority, true, true, true, std::move(onFinish));
      return;
    case PicTextureType::Paint_Low:
    case PicTextureType::Paint_Middle:
    case PicTextureType::Paint_High:
      // With all three flags off, the memory cache and the stored file are the whole search; if
      // neither has the texture, the receiver gets null.
      _DoLoadPicture(picNameID, tType, priority, false, false, false, std::move(onFinish));
      return;
    case PicTextureType::NoPaint_Middle:
    // Line art has no stored texture file of its own and is made from the picture data.
    case PicTextureType::NoPaint_High: _DoLoadPictureRaw(picNameID, tType, priority, std::move(onFinish)); return;
    case PicTextureType::NetImageIcon: _LoadNetImageIcon(picNameID, sType, priority, std::move(onFinish)); return;
  }
}

// Shared by both icon roads. Caches the texture under cacheId, stores the downloaded bytes at
// storedPath and records them as an ImageIcon MD5. warning is the opening of the log text, to
// which the address and the error are added.
void DataManager::_DownloadTexture(const std::string& cacheId, PicTextureType type, const LV_Url& url,
                                   const std::string& storedPath, LV_LoadSort priority, const std::string& warning,
                                   TextureFinish onFinish) {
  LV_ConnectLoader* loader = LV_ConnectLoader::Instance();
  if (!loader) {
    onFinish(nullptr);
    return;
  }
  auto onDownloaded = [this, cacheId, type, storedPath, warning, onFinish](LV_ConnectLoadPull& request, int index) {
    if (request.error()) {
      if (!request.isAbort()) {
        LOG_WARNING(StorageName::Printable(warning + "url = " + request.url().GetCurrentUrl() +
                                           ", error = " + *request.error()));
      }
      onFinish(nullptr);
      return;
    }
    // Both forms are needed: the texture goes into the cache and the original bytes into the
    // stored file.
    if (!request.bytes() || !request.texture()) {
      onFinish(nullptr);
      return;
    }
    // A later listener of the same request takes the texture that listener 0 cached; if there is
    // none, it gets null.
    if (index > 0) {
      onFinish(Retained(Caches()->GetTextureCache(cacheId, type)));
      return;
    }
    engine::Texture2DPtr texture = request.texture();
    // Name, filter and wrap are set before the texture is cached, so whoever shares the entry sees
    // the same settings. Clamp keeps the opposite edge from bleeding in at the borders.
    texture->SetName(cacheId);
    texture->SetFilterMode(engine::FilterMode::Bilinear);
    texture->SetWrapMode(engine::WrapMode::Clamp);
    auto entry = Retained(Caches()->CacheTexture(cacheId, type, texture, true));
    // The icon is stored exactly as it arrived, so its MD5 is taken over these bytes without
    // decoding.
    _StoreDownload(cacheId, PicMD5Type::ImageIcon, storedPath, *request.bytes(), false);
    onFinish(entry);
  };
  loader->LoadTexture(url, priority, false, WhileAlive(m_Alive, std::move(onDownloaded)));
}

// Takes over the bytes and gets them back from the write request for the MD5. With an empty path
// nothing is written and no MD5 is recorded.
void DataManager::_StoreDownload(const std::string& id, PicMD5Type md5Type, const std::string& path,
                                 engine::Bytes bytes, bool scrambled) {
  // The MD5 says the stored copy is current, so it is recorded only once that copy is on the disk: after a failed
  // write (a full disk, a name too long) the next run downloads again instead of trusting a copy that is missing.
  WriteStored(path, std::move(bytes),
              WhileAlive(m_Alive, [this, id, md5Type, scrambled](const std::shared_ptr<LV_FileWritePull>& write) {
                if (!write->written()) {
                  LOG_WARNING("DataManager: the download " + StorageName::Printable(id) +
                              " could not be stored; its MD5 is not recorded");
                  return;
                }
                if (!scrambled) {
                  m_ConfigProxy->OnPicUpdateSuccess(id, md5Type, &write->bytes());
                  return;
                }
                // Decoding works in place, so it is done on a copy and the request's own bytes
                // stay as they were written.
                engine::Bytes plain = write->bytes();  // the MD5 is taken over the unscrambled bytes
                SerializeUtil::DecodeBytes(plain);
                m_ConfigProxy->OnPicUpdateSuccess(id, md5Type, &plain);
              }));
}

// Looks in the memory cache, then at the stored file, and then makes or fetches the texture as far
// as the flags allow. With the flags LoadPicture passes, a thumbnail that is not built in comes
// from the icon download, and a built-in one is made from the icon inside its picture data.
void DataManager::_DoLoadPicture(const std::string& picNameID, PicTextureType type, LV_LoadSort priority,
                                 bool checkUpdate, bool createFromImageDataIfNotExist, bool loadIconFromNetIfNeed,
                                 TextureFinish onFinish) {
  bool builtIn = false;
  bool needUpdate = false;
  if (checkUpdate) {
    // The MD5 asked about must belong to what would be downloaded: the icon if icons may be
    // fetched, otherwise the picture data.
    CheckPicNeedUpdateResult r =
        CheckIfPicNeedUpdateFromNet(picNameID, loadIconFromNetIfNeed ? PicMD5Type::ImageIcon : PicMD5Type::ImageData);
    builtIn = r.isLocal;
    needUpdate = r.needUpdate;
  }
  const std::string path = PathDefine::GetPicTexturePath(picNameID, type, PicSourceType::Default, false);
  // An outdated thumbnail must skip both the cache and the stored file, or the old image would be
  // shown again and the update would not be fetched.
  if (!needUpdate) {
    if (auto entry = Caches()->GetTextureCache(picNameID, type)) {
      onFinish(Retained(entry));
      return;
    }
    if (!path.empty() && files::Exists(path)) {
      StoredTextureLoader::Load(picNameID, type, path, priority,
                                "DataManager: _DoLoadPicture(): FileLoad error! picNameID = " + picNameID +
                                    ", type = " + ToString(type) + ", ",
                                std::move(onFinish));
      return;
    }
  }
  // The cheap sources had nothing and the caller does not allow making the texture, so the search
  // ends here.
  if (!needUpdate && !createFromImageDataIfNotExist) {
    onFinish(nullptr);
    return;
  }
  // An icon is fetched on its own instead of loading the whole picture data just to show a
  // thumbnail.
  if (checkUpdate && !builtIn && loadIconFromNetIfNeed) {
    _LoadImageIconFromNet(picNameID, type, priority, std::move(onFinish));
    return;
  }
  LoadImageDataWithLoadType(
      picNameID, priority, needUpdate ? ImageDataLoadType::NeedUpdate : ImageDataLoadType::NoNeedUpdate,
      [picNameID, type, path, onFinish](ImageDataCachePtr handle, LoadResultType) {
        // The load retained the handle for this callback, so it is released even when its data is
        // gone.
        if (!handle || !handle->GetImageData()) {
          if (handle) handle->Release();
          onFinish(nullptr);
          return;
        }
        // The thumbnail may have been cached while the picture data was loading; then it is not
        // decoded a second time.
        std::shared_ptr<LV_ImgCache> entry = Caches()->GetTextureCache(picNameID, type);
        if (!entry) {
          const engine::Bytes& icon = handle->GetImageData()->imageIconBytes;
          // The 2 by 2 size is a starting value, replaced when the icon is decoded into the
          // texture.
          auto texture = engine::Texture2D::Create(2, 2, engine::TextureFormat::ARGB32, false, picNameID);
          if (texture->LoadImage(icon, true)) {
            texture->SetFilterMode(engine::FilterMode::Bilinear);
            texture->SetWrapMode(engine::WrapMode::Clamp);
            // Written to the path that is searched at the top of this method, so the next run
            // finds the file and needs no picture data. No listener is passed, as no MD5 is
            // recorded for a thumbnail made here.
            WriteStored(path, icon);
            entry = Caches()->CacheTexture(picNameID, type, texture, false);
          } else {
            texture->Destroy();
          }
        }
        // The thumbnail no longer needs the picture data once it is made.
        handle->Release();
        // If the icon could not be decoded, entry is still null and the receiver gets null.
        onFinish(Retained(entry));
      });
}

// Makes line art from the picture data: high keeps the decoded size, middle is a scaled copy. Each
// type is cached under its own key, so asking for one does not provide the other.
void DataManager::_DoLoadPictureRaw(const std::string& picNameID, PicTextureType type, LV_LoadSort priority,
                                    TextureFinish onFinish) {
  if (type != PicTextureType::NoPaint_Middle && type != PicTextureType::NoPaint_High) {
    onFinish(nullptr);
    return;
  }
  // Line art comes from the picture data, so that MD5 decides whether it is outdated, not the
  // icon's.
  CheckPicNeedUpdateResult r = CheckIfPicNeedUpdateFromNet(picNameID, PicMD5Type::ImageData);
  // A cached texture is used when the picture is current; otherwise the picture data is loaded
  // anew first.
  if (!r.needUpdate) {
    if (auto entry = Caches()->GetTextureCache(picNameID, type)) {
      onFinish(Retained(entry));
      return;
    }
  }
  LoadImageDataWithLoadType(
      picNameID, priority, r.needUpdate ? ImageDataLoadType::NeedUpdate : ImageDataLoadType::NoNeedUpdate,
      [picNameID, type, onFinish](ImageDataCachePtr handle, LoadResultType) {
        if (!handle || !handle->GetImageData()) {
          // A handle without data (dropped by ReleaseAllImageDatas meanwhile) still holds the retain made for us.
          if (handle) handle->Release();
          onFinish(nullptr);
          return;
        }
        // The picture data stays retained: the paint manager drops all picture data when it is done.
        if (auto entry = Caches()->GetTextureCache(picNameID, type)) {
          onFinish(Retained(entry));
          return;
        }
        auto high = engine::Texture2D::Create(2, 2, engine::TextureFormat::RGB24, true, picNameID + "_lineTex");
        // A texture that could not be decoded belongs to nobody yet, so it has to be destroyed
        // here.
        if (!high->LoadImage(handle->GetImageData()->imageBytes, false)) {
          high->Destroy();
          onFinish(nullptr);
          return;
        }
        // Trilinear filtering blends between mip levels, which keeps thin lines calmer when the
        // picture is shown small.
        high->SetFilterMode(engine::FilterMode::Trilinear);
        high->SetWrapMode(engine::WrapMode::Clamp);
        engine::Texture2DPtr texture = high;
        if (type == PicTextureType::NoPaint_Middle) {
          texture = TextureHelper::CreateFrom(high, kMiddleLineArtSide, kMiddleLineArtSide, true);
          // The large texture served just as the source of the scaled copy. Destroying it before
          // the test frees it whether or not scaling worked.
          high->Destroy();
          if (!texture) {
            onFinish(nullptr);
            return;
          }
          texture->SetName(picNameID + "_lineTex_middle");
          texture->SetFilterMode(engine::FilterMode::Bilinear);
          texture->SetWrapMode(engine::WrapMode::Clamp);
        }
        onFinish(Retained(Caches()->CacheTexture(picNameID, type, texture, false)));
      });
}

// These images are not looked up in the picture catalogue, so the configuration agent is asked
// directly by id. A current image comes from the cache or the stored file, an outdated one from
// the network.
void DataManager::_LoadNetImageIcon(const std::string& imageNameID, PicSourceType sType, LV_LoadSort priority,
                                    TextureFinish onFinish) {
  const bool update = m_ConfigProxy->CheckPicUpdate(imageNameID, PicMD5Type::ImageIcon);
  if (!update) {
    if (auto entry = Caches()->GetTextureCache(imageNameID, PicTextureType::NetImageIcon)) {
      onFinish(Retained(entry));
      return;
    }
  }
  const std::string path = PathDefine::GetPicTexturePath(imageNameID, PicTextureType::NetImageIcon, sType, false);
  // An empty path also leads to the download: the image is then cached for this run but not
  // stored.
  if (path.empty() || update || !files::Exists(path)) {
    std::optional<LV_Url> url = LV_UrlDef::GetNetImageIconUrl(imageNameID, sType, false);
    if (!url) {
      onFinish(nullptr);
      return;
    }
    _DownloadTexture(imageNameID, PicTextureType::NetImageIcon, *url, path, priority,
                     "DataManager: LoadNetImageIcon(): NetLoad error! imageNameID = " + imageNameID + ", ",
                     std::move(onFinish));
    return;
  }
  StoredTextureLoader::Load(imageNameID, PicTextureType::NetImageIcon, path, priority,
                            "DataManager: LoadNetImageIcon(): FileLoad error! imageNameID = " + imageNameID + ", ",
                            std::move(onFinish));
}

// Fetches the small icon of a catalogue picture. Other texture types are refused, because the icon
// would be cached under a key that promises a different image.
void DataManager::_LoadImageIconFromNet(const std::string& picNameID, PicTextureType type, LV_LoadSort priority,
                                        TextureFinish onFinish) {
  if (type != PicTextureType::NoPaint_Low) {
    LOG_WARNING("DataManager: _LoadImageIconFromNet(): type must be NoPaint_Low!  Current picNameID = " +
                StorageName::Printable(picNameID) + ", type = " + ToString(type));
    onFinish(nullptr);
    return;
  }
  const IPicData* pic = DataHelper::GetGenericPicData(picNameID);
  // The address depends on the kind of picture, which the catalogue entry supplies; an unknown id
  // therefore ends with null and no request.
  std::optional<LV_Url> url = pic ? LV_UrlDef::GetPicIconUrl(picNameID, pic->GetPicDataType(), false) : std::nullopt;
  if (!url) {
    onFinish(nullptr);
    return;
  }
  // The path is built with the same arguments as in _DoLoadPicture, so the icon stored now is the
  // file that method looks for later.
  _DownloadTexture(picNameID, type, *url, PathDefine::GetPicTexturePath(picNameID, type, PicSourceType::Default, false),
                   priority, "DataManager: _LoadImageIconFromNet(): NetLoad error! picNameID = " + picNameID + ", ",
                   std::move(onFinish));
}

// Line-art types are refused, since this code keeps no texture file for them. The read blocks the
// caller, and an empty file is left for the caller to notice.
std::optional<engine::Bytes> DataManager::LoadPictureBytesImmediate(const std::string& picNameID, PicTextureType type) {
  if (type == PicTextureType::NoPaint_Middle || type == PicTextureType::NoPaint_High) return std::nullopt;
  const std::string path = PathDefine::GetPicTexturePath(picNameID, type, PicSourceType::Default, false);
  if (path.empty() || !files::Exists(path)) return std::nullopt;
  return files::ReadAllBytes(path);
}

// The texture is new and not cached, so it belongs to the caller, who must destroy it. An absent,
// empty or undecodable file gives null.
engine::Texture2DPtr DataManager::LoadPictureImmediateNotCache(const std::string& picNameID, PicTextureType type) {
  std::optional<engine::Bytes> bytes = LoadPictureBytesImmediate(picNameID, type);
  if (!bytes || bytes->empty()) return nullptr;
  auto texture = engine::Texture2D::Create(2, 2, engine::TextureFormat::ARGB32, false, picNameID);
  if (!texture->LoadImage(*bytes, false)) {
    texture->Destroy();
    return nullptr;
  }
  return texture;
}

// Gives the same result as the NotCache form: a new texture that the caller owns.
engine::Texture2DPtr DataManager::LoadLongPictureImmediate(const std::string& leftPicNameID,
                                                           const std::string& rightPicNameID, PicTextureType type) {
  return LoadLongPictureImmediateNotCache(leftPicNameID, rightPicNameID, type);
}

// Loads both halves, copies their pixels into one new texture and destroys the halves. The caller
// owns the result.
engine::Texture2DPtr DataManager::LoadLongPictureImmediateNotCache(const std::string& leftPicNameID,
                                                                   const std::string& rightPicNameID,
                                                                   PicTextureType type) {
  engine::Texture2DPtr left = LoadPictureImmediateNotCache(leftPicNameID, type);
  engine::Texture2DPtr right = LoadPictureImmediateNotCache(rightPicNameID, type);
  if (!left || !right) {
    // A long picture is both halves or nothing.
    if (left) left->Destroy();
    if (right) right->Destroy();
    return nullptr;
  }
  const int lw = left->width(), lh = left->height(), rw = right->width(), rh = right->height();
  // The widths add up and the taller half sets the height: a left half of 3 by 2 and a right half
  // of 2 by 4 give 5 by 4.
  const int width = lw + rw, height = std::max(lh, rh);
  auto joined = engine::Texture2D::Create(width, height, engine::TextureFormat::ARGB32, false,
                                          leftPicNameID + "_" + rightPicNameID);
  // One factor is widened before multiplying, so the pixel count is not computed in int. Starting
  // out transparent takes care of the area the shorter half does not cover.
  std::vector<engine::Color32> pixels(static_cast<size_t>(width) * height, engine::Color32{0, 0, 0, 0});
  const std::vector<engine::Color32> lp = left->GetPixels32(), rp = right->GetPixels32();
  // Rows above the shorter half stay transparent; nothing is read past either half.
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // With halves of 3 by 2 and 2 by 4, the pixel x = 4, y = 3 has index 3 * 5 + 4 = 19 and
      // comes from the right half at 3 * 2 + 1 = 7, the last of its 8. At x = 0, y = 2 the left
      // half has no row, so the pixel stays transparent.
      if (x < lw) {
        if (y < lh) pixels[static_cast<size_t>(y) * width + x] = lp[static_cast<size_t>(y) * lw + x];
      } else if (y < rh) {
        pixels[static_cast<size_t>(y) * width + x] = rp[static_cast<size_t>(y) * rw + (x - lw)];
      }
    }
  }
  // The pixels were copied out above, so the halves can go before the joined texture is filled.
  left->Destroy();
  right->Destroy();
  joined->SetPixels32(pixels);
  joined->Apply();
  return joined;
}

// Joins the halves, encodes the result as PNG and destroys the temporary texture, so the caller
// has just bytes to keep.
std::optional<engine::Bytes> DataManager::LoadLongPictureBytesImmediateNotCache(const std::string& leftPicNameID,
                                                                                const std::string& rightPicNameID,
                                                                                PicTextureType type) {
  engine::Texture2DPtr joined = LoadLongPictureImmediateNotCache(leftPicNameID, rightPicNameID, type);
  if (!joined) return std::nullopt;
  engine::Bytes png = joined->EncodeToPNG();
  joined->Destroy();
  return png;
}

// Stops the reading of a stored file, which the loader finds by its path; the path must therefore
// be built as in _DoLoadPicture. An icon download for the same picture is not touched. If no
// loader exists there is nothing to stop, so none is created.
void DataManager::AbortPictureLowLoading(const std::string& picNameID, PicTextureType type) {
  if (picNameID.empty() || type == PicTextureType::NoPaint_Middle || type == PicTextureType::NoPaint_High) return;
  if (LV_FileLoader* loader = LV_FileLoader::InstanceNotAutoCreate()) {
    loader->AbortLoadRequest(PathDefine::GetPicTexturePath(picNameID, type, PicSourceType::Default, false));
  }
}

// Acts on downloads alone; with isNet false it does nothing. The address is built the same way as
// in _DoLoadImageData_Net, because the loader finds the running request by it.
void DataManager::AbortImageDataLoading(const std::string& picNameID, bool isNet) {
  if (picNameID.empty() || !isNet) return;
  const IPicData* pic = DataHelper::GetGenericPicData(picNameID);
  if (!pic) return;
  std::optional<LV_Url> url = LV_UrlDef::GetPicImageDataUrl(picNameID, pic->GetPicDataType());
  LV_ConnectLoader* loader = LV_ConnectLoader::InstanceNotAutoCreate();
  if (url && loader) loader->AbortNetLoadRequest(*url);
}
