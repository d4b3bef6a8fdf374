#pragma once

// Registers the event reward windows (the reward stack and the collection notice) with their card and touch area.
void RegisterRewardWindows();
