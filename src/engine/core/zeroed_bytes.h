#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// A fixed-size byte buffer that starts all zero without writing its bytes: a large one is mapped from the system's
// zero pages, so a page costs nothing until it is first written (a 2048 x 2048 mask that is never painted stays
// free), and a small one comes zeroed from calloc. It can also adopt a vector's bytes, with no copy. Move-only.
class ZeroedBytes {
 public:
  ZeroedBytes() = default;
  explicit ZeroedBytes(std::size_t size);
  explicit ZeroedBytes(std::vector<std::uint8_t>&& adopted);
  ~ZeroedBytes() { Release(); }
  ZeroedBytes(ZeroedBytes&& other) noexcept { *this = std::move(other); }
  ZeroedBytes& operator=(ZeroedBytes&& other) noexcept;
  ZeroedBytes(const ZeroedBytes&) = delete;
  ZeroedBytes& operator=(const ZeroedBytes&) = delete;

  std::uint8_t* data() { return data_; }
  const std::uint8_t* data() const { return data_; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  std::uint8_t& operator[](std::size_t i) { return data_[i]; }
  std::uint8_t operator[](std::size_t i) const { return data_[i]; }
  std::span<std::uint8_t> span() { return {data_, size_}; }
  std::span<const std::uint8_t> span() const { return {data_, size_}; }
  // Frees the bytes; the buffer is empty afterwards.
  void Release();

 private:
  enum class Kind : std::uint8_t { None, Heap, Mapped, Vector };
  std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
  Kind kind_ = Kind::None;
  std::vector<std::uint8_t> vector_;  // the adopted bytes, when kind_ is Vector
};

}  // namespace engine
