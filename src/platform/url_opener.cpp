#include "platform/url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include "engine/core/log.h"
#include "platform/event_recorder.h"

extern char** environ;

namespace platform {
namespace {

bool SafeToLaunch(const std::string& url) {
  if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0 && url.rfind("mailto:", 0) != 0) return false;
  for (unsigned char c : url)
    if (c < 0x21 || c == 0x7F) return false;  // no spaces or control characters reach the handler
  return true;
}

}  // namespace

UrlOpener& UrlOpener::Get() {
  static UrlOpener opener;
  return opener;
}

void UrlOpener::Open(const std::string& url) {
  bool allowed;
  {
    std::lock_guard lock(mutex_);
    opened_.push_back(url);
    allowed = allowed_;
  }
  EventRecorder::Get().Record(EventRecorder::kHost, "open_url", {{"url", url}});
  LOG_INFO("open url: " + url);
  if (!allowed || !SafeToLaunch(url)) return;
  pid_t pid = 0;
  std::string arg0 = "xdg-open";
  char* argv[] = {arg0.data(), const_cast<char*>(url.c_str()), nullptr};
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
    LOG_WARNING("open url: xdg-open could not be started");
    return;
  }
  int status = 0;
  waitpid(pid, &status, WNOHANG);
}

std::vector<std::string> UrlOpener::Opened() const {
  std::lock_guard lock(mutex_);
  return opened_;
}

void UrlOpener::SetLaunchAllowed(bool allowed) {
  std::lock_guard lock(mutex_);
  allowed_ = allowed;
}

void UrlOpener::Reset() {
  std::lock_guard lock(mutex_);
  opened_.clear();
  allowed_ = false;
}

}  // namespace platform
