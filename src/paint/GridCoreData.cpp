/*
 * Defines the shared pointer to the current GridCoreData, empty at start.
 */
#include "paint/GridCoreData.h"

std::shared_ptr<GridCoreData> GridCoreData::current;
