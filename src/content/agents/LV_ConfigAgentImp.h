#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "storage/ConfigMD5Info.h"
#include "content/agents/LV_ConfigAgent.h"
#include "content/configuration/TotalConfigData.h"
#include "engine/core/date_time.h"
#include "storage/LV_ConnectLoadOutOfTime.h"
#include "storage/LV_ConnectLoadPull.h"
#include "storage/LV_LoadSort.h"
#include "storage/LV_Url.h"

// The total configuration for the whole run: the built-in copy, a copy saved by an earlier run, or the copy on
// the content network when the check list's MD5 says it changed; plus the two MD5 records and the trusted date
// and time of the network clock, against which every date rule is judged.
class LV_ConfigAgentImp : public LV_ConfigAgent {
 public:
  // One download of one file asked of two content hosts at once; the download processor joins the two asks
  // for the same path, so one transfer normally serves both.
  class ConfigNetLoader {
   public:
    using FinishCallback = std::function<void(LV_ConnectLoadPull* request, int callbackIndex)>;
    void StartLoad(const LV_Url& url, LV_LoadSort priority, LV_ConnectLoadOutOfTime timeoutInfo,
                   FinishCallback onFinish, std::function<void(float)> onProgress);
    void Dispose();
    bool isStart() const { return m_IsStart; }
    // Why the last failed ask failed ("HTTP/1.1 500 Internal Server Error", "timed out", "Cannot connect to
    // destination host"...), printable; empty while none failed.
    const std::string& failure() const { return m_Failure; }

   private:
    engine::Routine _Check(std::shared_ptr<bool> alive);
    void _OnFinish(LV_ConnectLoadPull& request, int index, bool second);

    bool m_IsStart = false;
    std::optional<LV_Url> m_SrcUrl;
    bool m_Finish1 = false, m_Finish2 = false;
    bool m_IsCallFinish = false;
    float m_CurrentProgress = 0;
    FinishCallback m_OnFinish;
    std::function<void(float)> m_OnProgress;
    std::string m_Failure;
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
  };

  // Fetches the document in the background, every 13 s until one download succeeds; the copy is used from the
  // next start, after its MD5 test.
  class ConfigBackgroundLoader {
   public:
    static constexpr double kRetrySeconds = 13;
    void Start();
    bool isLoadFinish() const { return m_IsLoadFinish; }

   private:
    engine::Routine _Run();
    bool m_IsLoadFinish = false;
  };

  static constexpr double kTimeCheckSeconds = 30;
  static constexpr int kDownloadTimeoutSeconds = 7;
  static constexpr int kClockTimeoutMs = 5000;

  LV_ConfigAgentImp();
  ~LV_ConfigAgentImp() override;

  void Load() override;
  bool IsDone() const override { return m_IsDone && m_IsGetNowTimeDone; }
  void OnDone() override;

  // The document in use; none only before the load ends.
  const TotalConfigData* configData() const { return m_CurrentConfigData; }
  // The comment bubble layout of a picture; a picture without one gets the default layout, added to the document in
  // use (its list and its dictionary) so the next look finds it. Without a document in memory, the default alone.
  TalkTextPosData FindOrAddTalkTextPos(const std::string& picNameID);
  const engine::DateTime& currentDateTime() const { return m_CurrentDateTime; }
  const engine::DateTime& currentDateTimeExactly() const { return m_CurrentDateTimeExactly; }

  bool CheckPicUpdate(const std::string& picNameID, PicMD5Type md5Type) const;
  void OnPicUpdateSuccess(const std::string& picNameID, PicMD5Type md5Type,
                          const std::vector<unsigned char>* dataBytes);
  bool CheckStoryAssetArchiveUpdate(const std::string& storyName) const;
  void OnStoryAssetArchiveUpdateSuccess(const std::string& storyName, const std::vector<unsigned char>* dataBytes);
  void UpdateStoryAssetArchiveMD5(const StoryAssetArchiveMD5& smd5);
  const StoryAssetArchiveMD5* GetStoryAssetArchiveMD5(const std::string& storyName) const;
  void GetConfigMD5Infos(const ConfigMD5Info*& local, const ConfigMD5Info*& net) const;
  // The same with the local record open for changes (the runtime agents copy their entries into it).
  void GetConfigMD5Infos(ConfigMD5Info*& local, const ConfigMD5Info*& net);
  void WriteToFile() const;

  static LV_ConnectLoadOutOfTime GetForceTimeout(int seconds) {
    return LV_ConnectLoadOutOfTime::FromStartTime(seconds);
  }
  static bool ShouldLoadNetDataOnInit();
  static float GetLoadProgress() { return 0; }
  void PreprocessBuiltInConfigData_WhenNoNetwork();

  // True when cfg's version (global entry 0) is at least the built-in copy's; true also when the built-in copy
  // has no usable version, false for no copy.
  bool IsConfigVersionBiggerThanBuiltInConfig(const TotalConfigData* cfg) const;

 private:
  static std::optional<TotalConfigData> ParseStored(const std::vector<uint8_t>& bytes, std::string& text);
  void _OnMD5Loaded(LV_ConnectLoadPull* request);
  void _Decide();
  // The local record takes the network document's MD5 only when that document was stored: otherwise the next
  // start would count the old stored copy as the new one and never fetch it again.
  void AdoptNetDocumentMD5(bool stored);
  void _OnConfigLoaded(LV_ConnectLoadPull* request);
  void _Choose();
  // Keeps one failed download ("the check list", reason) for the line that says which copy is used instead.
  void _NoteFailedDownload(const std::string& what, const ConfigNetLoader* loader);
  void _OnTime(const engine::DateTime& time);
  engine::Routine _GetNowTimeForceDone();
  engine::Routine _TimeCheck();

  std::optional<TotalConfigData> m_TotalConfigData_builtIn;
  std::optional<TotalConfigData> m_TotalConfigData_net;
  const TotalConfigData* m_CurrentConfigData = nullptr;
  std::optional<ConfigMD5Info> m_ConfigMD5Info_local;
  std::optional<ConfigMD5Info> m_ConfigMD5Info_net;
  engine::DateTime m_CurrentDateTime;
  engine::DateTime m_CurrentDateTimeExactly;
  bool m_IsLoadMD5ConfigSuccess = false;
  bool m_UseLocalConfigDataOnly = true;
  bool m_ShouldLoadConfigDataInBackground = false;
  std::vector<std::string> m_FailedDownloads;
  std::unique_ptr<ConfigNetLoader> m_ConfigNetLoader_MD5;
  std::unique_ptr<ConfigNetLoader> m_ConfigNetLoader_TotalConfig;
  ConfigBackgroundLoader m_ConfigBackgroundLoader;
  bool m_IsGetNowTimeDone = false;
  bool m_TimeCheckStarted = false;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};
