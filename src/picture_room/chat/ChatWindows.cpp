/*
 * Enters the two comment windows and the feed item's component into the type registry, tying each
 * authored field name to the member it fills. The windows bring their own registration, while the
 * item's is written here. The string keys stand apart from the C++ names, so renaming a member
 * does not change the key under which it is looked up.
 */
#include "picture_room/chat/ChatWindows.h"

#include "engine/core/type_registry.h"
#include "picture_room/chat/ChatItem.h"
#include "picture_room/chat/Panel_Chat.h"
#include "picture_room/chat/Panel_ChatMessage.h"
#include "ui/shared/SharedPictureViewTypes.h"

namespace {

void RegisterChatItem() {
  using engine::TypeRegistry;
  RegisterSharedPictureViewTypes();  // the watermark badge the item copies
  // A repeated call ends here, so the item's type is entered once however often the windows are
  // registered.
  if (TypeRegistry::Find("ChatItem")) return;
  TypeRegistry::Register<ChatItem>("ChatItem")
      .Field("rect_waterMarkPanel", &ChatItem::rect_waterMarkPanel)
      .Field("adIcon", &ChatItem::adIcon)
      .Field("btn_like", &ChatItem::btn_like)
      .Field("like_red", &ChatItem::like_red)
      .Field("like_number", &ChatItem::like_number)
      .Field("btn_paintBig", &ChatItem::btn_paintBig)
      .Field("btn_paint", &ChatItem::btn_paint)
      .Field("btn_save", &ChatItem::btn_save)
      .Field("btn_share", &ChatItem::btn_share)
      .Field("loading", &ChatItem::loading)
      .Field("m_rawImg", &ChatItem::m_rawImg)
      .Field("文字内容", &ChatItem::文字内容)
      .Field("框框", &ChatItem::框框)
      .Field("勾勾", &ChatItem::勾勾)
      .Field("外框", &ChatItem::外框)
      .Field("template_waterMarkPanel", &ChatItem::template_waterMarkPanel);
}

}  // namespace

void RegisterChatWindows() {
  Panel_Chat::Register();
  Panel_ChatMessage::Register();
  RegisterChatItem();
}
