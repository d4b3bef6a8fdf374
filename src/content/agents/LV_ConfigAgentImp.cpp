/*
 * Picks the configuration document the app runs with and keeps the two MD5 records that tell what
 * must be downloaded. Load reads the built-in copy and the local record, then fetches the check
 * list; _Decide compares document MD5s and leads to a background copy, a download or the saved
 * copy. These paths meet in _Choose, which sets m_CurrentConfigData and m_IsDone. The time is
 * obtained separately, and the start-up wait ends only when both are settled; OnDone then drops
 * the loaders. Download and clock callbacks watch m_Alive weakly, so an answer that outlives its
 * owner is ignored.
 */
#include "content/agents/LV_ConfigAgentImp.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "framework/GameUtil.h"
#include "framework/hubs/StatisticsRequest.h"
#include "storage/ConfigMD5Rules.h"
#include "content/configuration/ConfigText.h"
#include "content/catalogue/DataManager.h"
#include "content/configuration/LV_ConfigResolver.h"
#include "engine/core/log.h"
#include "engine/io/resources.h"
#include "engine/io/text_asset.h"
#include "framework/time/LV_ClockMgr.h"
#include "storage/FileHelper.h"
#include "storage/LV_ConnectLoader.h"
#include "storage/LV_NetCheckConfigParser.h"
#include "storage/LV_UrlDef.h"
#include "storage/StorageName.h"

namespace {

using ConfigLoadType = StatisticsKinds::ConfigLoadType;
using ConfigLoadPhase = StatisticsKinds::ConfigLoadPhase;

// The lambda borrows both parameters by reference, so it is usable only while this call runs.
void ReportConfigLoad(ConfigLoadType type, ConfigLoadPhase phase) {
  RaiseEvent(StatisticsRequest::onConfigLoad, [&](ConfigLoadReportArgs& a) {
    a.configType = type;
    a.loadPhase = phase;
  });
}

// Which of the two resource paths is read depends on LV_UrlDef::kIsConfigDataCompressed; the
// compressed one is read as bytes, the plain one as text.
constexpr const char* kBuiltInCompressedPath = "Data/ConfigData.json";
constexpr const char* kBuiltInPlainPath = "Data/ConfigData";
constexpr int32_t kVersionGlobalId = 0;
constexpr const char* kNoNetworkClass = "Cartoon";

// Two decimals with 1024 bytes to the KB: 1536 bytes give "1.50".
std::string SizeKB(size_t bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(bytes) / 1024.0);
  return text;
}

std::string Flag(bool value) { return value ? "True" : "False"; }

// The version is kept as text in global entry 0. An empty result means there is no version to
// compare, which IsConfigVersionBiggerThanBuiltInConfig treats differently for the two copies.
std::optional<int> VersionOf(const TotalConfigData& cfg) {
  const GlobalConfig* entry = cfg.FindGlobal(kVersionGlobalId);
  if (!entry) return std::nullopt;
  return config_text::ParseInt(entry->c_data);
}

// Without a clock manager the result is a default DateTime, so callers get a value in either case.
engine::DateTime ClockValue() {
  LV_ClockMgr* clock = LV_ClockMgr::Instance();
  return clock ? clock->TimeValue() : engine::DateTime();
}

// An empty document: the app still runs when no copy at all could be read.
const TotalConfigData& EmptyConfig() {
  // A single static object gives the empty document a fixed address, which _Choose compares
  // against to tell that nothing could be read.
  static const TotalConfigData empty;
  return empty;
}

}  // namespace

// ---- ConfigNetLoader ------------------------------------------------------------------------------------------

void LV_ConfigAgentImp::ConfigNetLoader::StartLoad(const LV_Url& url, LV_LoadSort priority,
                                                   LV_ConnectLoadOutOfTime timeoutInfo, FinishCallback onFinish,
                                                   std::function<void(float)> onProgress) {
  // The state is filled in before the routine and the requests start: _Check ends as soon as it
  // sees m_IsStart false, and an answer needs m_OnFinish in place to be passed on.
  m_SrcUrl = url;
  m_OnFinish = std::move(onFinish);
  m_OnProgress = std::move(onProgress);
  m_IsStart = true;
  if (DataManager* host = DataManager::InstanceNotAutoCreate()) host->StartRoutine(_Check(m_Alive));

  // The second ask goes to the same file after ChangeCDN, while m_SrcUrl keeps the unchanged URL
  // for the later abort.
  LV_Url other = url;
  other.ChangeCDN();
  std::weak_ptr<bool> alive = m_Alive;
  auto progress = [this, alive](float p) {
    // The weak reference is tested first because m_IsStart is read through this, which may be gone
    // by then.
    if (alive.expired() || !m_IsStart) return;
    // Both asks report here and only a new maximum is passed on, so the bar never moves back:
    // reports of 0.3, 0.2 and 0.4 reach the callback as 0.3 and 0.4.
    if (p > m_CurrentProgress) {
      m_CurrentProgress = p;
      if (m_OnProgress) m_OnProgress(p);
    }
  };
  LV_ConnectLoader* loader = LV_ConnectLoader::Instance();
  if (!loader) return;
  loader->LoadWithoutRetry(
      url, priority, timeoutInfo,
      [this, alive](LV_ConnectLoadPull& r, int i) {
        if (!alive.expired()) _OnFinish(r, i, false);
      },
      progress);
  loader->LoadWithoutRetry(
      other, priority, timeoutInfo,
      [this, alive](LV_ConnectLoadPull& r, int i) {
        if (!alive.expired()) _OnFinish(r, i, true);
      },
      progress);
}

// Runs once for each answer of either ask. The first usable one is delivered straight from here; a
// failure only sets its flag and reason, because the other ask may still succeed. When both have
// failed, _Check delivers the null result.
void LV_ConfigAgentImp::ConfigNetLoader::_OnFinish(LV_ConnectLoadPull& request, int index, bool second) {
  (second ? m_Finish2 : m_Finish1) = true;
  // The timeout is tested before the error text so that it is recorded under its own name. A later
  // failure overwrites an earlier reason.
  if (request.isTimeout()) {
    m_Failure = "timed out";
  } else if (request.error()) {
    m_Failure = StorageName::Printable(*request.error());
  } else if (!request.bytes()) {
    m_Failure = "no data";
  }
  // A result is passed on at most once, and not after Dispose has cleared m_IsStart.
  if (m_IsCallFinish || !m_IsStart || request.error() || !request.bytes()) return;
  if (m_SrcUrl) {
    if (LV_ConnectLoader* loader = LV_ConnectLoader::Instance()) loader->AbortNetLoadRequest(*m_SrcUrl);
  }
  // Set before the callback, so that _Check and the other ask find the result already delivered
  // whatever the callback starts.
  m_IsCallFinish = true;
  if (m_OnFinish) m_OnFinish(&request, index);
}

// Polls once a frame for the case in which neither ask brought data, and then calls the finish
// callback with a null request. It runs until Dispose or the loader's destruction.
engine::Routine LV_ConfigAgentImp::ConfigNetLoader::_Check(std::shared_ptr<bool> alive) {
  // The routine keeps only a weak reference and gives up the strong one it was started with;
  // otherwise it would hold m_Alive itself and could never notice that the loader is gone.
  std::weak_ptr<bool> watch = alive;
  alive.reset();
  while (!watch.expired() && m_IsStart) {
    if (m_Finish1 && m_Finish2 && !m_IsCallFinish) {
      m_IsCallFinish = true;
      if (m_OnFinish) m_OnFinish(nullptr, 0);
    }
    co_yield engine::NextFrame{};
  }
}

// Clearing m_IsStart ends _Check and silences late answers and progress. The callbacks are dropped
// too, which releases what they captured.
void LV_ConfigAgentImp::ConfigNetLoader::Dispose() {
  m_SrcUrl.reset();
  m_OnFinish = nullptr;
  m_OnProgress = nullptr;
  m_IsStart = false;
}

// ---- ConfigBackgroundLoader -----------------------------------------------------------------------------------

void LV_ConfigAgentImp::ConfigBackgroundLoader::Start() {
  if (DataManager* host = DataManager::InstanceNotAutoCreate()) host->StartRoutine(_Run());
}

// One pass is one download: start it, wait frame by frame for the listener, then stop on success
// or pause kRetrySeconds and ask again. The bytes are stored raw, without an MD5 test or parsing;
// _Decide does both at the next start.
engine::Routine LV_ConfigAgentImp::ConfigBackgroundLoader::_Run() {
  struct Attempt {
    bool finished = false;
    bool succeeded = false;
  };
  while (!m_IsLoadFinish) {
    // The attempt outlives this routine if the host goes away mid-download, so the listener shares it.
    auto attempt = std::make_shared<Attempt>();
    LV_ConnectLoader* loader = LV_ConnectLoader::Instance();
    if (!loader) co_return;
    // The timeout counts from the last data received, unlike the start-up downloads, which are
    // limited from their start. A slow but moving transfer may therefore take longer than 10 s
    // here.
    loader->Load(LV_UrlDef::GetConfigDataUrl(), LV_LoadSort::Background,
                 LV_ConnectLoadOutOfTime::FromLastReceiveTime(10), [attempt](LV_ConnectLoadPull& request, int index) {
                   attempt->finished = true;
                   if (request.error() || !request.bytes()) return;
                   attempt->succeeded = true;
                   // Callback index 0 alone writes the file, so one transfer that answers several
                   // listeners does not store the same bytes again.
                   if (index == 0) {
                     // Without the stored copy the next start downloads the document again (the failure is logged).
                     static_cast<void>(FileHelper::SaveConfigDataRaw_BackgroundLoad(*request.bytes()));
                     LOG_INFO("后台下载完成 ConfigData.json, 是否压缩(" + Flag(LV_UrlDef::kIsConfigDataCompressed) +
                              ", " + SizeKB(request.bytes()->size()) + "KB)");
                   }
                 });
    while (!attempt->finished) co_yield engine::NextFrame{};
    // Success means the bytes arrived. A failed save still ends the loop.
    if (attempt->succeeded) {
      m_IsLoadFinish = true;
      break;
    }
    co_yield engine::WaitSeconds{kRetrySeconds};
  }
}

// ---- the agent -------------------------------------------------------------------------------------------------

LV_ConfigAgentImp::LV_ConfigAgentImp() = default;
LV_ConfigAgentImp::~LV_ConfigAgentImp() = default;

// Turns downloaded bytes into a document and hands back its plain text through text. The callers
// save that text rather than the bytes, since _Choose reads the saved copy with the plain Parse.
std::optional<TotalConfigData> LV_ConfigAgentImp::ParseStored(const std::vector<uint8_t>& bytes, std::string& text) {
  if (LV_UrlDef::kIsConfigDataCompressed) return LV_ConfigResolver::ParseCompressdBytes(bytes, text);
  text.assign(bytes.begin(), bytes.end());
  return LV_ConfigResolver::Parse(text);
}

// The built-in copy and the local record come first because _Decide may run inside this call when
// there is no network, and it needs both: the record for the MD5 comparison, the copy for _Choose.
void LV_ConfigAgentImp::Load() {
  std::string text;
  if (LV_UrlDef::kIsConfigDataCompressed) {
    if (auto asset = engine::Resources::Load<engine::TextAsset>(kBuiltInCompressedPath)) {
      m_TotalConfigData_builtIn = LV_ConfigResolver::ParseCompressdBytes(asset->bytes(), text);
    }
  } else if (auto asset = engine::Resources::Load<engine::TextAsset>(kBuiltInPlainPath)) {
    m_TotalConfigData_builtIn = LV_ConfigResolver::Parse(asset->text());
  }
  if (!m_TotalConfigData_builtIn) LOG_ERROR("LV_ConfigAgentImp: the built-in configuration is missing or unreadable");

  m_ConfigMD5Info_local = FileHelper::LoadMD5Info(true);
  if (m_ConfigMD5Info_local) {
    m_ConfigMD5Info_local->Preprocess();
  } else {
    // An empty record stands in for a missing one, so the later code can dereference
    // m_ConfigMD5Info_local without a test.
    m_ConfigMD5Info_local.emplace();
  }

  if (GameUtil::IsNetworkAvailable()) {
    ReportConfigLoad(ConfigLoadType::MD5, ConfigLoadPhase::Start);
    m_ConfigNetLoader_MD5 = std::make_unique<ConfigNetLoader>();
    std::weak_ptr<bool> alive = m_Alive;
    m_ConfigNetLoader_MD5->StartLoad(
        LV_UrlDef::GetMD5CheckJsonUrl(), LV_LoadSort::High, GetForceTimeout(kDownloadTimeoutSeconds),
        [this, alive](LV_ConnectLoadPull* request, int) {
          if (!alive.expired()) _OnMD5Loaded(request);
        },
        [this, alive](float p) {
          // The check list fills the first half of the bar: 0.5 of this download shows as 0.25.
          // The document then covers 0.5 to 0.9, and _Choose reports 1.
          if (!alive.expired()) CallLoadProgress(std::clamp(p, 0.0f, 1.0f) * 0.5f);
        });
  } else {
    _Decide();
  }

  std::weak_ptr<bool> alive = m_Alive;
  if (LV_ClockMgr* clock = LV_ClockMgr::Instance()) {
    // The time request runs beside the downloads. IsDone needs its outcome as well, so
    // _GetNowTimeForceDone is started as the fallback for an answer that is late or never comes.
    clock->GetCurTime(
        [this, alive](const TimeResult& result) {
          if (!alive.expired()) _OnTime(result.CurDateTime);
        },
        kClockTimeoutMs);
  }
  if (DataManager* host = DataManager::InstanceNotAutoCreate()) host->StartRoutine(_GetNowTimeForceDone());
}

// The loader's last reason is used when it has one, otherwise "no answer". The loader must still
// exist, which holds because OnDone is what releases it.
void LV_ConfigAgentImp::_NoteFailedDownload(const std::string& what, const ConfigNetLoader* loader) {
  const std::string why = loader && !loader->failure().empty() ? loader->failure() : std::string("no answer");
  m_FailedDownloads.push_back(what + " download failed (" + why + ")");
}

// Takes the check list, or null when both asks failed, and goes on to _Decide in either case. Only
// a list that parses sets m_IsLoadMD5ConfigSuccess; otherwise _Decide turns to the list stored by
// an earlier run.
void LV_ConfigAgentImp::_OnMD5Loaded(LV_ConnectLoadPull* request) {
  bool parsed = false;
  const bool has_bytes = request && !request->error() && request->bytes();
  if (!has_bytes) _NoteFailedDownload("the check list", m_ConfigNetLoader_MD5.get());
  if (has_bytes) {
    const std::vector<uint8_t>& bytes = *request->bytes();
    std::optional<ConfigMD5Info> net = LV_UrlDef::kIsCheckJsonCompressed
                                           ? LV_NetCheckConfigParser::ParseCompressdBytes(bytes)
                                           : LV_NetCheckConfigParser::Parse(std::string_view(
                                                 reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (net) {
      m_ConfigMD5Info_net = std::move(net);
      // A record that cannot be stored is logged; this run goes on with the one just read.
      static_cast<void>(FileHelper::SaveMD5Info(&*m_ConfigMD5Info_net, false));
      m_ConfigMD5Info_net->Preprocess();
      m_IsLoadMD5ConfigSuccess = true;
      parsed = true;
      LOG_INFO("<color=#9900FF>成功获取拉取 check.json, 是否压缩(" + Flag(LV_UrlDef::kIsCheckJsonCompressed) + ", " +
               SizeKB(bytes.size()) + "KB)</color>");
    } else {
      LOG_ERROR("LV_ConfigAgentImp: the check list does not read");
    }
  }
  // An unreadable check list is a failure for analytics too, not only a missing one.
  ReportConfigLoad(ConfigLoadType::MD5, parsed ? ConfigLoadPhase::Success : ConfigLoadPhase::Faild);
  _Decide();
}

// Chooses between fetching and using what is on disk. Equal MD5s, or no network record at all,
// mean local data only. With different MD5s a background copy that passes the test saves the
// download; if there is none, or it is refused, the document is requested and _OnConfigLoaded
// carries on.
void LV_ConfigAgentImp::_Decide() {
  // Without a fresh list the one stored earlier still decides. A document that could not be
  // fetched last time therefore still differs from the local MD5 and is asked for again.
  if (!m_IsLoadMD5ConfigSuccess) m_ConfigMD5Info_net = FileHelper::LoadMD5Info(false);
  if (m_ConfigMD5Info_net && m_ConfigMD5Info_net->totalConfigMD5.md5 != m_ConfigMD5Info_local->totalConfigMD5.md5) {
    if (auto background = FileHelper::LoadConfigDataRaw_BackgroundLoad()) {
      std::string text;
      std::optional<TotalConfigData> copy;
      // The MD5 is tested before parsing, so a copy that belongs to an older check list is not
      // adopted even if it reads well. Such a copy is deleted below and the normal download
      // follows.
      if (m_ConfigMD5Info_net->totalConfigMD5.CompareMD5(*background)) copy = ParseStored(*background, text);
      if (copy) {
        m_TotalConfigData_net = std::move(copy);
        // This flag may become false only after m_TotalConfigData_net has been filled, because
        // _Choose then dereferences it without a test.
        m_UseLocalConfigDataOnly = false;
        AdoptNetDocumentMD5(FileHelper::SaveConfigDataStr(text));
        LOG_INFO("成功从上次在后台下载的数据更新 ConfigData.json, 是否压缩(" +
                 Flag(LV_UrlDef::kIsConfigDataCompressed) + ", " + SizeKB(background->size()) + "KB)");
        CallLoadProgress(0.9f);
        _Choose();
        // A copy that stays is logged by the removal and compared again (and found used) at the next start.
        static_cast<void>(FileHelper::DeleteConfigDataRaw_BackgroundLoad());
        return;
      }
      static_cast<void>(FileHelper::DeleteConfigDataRaw_BackgroundLoad());
    }
    ReportConfigLoad(ConfigLoadType::TotalConfig, ConfigLoadPhase::Start);
    m_ConfigNetLoader_TotalConfig = std::make_unique<ConfigNetLoader>();
    std::weak_ptr<bool> alive = m_Alive;
    m_ConfigNetLoader_TotalConfig->StartLoad(
        LV_UrlDef::GetConfigDataUrl(), LV_LoadSort::High, GetForceTimeout(kDownloadTimeoutSeconds),
        [this, alive](LV_ConnectLoadPull* request, int) {
          if (!alive.expired()) _OnConfigLoaded(request);
        },
        [this, alive](float p) {
          // Maps the document download onto 0.5 to 0.9: half of it shows as 0.5 + 0.5 * 0.4 = 0.7.
          // A negative value counts as 0 and one above 1 as 1.
          if (!alive.expired()) CallLoadProgress(p < 0 ? 0.5f : 0.5f + std::min(p, 1.0f) * 0.4f);
        });
    return;
  }
  if (m_ConfigMD5Info_net) LOG_INFO("不需要更新 ConfigData.json");
  m_UseLocalConfigDataOnly = true;
  _Choose();
}

// Changes the record in memory only; WriteToFile puts it on disk. Both callers run when
// m_ConfigMD5Info_net is set, which the copy relies on.
void LV_ConfigAgentImp::AdoptNetDocumentMD5(bool stored) {
  if (stored) {
    m_ConfigMD5Info_local->totalConfigMD5.CopyFrom(&m_ConfigMD5Info_net->totalConfigMD5);
    return;
  }
  LOG_WARNING("ConfigProxy: the new configuration document could not be stored; it is used for this run only");
}

// Ends the download path and reaches _Choose whatever the outcome. On failure
// m_UseLocalConfigDataOnly keeps its initial true, so the choice falls back to the saved or
// built-in copy.
void LV_ConfigAgentImp::_OnConfigLoaded(LV_ConnectLoadPull* request) {
  if (!request || request->error() || !request->bytes()) {
    _NoteFailedDownload("the configuration document", m_ConfigNetLoader_TotalConfig.get());
    // Only a document that did not arrive is fetched again in the background. One that arrived but
    // failed the MD5 test or did not parse leaves the flag alone.
    m_ShouldLoadConfigDataInBackground = true;
    ReportConfigLoad(ConfigLoadType::TotalConfig, ConfigLoadPhase::Faild);
    _Choose();
    return;
  }
  const std::vector<uint8_t>& bytes = *request->bytes();
  bool taken = false;
  if (m_ConfigMD5Info_net->totalConfigMD5.CompareMD5(bytes)) {
    std::string text;
    if (auto copy = ParseStored(bytes, text)) {
      m_TotalConfigData_net = std::move(copy);
      m_UseLocalConfigDataOnly = false;
      AdoptNetDocumentMD5(FileHelper::SaveConfigDataStr(text));
      LOG_INFO("成功从网络更新 ConfigData.json, 是否压缩(" + Flag(LV_UrlDef::kIsConfigDataCompressed) + ", " +
               SizeKB(bytes.size()) + "KB)");
      taken = true;
    }
  } else {
    LOG_ERROR("ConfigProxy: ProcessNetConfigData(): totalConfigMD5.CompareMD5() failed!");
  }
  // A refused or unreadable document is reported as the failure it is.
  ReportConfigLoad(ConfigLoadType::TotalConfig, taken ? ConfigLoadPhase::Success : ConfigLoadPhase::Faild);
  _Choose();
}

// Settles the document in use, in this order: the one just adopted, the saved one if its version
// is not below the built-in one, the built-in one, the empty one. m_CurrentConfigData points into
// the agent's own optionals, so neither may be reassigned or reset afterwards.
void LV_ConfigAgentImp::_Choose() {
  if (m_UseLocalConfigDataOnly) {
    if (auto saved = FileHelper::LoadConfigDataStr(); saved && !saved->empty()) {
      // A saved text that does not parse leaves the optional empty, and the built-in copy is then
      // used.
      m_TotalConfigData_net = LV_ConfigResolver::Parse(*saved);
    }
    if (m_TotalConfigData_net && IsConfigVersionBiggerThanBuiltInConfig(&*m_TotalConfigData_net)) {
      m_CurrentConfigData = &*m_TotalConfigData_net;
      LOG_INFO("<color=#00FFFF>使用本地之前下载的网络的游戏配置数据</color>");
    } else {
      m_CurrentConfigData = m_TotalConfigData_builtIn ? &*m_TotalConfigData_builtIn : nullptr;
      LOG_INFO("<color=#FF0000>使用包内的游戏配置数据</color>");
    }
  } else {
    m_CurrentConfigData = &*m_TotalConfigData_net;
    LOG_INFO("<color=#00FF00>使用服务器上的游戏配置数据</color>");
  }
  if (!m_CurrentConfigData) {
    LOG_ERROR("LV_ConfigAgentImp: no configuration could be read; running with an empty one");
    m_CurrentConfigData = &EmptyConfig();
  }
  if (!m_FailedDownloads.empty()) {
    // The copy is recognised by its address, since m_UseLocalConfigDataOnly is true for the saved
    // copy and the built-in one alike.
    const bool builtIn = m_TotalConfigData_builtIn && m_CurrentConfigData == &*m_TotalConfigData_builtIn;
    const char* used = m_CurrentConfigData == &EmptyConfig() ? "an empty configuration"
                       : builtIn                             ? "the built-in configuration"
                       : m_UseLocalConfigDataOnly            ? "the configuration saved by an earlier run"
                                                             : "the downloaded configuration";
    for (const std::string& failed : m_FailedDownloads) LOG_WARNING("LV_ConfigAgentImp: " + failed + "; using " + used);
    m_FailedDownloads.clear();
  }
  CallLoadProgress(1.0f);
  // Set last: waiting code may act on it, so the pointer must already be valid.
  m_IsDone = true;
}

// Equal versions favour cfg: with 12 built in, 12 and 13 pass and 11 does not. A cfg without a
// version loses to a built-in copy that has one.
bool LV_ConfigAgentImp::IsConfigVersionBiggerThanBuiltInConfig(const TotalConfigData* cfg) const {
  if (!cfg) return false;
  if (!m_TotalConfigData_builtIn) return true;
  std::optional<int> built_in = VersionOf(*m_TotalConfigData_builtIn);
  if (!built_in) return true;
  std::optional<int> version = VersionOf(*cfg);
  return version && *version >= *built_in;
}

// The first time obtained fixes the date for the run. An answer that comes after the fallback has
// acted changes neither value here, but it still starts the periodic refresh, once.
void LV_ConfigAgentImp::_OnTime(const engine::DateTime& time) {
  if (!m_IsGetNowTimeDone) {
    m_CurrentDateTimeExactly = time;
    m_CurrentDateTime = time.Date();
    m_IsGetNowTimeDone = true;
    LOG_INFO("已获取到时间: 日期 = " + m_CurrentDateTime.ToString() +
             ", 准确时间 = " + m_CurrentDateTimeExactly.ToString());
  }
  if (!m_TimeCheckStarted) {
    m_TimeCheckStarted = true;
    if (DataManager* host = DataManager::InstanceNotAutoCreate()) host->StartRoutine(_TimeCheck());
  }
}

// Waits on m_IsDone and not on IsDone(), which also requires the time this routine may have to
// supply and would keep both waiting for each other. The clock gets one more second after the
// document is settled, then its current value is taken.
engine::Routine LV_ConfigAgentImp::_GetNowTimeForceDone() {
  while (!m_IsDone) co_yield engine::NextFrame{};
  co_yield engine::WaitSeconds{1};
  if (!m_IsGetNowTimeDone) {
    m_CurrentDateTimeExactly = ClockValue();
    m_CurrentDateTime = m_CurrentDateTimeExactly.Date();
    m_IsGetNowTimeDone = true;
  }
}

// Refreshes the exact time every kTimeCheckSeconds without end. m_CurrentDateTime is left alone,
// so it keeps the day taken at start even past midnight.
engine::Routine LV_ConfigAgentImp::_TimeCheck() {
  if (LV_ClockMgr* clock = LV_ClockMgr::Instance()) clock->StartRefreshTime(static_cast<float>(kTimeCheckSeconds));
  const engine::WaitSeconds wait{kTimeCheckSeconds};
  while (true) {
    co_yield wait;
    m_CurrentDateTimeExactly = ClockValue();
  }
}

// Either loader may be absent: there is none for the check list without a network, and none for
// the document when no download was needed. Dispose stops their routines and callbacks before they
// are destroyed.
void LV_ConfigAgentImp::OnDone() {
  if (m_ConfigNetLoader_MD5) m_ConfigNetLoader_MD5->Dispose();
  if (m_ConfigNetLoader_TotalConfig) m_ConfigNetLoader_TotalConfig->Dispose();
  m_ConfigNetLoader_MD5.reset();
  m_ConfigNetLoader_TotalConfig.reset();
  if (m_ShouldLoadConfigDataInBackground) m_ConfigBackgroundLoader.Start();
}

// Needs the local record that Load creates. The network record may be missing and is then passed
// as null.
bool LV_ConfigAgentImp::CheckPicUpdate(const std::string& picNameID, PicMD5Type md5Type) const {
  return ConfigMD5Rules::CheckPicUpdate(m_ConfigMD5Info_net ? &*m_ConfigMD5Info_net : nullptr, *m_ConfigMD5Info_local,
                                        picNameID, md5Type);
}

// Unlike the check above, this writes to the local record, so it creates an empty one when Load
// has not run yet.
void LV_ConfigAgentImp::OnPicUpdateSuccess(const std::string& picNameID, PicMD5Type md5Type,
                                           const std::vector<unsigned char>* dataBytes) {
  if (!m_ConfigMD5Info_local) m_ConfigMD5Info_local.emplace();
  ConfigMD5Rules::OnPicUpdateSuccess(m_ConfigMD5Info_net ? &*m_ConfigMD5Info_net : nullptr, *m_ConfigMD5Info_local,
                                     picNameID, md5Type, dataBytes);
}

bool LV_ConfigAgentImp::CheckStoryAssetArchiveUpdate(const std::string& storyName) const {
  return ConfigMD5Rules::CheckStoryAssetArchiveUpdate(m_ConfigMD5Info_net ? &*m_ConfigMD5Info_net : nullptr,
                                                      *m_ConfigMD5Info_local, storyName);
}

void LV_ConfigAgentImp::OnStoryAssetArchiveUpdateSuccess(const std::string& storyName,
                                                         const std::vector<unsigned char>* dataBytes) {
  if (!m_ConfigMD5Info_local) m_ConfigMD5Info_local.emplace();
  ConfigMD5Rules::OnStoryAssetArchiveUpdateSuccess(m_ConfigMD5Info_net ? &*m_ConfigMD5Info_net : nullptr,
                                                   *m_ConfigMD5Info_local, storyName, dataBytes);
}

// Has no effect before Load has created the local record.
void LV_ConfigAgentImp::UpdateStoryAssetArchiveMD5(const StoryAssetArchiveMD5& smd5) {
  if (m_ConfigMD5Info_local) m_ConfigMD5Info_local->AddOrModifyStoryAsset(&smd5);
}

// Answers from the network record alone; null for an empty name or when no check list is known.
const StoryAssetArchiveMD5* LV_ConfigAgentImp::GetStoryAssetArchiveMD5(const std::string& storyName) const {
  if (storyName.empty() || !m_ConfigMD5Info_net) return nullptr;
  return m_ConfigMD5Info_net->GetStoryAssetArchiveMD5(storyName);
}

void LV_ConfigAgentImp::GetConfigMD5Infos(const ConfigMD5Info*& local, const ConfigMD5Info*& net) const {
  local = m_ConfigMD5Info_local ? &*m_ConfigMD5Info_local : nullptr;
  net = m_ConfigMD5Info_net ? &*m_ConfigMD5Info_net : nullptr;
}

// The pointers lead into the agent's own records. Changes made through local stay in memory until
// WriteToFile.
void LV_ConfigAgentImp::GetConfigMD5Infos(ConfigMD5Info*& local, const ConfigMD5Info*& net) {
  local = m_ConfigMD5Info_local ? &*m_ConfigMD5Info_local : nullptr;
  net = m_ConfigMD5Info_net ? &*m_ConfigMD5Info_net : nullptr;
}

void LV_ConfigAgentImp::WriteToFile() const {
  // A record that cannot be stored is logged; the one in memory is written again at the next save point.
  if (m_ConfigMD5Info_local) static_cast<void>(FileHelper::SaveMD5Info(&*m_ConfigMD5Info_local, true));
}

bool LV_ConfigAgentImp::ShouldLoadNetDataOnInit() { return GameUtil::IsNetworkAvailable(); }

// Removes, in place, the built-in pictures whose class is not kNoNetworkClass and keeps the order
// of the rest. Pointers and iterators into picDatas do not survive this.
void LV_ConfigAgentImp::PreprocessBuiltInConfigData_WhenNoNetwork() {
  if (!m_TotalConfigData_builtIn) return;
  auto& pictures = m_TotalConfigData_builtIn->picDatas;
  pictures.erase(std::remove_if(pictures.begin(), pictures.end(),
                                [](const PictureData& p) { return p.className != kNoNetworkClass; }),
                 pictures.end());
}

// m_CurrentConfigData is const, so the matching optional is looked up by address to get a document
// that can be changed. The shared empty document matches neither; it stays untouched and the
// caller just gets the default. The result is a copy, so editing it does not alter the document.
TalkTextPosData LV_ConfigAgentImp::FindOrAddTalkTextPos(const std::string& picNameID) {
  TotalConfigData* doc = nullptr;
  if (m_TotalConfigData_net && m_CurrentConfigData == &*m_TotalConfigData_net) doc = &*m_TotalConfigData_net;
  else if (m_TotalConfigData_builtIn && m_CurrentConfigData == &*m_TotalConfigData_builtIn)
    doc = &*m_TotalConfigData_builtIn;
  if (doc)
    if (const auto it = doc->talkTextDataPosDict.find(picNameID); it != doc->talkTextDataPosDict.end())
      return it->second;
  TalkTextPosData layout;
  layout.pic = picNameID;
  layout.Init();
  if (doc) {
    doc->talkTextDataPos.push_back(layout);
    doc->talkTextDataPosDict[picNameID] = layout;
  }
  return layout;
}
