#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "storage/LV_ConnectLoadOutOfTime.h"

namespace engine {
class Texture2D;
}
class INetLoader;
class LV_ConnectLoadPull;

// A download processor: a fixed number of workers serving one queue of the manager, one request each at a time.
// Workers run on the main thread and are resumed once per frame (Step), as waiting routines would be.
class LV_ConnectLoaderHandle {
 public:
  LV_ConnectLoaderHandle(std::string name, INetLoader* netLoader, int workerCount,
                         LV_ConnectLoadOutOfTime defaultTimeoutInfo);
  ~LV_ConnectLoaderHandle();

  const std::string& name() const { return m_Name; }
  const LV_ConnectLoadOutOfTime& defaultTimeoutInfo() const { return m_DefaultTimeoutInfo; }
  int workerCount() const { return static_cast<int>(m_Workers.size()); }
  // Requests its workers are serving now.
  int busyWorkers() const;

  // Resumes every worker once, in order.
  void Step();
  // The manager is going away: workers take no more requests, and a running one finishes without retry.
  void DropNetLoader() { m_NetLoader = nullptr; }

 private:
  struct Worker;
  void StepWorker(Worker& worker);
  void EndAttempt(Worker& worker);
  // Classifies the attempt, takes it off the running list, and retries or finishes the request.
  void Conclude(Worker& worker, std::optional<std::vector<unsigned char>> bytes,
                std::shared_ptr<engine::Texture2D> texture, std::optional<std::string> error);

  std::string m_Name;
  INetLoader* m_NetLoader;
  LV_ConnectLoadOutOfTime m_DefaultTimeoutInfo;
  std::vector<std::unique_ptr<Worker>> m_Workers;
};
