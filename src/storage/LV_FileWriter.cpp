/*
 * Writes files by two routes. WriteFile fills a queue that Tick empties on the main thread, one
 * request per frame; WriteFileAsync fills a locked queue emptied by a background thread, which is
 * started on first use and sends its finish calls back through the main queue. FlushWriteProcess
 * drains both on the calling thread. Where both are needed, writeInProgress_ is taken before the
 * queue lock; the reverse order could deadlock.
 */
#include "storage/LV_FileWriter.h"

#include "framework/LVLoop.h"

LV_FileWriter::~LV_FileWriter() { StopWriteThread(); }

void LV_FileWriter::OnInit() { StartRoutine(MainThreadRoutine()); }

void LV_FileWriter::OnDestroy() {
  SceneSingleton<LV_FileWriter>::OnDestroy();
  StopWriteThread();
}

engine::Routine LV_FileWriter::MainThreadRoutine() {
  for (;;) {
    Tick();
    co_yield engine::NextFrame{};
  }
}

void LV_FileWriter::StopWriteThread() {
  // Cleared before the pulse, so a woken thread sees it and leaves its loop. Requests still
  // waiting are not written here; FlushWriteProcess does that.
  m_IsWriteThreadStart = false;
  {
    std::lock_guard lock(m_Lock_AsyncWriteRequestQueue);
    m_Lock_AsyncWriteRequestQueue.PulseAll();
  }
  std::lock_guard start(threadStart_);
  m_WriteThread.reset();  // requests a stop and joins: the thread ends after its current write or wait
}

std::shared_ptr<LV_FileWritePull> LV_FileWriter::WriteFile(const std::string& path, engine::Bytes bytes,
                                                           const LV_FileWriteListener& onFinish) {
  auto request = std::make_shared<LV_FileWritePull>(path, std::move(bytes), false);
  request->AddFinishListener(onFinish);
  m_WriteRequestQueue.push_back(request);
  return request;
}

std::shared_ptr<LV_FileWritePull> LV_FileWriter::WriteFileAsync(const std::string& path, engine::Bytes bytes,
                                                                const LV_FileWriteListener& onFinish) {
  auto request = std::make_shared<LV_FileWritePull>(path, std::move(bytes), true);
  request->AddFinishListener(onFinish);
  {
    std::lock_guard start(threadStart_);
    if (!m_IsAsyncWriteProcessInit) {
      m_IsAsyncWriteProcessInit = true;
      // Must be set before the thread is created, since BackgroundLoop tests it first and would
      // otherwise return at once.
      m_IsWriteThreadStart = true;
      m_WriteThread = std::make_unique<engine::WorkerThread>("LV_FileWriter",
                                                             [this](std::stop_token stop) { BackgroundLoop(stop); });
    }
  }
  std::lock_guard lock(m_Lock_AsyncWriteRequestQueue);
  m_AsyncWriteRequestQueue.push_back(request);
  m_Lock_AsyncWriteRequestQueue.Pulse();
  return request;
}

bool LV_FileWriter::WriteFileImmediate(const std::string& path, const std::optional<engine::Bytes>& bytes) {
  // Missing content is refused, but present content of zero length still goes to the write.
  if (!bytes || path.empty()) return false;
  return LV_FileWritePull(path, *bytes, true).Write();
}

bool LV_FileWriter::FlushWriteProcess(bool callFinishEvent) {
  bool allWritten = true;
  while (!m_WriteRequestQueue.empty()) {
    auto request = std::move(m_WriteRequestQueue.front());
    m_WriteRequestQueue.pop_front();
    // Write stands on the left of && so it runs even after a failure: results true, false, true
    // mean three writes and a false answer.
    allWritten = request->Write() && allWritten;
    if (callFinishEvent) request->OnFinish();
  }
  // Waits for the background write under way, then keeps the thread from taking another request
  // until the drain is over.
  std::lock_guard inProgress(writeInProgress_);
  std::lock_guard lock(m_Lock_AsyncWriteRequestQueue);
  while (!m_AsyncWriteRequestQueue.empty()) {
    auto request = std::move(m_AsyncWriteRequestQueue.front());
    m_AsyncWriteRequestQueue.pop_front();
    allWritten = request->Write() && allWritten;
    if (callFinishEvent) request->OnFinish();
  }
  return allWritten;
}

void LV_FileWriter::Tick() {
  if (m_WriteRequestQueue.empty()) return;
  auto request = std::move(m_WriteRequestQueue.front());
  m_WriteRequestQueue.pop_front();
  // A failure is logged by the write and told to the listeners through written().
  static_cast<void>(request->Write());
  request->OnFinish();
}

std::size_t LV_FileWriter::PendingBackgroundWrites() {
  std::lock_guard lock(m_Lock_AsyncWriteRequestQueue);
  return m_AsyncWriteRequestQueue.size();
}

void LV_FileWriter::BackgroundLoop(std::stop_token stop) {
  while (m_IsWriteThreadStart && !stop.stop_requested()) {
    std::shared_ptr<LV_FileWritePull> request;
    {
      // Held from before the request is taken until it is written, so a flush can't find the queue
      // empty while a removed request is still unwritten.
      std::lock_guard inProgress(writeInProgress_);
      {
        std::lock_guard lock(m_Lock_AsyncWriteRequestQueue);
        if (!m_AsyncWriteRequestQueue.empty()) {
          request = std::move(m_AsyncWriteRequestQueue.front());
          m_AsyncWriteRequestQueue.pop_front();
        }
      }
      if (request) static_cast<void>(request->Write());  // logged; the listeners read written()
    }
    if (request) {
      // The captured pointer keeps the request alive until the main thread has run its listeners.
      LVLoop::DispatchMainQueue([request] { request->OnFinish(); });
      continue;
    }
    std::lock_guard lock(m_Lock_AsyncWriteRequestQueue);
    // The queue is checked again under the lock because a request may have arrived since the last
    // look, and its pulse would have found nobody waiting.
    if (m_AsyncWriteRequestQueue.empty() && m_IsWriteThreadStart) m_Lock_AsyncWriteRequestQueue.WaitFor(kIdleWaitMs);
  }
}
