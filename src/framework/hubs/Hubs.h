#pragma once

// Every hub of the app, and their reset. Subsystems include the hub they use (GameResponse.h, UIAction.h...).
#include "framework/hubs/GameResponse.h"
#include "framework/hubs/LorviResponse.h"
#include "framework/hubs/StatisticsActionImageShow.h"
#include "framework/hubs/StatisticsRequest.h"
#include "framework/hubs/UIAction.h"
#include "framework/hubs/UIAction_2.h"
#include "framework/hubs/UIBridge.h"
#include "framework/hubs/UIEventAction.h"
#include "framework/hubs/WindowEvents.h"

// Drops every handler of every hub and restores the hubs' shared values (world reset, test set-up).
void ResetAllHubs();
