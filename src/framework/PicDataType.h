#pragma once

// The kind of a picture record; it also decides the folder of a picture's files on the network.
enum class PicDataType { Normal = 0, Daily = 1, Christmas = 2, Storybook = 3 };
