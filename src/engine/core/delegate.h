#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/scoped_connection.h"

namespace engine {

// A multicast delegate with identity. Handlers are:
//   Add(obj, &T::Method)  identity (obj, member); engine-object targets are held by handle and skipped once gone
//   Add(&Function)        identity: the function
//   Add(lambda)           identity: the returned token; or Connect(lambda), which gives a ScopedConnection that
//                         may outlive the delegate
// A double add runs twice; Remove takes the last equal entry. Raise runs an immutable snapshot, in order: a handler
// removed meanwhile still runs, one added meanwhile does not; a throw stops the rest and reaches the raiser.
// Add and Remove copy the list under a mutex (any thread); Raise takes the snapshot under the same mutex and never
// allocates. HasHandlers() lets the raiser skip building the payload.
template <class... Args>
class Delegate {
 public:
  using Token = uint64_t;

  Delegate() = default;
  Delegate(const Delegate&) = delete;
  Delegate& operator=(const Delegate&) = delete;

  template <class T>
  void Add(T* object, void (T::*method)(Args...)) {
    Entry e = MemberEntry(object, method);
    T* raw = object;
    if constexpr (std::is_base_of_v<Object, T>) {
      Handle<T> h(object);
      e.call = [h, method](Args... a) {
        if (T* t = h.Get()) (t->*method)(std::forward<Args>(a)...);
      };
    } else {
      e.call = [raw, method](Args... a) { (raw->*method)(std::forward<Args>(a)...); };
    }
    Append(std::move(e));
  }
  template <class T>
  void Remove(T* object, void (T::*method)(Args...)) {
    RemoveLast(MemberEntry(object, method));
  }

  void Add(void (*function)(Args...)) {
    Entry e;
    e.kind = Kind::Function;
    e.function = reinterpret_cast<void (*)()>(function);
    e.call = function;
    Append(std::move(e));
  }
  void Remove(void (*function)(Args...)) {
    Entry e;
    e.kind = Kind::Function;
    e.function = reinterpret_cast<void (*)()>(function);
    RemoveLast(e);
  }

  template <class F, class = std::enable_if_t<std::is_invocable_v<F&, Args...> && !std::is_pointer_v<std::decay_t<F>> &&
                                              !std::is_function_v<std::remove_reference_t<F>>>>
  Token Add(F&& handler) {
    Entry e;
    e.kind = Kind::Token;
    e.token = next_token_.fetch_add(1);
    e.call = std::function<void(Args...)>(std::forward<F>(handler));
    Token t = e.token;
    Append(std::move(e));
    return t;
  }
  void Remove(Token token) {
    Entry e;
    e.kind = Kind::Token;
    e.token = token;
    RemoveLast(e);
  }
  template <class F>
  [[nodiscard]] ScopedConnection Connect(F&& handler) {
    Token t = Add(std::function<void(Args...)>(std::forward<F>(handler)));
    // The connection may outlive the delegate (a component's event, torn down before its listeners): it holds the
    // delegate's life token weakly and does nothing once the delegate is gone.
    std::weak_ptr<Delegate*> life = LifeToken();
    return ScopedConnection([life, t] {
      if (auto self = life.lock()) (*self)->Remove(t);
    });
  }

  bool HasHandlers() const {
    std::lock_guard lock(mutex_);
    return list_ && !list_->empty();
  }
  size_t Count() const {
    std::lock_guard lock(mutex_);
    return list_ ? list_->size() : 0;
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    list_.reset();
  }

  void Raise(Args... args) const {
    std::shared_ptr<const std::vector<Entry>> snapshot;
    {
      std::lock_guard lock(mutex_);
      snapshot = list_;
    }
    if (!snapshot) return;
    for (const Entry& e : *snapshot) e.call(args...);
  }
  void operator()(Args... args) const { Raise(args...); }

 private:
  enum class Kind : uint8_t { Member, Function, Token };
  struct Entry {
    Kind kind = Kind::Token;
    const void* object = nullptr;
    const std::type_info* type = nullptr;
    std::array<unsigned char, 16> member{};
    void (*function)() = nullptr;
    Token token = 0;
    std::function<void(Args...)> call;

    bool SameAs(const Entry& o) const {
      if (kind != o.kind) return false;
      switch (kind) {
        case Kind::Member: return object == o.object && *type == *o.type && member == o.member;
        case Kind::Function: return function == o.function;
        case Kind::Token: return token == o.token;
      }
      return false;
    }
  };

  template <class T>
  static Entry MemberEntry(T* object, void (T::*method)(Args...)) {
    static_assert(sizeof(method) <= 16, "member pointer larger than expected");
    Entry e;
    e.kind = Kind::Member;
    e.object = object;
    e.type = &typeid(T);
    std::memcpy(e.member.data(), &method, sizeof(method));
    return e;
  }

  void Append(Entry e) {
    std::lock_guard lock(mutex_);
    auto next = list_ ? std::make_shared<std::vector<Entry>>(*list_) : std::make_shared<std::vector<Entry>>();
    next->push_back(std::move(e));
    list_ = std::move(next);
  }

  void RemoveLast(const Entry& key) {
    std::lock_guard lock(mutex_);
    if (!list_) return;
    for (size_t i = list_->size(); i-- > 0;) {
      if ((*list_)[i].SameAs(key)) {
        auto next = std::make_shared<std::vector<Entry>>(*list_);
        next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
        list_ = std::move(next);
        return;
      }
    }
  }

  std::shared_ptr<Delegate*> LifeToken() {
    std::lock_guard lock(mutex_);
    if (!life_) life_ = std::make_shared<Delegate*>(this);
    return life_;
  }

  mutable std::mutex mutex_;
  std::shared_ptr<const std::vector<Entry>> list_;
  std::shared_ptr<Delegate*> life_;  // made by the first Connect; connections watch it
  inline static std::atomic<Token> next_token_{1};
};

}  // namespace engine
