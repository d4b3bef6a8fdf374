// Fuzzes the JSON record reader and the template shape checker: any input either parses or fails with a
// JsonError (never another exception, never a crash), and what parses writes back to text that reads the same.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/codec/json.h"
#include "engine/io/template.h"

namespace {
struct Item {
  int id = 0;
  std::optional<std::string> name;
  std::vector<float> values;
  BRIMVALE_JSON(Item, id, name, values)
};
struct Doc {
  std::uint64_t big = 0;
  std::int64_t stamp = 0;
  bool flag = false;
  double ratio = 0;
  std::vector<Item> items;
  engine::OrderedMap<std::string, int> counts;
  std::map<int, std::string> names;
  BRIMVALE_JSON(Doc, big, stamp, flag, ratio, items, counts, names)
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const Doc doc = engine::FromJson<Doc>(text);
    const auto written = engine::ToJson(doc);
    if (written) {
      const Doc again = engine::FromJson<Doc>(*written);
      if (engine::ToJson(again) != written) std::abort();
    }
  } catch (const engine::JsonError&) {
  }
  const auto t = engine::Template::Parse(text, "fuzz");
  if (!t && t.error().empty()) std::abort();
  return 0;
}
