#pragma once

#include <optional>
#include <string>
#include <utility>

namespace engine {

// The answer of a fallible codec or file call: a value, or none with the reason. Callers test it like an
// optional; the reason is what the failure path logs.
template <class T>
class Result {
 public:
  Result(T value) : value_(std::move(value)) {}  // NOLINT: implicit, so `return bytes;` reads naturally
  static Result Fail(std::string reason) {
    Result r;
    r.error_ = std::move(reason);
    return r;
  }

  explicit operator bool() const { return value_.has_value(); }
  bool ok() const { return value_.has_value(); }
  T& operator*() { return *value_; }
  const T& operator*() const { return *value_; }
  T* operator->() { return &*value_; }
  const T* operator->() const { return &*value_; }
  T& value() { return *value_; }
  const T& value() const { return *value_; }
  std::optional<T>& optional() { return value_; }
  // Empty on success.
  const std::string& error() const { return error_; }

 private:
  Result() = default;
  std::optional<T> value_;
  std::string error_;
};

}  // namespace engine
