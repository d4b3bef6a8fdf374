#pragma once

#include <functional>
#include <string>

#include "ads_analytics/StatisticsHelper.h"

// Where each finished download is reported: StatisticsHelper::Send_Download, unless a test put its own sender in.
struct NetLoadReport {
  using Type = StatisticsHelper::DownloadType;
  using Sender = std::function<void(Type type, const std::string& cdn, const std::string& fileName, float loadTime,
                                    float realLoadTime, int retryCount, const std::string& error)>;
  // Null restores the analytics report.
  static void SetSender(Sender sender);
  static void Send(Type type, const std::string& cdn, const std::string& fileName, float loadTime,
                   float realLoadTime, int retryCount, const std::string& error);
};
