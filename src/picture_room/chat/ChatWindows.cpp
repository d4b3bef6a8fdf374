#include "picture_room/chat/ChatWindows.h"

#include "picture_room/chat/Panel_Chat.h"
#include "picture_room/chat/Panel_ChatMessage.h"

void RegisterChatWindows() {
  Panel_Chat::Register();
  Panel_ChatMessage::Register();
}
