#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

// A packaged text or binary file (".txt", ".json", ".bytes", ".csv", ".xml"), loaded by resource path.
class TextAsset {
 public:
  TextAsset(std::string name, std::vector<std::uint8_t> bytes) : name_(std::move(name)), bytes_(std::move(bytes)) {}

  const std::string& name() const { return name_; }
  // Lenient UTF-8, byte-order mark dropped.
  std::string text() const;
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }

 private:
  std::string name_;
  std::vector<std::uint8_t> bytes_;
};

}  // namespace engine
