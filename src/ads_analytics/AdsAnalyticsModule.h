#pragma once

// Start-up registration of the analytics and SDK layer: the host replies' delivery, the per-frame waits of the
// dynamic links and the remote-configuration records, and the static resets of the world. Called once at start-up
// and in test set-up (nothing here registers itself).
void RegisterAdsAnalyticsModule();
