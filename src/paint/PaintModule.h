#pragma once

// The painting's start-up registration (explicit, called once by the executable and by the test world; later calls
// do nothing): the picture container reader that the data layer loads pictures with, and the room finder's world
// reset.
void RegisterPaintModule();
