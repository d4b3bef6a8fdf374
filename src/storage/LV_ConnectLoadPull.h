#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/web_request.h"
#include "storage/LV_Callback.h"
#include "storage/LV_ConnectLoadOutOfTime.h"
#include "storage/LV_LoadSort.h"
#include "storage/LV_Url.h"
#include "storage/NetLoadType.h"

namespace engine {
class Texture2D;
}

class LV_ConnectLoadPull;

// Listeners with identity: the same listener is added to a request only once. A finish listener gets the request
// and its own position in the request's list (0 for the first registered).
using NetLoadFinishListener = LV_Callback<LV_ConnectLoadPull&, int>;
using NetLoadProgressListener = LV_Callback<float>;

// The clocks downloads are timed on: the scaled game clock (time-outs; it stands still while the app is paused) in
// milliseconds, and real seconds since start (load times for the host weights). Time::Game and Time::Real unless
// a test puts its own in.
struct NetLoadClocks {
  std::function<int64_t()> game_ms;
  std::function<double()> real_seconds;
  static NetLoadClocks& Current();
};

// One download request, shared by the queues, the running list and the callers that joined it.
class LV_ConnectLoadPull {
 public:
  LV_ConnectLoadPull(LV_Url url, LV_LoadSort priority, NetLoadType loadType, LV_ConnectLoadOutOfTime timeoutInfo,
                     bool canRetry);
  ~LV_ConnectLoadPull();

  const LV_Url& url() const { return m_Url; }
  LV_Url& mutableUrl() { return m_Url; }
  LV_LoadSort priority() const { return m_Priority; }
  void SetPriority(LV_LoadSort priority) { m_Priority = priority; }
  NetLoadType loadType() const { return m_LoadType; }
  const LV_ConnectLoadOutOfTime& timeoutInfo() const { return m_TimeoutInfo; }
  bool isDone() const { return m_IsDone; }
  // None on success.
  const std::optional<std::string>& error() const { return m_Error; }
  bool isAbort() const { return m_IsAbort; }
  bool isTimeout() const { return m_IsTimeout; }
  bool canRetry() const { return m_CanRetry; }
  int retryCount() const { return m_RetryCount; }
  // The downloaded body; null when there is none.
  const std::vector<uint8_t>* bytes() const { return m_Bytes ? &*m_Bytes : nullptr; }
  const std::shared_ptr<engine::Texture2D>& texture() const { return m_Texture; }
  int referenceCount() const { return m_ReferenceCount; }
  float startTime() const { return static_cast<float>(m_StartTimeMs) / 1000.f; }
  float endTime() const { return static_cast<float>(m_EndTimeMs) / 1000.f; }
  float lastProgress() const { return m_LastProgress; }
  int customFlagState() const { return m_CustomFlagState; }
  void SetCustomFlagState(int state) { m_CustomFlagState = state; }
  engine::net::WebRequest* request() const { return m_Request.get(); }

  void AddListeners(const NetLoadFinishListener& onFinish, const NetLoadProgressListener& onProgress);

  // One user gives up: marked aborted once fewer than one remain (a waiting request is then skipped).
  void Abort();
  // Gives up for every user at once and aborts the running web request.
  void ForceAbortOnLoading();
  void IncreaseReferenceCount() { ++m_ReferenceCount; }
  // Clears the aborted mark; a request nobody uses gets one user again.
  void Restore();
  // The reset before a retry: not aborted, not timed out, not done, one user, no error, no data, times zero.
  void PrepareRetry();
  void ResetRetryCount() { m_RetryCount = 0; }
  void IncreaseRetryCount() { ++m_RetryCount; }

  // --- the processor's side ---
  void Begin(std::unique_ptr<engine::net::WebRequest> request);
  std::unique_ptr<engine::net::WebRequest> ReleaseRequest() { return std::move(m_Request); }
  // Once per frame while running: stores the progress, applies the time-outs (the pair must not be None).
  void OnTick(float progress, const LV_ConnectLoadOutOfTime& timeouts);
  // Marks aborted / timed out from the web request's error text and gives the result's kind.
  NetLoadResultType CheckFinishResult(const std::optional<std::string>& error);
  // Ends the request: listeners, the download event and the analytics report.
  void OnFinish(std::optional<std::vector<uint8_t>> bytes, std::shared_ptr<engine::Texture2D> texture,
                std::optional<std::string> error);

 private:
  void RaiseProgress(float progress);

  LV_Url m_Url;
  LV_LoadSort m_Priority;
  NetLoadType m_LoadType;
  LV_ConnectLoadOutOfTime m_TimeoutInfo;
  bool m_IsDone = false;
  std::optional<std::string> m_Error;
  bool m_IsAbort = false;
  bool m_IsTimeout = false;
  bool m_CanRetry = true;
  int m_RetryCount = 0;
  std::optional<std::vector<uint8_t>> m_Bytes;
  std::shared_ptr<engine::Texture2D> m_Texture;
  int m_ReferenceCount = 1;
  int64_t m_StartTimeMs = 0;
  int64_t m_EndTimeMs = 0;
  double m_RealStartTime = 0;
  double m_RealEndTime = 0;
  int64_t m_LastReceiveTimeMs = 0;
  float m_LastProgress = 0;
  std::vector<NetLoadFinishListener> m_FinishCallbackList;
  std::vector<NetLoadProgressListener> m_ProgressCallbackList;
  std::unique_ptr<engine::net::WebRequest> m_Request;
  int m_CustomFlagState = -1;
};
