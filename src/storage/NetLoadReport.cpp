/*
 * Send hands each download result to the installed sender, or raises it as a hub event when there
 * is none. The sender is one static shared by the whole process and has no lock, so SetSender must
 * not run alongside Send.
 */
#include "storage/NetLoadReport.h"

#include "framework/hubs/StatisticsRequest.h"

namespace {
NetLoadReport::Sender& CurrentSender() {
  static NetLoadReport::Sender sender;
  return sender;
}
}  // namespace

void NetLoadReport::SetSender(Sender sender) { CurrentSender() = std::move(sender); }

void NetLoadReport::Send(Type type, const std::string& cdn, const std::string& fileName, float loadTime,
                         float realLoadTime, int retryCount, const std::string& error) {
  if (CurrentSender()) {
    CurrentSender()(type, cdn, fileName, loadTime, realLoadTime, retryCount, error);
  } else {
    // The lambda reads the parameters by reference, so it has to run before Send returns.
    RaiseEvent(StatisticsRequest::onDownload, [&](DownloadReportArgs& a) {
      a.type = type;
      a.cdn = cdn;
      a.fileName = fileName;
      a.loadTime = loadTime;
      a.realLoadTime = realLoadTime;
      a.retryCount = retryCount;
      a.error = error;
    });
  }
}
