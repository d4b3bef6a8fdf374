#pragma once

// The data layer's start-up registration (explicit, called once by the executable and by the test world; later
// calls do nothing): the data manager becomes where the picture views' textures come from.
void RegisterContentModule();
