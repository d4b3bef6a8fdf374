#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace platform {

// Starts a program by its argument list (argv[0] looked up on PATH; no shell ever reads the arguments) in a session
// of its own, with no descriptor of ours beyond stdin, stdout and stderr and a clear signal mask. The child is
// reaped when it ends (a waiting thread per child), so a launch never leaves a zombie behind. Answers the child's
// pid, or none when it could not be started (logged). Any thread.
[[nodiscard]] std::optional<pid_t> LaunchDetached(const std::vector<std::string>& argv);

}  // namespace platform
