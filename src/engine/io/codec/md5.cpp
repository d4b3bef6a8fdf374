/*
 * Computes MD5 digests by feeding bytes to one OpenSSL context and turns them into hexadecimal or
 * Base64 text. The constructor readies the context, Update may run many times, and Finish reads
 * the digest and readies the context again. The one-shot helpers run that whole sequence on a
 * local hasher.
 */
#include "engine/io/codec/md5.h"

#include <openssl/evp.h>

#include <algorithm>

#include "engine/io/codec/base64.h"

namespace engine {

struct Md5::State {
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  ~State() { EVP_MD_CTX_free(ctx); }
};

Md5::Md5() : state_(std::make_unique<State>()) { EVP_DigestInit_ex(state_->ctx, EVP_md5(), nullptr); }

Md5::~Md5() = default;

void Md5::Update(std::span<const std::uint8_t> data) {
  constexpr std::size_t kBlock = std::size_t{1} << 20;
  // Splitting doesn't change the digest: 2.5 MiB goes in as 1, 1 and 0.5 MiB. Empty data makes no
  // call.
  for (std::size_t off = 0; off < data.size(); off += kBlock) {
    EVP_DigestUpdate(state_->ctx, data.data() + off, std::min(kBlock, data.size() - off));
  }
}

void Md5::Update(std::string_view data) {
  Update(std::span(reinterpret_cast<const std::uint8_t*>(data.data()), data.size()));
}

std::array<std::uint8_t, 16> Md5::Finish() {
  std::array<std::uint8_t, 16> digest{};
  unsigned int len = 0;
  EVP_DigestFinal_ex(state_->ctx, digest.data(), &len);
  // A finalized context takes no more data until it is initialized again, so this lets the same
  // object hash the next message.
  EVP_DigestInit_ex(state_->ctx, EVP_md5(), nullptr);
  return digest;
}

std::string HexLower(std::span<const std::uint8_t> data) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(data.size() * 2);
  for (const std::uint8_t b : data) {
    // The high half comes first, so 0x0A gives "0a" and every byte gives two characters.
    out.push_back(kHex[b >> 4]);
    out.push_back(kHex[b & 0xF]);
  }
  return out;
}

std::string Md5Hex(std::span<const std::uint8_t> data) {
  Md5 md5;
  md5.Update(data);
  const auto digest = md5.Finish();
  return HexLower(digest);
}

std::string Md5Hex(std::string_view data) {
  return Md5Hex(std::span(reinterpret_cast<const std::uint8_t*>(data.data()), data.size()));
}

std::string Md5Base64(std::span<const std::uint8_t> data) {
  Md5 md5;
  md5.Update(data);
  const auto digest = md5.Finish();
  return Base64Encode(digest);
}

}  // namespace engine
