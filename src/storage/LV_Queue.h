#pragma once

#include <cstddef>
#include <deque>
#include <utility>

// The ordered list behind every load queue: the head is element 0. Takes no lock and has no capacity limit.
// Dequeue, Peek, Find and FindAndRemove answer the type's default value when there is nothing to give.
template <class T>
class LV_Queue {
 public:
  T& operator[](std::size_t index) { return items_[index]; }
  const T& operator[](std::size_t index) const { return items_[index]; }
  std::size_t Count() const { return items_.size(); }

  void InsertToFirst(T obj) { items_.push_front(std::move(obj)); }
  void Enqueue(T obj) { items_.push_back(std::move(obj)); }
  void Insert(std::size_t index, T item) {
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
  }

  T Dequeue() {
    if (items_.empty()) return T{};
    T head = std::move(items_.front());
    items_.pop_front();
    return head;
  }
  T Peek() const { return items_.empty() ? T{} : items_.front(); }
  void Clear() { items_.clear(); }

  template <class Match>
  bool Exist(Match&& match) const {
    for (const auto& item : items_) {
      if (match(item)) return true;
    }
    return false;
  }
  template <class Match>
  T Find(Match&& match) const {
    for (const auto& item : items_) {
      if (match(item)) return item;
    }
    return T{};
  }
  template <class Match>
  T FindAndRemove(Match&& match) {
    for (auto it = items_.begin(); it != items_.end(); ++it) {
      if (match(*it)) {
        T found = std::move(*it);
        items_.erase(it);
        return found;
      }
    }
    return T{};
  }

  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  std::deque<T> items_;
};
