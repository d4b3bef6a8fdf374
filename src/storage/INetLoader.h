#pragma once

#include <memory>

#include "storage/NetLoadType.h"

class LV_ConnectLoaderHandle;
class LV_ConnectLoadPull;

// What a processor needs of its manager.
class INetLoader {
 public:
  virtual ~INetLoader() = default;
  // The head of the processor's queue, or null.
  virtual std::shared_ptr<LV_ConnectLoadPull> DequeueRequest(LV_ConnectLoaderHandle& processor) = 0;
  virtual void OnStartRequest(LV_ConnectLoaderHandle& processor,
                              const std::shared_ptr<LV_ConnectLoadPull>& request) = 0;
  virtual void OnFinishRequest(LV_ConnectLoaderHandle& processor, const std::shared_ptr<LV_ConnectLoadPull>& request,
                               NetLoadResultType resultType) = 0;
  // Queues another attempt; false when the request has no retries left.
  virtual bool RetryRequest(LV_ConnectLoaderHandle& processor, const std::shared_ptr<LV_ConnectLoadPull>& request) = 0;
};
