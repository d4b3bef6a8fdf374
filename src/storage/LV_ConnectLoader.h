#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "framework/SceneSingleton.h"
#include "storage/INetLoader.h"
#include "storage/LV_ConnectLoadOutOfTime.h"
#include "storage/LV_ConnectLoadPull.h"
#include "storage/LV_ConnectLoaderHandle.h"
#include "storage/LV_LoadSort.h"
#include "storage/LV_Queue.h"
#include "storage/LV_Url.h"

// Downloads the app's remote files from the content network. Requests for one path are joined; five processors
// serve five queues (Normal 5 workers, Independent 1, Independent2 2, Background 1, Retry 2); failed attempts are
// retried up to 5 times on the next host; time-outs run on the scaled game clock. A scene singleton kept across
// scenes; main thread only; its update resumes every worker once per frame. When it is destroyed the workers stop
// and running requests finish once, as given up, without retry.
class LV_ConnectLoader final : public SceneSingleton<LV_ConnectLoader>, public INetLoader {
 public:
  using RequestPtr = std::shared_ptr<LV_ConnectLoadPull>;
  static constexpr int kMaxRetryCount = 5;

  LV_ConnectLoader() = default;
  ~LV_ConnectLoader() override;

  // Bytes, retried, the processor's default time-outs. A missing url does nothing.
  void Load(const std::optional<LV_Url>& url, LV_LoadSort priority, const NetLoadFinishListener& onFinish,
            const NetLoadProgressListener& onProgress = nullptr);
  void Load(const std::optional<LV_Url>& url, LV_LoadSort priority, LV_ConnectLoadOutOfTime timeoutInfo,
            const NetLoadFinishListener& onFinish, const NetLoadProgressListener& onProgress = nullptr);
  void LoadWithoutRetry(const std::optional<LV_Url>& url, LV_LoadSort priority, const NetLoadFinishListener& onFinish,
                        const NetLoadProgressListener& onProgress = nullptr);
  void LoadWithoutRetry(const std::optional<LV_Url>& url, LV_LoadSort priority, LV_ConnectLoadOutOfTime timeoutInfo,
                        const NetLoadFinishListener& onFinish, const NetLoadProgressListener& onProgress = nullptr);
  void LoadTexture(const std::optional<LV_Url>& url, LV_LoadSort priority, bool isBundle,
                   const NetLoadFinishListener& onFinish, const NetLoadProgressListener& onProgress = nullptr);
  void LoadTexture(const std::optional<LV_Url>& url, LV_LoadSort priority, LV_ConnectLoadOutOfTime timeoutInfo,
                   bool isBundle, const NetLoadFinishListener& onFinish,
                   const NetLoadProgressListener& onProgress = nullptr);

  // One caller gives the path up. A waiting request loses one user and is skipped once none is left; a running one
  // is aborted only when its last user gave it up, so the others still get their answer.
  void AbortNetLoadRequest(const LV_Url& url);

  // Once per frame: every processor's workers, in creation order.
  void Update() override;

  // INetLoader
  RequestPtr DequeueRequest(LV_ConnectLoaderHandle& processor) override;
  void OnStartRequest(LV_ConnectLoaderHandle& processor, const RequestPtr& request) override;
  void OnFinishRequest(LV_ConnectLoaderHandle& processor, const RequestPtr& request,
                       NetLoadResultType resultType) override;
  bool RetryRequest(LV_ConnectLoaderHandle& processor, const RequestPtr& request) override;

  // Read views (diagnostics, tests).
  const std::vector<RequestPtr>& runningRequests() const { return m_CurrentNetLoadRequestList; }
  size_t waitingCount(LV_LoadSort priority) const { return QueueFor(priority).Count(); }
  size_t retryWaitingCount() const { return m_NetLoadQueue_Retry.Count(); }
  const LV_ConnectLoaderHandle& processor(size_t index) const { return *m_Processors[index]; }

 protected:
  // Creates and starts the five processors.
  void OnInit() override;
  void OnDestroy() override;

 private:
  void StopProcessors();
  void _DoLoad(const std::optional<LV_Url>& url, LV_LoadSort priority, LV_ConnectLoadOutOfTime timeoutInfo,
               NetLoadType loadType, bool canRetry, const NetLoadFinishListener& onFinish,
               const NetLoadProgressListener& onProgress);
  void EnqueueNew(const RequestPtr& request);
  LV_Queue<RequestPtr>& QueueFor(LV_LoadSort priority);
  const LV_Queue<RequestPtr>& QueueFor(LV_LoadSort priority) const;
  LV_Queue<RequestPtr>* QueueOf(const LV_ConnectLoaderHandle& processor);

  LV_Queue<RequestPtr> m_NetLoadQueue;
  LV_Queue<RequestPtr> m_NetLoadQueue_Independent;
  LV_Queue<RequestPtr> m_NetLoadQueue_Independent2;
  LV_Queue<RequestPtr> m_NetLoadQueue_Background;
  LV_Queue<RequestPtr> m_NetLoadQueue_Retry;
  std::vector<RequestPtr> m_CurrentNetLoadRequestList;
  // Normal, Independent, Independent2, Background, Retry.
  std::array<std::unique_ptr<LV_ConnectLoaderHandle>, 5> m_Processors;
};
