#pragma once

// The order of colour groups formed by colour (pictures whose metadata has no groups).
enum class RoomGroupSortType {
  总面积最大的排前面 = 0,          // largest total pixel count first
  块数最少的排前面 = 1,            // fewest rooms first
  色块最多的排前面 = 2,            // most rooms first
  色块平均像素数量大的排前面 = 3,  // largest average room pixel count first
};
