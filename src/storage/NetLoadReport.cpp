#include "storage/NetLoadReport.h"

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
    StatisticsHelper::Send_Download(type, cdn, fileName, loadTime, realLoadTime, retryCount, error);
  }
}
