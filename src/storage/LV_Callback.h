#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// A listener with identity, for the lists that ignore a listener already added: copies of one LV_Callback are
// the same listener, two made separately (even from equal lambdas) are different ones. An empty one is "null".
template <class... Args>
class LV_Callback {
 public:
  LV_Callback() = default;
  LV_Callback(std::nullptr_t) {}
  template <class F,
            class = std::enable_if_t<std::is_invocable_v<F&, Args...> && !std::is_same_v<std::decay_t<F>, LV_Callback>>>
  LV_Callback(F&& fn) {  // NOLINT: implicit, so a lambda can be passed where a listener is expected
    if constexpr (std::is_constructible_v<bool, const std::decay_t<F>&>) {
      if (!static_cast<bool>(fn)) return;
    }
    fn_ = std::make_shared<const std::function<void(Args...)>>(std::forward<F>(fn));
  }

  explicit operator bool() const { return fn_ != nullptr; }
  void operator()(Args... args) const {
    if (fn_) (*fn_)(std::forward<Args>(args)...);
  }
  bool operator==(const LV_Callback& other) const { return fn_ == other.fn_; }

 private:
  std::shared_ptr<const std::function<void(Args...)>> fn_;
};

// Appends a listener unless it is null or already in the list.
template <class... Args>
void AddListenerOnce(std::vector<LV_Callback<Args...>>& list, const LV_Callback<Args...>& listener) {
  if (!listener || std::find(list.begin(), list.end(), listener) != list.end()) return;
  list.push_back(listener);
}

// Calls every listener in the order added, over a copy of the list: a listener may add or remove listeners.
template <class... Args, class... Values>
void CallListeners(const std::vector<LV_Callback<Args...>>& list, Values&&... values) {
  const auto snapshot = list;
  for (const auto& l : snapshot) l(values...);
}
