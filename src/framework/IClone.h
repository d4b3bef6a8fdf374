#pragma once

#include <memory>

// A record that can make an independent copy of itself (LVMETHODExt::CloneAll).
template <class T>
class IClone {
 public:
  virtual ~IClone() = default;
  virtual std::shared_ptr<T> Clone() const = 0;
};
