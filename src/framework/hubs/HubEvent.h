#pragma once

#include <memory>
#include <utility>

#include "engine/core/delegate.h"

// An event of a hub whose payload is a record: handlers get the record as a shared pointer, so one may keep
// it. Raise through RaiseEvent, which builds the record only when someone listens:
//
//   RaiseEvent(GameResponse::Paint::onPaintRoom, [&](PaintRoomArgs& a) { a.roomID = room; ... });
template <class T>
using HubEvent = engine::Delegate<std::shared_ptr<T>>;

template <class T, class Fill>
void RaiseEvent(HubEvent<T>& event, Fill&& fill) {
  if (!event.HasHandlers()) return;
  auto args = std::make_shared<T>();
  std::forward<Fill>(fill)(*args);
  event.Raise(args);
}

template <class T>
void RaiseEvent(HubEvent<T>& event) {
  RaiseEvent(event, [](T&) {});
}
