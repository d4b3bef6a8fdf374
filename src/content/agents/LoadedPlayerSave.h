#pragma once

class LV_PlayerConfigAgent;

// The data registry's player agent once its save is loaded. The registry makes the agent at once and loads the
// save later in its start-up load: until then the agent holds no save, and the data facades answer neutral values
// instead of reaching into it. Main thread.
LV_PlayerConfigAgent* LoadedPlayerSave();

// The same agent for a change of the save; a change asked for while the registry exists but its save is not loaded
// yet is dropped with a warning naming `change`.
LV_PlayerConfigAgent* LoadedPlayerSaveToChange(const char* change);
