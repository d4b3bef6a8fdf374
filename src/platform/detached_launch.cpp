#include "platform/detached_launch.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <system_error>
#include <thread>

#include "engine/core/log.h"

extern char** environ;

namespace platform {
namespace {

void WaitFor(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

// The spawn settings, released on every path.
struct SpawnSetup {
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attr;
  bool ok = false;
  SpawnSetup() {
    if (posix_spawn_file_actions_init(&actions) != 0) return;
    if (posix_spawnattr_init(&attr) != 0) {
      posix_spawn_file_actions_destroy(&actions);
      return;
    }
    ok = true;
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK);
    // Our open files (the data folder's, the records) are not the launched program's business.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  }
  ~SpawnSetup() {
    if (!ok) return;
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;
};

}  // namespace

std::optional<pid_t> LaunchDetached(const std::vector<std::string>& argv) {
  if (argv.empty() || argv[0].empty()) {
    LOG_WARNING("launch: no program given");
    return std::nullopt;
  }
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  SpawnSetup setup;
  if (!setup.ok) {
    LOG_WARNING("launch: cannot prepare to start " + argv[0]);
    return std::nullopt;
  }
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, argv[0].c_str(), &setup.actions, &setup.attr, args.data(), environ);
  if (rc != 0) {
    LOG_WARNING("launch: " + argv[0] + " could not be started: " + std::strerror(rc));
    return std::nullopt;
  }
  try {
    std::thread(WaitFor, pid).detach();
  } catch (const std::system_error&) {
    // No thread to wait with: wait here rather than leave a zombie (the handlers launched return at once).
    WaitFor(pid);
  }
  return pid;
}

}  // namespace platform
