#pragma once

#include <any>
#include <functional>
#include <string>

#include "framework/LVKeyedValues.h"

// One message of the message centre: its type (never empty), an optional sender and content, an optional reply
// callback through which a listener answers the sender, and extra keyed values.
class LVEvent : public LVKeyedValues {
 public:
  using MessageReplyDelegate = std::function<void(std::any)>;

  // An empty type throws std::invalid_argument("Message() : messageType should not be null !").
  explicit LVEvent(std::string messageType);
  LVEvent(std::string messageType, std::any sender);
  LVEvent(std::string messageType, std::any sender, std::any content);
  LVEvent(std::string messageType, std::any sender, std::any content, const Entries* dataDic);

  std::string type;
  std::any sender;
  std::any content;
  MessageReplyDelegate reply;

  // Dispatches this message through the message centre.
  void Send();

  static void SendMsg(const std::string& messageType);
  static void SendMsg(const std::string& messageType, std::any content);
  static void SendMsg(const std::string& messageType, MessageReplyDelegate reply);
};
