#pragma once

#include <functional>
#include <string>

#include "framework/hubs/StatisticsRequestArgs.h"

// Where each finished download is reported: the download request of the StatisticsRequest hub (the services send
// it), unless a test put its own sender in.
struct NetLoadReport {
  using Type = StatisticsKinds::DownloadType;
  using Sender = std::function<void(Type type, const std::string& cdn, const std::string& fileName, float loadTime,
                                    float realLoadTime, int retryCount, const std::string& error)>;
  // Null restores the analytics report.
  static void SetSender(Sender sender);
  static void Send(Type type, const std::string& cdn, const std::string& fileName, float loadTime, float realLoadTime,
                   int retryCount, const std::string& error);
};
