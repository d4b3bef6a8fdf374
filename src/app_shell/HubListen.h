#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/scoped_connection.h"
#include "framework/hubs/HubEvent.h"

// Listens to a hub event for as long as the returned connection lives; the handler gets the record by reference. A
// raise without a record (a null payload) is logged and dropped, never handed on.
template <class T, class Handler>
[[nodiscard]] engine::ScopedConnection ListenHub(HubEvent<T>& event, const char* eventName, Handler handler) {
  return event.Connect([eventName, handler = std::move(handler)](std::shared_ptr<T> args) {
    if (!args) {
      LOG_WARNING(std::string(eventName) + " raised without its record; ignored");
      return;
    }
    handler(static_cast<const T&>(*args));
  });
}
