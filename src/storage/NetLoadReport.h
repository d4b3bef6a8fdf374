#pragma once

#include <functional>
#include <string>

// Where each finished download is reported for analytics. The analytics service installs its sender
// (StatisticsHelper.Send_Download); until one is installed reports are dropped.
enum class NetLoadReportType { Success = 0, Failed = 1, Abort = 2 };

struct NetLoadReport {
  using Sender = std::function<void(NetLoadReportType type, const std::string& cdn, const std::string& fileName,
                                    float loadTime, float realLoadTime, int retryCount, const std::string& error)>;
  static void SetSender(Sender sender);
  static void Send(NetLoadReportType type, const std::string& cdn, const std::string& fileName, float loadTime,
                   float realLoadTime, int retryCount, const std::string& error);
};
