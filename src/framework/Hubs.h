#pragma once

// Every hub of the app, and their reset. Subsystems include the hub they use (GameResponse.h, UIAction.h...).
#include "framework/GameResponse.h"
#include "framework/LorviResponse.h"
#include "framework/StatisticsActionImageShow.h"
#include "framework/UIAction.h"
#include "framework/UIAction_2.h"
#include "framework/UIBridge.h"
#include "framework/UIEventAction.h"

// Drops every handler of every hub and restores the hubs' shared values (world reset, test set-up).
void ResetAllHubs();
