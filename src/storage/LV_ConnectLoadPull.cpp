/*
 * Carries one download from start to result. Begin stamps the clocks and sends, OnTick watches
 * progress and time-outs, CheckFinishResult turns the error text into marks and a result kind, and
 * OnFinish hands the outcome to listeners, events and the report. CheckFinishResult has to come
 * before OnFinish, which picks the event from the abort and timeout marks. PrepareRetry brings the
 * request back to its starting state for another Begin.
 */
#include "storage/LV_ConnectLoadPull.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/time.h"
#include "engine/net/net_errors.h"
#include "engine/net/web_request.h"
#include "engine/render/texture2d.h"
#include "storage/LV_ConnectLoadCallbackDef.h"
#include "storage/NetLoadReport.h"

namespace {

namespace errors = engine::net::errors;

// Within a millionth of the larger magnitude, or eight times the smallest positive float.
bool Approximately(float a, float b) {
  float scale = std::max(std::fabs(a), std::fabs(b));
  // The second bound lets two zeros compare equal, since the test is a strict less-than. Near 1
  // the tolerance is a millionth: 0.9999995 passes as 1, 0.99 does not.
  return std::fabs(b - a) < std::max(1e-6f * scale, std::numeric_limits<float>::denorm_min() * 8);
}

}  // namespace

NetLoadClocks& NetLoadClocks::Current() {
  // Built on first use and handed out by reference, so a replaced clock holds for every later
  // call. Whole milliseconds avoid float rounding in the time-out checks.
  static NetLoadClocks clocks{[] { return engine::Time::GameNs() / 1'000'000; }, [] { return engine::Time::Real(); }};
  return clocks;
}

LV_ConnectLoadPull::LV_ConnectLoadPull(LV_Url url, LV_LoadSort priority, NetLoadType loadType,
                                       LV_ConnectLoadOutOfTime timeoutInfo, bool canRetry)
    : m_Url(std::move(url)),
      m_Priority(priority),
      m_LoadType(loadType),
      m_TimeoutInfo(timeoutInfo),
      m_CanRetry(canRetry) {}

LV_ConnectLoadPull::~LV_ConnectLoadPull() = default;

void LV_ConnectLoadPull::AddListeners(const NetLoadFinishListener& onFinish,
                                      const NetLoadProgressListener& onProgress) {
  if (onFinish &&
      std::find(m_FinishCallbackList.begin(), m_FinishCallbackList.end(), onFinish) == m_FinishCallbackList.end()) {
    m_FinishCallbackList.push_back(onFinish);
  }
  if (onProgress && std::find(m_ProgressCallbackList.begin(), m_ProgressCallbackList.end(), onProgress) ==
                        m_ProgressCallbackList.end()) {
    m_ProgressCallbackList.push_back(onProgress);
  }
}

void LV_ConnectLoadPull::Abort() {
  // With two users the first call only lowers the count to 1; the second sets the mark. A web
  // request already running is not stopped here, that takes ForceAbortOnLoading.
  --m_ReferenceCount;
  if (m_ReferenceCount < 1) {
    m_ReferenceCount = 0;
    m_IsAbort = true;
  }
}

void LV_ConnectLoadPull::ForceAbortOnLoading() {
  m_ReferenceCount = 0;
  m_IsAbort = true;
  if (m_Request) m_Request->Abort();
}

void LV_ConnectLoadPull::Restore() {
  m_IsAbort = false;
  if (m_ReferenceCount <= 0) m_ReferenceCount = 1;
}

// The listener lists and the retry count are left alone: the callers still hear the result of the
// next attempt, and the number of retries can be limited.
void LV_ConnectLoadPull::PrepareRetry() {
  m_IsAbort = false;
  m_IsTimeout = false;
  m_IsDone = false;
  m_ReferenceCount = 1;
  m_Error.reset();
  m_Bytes.reset();
  m_Texture.reset();
  m_StartTimeMs = m_EndTimeMs = m_LastReceiveTimeMs = 0;
  m_RealStartTime = m_RealEndTime = 0;
  m_LastProgress = 0;
}

void LV_ConnectLoadPull::Begin(std::unique_ptr<engine::net::WebRequest> request) {
  m_Request = std::move(request);
  auto& clocks = NetLoadClocks::Current();
  m_StartTimeMs = clocks.game_ms();
  m_RealStartTime = clocks.real_seconds();
  // Silence is measured from the start until the first data comes. Without this, the first tick
  // would measure it from clock zero and could time out at once.
  m_LastReceiveTimeMs = m_StartTimeMs;
  m_LastProgress = 0;
  m_Request->Send();
}

void LV_ConnectLoadPull::OnTick(float progress, const LV_ConnectLoadOutOfTime& timeouts) {
  // After an abort or the end, late ticks must neither reach the listeners nor set the timeout
  // mark.
  if (m_IsAbort || m_IsDone) return;
  const int64_t now = NetLoadClocks::Current().game_ms();
  const bool grew = progress > m_LastProgress;
  m_LastProgress = progress;
  if (grew) m_LastReceiveTimeMs = now;
  if (!timeouts.IsNone()) {
    // Compared in milliseconds, so a gap of 5.4 s is over a 5 s limit and not rounded to it.
    const bool fromStart =
        timeouts.timeout_FromStartTime >= 1 && now - m_StartTimeMs > int64_t{timeouts.timeout_FromStartTime} * 1000;
    const bool fromLast = timeouts.timeout_FromLastReceiveTime >= 1 &&
                          now - m_LastReceiveTimeMs > int64_t{timeouts.timeout_FromLastReceiveTime} * 1000;
    if (fromStart || fromLast) {
      m_ReferenceCount = 0;
      // A time-out sets both marks. The web request may then end with an abort text, and the
      // timeout mark is what still tells this from a caller giving up.
      m_IsAbort = true;
      m_IsTimeout = true;
      if (m_Request) m_Request->Abort();
      return;
    }
  }
  // Reached only when no limit was hit, so a tick that times out raises no progress.
  if (grew) RaiseProgress(progress);
}

NetLoadResultType LV_ConnectLoadPull::CheckFinishResult(const std::optional<std::string>& error) {
  if (error == errors::kTimeout) m_IsTimeout = true;
  if (error == errors::kAborted || error == errors::kUserAborted) m_IsAbort = true;
  if (!error) return NetLoadResultType::NoError;
  // Timeout is looked at before Abort because OnTick sets both marks. A request it stopped thus
  // answers Timeout even when the error text says aborted.
  if (m_IsAbort) return m_IsTimeout ? NetLoadResultType::Timeout : NetLoadResultType::Abort;
  if (m_IsTimeout) return NetLoadResultType::Timeout;
  if (*error == errors::kNoInternet) return NetLoadResultType::Error_NoNet;
  return NetLoadResultType::Error;
}

void LV_ConnectLoadPull::RaiseProgress(float progress) {
  // Iterates over a copy, since a listener may add another one to this request and so reallocate
  // the list.
  auto listeners = m_ProgressCallbackList;
  for (const auto& listener : listeners) listener(progress);
}

void LV_ConnectLoadPull::OnFinish(std::optional<std::vector<uint8_t>> bytes, std::shared_ptr<engine::Texture2D> texture,
                                  std::optional<std::string> error) {
  auto& clocks = NetLoadClocks::Current();
  m_EndTimeMs = clocks.game_ms();
  m_RealEndTime = clocks.real_seconds();
  // The result is stored before any listener runs, so listeners can read isDone(), bytes(),
  // texture() and error() from the request they are given.
  m_IsDone = true;
  m_Bytes = std::move(bytes);
  m_Texture = std::move(texture);
  m_Error = std::move(error);

  // The last tick may have seen less than 1, for example 0.97. A successful download still ends
  // its progress at 1, without repeating a 1 already told.
  if (!m_Error && !Approximately(m_LastProgress, 1.f)) RaiseProgress(1.f);

  // A snapshot: a listener may ask for the same path again, which makes a new request.
  auto listeners = m_FinishCallbackList;
  for (size_t i = 0; i < listeners.size(); ++i) listeners[i](*this, static_cast<int>(i));

  // Two durations are kept because the game clock is scaled and stands still in a pause. The
  // success event carries the real one, which the host speeds are computed from; the report gets
  // both.
  const float loadTime = static_cast<float>(m_EndTimeMs - m_StartTimeMs) / 1000.f;
  const float realLoadTime = static_cast<float>(m_RealEndTime - m_RealStartTime);
  const std::string fullUrl = m_Url.GetCurrentUrl();
  const int cdnIndex = m_Url.GetCurrentCDNIndex();
  NetLoadReport::Type reportType;
  std::string reportError;
  // Only an abort without a timeout mark counts as given up; a timed-out request has both marks
  // and belongs to the next branch.
  if (m_IsAbort && !m_IsTimeout) {
    if (LV_ConnectLoadCallbackDef::onNetLoadFailed.HasHandlers()) {
      LV_ConnectLoadCallbackDef::onNetLoadFailed.Raise({fullUrl, cdnIndex, NetLoadFailedArgs::Type::Abort});
    }
    reportType = NetLoadReport::Type::Abort;
    reportError = m_Error.value_or("");
  } else if (m_IsTimeout) {
    if (LV_ConnectLoadCallbackDef::onNetLoadFailed.HasHandlers()) {
      LV_ConnectLoadCallbackDef::onNetLoadFailed.Raise({fullUrl, cdnIndex, NetLoadFailedArgs::Type::Timeout});
    }
    reportType = NetLoadReport::Type::Failed;
    // The fixed timeout text replaces m_Error, which may only speak of an abort.
    reportError = std::string(errors::kTimeout);
  } else if (!m_Bytes) {
    if (LV_ConnectLoadCallbackDef::onNetLoadFailed.HasHandlers()) {
      LV_ConnectLoadCallbackDef::onNetLoadFailed.Raise({fullUrl, cdnIndex, NetLoadFailedArgs::Type::LoadFailed});
    }
    reportType = NetLoadReport::Type::Failed;
    reportError = m_Error.value_or("");
  } else {
    if (LV_ConnectLoadCallbackDef::onNetLoadSuccess.HasHandlers()) {
      LV_ConnectLoadCallbackDef::onNetLoadSuccess.Raise(
          {realLoadTime, static_cast<int>(m_Bytes->size()), fullUrl, cdnIndex});
    }
    reportType = NetLoadReport::Type::Success;
  }
  NetLoadReport::Send(reportType, m_Url.GetCurrentCDN(), m_Url.GetFileName(), loadTime, realLoadTime, m_RetryCount,
                      reportError);
}
