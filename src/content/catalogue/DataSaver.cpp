#include "content/catalogue/DataSaver.h"

#include "framework/GameSystem.h"
#include "content/catalogue/DataManager.h"
#include "content/catalogue/DynamicDataManager.h"
#include "engine/core/engine.h"
#include "framework/hubs/GameResponse.h"
#include "framework/GamePrefs.h"
#include "storage/LV_FileWriter.h"

namespace {

template <class Event, class Handler>
std::function<void()> Subscribe(Event& event, Handler&& handler) {
  const auto token = event.Add(std::forward<Handler>(handler));
  return [&event, token] { event.Remove(token); };
}

}  // namespace

void DataSaver::RegisterEngineHandlers() {
  // Engine handlers are registrations for the whole process: one pair, reaching whichever saver exists.
  static bool registered = false;
  if (registered) return;
  registered = true;
  engine::Engine::AddLatePauseHandler([](bool paused) {
    if (!paused) return;
    if (DataSaver* saver = InstanceNotAutoCreate()) saver->SaveData();
  });
  engine::Engine::AddQuitHandler([] {
    if (DataSaver* saver = InstanceNotAutoCreate()) saver->SaveData();
  });
}

void DataSaver::OnInit() {
  RegisterEngineHandlers();
  m_Unsubscribe.push_back(Subscribe(GameResponse::Paint::onAfterSavePaintedData,
                                    [this](auto a) { OnAfterSavePaintedData(std::move(a)); }));
  m_Unsubscribe.push_back(
      Subscribe(GameResponse::Paint::onExitPaint, [this](auto a) { OnExitPaint(std::move(a)); }));
  if (GameSystem* system = GameSystem::InstanceNotAutoCreate()) {
    const auto token = system->onApplicationWillQuitCallback.Add([this] { SaveData(); });
    m_Unsubscribe.push_back([token] {
      if (GameSystem* s = GameSystem::InstanceNotAutoCreate()) s->onApplicationWillQuitCallback.Remove(token);
    });
  }
}

void DataSaver::OnDestroy() {
  for (auto& unsubscribe : m_Unsubscribe) unsubscribe();
  m_Unsubscribe.clear();
  SceneSingleton<DataSaver>::OnDestroy();
}

bool DataSaver::CanSaveData() const {
  DataManager* data = DataManager::InstanceNotAutoCreate();
  return data && data->isDone() && !m_IsSaving;
}

void DataSaver::WritePlayerSave() {
  DataManager* data = DataManager::InstanceNotAutoCreate();
  if (!data || !data->isDone()) return;
  if (LV_PlayerConfigAgent* player = data->playerDataProxy()) player->WriteToFile(false);
}

void DataSaver::SaveData() {
  if (!CanSaveData()) return;
  m_IsSaving = true;
  DataManager* data = DataManager::InstanceNotAutoCreate();
  if (checkPaintSave) checkPaintSave();
  if (LV_FileWriter* writer = LV_FileWriter::InstanceNotAutoCreate()) writer->FlushWriteProcess(false);
  if (LV_PlayerConfigAgent* player = data->playerDataProxy()) player->WriteToFile(false);
  if (LV_ConfigAgentImp* config = data->configProxy()) config->WriteToFile();
  if (LV_ImgConfigAgent* catalogue = data->picDataProxy()) catalogue->WriteToFile();
  if (LV_StatisticsAgent* statistics = data->statisticsProxy()) statistics->WriteToFile();
  // The funnel's sent steps, so a step sent before a restart is not sent again after it.
  if (LV_StatisticsTSConfigAgent* sent = data->statisticsSpecialDataProxy()) sent->WriteToFile();
  if (DynamicDataManager* runtime = DynamicDataManager::InstanceNotAutoCreate()) runtime->likeDataProxy()->WriteToFile();
  RaiseEvent(GameResponse::Data::onSaveGameDataCheckPoint);
  GamePrefs::Save();
  m_IsSaving = false;
}

void DataSaver::OnAfterSavePaintedData(std::shared_ptr<AfterSavePaintedDataArgs>) {
  // During a full save the player save is written by its own step.
  if (m_IsSaving) return;
  WritePlayerSave();
}

void DataSaver::OnExitPaint(std::shared_ptr<ExitPaintArgs> args) {
  if (!args || !args->isPainted) return;
  WritePlayerSave();
}
