#pragma once

#include <functional>
#include <memory>

#include "content/agents/LV_StatisticsAgent.h"
#include "content/agents/LV_ConfigAgentImp.h"
#include "content/agents/LV_GlobalConfigAgent.h"
#include "content/agents/LV_GuShiConfigAgent.h"
#include "content/agents/LV_GushiAssetAgent.h"
#include "content/agents/LV_HFConfigAgent.h"
#include "content/agents/LV_ImgConfigAgent.h"
#include "content/agents/LV_LanguageAgent.h"
#include "content/agents/LV_StatisticsTSConfigAgent.h"
#include "content/agents/LV_TopRollConfigAgent.h"
#include "content/agents/LV_TuisongConfigAgent.h"
#include "content/agents/LV_XinYongHuImgAgent.h"
#include "content/catalogue/LoadProgressInfo.h"
#include "content/catalogue/LoadResultType.h"
#include "storage/PictureCaches.h"
#include "engine/core/routine.h"
#include "engine/io/codec/zip.h"
#include "framework/SceneSingleton.h"
#include "storage/LV_LoadSort.h"
#include "content/agents/LV_PlayerConfigAgent.h"
#include "storage/PicSourceType.h"

class LV_DailyConfigAgent;

// How an image-data load treats stored copies.
enum class ImageDataLoadType { CheckUpdate = 0, NeedUpdate = 1, NoNeedUpdate = 2, LocalOnly = 3 };

struct CheckPicNeedUpdateResult {
  bool needUpdate = false;
  bool isLocal = false;
};

// The registry of the data agents: creates them all, initialises them, runs the start-up load in which they load
// one after another while a progress from 0 to 1 is reported, and forwards the per-frame tick to the analytics
// counters. Picture data and textures are loaded through it too (DataManager_Picture.cpp).
class DataManager : public SceneSingleton<DataManager> {
 public:
  DataManager();
  ~DataManager() override;

  // Starts the start-up load as a routine on this object and returns at once. onProgress may be none.
  void LoadData(std::function<void(float)> onProgress);
  bool isDone() const { return m_IsDone; }

  // Creates the data folders that are missing.
  static void CheckAndCreateFolder();

  // The document in use: none while the registry does not exist or before the configuration agent chose one.
  static const TotalConfigData* CurrentConfig();

  LV_GlobalConfigAgent* globalDataProxy() const { return m_GlobalDataProxy.get(); }
  LV_ImgConfigAgent* picDataProxy() const { return m_PicDataProxy.get(); }
  LV_XinYongHuImgAgent* newUserPicProxy() const { return m_NewUserPicProxy.get(); }
  LV_TopRollConfigAgent* coverDataProxy() const { return m_CoverDataProxy.get(); }
  LV_HFConfigAgent* bannerDataProxy() const { return m_BannerDataProxy.get(); }
  LV_PlayerConfigAgent* playerDataProxy() const { return m_PlayerDataProxy.get(); }
  LV_LanguageAgent* languageProxy() const { return m_LanguageProxy.get(); }
  LV_ConfigAgentImp* configProxy() const { return m_ConfigProxy.get(); }
  LV_StatisticsAgent* statisticsProxy() const { return m_StatisticsProxy.get(); }
  LV_StatisticsTSConfigAgent* statisticsSpecialDataProxy() const { return m_StatisticsSpecialProxy.get(); }
  LV_GuShiConfigAgent* storyDataProxy() const { return m_StoryDataProxy.get(); }
  LV_GushiAssetAgent* storyAssetProxy() const { return m_StoryAssetProxy.get(); }
  LV_TuisongConfigAgent* pushInfoProxy() const { return m_pushInfoProxy.get(); }
  // The daily-pictures agent: made only when a developer road asks for it before the registry is created (the app
  // sets the switch for --open-tab Daily); otherwise none, and callers treat the daily data as absent.
  static inline bool withDailyAgent = false;
  LV_DailyConfigAgent* dailyDataProxy() const { return m_DailyDataProxy.get(); }

  void _UpdateProxys(float deltaTime);

  // ---- picture data and textures (main thread; a callback may run before the call returns) ----
  using ImageDataFinish = std::function<void(ImageDataCachePtr, LoadResultType)>;
  using ImageDataProgress = std::function<void(const LoadProgressInfo&)>;
  using TextureFinish = std::function<void(TextureCachePtr)>;

  // Every handle given to a callback has been retained once for the caller, who releases it when done.
  void LoadImageData(const std::string& picNameID, LV_LoadSort priority, bool localOnly,
                     ImageDataProgress onLoadProgress, ImageDataFinish onFinish);
  void LoadImageDataWithLoadType(const std::string& picNameID, LV_LoadSort priority, ImageDataLoadType loadType,
                                 ImageDataFinish onFinish);
  static CheckPicNeedUpdateResult CheckIfPicNeedUpdateFromNet(const std::string& picNameID, PicMD5Type md5Type);
  void LoadPicture(const std::string& picNameID, PicTextureType tType, LV_LoadSort priority, TextureFinish onFinish);
  void LoadPicture(const std::string& picNameID, PicTextureType tType, PicSourceType sType, LV_LoadSort priority,
                   TextureFinish onFinish);

  // Synchronous reads of stored thumbnails, outside the caches and without the network.
  static std::optional<engine::Bytes> LoadPictureBytesImmediate(const std::string& picNameID, PicTextureType type);
  static engine::Texture2DPtr LoadPictureImmediateNotCache(const std::string& picNameID, PicTextureType type);
  // The two halves of a long picture side by side; none when either half is missing.
  static engine::Texture2DPtr LoadLongPictureImmediate(const std::string& leftPicNameID,
                                                       const std::string& rightPicNameID, PicTextureType type);
  static engine::Texture2DPtr LoadLongPictureImmediateNotCache(const std::string& leftPicNameID,
                                                               const std::string& rightPicNameID, PicTextureType type);
  static std::optional<engine::Bytes> LoadLongPictureBytesImmediateNotCache(const std::string& leftPicNameID,
                                                                            const std::string& rightPicNameID,
                                                                            PicTextureType type);

  void AbortPictureLowLoading(const std::string& picNameID, PicTextureType type);
  void AbortImageDataLoading(const std::string& picNameID, bool isNet);

 protected:
  void OnInit() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Routine _DoLoadData(std::function<void(float)> onProgress);

  void _LoadImageData(const std::string& picNameID, LV_LoadSort priority, ImageDataLoadType loadType,
                      ImageDataProgress onLoadProgress, ImageDataFinish onFinish);
  void _DoLoadImageData_Local(const std::string& picNameID, bool builtIn, LV_LoadSort priority,
                              const ImageDataProgress& onProgress, ImageDataFinish onFinish);
  void _DoLoadImageData_Net(const std::string& picNameID, PicDataType picDataType, LV_LoadSort priority,
                            const ImageDataProgress& onProgress, ImageDataFinish onFinish);
  void _DoLoadPicture(const std::string& picNameID, PicTextureType type, LV_LoadSort priority, bool checkUpdate,
                      bool createFromImageDataIfNotExist, bool loadIconFromNetIfNeed, TextureFinish onFinish);
  void _DoLoadPictureRaw(const std::string& picNameID, PicTextureType type, LV_LoadSort priority,
                         TextureFinish onFinish);
  void _LoadNetImageIcon(const std::string& imageNameID, PicSourceType sType, LV_LoadSort priority,
                         TextureFinish onFinish);
  void _LoadImageIconFromNet(const std::string& picNameID, PicTextureType type, LV_LoadSort priority,
                             TextureFinish onFinish);
  // Hands downloaded bytes to the file writer and records their MD5 once they are stored; scrambled bytes are
  // unscrambled for the MD5.
  void _StoreDownload(const std::string& id, PicMD5Type md5Type, const std::string& path, engine::Bytes bytes,
                      bool scrambled);
  void _DownloadTexture(const std::string& cacheId, PicTextureType type, const LV_Url& url,
                        const std::string& storedPath, LV_LoadSort priority, const std::string& warning,
                        TextureFinish onFinish);

  // Held only by the manager: its load and write listeners hold weak copies and do nothing once it is gone.
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
  std::unique_ptr<LV_GlobalConfigAgent> m_GlobalDataProxy;
  std::unique_ptr<LV_ImgConfigAgent> m_PicDataProxy;
  std::unique_ptr<LV_XinYongHuImgAgent> m_NewUserPicProxy;
  std::unique_ptr<LV_TopRollConfigAgent> m_CoverDataProxy;
  std::unique_ptr<LV_HFConfigAgent> m_BannerDataProxy;
  std::unique_ptr<LV_PlayerConfigAgent> m_PlayerDataProxy;
  std::unique_ptr<LV_LanguageAgent> m_LanguageProxy;
  std::unique_ptr<LV_ConfigAgentImp> m_ConfigProxy;
  std::unique_ptr<LV_StatisticsAgent> m_StatisticsProxy;
  std::unique_ptr<LV_StatisticsTSConfigAgent> m_StatisticsSpecialProxy;
  std::unique_ptr<LV_GuShiConfigAgent> m_StoryDataProxy;
  std::unique_ptr<LV_GushiAssetAgent> m_StoryAssetProxy;
  std::unique_ptr<LV_TuisongConfigAgent> m_pushInfoProxy;
  std::unique_ptr<LV_DailyConfigAgent> m_DailyDataProxy;
  bool m_IsDone = false;
};
