#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "storage/ConfigMD5Info.h"
#include "content/agents/LV_ConfigAgent.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/core/type_name.h"
#include "storage/LV_Url.h"
#include "storage/StorageName.h"

namespace engine {
class Behaviour;
}

// What the runtime agents share with the rest of the data layer, kept out of the template.
namespace runtime_config {

// A download of a runtime data gives up after this many seconds from its start.
constexpr int kDownloadTimeoutSeconds = 7;
// The pause between two loads of an auto-reload.
constexpr double kAutoReloadSeconds = 5.5;

// The two MD5 check lists of the total-configuration agent; null while the data registry or a list is missing.
void GetMD5Infos(ConfigMD5Info*& local, const ConfigMD5Info*& net);
// A download of url through the download processor, with the runtime priority and time-out. onFinish gets the
// error (none on success) and the body (null when there is none). False, without a call, when there is no
// download processor.
bool Download(const LV_Url& url,
              std::function<void(const std::optional<std::string>& error, const std::vector<uint8_t>* bytes)> onFinish);
// The runner of the auto-reload routines: the runtime registry, or null while it does not exist.
engine::Behaviour* RoutineHost();
// The saved copy of a runtime data, by data name.
std::optional<std::vector<uint8_t>> LoadSavedCopy(const std::string& dataName);
void SaveCopy(const std::string& dataName, const std::vector<uint8_t>& bytes);

}  // namespace runtime_config

// A small configuration fetched at run time from the content network. The MD5 check lists decide whether a
// download is needed; a download is verified and parsed, kept on the device as "<data name>.cfgb", and the kept
// copy stands in while the network fails. Main thread; download answers arrive on it.
//
// The agents of this kind are owned by DynamicDataManager and run their auto-reload routine on it, so a routine
// never outlives its agent; a download answer that arrives after the agent is gone is dropped.
template <class T>
class LV_RuntimeConfigAgent : public LV_ConfigAgent {
 public:
  using DataPtr = std::shared_ptr<T>;
  using Bytes = std::vector<uint8_t>;

  // The outcome of one load. A load refused because this agent's download is still under way reports busy at
  // once (needUpdate set, hasData telling whether data is in memory) so that nobody waits for an answer that
  // would otherwise never come.
  struct ResultInfo {
    bool needUpdate = false;
    bool hasData = false;
    bool busy = false;
  };

  // ---- loads ----
  void Load() override { LoadWithFinishCallback(nullptr); }

  // One load; the callback (may be none) runs once it has finished, whatever the outcome.
  void LoadWithFinishCallback(std::function<void()> callback) {
    _DoLoadWithFinishCallback([callback = std::move(callback)](const ResultInfo&) {
      if (callback) callback();
    });
  }

  // Loads again every 5.5 s of game time until one load succeeds; the callback runs when the routine ends.
  // Ignored while such a routine runs. Once a load succeeded, a later call ends at once without loading.
  void LoadWithAutoReload(std::function<void()> callback) {
    if (m_IsInLoadingProcess) return;
    engine::Behaviour* host = runtime_config::RoutineHost();
    if (!host) {
      LOG_WARNING(TypeName() + ": LoadWithAutoReload(): no runtime registry to run on; nothing loaded");
      if (callback) callback();
      return;
    }
    m_IsInLoadingProcess = true;
    engine::StartRoutine(*host, _LoadWithAutoReloadProcess(std::move(callback)));
  }

  void _DoLoadWithFinishCallback(std::function<void(const ResultInfo&)> callback) {
    if (m_IsLoading) {
      LOG_WARNING(TypeName() + ": LoadWithFinishCallback(): a download of " + GetDataName() +
                  " is under way; this load reports busy");
      if (callback) callback(ResultInfo{true, IsDataAvailable(m_Data), true});
      return;
    }
    const std::string dataName = GetDataName();
    if (!_DoCheckNeetUpdate()) {
      LOG_INFO("不需要更新 " + dataName);
      m_UseLocalData = true;
      DetermineConfigData([callback](bool hasData) {
        if (callback) callback(ResultInfo{false, hasData, false});
      });
      return;
    }
    m_IsLoading = true;
    std::weak_ptr<bool> alive = m_Alive;
    auto onFinish = [this, alive, callback](const std::optional<std::string>& error, const Bytes* bytes) {
      if (alive.expired()) return;
      _OnDownloaded(error, bytes, callback);
    };
    if (!runtime_config::Download(GetDataUrl(), onFinish)) onFinish(std::string("no download processor"), nullptr);
  }

  // Settles the data after a load: the saved copy while no download was accepted, then the done mark, OnDone,
  // and whether data is available.
  void DetermineConfigData(const std::function<void(bool)>& callback) {
    bool isLocal = false;
    if (m_UseLocalData) {
      if (DataPtr local = LoadLocalData()) {
        m_Data = std::move(local);
        isLocal = true;
      }
    }
    m_IsDone = true;
    OnDone(m_Data, isLocal);
    if (callback) callback(IsDataAvailable(m_Data));
  }

  // The saved copy, parsed; null when there is none or it cannot be read.
  DataPtr LoadLocalData() {
    const auto bytes = runtime_config::LoadSavedCopy(GetDataName());
    return bytes ? ParseData(&*bytes, true) : nullptr;
  }
  void SaveToFile(const Bytes* bytes) const {
    if (bytes) runtime_config::SaveCopy(GetDataName(), *bytes);
  }

  // ---- the data and the load state ----
  virtual DataPtr GetData() const { return m_Data; }
  bool useLocalData() const { return m_UseLocalData; }
  bool isLoading() const { return m_IsLoading; }
  bool isLoadSuccess() const { return m_IsLoadSuccess; }
  bool isInLoadingProcess() const { return m_IsInLoadingProcess; }

  // ---- what each agent fills in ----
  virtual bool ShouldAlwaysLoadNewestDataFromNet() const { return false; }
  virtual bool AutoSaveToFileWhenDownloadSuccess() const { return true; }
  virtual LV_Url GetDataUrl() const = 0;
  virtual std::string GetDataName() const = 0;
  virtual bool IsDataAvailable(const DataPtr& data) const = 0;
  virtual bool CheckNeedUpdate(const ConfigMD5Info& local, const ConfigMD5Info& net) const = 0;
  // local may be missing; net is there.
  virtual bool VerifyMD5(const ConfigMD5Info* local, const ConfigMD5Info& net, const Bytes& bytes) const = 0;
  virtual void UpdateMD5(ConfigMD5Info& local, const ConfigMD5Info& net) = 0;
  virtual DataPtr ParseData(const Bytes* bytes, bool isLocal) = 0;
  virtual void OnDone(const DataPtr& data, bool isLocal) = 0;
  using LV_ConfigAgent::OnDone;

  // ---- the MD5 steps, with the check lists of the total-configuration agent ----
  bool _DoCheckNeetUpdate() const {
    if (ShouldAlwaysLoadNewestDataFromNet()) return true;
    ConfigMD5Info* local = nullptr;
    const ConfigMD5Info* net = nullptr;
    runtime_config::GetMD5Infos(local, net);
    return local && net && CheckNeedUpdate(*local, *net);
  }
  bool _DoVerifyMD5(const Bytes& bytes) const {
    ConfigMD5Info* local = nullptr;
    const ConfigMD5Info* net = nullptr;
    runtime_config::GetMD5Infos(local, net);
    return !net || VerifyMD5(local, *net, bytes);
  }
  void _DoUpdateMD5() {
    ConfigMD5Info* local = nullptr;
    const ConfigMD5Info* net = nullptr;
    runtime_config::GetMD5Infos(local, net);
    if (local && net) UpdateMD5(*local, *net);
  }

 protected:
  std::string TypeName() const { return engine::ShortTypeName(typeid(*this)); }

  DataPtr m_Data;
  bool m_UseLocalData = true;
  bool m_IsLoading = false;
  bool m_IsLoadSuccess = false;
  bool m_IsInLoadingProcess = false;

 private:
  void _OnDownloaded(const std::optional<std::string>& error, const Bytes* bytes,
                     const std::function<void(const ResultInfo&)>& callback) {
    m_IsLoading = false;
    const std::string dataName = GetDataName();
    if (error || !bytes) {
      LOG_WARNING(TypeName() + ": LoadWithFinishCallback(): download of " + dataName +
                  " failed: " + StorageName::Printable(error.value_or("no data")));
    } else if (!_DoVerifyMD5(*bytes)) {
      LOG_ERROR(TypeName() + ": LoadWithFinishCallback(): _DoVerifyMD5() failed!");
    } else if (DataPtr data = ParseData(bytes, false)) {
      m_Data = std::move(data);
      if (AutoSaveToFileWhenDownloadSuccess()) SaveToFile(bytes);
      m_UseLocalData = false;
      _DoUpdateMD5();
      LOG_INFO("加载 " + dataName + " 成功");
    } else {
      LOG_WARNING(TypeName() + ": LoadWithFinishCallback(): the downloaded " + dataName + " could not be read");
    }
    DetermineConfigData([callback](bool hasData) {
      if (callback) callback(ResultInfo{true, hasData, false});
    });
  }

  // The state of one load, shared with its callback, which may arrive after the routine was stopped.
  struct ReloadAttempt {
    bool finished = false;
    bool success = false;
  };

  engine::Routine _LoadWithAutoReloadProcess(std::function<void()> callback) {
    co_yield engine::NextFrame{};
    const engine::WaitSeconds retryWait{runtime_config::kAutoReloadSeconds};
    while (!m_IsLoadSuccess) {
      auto attempt = std::make_shared<ReloadAttempt>();
      _DoLoadWithFinishCallback([attempt](const ResultInfo& result) {
        attempt->finished = true;
        // Failed only when a download was needed and no data is available.
        attempt->success = !(result.needUpdate && !result.hasData);
      });
      while (!attempt->finished) co_yield engine::NextFrame{};
      if (attempt->success) {
        m_IsLoadSuccess = true;
        break;
      }
      co_yield retryWait;
    }
    // Every end of the routine, a success or one that finds an earlier success, clears the mark and reports, so
    // a later call can start again and no caller waits for ever.
    m_IsInLoadingProcess = false;
    if (callback) callback();
  }

  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};
