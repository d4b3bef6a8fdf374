/*
 * Runs each download worker as a small state machine advanced once per Step. An asking worker
 * takes a request from the net loader, starts its web request and polls it in the same frame;
 * later frames keep polling until EndAttempt sorts the outcome. Conclude then frees the worker,
 * reports to the net loader, and either retries or tells the request's listeners. The net loader
 * pointer may become null at any time between steps, so each use outside a freshly dequeued
 * request checks it.
 */
#include "storage/LV_ConnectLoaderHandle.h"

#include "engine/net/net_errors.h"
#include "engine/net/web_request.h"
#include "engine/render/texture2d.h"
#include "storage/INetLoader.h"
#include "storage/LV_ConnectLoadPull.h"

namespace {
constexpr const char* kAbortInQueue = "abortInQueue";
constexpr const char* kBundleCreateFailed = "AssetBundle Create Failed!";
}  // namespace

// current is set exactly while the state is Running or MakingBundle; busyWorkers counts on that.
struct LV_ConnectLoaderHandle::Worker {
  enum class State { Asking, Running, MakingBundle };
  State state = State::Asking;
  std::shared_ptr<LV_ConnectLoadPull> current;
  LV_ConnectLoadOutOfTime timeouts;
  std::unique_ptr<engine::net::WebRequest> finished_request;
};

LV_ConnectLoaderHandle::LV_ConnectLoaderHandle(std::string name, INetLoader* netLoader, int workerCount,
                                               LV_ConnectLoadOutOfTime defaultTimeoutInfo)
    : m_Name(std::move(name)), m_NetLoader(netLoader), m_DefaultTimeoutInfo(defaultTimeoutInfo) {
  for (int i = 0; i < workerCount; ++i) m_Workers.push_back(std::make_unique<Worker>());
}

// Defined here because Worker is complete only in this file.
LV_ConnectLoaderHandle::~LV_ConnectLoaderHandle() = default;

int LV_ConnectLoaderHandle::busyWorkers() const {
  int busy = 0;
  for (const auto& w : m_Workers) busy += w->current ? 1 : 0;
  return busy;
}

void LV_ConnectLoaderHandle::Step() {
  for (auto& worker : m_Workers) StepWorker(*worker);
}

void LV_ConnectLoaderHandle::StepWorker(Worker& w) {
  switch (w.state) {
    case Worker::State::Asking: {
      std::shared_ptr<LV_ConnectLoadPull> request = m_NetLoader ? m_NetLoader->DequeueRequest(*this) : nullptr;
      if (!request) return;
      // Given up while waiting: it is answered without OnStartRequest, so OnFinishRequest is not
      // called either. The worker stays Asking and asks again on the next step.
      if (request->isAbort()) {
        request->OnFinish(std::nullopt, nullptr, std::string(kAbortInQueue));
        return;
      }
      m_NetLoader->OnStartRequest(*this, request);
      const std::string address = request->url().GetCurrentUrl();
      auto web = request->loadType() == NetLoadType::Texture ? engine::net::WebRequest::GetTexture(address)
                                                             : engine::net::WebRequest::Get(address);
      w.timeouts = request->timeoutInfo().IsNone() ? m_DefaultTimeoutInfo : request->timeoutInfo();
      w.current = request;
      w.state = Worker::State::Running;
      request->Begin(std::move(web));
      // Falling through gives the new request its first poll in the frame it began.
      [[fallthrough]];
    }
    case Worker::State::Running: {
      LV_ConnectLoadPull& request = *w.current;
      engine::net::WebRequest* web = request.request();
      if (!web->Error()) {
        // isAbort is read after the tick, so a request aborted during OnTick ends in this same
        // frame.
        request.OnTick(web->DownloadProgress(), w.timeouts);
        if (!request.isAbort() && !web->IsDone()) return;
      }
      EndAttempt(w);
      return;
    }
    case Worker::State::MakingBundle: {
      // Bundles made from memory come back empty in this engine (a frame later), so no texture comes out.
      w.finished_request.reset();
      Conclude(w, std::nullopt, nullptr, std::string(kBundleCreateFailed));
      return;
    }
  }
}

void LV_ConnectLoaderHandle::EndAttempt(Worker& w) {
  LV_ConnectLoadPull& request = *w.current;
  std::unique_ptr<engine::net::WebRequest> web = request.ReleaseRequest();
  // An abort wins over a transfer that completed: its bytes are dropped and the attempt ends with
  // the aborted error.
  if (request.isAbort() || web->Error()) {
    std::optional<std::string> error = web->Error() ? web->Error() : std::string(engine::net::errors::kAborted);
    Conclude(w, std::nullopt, nullptr, std::move(error));
    return;
  }
  if (request.loadType() == NetLoadType::TextureBundle) {
    w.finished_request = std::move(web);
    w.state = Worker::State::MakingBundle;
    return;
  }
  std::shared_ptr<engine::Texture2D> texture = request.loadType() == NetLoadType::Texture ? web->Texture() : nullptr;
  std::optional<std::vector<unsigned char>> bytes = web->TakeBytes();
  web.reset();
  Conclude(w, std::move(bytes), std::move(texture), std::nullopt);
}

void LV_ConnectLoaderHandle::Conclude(Worker& w, std::optional<std::vector<unsigned char>> bytes,
                                      std::shared_ptr<engine::Texture2D> texture, std::optional<std::string> error) {
  // The worker is emptied before any callback runs. OnFinishRequest comes before RetryRequest, so
  // the request has left the running list before it can be queued again.
  std::shared_ptr<LV_ConnectLoadPull> request = std::move(w.current);
  w.state = Worker::State::Asking;
  NetLoadResultType result = request->CheckFinishResult(error);
  if (m_NetLoader) m_NetLoader->OnFinishRequest(*this, request, result);
  const bool retryable = result == NetLoadResultType::Error || result == NetLoadResultType::Timeout;
  // A request accepted for retry ends here and its listeners hear nothing yet; when RetryRequest
  // answers false, they get this attempt's error.
  if (retryable && request->canRetry() && m_NetLoader && m_NetLoader->RetryRequest(*this, request)) return;
  request->OnFinish(std::move(bytes), std::move(texture), std::move(error));
}
