#include "home/HomeWindows.h"

void RegisterHomeWindows() {}
