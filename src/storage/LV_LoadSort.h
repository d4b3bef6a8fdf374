#pragma once

// Load priority, shared by the local file loader and the download processors. The loader gives meaning only to
// High, Top and Independent (queue position); the download processors also use Independent, Independent2 and
// Background to pick a processor.
enum class LV_LoadSort { Normal = 0, High = 1, Top = 2, Independent = 10, Independent2 = 11, Background = 100 };
