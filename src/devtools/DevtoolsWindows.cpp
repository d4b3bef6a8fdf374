#include "devtools/DevtoolsWindows.h"

void RegisterDevtoolsWindows() {}
