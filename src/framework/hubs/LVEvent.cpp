/*
 * Builds messages and hands them to the message centre, with the constructors chained so that all
 * of them pass the same type check.
 */
#include "framework/hubs/LVEvent.h"

#include <stdexcept>
#include <utility>

#include "framework/LVCenter.h"

// Tests the member, since messageType has already been moved from.
LVEvent::LVEvent(std::string messageType) : type(std::move(messageType)) {
  if (type.empty()) throw std::invalid_argument("Message() : messageType should not be null !");
}

LVEvent::LVEvent(std::string messageType, std::any s) : LVEvent(std::move(messageType)) { sender = std::move(s); }

LVEvent::LVEvent(std::string messageType, std::any s, std::any c) : LVEvent(std::move(messageType), std::move(s)) {
  content = std::move(c);
}

LVEvent::LVEvent(std::string messageType, std::any s, std::any c, const Entries* dataDic)
    : LVEvent(std::move(messageType), std::move(s), std::move(c)) {
  CopyFrom(dataDic);
}

// Passes a raw pointer; for SendMsg it points to a local, so a listener must not keep it after the
// call.
void LVEvent::Send() { LVCenter::Instance()->SendMessage(this); }

void LVEvent::SendMsg(const std::string& messageType) { LVEvent(messageType).Send(); }

void LVEvent::SendMsg(const std::string& messageType, std::any c) {
  LVEvent e(messageType);
  e.content = std::move(c);
  e.Send();
}

// A bare lambda converts equally well to std::any, making the call ambiguous; pass a
// MessageReplyDelegate.
void LVEvent::SendMsg(const std::string& messageType, MessageReplyDelegate r) {
  LVEvent e(messageType);
  e.reply = std::move(r);
  e.Send();
}
