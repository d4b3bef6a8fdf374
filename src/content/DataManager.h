#pragma once

#include <functional>
#include <memory>

#include "ads_analytics/LV_StatisticsAgent.h"
#include "content/LV_ConfigAgentImp.h"
#include "content/LV_GlobalConfigAgent.h"
#include "content/LV_GuShiConfigAgent.h"
#include "content/LV_GushiAssetAgent.h"
#include "content/LV_HFConfigAgent.h"
#include "content/LV_ImgConfigAgent.h"
#include "content/LV_LanguageAgent.h"
#include "content/LV_StatisticsTSConfigAgent.h"
#include "content/LV_TopRollConfigAgent.h"
#include "content/LV_TuisongConfigAgent.h"
#include "content/LV_XinYongHuImgAgent.h"
#include "engine/core/routine.h"
#include "framework/SceneSingleton.h"
#include "storage/LV_PlayerConfigAgent.h"

class LV_DailyConfigAgent;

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
  // No daily-pictures agent is created in this version: callers treat the daily data as absent.
  LV_DailyConfigAgent* dailyDataProxy() const { return nullptr; }

  void _UpdateProxys(float deltaTime);

 protected:
  void OnInit() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Routine _DoLoadData(std::function<void(float)> onProgress);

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
  bool m_IsDone = false;
};
