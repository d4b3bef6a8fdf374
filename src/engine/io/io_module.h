#pragma once

namespace engine {

// The io module's start-up registration (explicit, no static initialisers): the engine's resource types,
// template scenes, the preference store's main-thread test, and the world-reset hooks (preferences reloaded,
// resource and template caches emptied). Safe to call more than once.
void RegisterIoModule();

}  // namespace engine
