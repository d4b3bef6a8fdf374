#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/hubs/LVEvent.h"
#include "framework/LVSingleton.h"

// The message centre: listeners keyed by message-type strings, each list ordered by descending priority (equal
// priorities keep their adding order). Ordinary listeners run first, then the global ones. Each send dispatches a
// snapshot of the lists taken when it starts, so a listener added during a dispatch is first called by the next
// send, one removed during it is skipped, and a send made from inside a listener (nested) loses no one.
// Main thread only.
class LVCenter : public LVSingleton<LVCenter> {
 public:
  // A callback with an identity, so the same object and operation is registered once and can be removed again.
  class DispatchEvent {
   public:
    DispatchEvent() = default;
    template <class T>
    DispatchEvent(T* target, void (T::*method)(LVEvent&))
        : call_([target, method](LVEvent& e) { (target->*method)(e); }), target_(target) {
      static_assert(sizeof(method) <= sizeof(Operation));
      std::memcpy(operation_.data(), &method, sizeof(method));
    }
    DispatchEvent(void (*fn)(LVEvent&)) : call_(fn) {  // NOLINT: implicit on purpose
      std::memcpy(operation_.data(), &fn, sizeof(fn));
    }
    // A lambda owned by `owner`: the owner is the identity (one such listener per owner and type).
    DispatchEvent(const void* owner, std::function<void(LVEvent&)> fn) : call_(std::move(fn)), target_(owner) {}

    explicit operator bool() const { return static_cast<bool>(call_); }
    void operator()(LVEvent& e) const { call_(e); }
    bool SameAs(const DispatchEvent& other) const { return target_ == other.target_ && operation_ == other.operation_; }

   private:
    using Operation = std::array<unsigned char, 2 * sizeof(void*)>;
    std::function<void(LVEvent&)> call_;
    const void* target_ = nullptr;
    Operation operation_{};
  };

  struct ListenerInfo {
    DispatchEvent dispachEvent;
    int priority = 0;
  };

  void AddListener(const std::string& messageType, DispatchEvent dispachEvent, int priority = 0);
  void AddGlobalListener(const std::string& messageType, DispatchEvent dispachEvent, int priority = 0);
  void RemoveListener(const std::string& messageType, const DispatchEvent& dispachEvent);
  // Clears every ordinary listener; global ones stay.
  void RemoveAllListener();
  // Null is ignored.
  void SendMessage(LVEvent* message);

 private:
  using Listeners = std::vector<std::shared_ptr<ListenerInfo>>;
  static void Insert(std::map<std::string, Listeners>& map, const std::string& messageType, DispatchEvent e,
                     int priority);
  void Dispatch(LVEvent& message);

  std::map<std::string, Listeners> m_DicMessageEvents;
  std::map<std::string, Listeners> m_DicGlobalMessageEvents;
};
