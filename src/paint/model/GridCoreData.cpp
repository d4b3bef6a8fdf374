/*
 * Defines the shared grid pointer, which is null until it is assigned.
 */
#include "paint/model/GridCoreData.h"

std::shared_ptr<GridCoreData> GridCoreData::current;
