#include "engine/core/zeroed_bytes.h"

#include <sys/mman.h>

#include <cstdlib>
#include <new>
#include <utility>

namespace engine {
namespace {
// From one huge page up: such buffers are written whole or read as one, so fewer, larger page faults pay. Below it
// the heap wins: it hands back pages already in memory, where a fresh mapping faults on every page again.
constexpr std::size_t kMapFrom = std::size_t{2} << 20;
}  // namespace

ZeroedBytes::ZeroedBytes(std::size_t size) : size_(size) {
  if (size == 0) return;
  if (size >= kMapFrom) {
    void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    madvise(p, size, MADV_HUGEPAGE);
    data_ = static_cast<std::uint8_t*>(p);
    kind_ = Kind::Mapped;
    return;
  }
  data_ = static_cast<std::uint8_t*>(std::calloc(size, 1));
  if (!data_) throw std::bad_alloc();
  kind_ = Kind::Heap;
}

ZeroedBytes::ZeroedBytes(std::vector<std::uint8_t>&& adopted)
    : size_(adopted.size()), kind_(Kind::Vector), vector_(std::move(adopted)) {
  data_ = vector_.data();
}

ZeroedBytes& ZeroedBytes::operator=(ZeroedBytes&& other) noexcept {
  if (this == &other) return *this;
  Release();
  data_ = std::exchange(other.data_, nullptr);
  size_ = std::exchange(other.size_, 0);
  kind_ = std::exchange(other.kind_, Kind::None);
  vector_ = std::move(other.vector_);
  other.vector_ = {};
  return *this;
}

void ZeroedBytes::Release() {
  switch (kind_) {
    case Kind::Mapped: munmap(data_, size_); break;
    case Kind::Heap: std::free(data_); break;
    case Kind::Vector: std::vector<std::uint8_t>().swap(vector_); break;
    case Kind::None: break;
  }
  data_ = nullptr;
  size_ = 0;
  kind_ = Kind::None;
}

}  // namespace engine
