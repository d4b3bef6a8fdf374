#pragma once

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/core/monitor.h"
#include "engine/core/routine.h"
#include "engine/core/worker_thread.h"
#include "framework/SceneSingleton.h"
#include "storage/LV_FileWritePull.h"

// Spreads file writes over frames so that saving downloads never writes many files in one frame: a main-thread
// queue written one request per frame by the singleton's routine, and a background queue served by one thread, started
// by the first background request. Writes can also be made at once, and FlushWriteProcess writes everything waiting.
//
// A scene singleton kept across scene changes: `LV_FileWriter::Instance()->WriteFile(...)`. Listeners of
// background writes run on the main thread (through LVLoop). When the writer is destroyed its thread ends after the
// write or wait it is in; requests still queued then are not written.
// Queued downloads are replaced atomically; background and immediate writes (saves) are also flushed to the disk.
// A flush waits for a background write in progress, so an older queued copy of a file can never land after the
// flushed one.
class LV_FileWriter : public SceneSingleton<LV_FileWriter> {
 public:
  static constexpr int kIdleWaitMs = 50;

  LV_FileWriter() = default;
  ~LV_FileWriter() override;

  // Main thread. Queued for the main-thread routine; returns at once.
  std::shared_ptr<LV_FileWritePull> WriteFile(const std::string& path, engine::Bytes bytes,
                                              const LV_FileWriteListener& onFinish = {});
  // Any thread. Queued for the background thread; onFinish runs on the main thread after the file was written.
  std::shared_ptr<LV_FileWritePull> WriteFileAsync(const std::string& path, engine::Bytes bytes,
                                                   const LV_FileWriteListener& onFinish = {});
  // Writes now, durably; nothing for no bytes or an empty path (false). No request, no listener. True once written.
  [[nodiscard]] bool WriteFileImmediate(const std::string& path, const std::optional<engine::Bytes>& bytes);
  // Writes every waiting request now, main-thread queue first; listeners are told (on the calling thread) only when
  // callFinishEvent is true. True when every request was written (each failure is logged).
  [[nodiscard]] bool FlushWriteProcess(bool callFinishEvent);

  // The main-thread routine's step, once per frame: writes the head of the main-thread queue. A writer that is
  // not the singleton has no routine and is only advanced by calls of Tick.
  void Tick();

  std::size_t PendingMainThreadWrites() const { return m_WriteRequestQueue.size(); }
  std::size_t PendingBackgroundWrites();
  bool IsAsyncWriteProcessInit() const { return m_IsAsyncWriteProcessInit; }

 protected:
  // Starts the main-thread routine.
  void OnInit() override;
  void OnDestroy() override;

 private:
  engine::Routine MainThreadRoutine();
  void StopWriteThread();
  void BackgroundLoop(std::stop_token stop);

  std::deque<std::shared_ptr<LV_FileWritePull>> m_WriteRequestQueue;
  std::deque<std::shared_ptr<LV_FileWritePull>> m_AsyncWriteRequestQueue;  // under m_Lock_AsyncWriteRequestQueue
  bool m_IsAsyncWriteProcessInit = false;
  std::atomic<bool> m_IsWriteThreadStart{false};
  engine::Monitor m_Lock_AsyncWriteRequestQueue;
  std::mutex writeInProgress_;  // held by the background thread while it takes and writes one request
  std::mutex threadStart_;
  std::unique_ptr<engine::WorkerThread> m_WriteThread;
};
