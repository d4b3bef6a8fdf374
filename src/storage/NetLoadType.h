#pragma once

// What a download produces.
enum class NetLoadType { Bytes = 0, Texture = 1, TextureBundle = 2 };

// How a download attempt ended.
enum class NetLoadResultType { NoError = 0, Error = 1, Error_NoNet = 2, Timeout = 3, Abort = 4 };
