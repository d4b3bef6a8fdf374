#pragma once

// The result of an image-data load.
enum class LoadResultType { Success = 0, Failed = 1, Failed_NetLoadingTimeout = 2, Failed_NetLoadingAbort = 3 };
