// Downloaded story archives and check lists reach these parsers unchecked: whatever the bytes, they must answer
// none or a result, never crash or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "storage/LV_GushiAssetResolver.h"
#include "storage/LV_NetCheckConfigParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  if (auto archive = LV_GushiAssetResolver::ToStoryAsset(bytes)) {
    // What was read must write back and read again to the same assets.
    auto again = LV_GushiAssetResolver::ToStoryAsset(LV_GushiAssetResolver::ToStoryAssetBytesAndEncode(*archive));
    if (!again || again->assets.size() != archive->assets.size()) __builtin_trap();
  }
  LV_NetCheckConfigParser::ParseCompressdBytes(bytes);
  LV_NetCheckConfigParser::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
