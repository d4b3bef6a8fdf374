#include "framework/LVCenter.h"

#include <algorithm>
#include <utility>

void LVCenter::Insert(std::map<std::string, Listeners>& map, const std::string& messageType, DispatchEvent e,
                      int priority) {
  if (messageType.empty() || !e) return;
  Listeners& list = map[messageType];
  for (const auto& info : list)
    if (info->dispachEvent.SameAs(e)) return;
  auto at = std::find_if(list.begin(), list.end(), [&](const auto& info) { return info->priority < priority; });
  list.insert(at, std::make_shared<ListenerInfo>(ListenerInfo{std::move(e), priority}));
}

void LVCenter::AddListener(const std::string& messageType, DispatchEvent dispachEvent, int priority) {
  Insert(m_DicMessageEvents, messageType, std::move(dispachEvent), priority);
}

void LVCenter::AddGlobalListener(const std::string& messageType, DispatchEvent dispachEvent, int priority) {
  Insert(m_DicGlobalMessageEvents, messageType, std::move(dispachEvent), priority);
}

void LVCenter::RemoveListener(const std::string& messageType, const DispatchEvent& dispachEvent) {
  auto it = m_DicMessageEvents.find(messageType);
  if (it == m_DicMessageEvents.end()) return;
  Listeners& list = it->second;
  for (auto i = list.begin(); i != list.end(); ++i) {
    if (!(*i)->dispachEvent.SameAs(dispachEvent)) continue;
    // A dispatch in progress holds the same record: clearing it makes that dispatch skip it.
    (*i)->dispachEvent = {};
    (*i)->priority = -1;
    list.erase(i);
    break;
  }
  if (list.empty()) m_DicMessageEvents.erase(it);
}

void LVCenter::RemoveAllListener() {
  for (auto& [type, list] : m_DicMessageEvents) {
    for (auto& info : list) {
      info->dispachEvent = {};
      info->priority = -1;
    }
  }
  m_DicMessageEvents.clear();
}

void LVCenter::SendMessage(LVEvent* message) {
  if (!message) return;
  Dispatch(*message);
}

void LVCenter::Dispatch(LVEvent& message) {
  // Each send has its own snapshot: a nested send from a listener cannot empty the outer one's list.
  Listeners snapshot;
  auto take = [&](const std::map<std::string, Listeners>& map) {
    snapshot.clear();
    auto it = map.find(message.type);
    if (it != map.end()) snapshot = it->second;
  };
  auto run = [&] {
    for (const auto& info : snapshot) {
      // Copy the callback: a listener that removes itself must not destroy the function it runs in.
      DispatchEvent call = info->dispachEvent;
      if (call) call(message);
    }
  };
  take(m_DicMessageEvents);
  run();
  take(m_DicGlobalMessageEvents);
  run();
}
