#pragma once

#include <functional>

namespace platform {

// The phone services answer asynchronously: their completions and replies run on the main thread, never inside
// the call that asked, and no earlier than the next frame. Any thread may call this.
void DeliverLater(std::function<void()> fn);

// Runs the deliveries that are due: each one posted before the previous call. Called once per frame by the host
// loop (and by tests that step frames by hand).
void RunDueDeliveries();

// Drops everything queued (world reset).
void ResetDeliveries();

}  // namespace platform
