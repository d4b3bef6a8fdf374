/*
 * Owns the three runtime configuration agents and connects them to the rest of the program.
 * LoadData goes through LoadEventList, which lets overlapping requests share one load of the event
 * agent and then calls every waiter. The runtime_config functions give access to the MD5 records,
 * the network loader, the behaviour that hosts routines and the saved copies on disk.
 */
#include "content/catalogue/DynamicDataManager.h"

#include "content/catalogue/DataManager.h"
#include "framework/hubs/GameResponse.h"
#include "framework/hubs/HubEvent.h"
#include "storage/FileHelper.h"
#include "storage/LV_ConnectLoader.h"

DynamicDataManager::DynamicDataManager()
    : m_EventDataProxy(std::make_unique<LV_EventConfigAgent>()),
      m_ChristmasDataProxy(std::make_unique<LV_ShengDanConfigAgent>()),
      m_LikeDataProxy(std::make_unique<LV_DianzanConfigAgent>()) {}

DynamicDataManager::~DynamicDataManager() = default;

void DynamicDataManager::LoadData(std::function<void()> callback) {
  if (!withEventList) return;
  // The event is raised before the callback runs, so its listeners hear of the finished load
  // first.
  LoadEventList([callback = std::move(callback)] {
    RaiseEvent(GameResponse::Common::onFBEventDataLoadFinish);
    if (callback) callback();
  });
}

void DynamicDataManager::LoadEventList(std::function<void()> callback) {
  const bool running = !m_EventListWaiters.empty();
  // An empty callback is replaced by one that does nothing, because calling an empty std::function
  // would throw when the waiters run.
  m_EventListWaiters.push_back(callback ? std::move(callback) : [] {});
  if (running) return;
  m_EventDataProxy->LoadWithFinishCallback([this] {
    std::vector<std::function<void()>> waiters;
    // The list is emptied before any waiter runs. A waiter that calls LoadEventList again
    // therefore starts a new load instead of joining the finished one, and cannot disturb this
    // loop.
    waiters.swap(m_EventListWaiters);
    for (const auto& w : waiters) w();
  });
}

namespace runtime_config {

// Both outputs are cleared first, so they stay null when the registry or its configuration agent
// is absent.
void GetMD5Infos(ConfigMD5Info*& local, const ConfigMD5Info*& net) {
  local = nullptr;
  net = nullptr;
  DataManager* registry = DataManager::InstanceNotAutoCreate();
  if (LV_ConfigAgentImp* config = registry ? registry->configProxy() : nullptr) config->GetConfigMD5Infos(local, net);
}

bool Download(
    const LV_Url& url,
    std::function<void(const std::optional<std::string>& error, const std::vector<uint8_t>* bytes)> onFinish) {
  LV_ConnectLoader* loader = LV_ConnectLoader::Instance();
  // False means that nothing was started, and onFinish is then dropped without being called.
  if (!loader) return false;
  loader->Load(url, LV_LoadSort::Independent2, LV_ConnectLoadOutOfTime::FromStartTime(kDownloadTimeoutSeconds),
               [onFinish = std::move(onFinish)](LV_ConnectLoadPull& request, int) {
                 onFinish(request.error(), request.bytes());
               });
  return true;
}

engine::Behaviour* RoutineHost() { return DynamicDataManager::InstanceNotAutoCreate(); }

std::optional<std::vector<uint8_t>> LoadSavedCopy(const std::string& dataName) {
  return FileHelper::LoadDynamicConfigData(dataName);
}

void SaveCopy(const std::string& dataName, const std::vector<uint8_t>& bytes) {
  // Without the saved copy the next start downloads the data again (the failure is logged).
  static_cast<void>(FileHelper::SaveDynamicConfigData(dataName, bytes));
}

}  // namespace runtime_config
