#pragma once

// The framework's start-up registration (explicit, called once by the executable and by the test world; later
// calls do nothing): world-reset hooks for the framework's static state (the event hubs, the sprite cache).
void RegisterFrameworkModule();
