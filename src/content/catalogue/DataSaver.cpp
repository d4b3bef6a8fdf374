/*
 * Gathers the agents held by the data manager and has them write their files, either all in one
 * pass through SaveData or the player save alone through WritePlayerSave. Two process-wide engine
 * handlers and the handlers bound in OnInit are the ways in. Both paths do nothing until the data
 * manager's load is done, so a half-loaded state is not written out. m_IsSaving ties them
 * together: it refuses a nested full save and quiets the painted-data handler meanwhile.
 */
#include "content/catalogue/DataSaver.h"

#include "framework/GameSystem.h"
#include "content/catalogue/DataManager.h"
#include "content/catalogue/DynamicDataManager.h"
#include "engine/core/engine.h"
#include "framework/hubs/GameResponse.h"
#include "framework/GamePrefs.h"
#include "engine/core/log.h"
#include "storage/LV_FileWriter.h"

namespace {

// The returned closure keeps a reference to the event, so the event must outlive it. The static
// events passed here do.
template <class Event, class Handler>
std::function<void()> Subscribe(Event& event, Handler&& handler) {
  const auto token = event.Add(std::forward<Handler>(handler));
  return [&event, token] { event.Remove(token); };
}

}  // namespace

void DataSaver::RegisterEngineHandlers() {
  // Engine handlers are registrations for the whole process: one pair, reaching whichever saver exists.
  static bool registered = false;
  // Without this guard a saver created again would add a second pair, and one pause would save
  // twice.
  if (registered) return;
  registered = true;
  engine::Engine::AddLatePauseHandler([](bool paused) {
    if (!paused) return;
    if (DataSaver* saver = InstanceNotAutoCreate(); saver && !saver->SaveData())
      LOG_WARNING("DataSaver: the save at pause was incomplete");
  });
  engine::Engine::AddQuitHandler([] {
    if (DataSaver* saver = InstanceNotAutoCreate(); saver && !saver->SaveData())
      LOG_WARNING("DataSaver: the save at quit was incomplete");
  });
}

void DataSaver::OnInit() {
  RegisterEngineHandlers();
  m_Unsubscribe.push_back(
      Subscribe(GameResponse::Paint::onAfterSavePaintedData, [this](auto a) { OnAfterSavePaintedData(std::move(a)); }));
  m_Unsubscribe.push_back(Subscribe(GameResponse::Paint::onExitPaint, [this](auto a) { OnExitPaint(std::move(a)); }));
  if (GameSystem* system = GameSystem::InstanceNotAutoCreate()) {
    const auto token = system->onApplicationWillQuitCallback.Add([this] {
      if (!SaveData()) LOG_WARNING("DataSaver: the save before quitting was incomplete");
    });
    // Only the token is captured and the system is looked up again, because it may already be gone
    // when the saver is destroyed.
    m_Unsubscribe.push_back([token] {
      if (GameSystem* s = GameSystem::InstanceNotAutoCreate()) s->onApplicationWillQuitCallback.Remove(token);
    });
  }
}

// The handlers capture this, so they have to be detached before the object goes away.
void DataSaver::OnDestroy() {
  for (auto& unsubscribe : m_Unsubscribe) unsubscribe();
  m_Unsubscribe.clear();
  SceneSingleton<DataSaver>::OnDestroy();
}

bool DataSaver::CanSaveData() const {
  DataManager* data = DataManager::InstanceNotAutoCreate();
  return data && data->isDone() && !m_IsSaving;
}

bool DataSaver::WritePlayerSave() {
  DataManager* data = DataManager::InstanceNotAutoCreate();
  if (!data || !data->isDone()) return true;
  LV_PlayerConfigAgent* player = data->playerDataProxy();
  return !player || player->WriteToFile(false);
}

bool DataSaver::SaveData() {
  if (!CanSaveData()) return true;
  // Set before checkPaintSave, so that a painted-data event raised by it does not write the player
  // save an extra time.
  m_IsSaving = true;
  bool complete = true;
  DataManager* data = DataManager::InstanceNotAutoCreate();
  // Runs before the flush, so writes it queues in the file writer still go out in this pass.
  if (checkPaintSave) checkPaintSave();
  if (LV_FileWriter* writer = LV_FileWriter::InstanceNotAutoCreate()) complete = writer->FlushWriteProcess(false);
  // The write stands left of &&, so it runs even when complete is already false.
  if (LV_PlayerConfigAgent* player = data->playerDataProxy()) complete = player->WriteToFile(false) && complete;
  if (LV_ConfigAgentImp* config = data->configProxy()) config->WriteToFile();
  if (LV_ImgConfigAgent* catalogue = data->picDataProxy()) catalogue->WriteToFile();
  if (LV_StatisticsAgent* statistics = data->statisticsProxy()) statistics->WriteToFile();
  // The funnel's sent steps, so a step sent before a restart is not sent again after it.
  if (LV_StatisticsTSConfigAgent* sent = data->statisticsSpecialDataProxy()) sent->WriteToFile();
  if (DynamicDataManager* runtime = DynamicDataManager::InstanceNotAutoCreate())
    runtime->likeDataProxy()->WriteToFile();
  // Raised before GamePrefs::Save, so preferences that listeners set in response are stored too.
  RaiseEvent(GameResponse::Data::onSaveGameDataCheckPoint);
  complete = GamePrefs::Save() && complete;
  m_IsSaving = false;
  return complete;
}

void DataSaver::OnAfterSavePaintedData(std::shared_ptr<AfterSavePaintedDataArgs>) {
  // During a full save the player save is written by its own step.
  if (m_IsSaving) return;
  if (!WritePlayerSave()) LOG_WARNING("DataSaver: the player save after the painting's save failed");
}

void DataSaver::OnExitPaint(std::shared_ptr<ExitPaintArgs> args) {
  if (!args || !args->isPainted) return;
  if (!WritePlayerSave()) LOG_WARNING("DataSaver: the player save on leaving the painting failed");
}
