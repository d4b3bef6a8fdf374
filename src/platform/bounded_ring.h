#pragma once

#include <cstddef>
#include <deque>
#include <utility>
#include <vector>

namespace platform {

// The newest `capacity` items of a record that would otherwise grow for the whole run (calls, links, events kept
// for reading back). The oldest item goes when a new one comes in at capacity; `dropped()` tells how many went.
// Not locked: the owner guards it.
template <class T>
class BoundedRing {
 public:
  explicit BoundedRing(size_t capacity) : capacity_(capacity == 0 ? 1 : capacity) {}

  void Push(T item) {
    if (items_.size() >= capacity_) {
      items_.pop_front();
      dropped_++;
    }
    items_.push_back(std::move(item));
  }
  // A smaller capacity drops the oldest items at once.
  void SetCapacity(size_t capacity) {
    capacity_ = capacity == 0 ? 1 : capacity;
    while (items_.size() > capacity_) {
      items_.pop_front();
      dropped_++;
    }
  }
  void Clear() {
    items_.clear();
    dropped_ = 0;
  }

  std::vector<T> Snapshot() const { return {items_.begin(), items_.end()}; }
  const std::deque<T>& items() const { return items_; }
  size_t size() const { return items_.size(); }
  size_t capacity() const { return capacity_; }
  size_t dropped() const { return dropped_; }

 private:
  size_t capacity_;
  size_t dropped_ = 0;
  std::deque<T> items_;
};

}  // namespace platform
