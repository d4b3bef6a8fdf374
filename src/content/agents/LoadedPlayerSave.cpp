/*
 * Finds the player agent through the registry without creating it, and hands the agent out only
 * once it holds a save; the lookup for changes builds on the plain one and adds the warning.
 */
#include "content/agents/LoadedPlayerSave.h"

#include <string>

#include "content/catalogue/DataManager.h"
#include "engine/core/log.h"
#include "content/agents/LV_PlayerConfigAgent.h"

LV_PlayerConfigAgent* LoadedPlayerSave() {
  DataManager* registry = DataManager::InstanceNotAutoCreate();
  LV_PlayerConfigAgent* player = registry ? registry->playerDataProxy() : nullptr;
  return player && player->GetSaveData() ? player : nullptr;
}

LV_PlayerConfigAgent* LoadedPlayerSaveToChange(const char* change) {
  LV_PlayerConfigAgent* player = LoadedPlayerSave();
  // With no registry at all the change is dropped silently.
  if (!player && DataManager::InstanceNotAutoCreate())
    LOG_WARNING(std::string("DataHelper: ") + change + " before the player save is loaded; nothing changed");
  return player;
}
