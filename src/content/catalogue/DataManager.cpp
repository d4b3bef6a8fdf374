/*
 * Owns the data agents and brings them up in order: the constructor creates them, OnInit prepares
 * some of them and the data folders, and LoadData starts a routine that loads them in sequence.
 * The routine waits for nearly every agent before it starts the next, reports progress on the way,
 * then sets the done flag and raises the load-end event. OnDestroy cuts off late listeners through
 * the m_Alive token and removes the hook that points back to this object.
 */
#include "content/catalogue/DataManager.h"

#include <algorithm>

#include "content/agents/LV_DailyConfigAgent.h"
#include "content/catalogue/DataHelper.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "framework/hubs/LorviResponse.h"
#include "storage/FileUtil.h"
#include "storage/PathDefine.h"

// The daily switch is read here once, so changing it after construction has no effect on this
// registry.
DataManager::DataManager()
    : m_GlobalDataProxy(std::make_unique<LV_GlobalConfigAgent>()),
      m_PicDataProxy(std::make_unique<LV_ImgConfigAgent>()),
      m_NewUserPicProxy(std::make_unique<LV_XinYongHuImgAgent>()),
      m_CoverDataProxy(std::make_unique<LV_TopRollConfigAgent>()),
      m_BannerDataProxy(std::make_unique<LV_HFConfigAgent>()),
      m_PlayerDataProxy(std::make_unique<LV_PlayerConfigAgent>()),
      m_LanguageProxy(std::make_unique<LV_LanguageAgent>()),
      m_ConfigProxy(std::make_unique<LV_ConfigAgentImp>()),
      m_StatisticsProxy(std::make_unique<LV_StatisticsAgent>()),
      m_StatisticsSpecialProxy(std::make_unique<LV_StatisticsTSConfigAgent>()),
      m_StoryDataProxy(std::make_unique<LV_GuShiConfigAgent>()),
      m_StoryAssetProxy(std::make_unique<LV_GushiAssetAgent>()),
      m_pushInfoProxy(std::make_unique<LV_TuisongConfigAgent>()),
      m_DailyDataProxy(withDailyAgent ? std::make_unique<LV_DailyConfigAgent>() : nullptr) {}

DataManager::~DataManager() = default;

void DataManager::OnInit() {
  m_LanguageProxy->Init();
  m_PicDataProxy->Init();
  m_PlayerDataProxy->Init();
  m_StatisticsProxy->Init();
  m_StatisticsSpecialProxy->Init();
  CheckAndCreateFolder();
  // The hook captures this object, so OnDestroy has to clear it before the object goes away.
  PicDataRegistry::specialClassName = [this] { return m_PicDataProxy->SpecialClassName(); };
}

void DataManager::OnDestroy() {
  m_Alive.reset();  // from here on the loads still under way answer nobody
  PicDataRegistry::specialClassName = nullptr;
  SceneSingleton<DataManager>::OnDestroy();
}

// A folder that cannot be created is logged and the loop goes on, so one failure does not keep the
// others from being made.
void DataManager::CheckAndCreateFolder() {
  for (const std::string& folder :
       {PathDefine::NetConfigDataFolderPath(), PathDefine::NetImageIconFolderPath(), PathDefine::PicRawDataFolderPath(),
        PathDefine::PicTexFolderPath(), PathDefine::PicSaveFolderPath(), PathDefine::PlayerSaveFolderPath(),
        PathDefine::TempDataFolderPath(), PathDefine::VideoRecordFrameCacheFolderPath(),
        PathDefine::VideoCacheFolderPath(), PathDefine::VideoFrameEndingFolderPath()}) {
    if (!FileUtil::CreateDirectoryIfNeed(folder))
      LOG_WARNING("DataManager: the folder " + folder + " is missing; nothing can be stored there");
  }
}

const TotalConfigData* DataManager::CurrentConfig() {
  DataManager* registry = InstanceNotAutoCreate();
  return registry ? registry->m_ConfigProxy->configData() : nullptr;
}

// The callback is moved into the routine, which keeps it alive across frames after this call has
// returned.
void DataManager::LoadData(std::function<void(float)> onProgress) { StartRoutine(_DoLoadData(std::move(onProgress))); }

void DataManager::Update() { m_StatisticsProxy->Tick(static_cast<float>(engine::Time::Delta())); }

// Ticks the same counters as Update, with a time step chosen by the caller; using both in one
// frame would count that time twice.
void DataManager::_UpdateProxys(float deltaTime) { m_StatisticsProxy->Tick(deltaTime); }

// onProgress is taken by value because the routine outlives the call that started it; report
// refers to the copy held in the routine. Each co_yield of an agent waits for its load, and
// NextFrame then lets a frame pass between steps.
engine::Routine DataManager::_DoLoadData(std::function<void(float)> onProgress) {
  auto report = [&onProgress](float value) {
    if (onProgress) onProgress(value);
  };
  LOG_INFO("------------------- 开始加载数据--------------------");
  // The configuration gets the first nine tenths of the bar: its own 0.5 is reported as 0.45.
  // Clamping keeps an out-of-range value from passing the 0.91 of a later step.
  m_ConfigProxy->onProgressCallback = [onProgress](float p) {
    if (onProgress) onProgress(std::clamp(p, 0.0f, 1.0f) * 0.9f);
  };
  m_ConfigProxy->Load();
  co_yield *m_ConfigProxy;
  co_yield engine::NextFrame{};
  // Started once the configuration is ready, but not waited for: the daily data may still be
  // loading when the done flag is set.
  if (m_DailyDataProxy) m_DailyDataProxy->Load();

  // Cleared before the later steps report, so the configuration agent cannot pull the bar back to
  // 0.9 or below.
  m_ConfigProxy->onProgressCallback = nullptr;
  m_PlayerDataProxy->Load();
  co_yield *m_PlayerDataProxy;
  co_yield engine::NextFrame{};

  report(0.91f);
  m_GlobalDataProxy->Load();
  co_yield *m_GlobalDataProxy;
  co_yield engine::NextFrame{};

  report(0.92f);
  m_NewUserPicProxy->Load();
  co_yield *m_NewUserPicProxy;
  m_PicDataProxy->Load();
  co_yield *m_PicDataProxy;
  co_yield engine::NextFrame{};

  report(0.93f);
  m_CoverDataProxy->Load();
  co_yield *m_CoverDataProxy;
  m_BannerDataProxy->Load();
  co_yield *m_BannerDataProxy;
  co_yield engine::NextFrame{};

  report(0.95f);
  m_LanguageProxy->Load();
  co_yield *m_LanguageProxy;
  co_yield engine::NextFrame{};

  report(0.97f);
  m_StoryDataProxy->Load();
  co_yield *m_StoryDataProxy;
  m_StoryAssetProxy->Load();
  co_yield *m_StoryAssetProxy;
  co_yield engine::NextFrame{};

  report(0.98f);
  m_StatisticsProxy->Load();
  co_yield *m_StatisticsProxy;
  co_yield engine::NextFrame{};

  // This step and the push step report nothing, so the bar rests at 0.98 until both have ended.
  m_StatisticsSpecialProxy->Load();
  co_yield *m_StatisticsSpecialProxy;
  co_yield engine::NextFrame{};

  m_pushInfoProxy->Load();
  co_yield *m_pushInfoProxy;
  co_yield engine::NextFrame{};

  // Saves name pictures by id; a picture remade under a new id leaves its old record behind.
  m_PlayerDataProxy->SetAsideRecordsOfUnknownPictures(
      [](const std::string& id) { return DataHelper::GetGenericPicData(id) != nullptr; });

  report(0.99f);
  report(1.0f);
  LOG_INFO("------------------- 数据加载完毕 --------------------");
  // Set before the event, so a handler that asks isDone() gets true.
  m_IsDone = true;
  if (LorviResponse::OnDataManagerLoadEnd.HasHandlers()) LorviResponse::OnDataManagerLoadEnd.Raise();
}
