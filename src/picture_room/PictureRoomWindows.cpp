#include "picture_room/PictureRoomWindows.h"

#include "picture_room/chat/ChatWindows.h"

void RegisterPictureRoomWindows() { RegisterChatWindows(); }
