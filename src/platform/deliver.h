#pragma once

#include <functional>

namespace platform {

// The phone services answer asynchronously: their completions and replies run on the main thread, never inside
// the call that asked, and no earlier than the next frame. Any thread may post.
void DeliverLater(std::function<void()> fn);

// Hooks the deliveries into the engine's frame (platform events: a new frame; publish: run what is due) and the
// world reset. Called once at start-up and in test set-up.
void RegisterDeliveries();

// Without the engine (unit tests stepping by hand): one frame's worth, i.e. advance and run what is due.
void RunDueDeliveries();
void AdvanceDeliveryFrame();
void RunPostedDeliveries();

// Drops everything queued (world reset).
void ResetDeliveries();

}  // namespace platform
