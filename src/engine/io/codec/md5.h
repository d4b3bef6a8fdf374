#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// Any thread. MD5 through OpenSSL EVP, fed in blocks (callers streaming a file feed 1 MiB at a time).
class Md5 {
 public:
  Md5();
  ~Md5();
  Md5(const Md5&) = delete;
  Md5& operator=(const Md5&) = delete;

  void Update(std::span<const std::uint8_t> data);
  void Update(std::string_view data);
  // The 16-byte digest; the hasher starts over afterwards.
  std::array<std::uint8_t, 16> Finish();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// 32 lower-case hexadecimal characters.
std::string Md5Hex(std::span<const std::uint8_t> data);
std::string Md5Hex(std::string_view data);
// 24 Base64 characters ending "==".
std::string Md5Base64(std::span<const std::uint8_t> data);

std::string HexLower(std::span<const std::uint8_t> data);

}  // namespace engine
