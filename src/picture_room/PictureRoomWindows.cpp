#include "picture_room/PictureRoomWindows.h"

void RegisterPictureRoomWindows() {}
