// Parse speed of the configuration document: the built-in one of the app package and a synthetic 5 MB one, in
// MB/s of document text.
#include <benchmark/benchmark.h>

#include <string>

#include "content/configuration/LV_ConfigResolver.h"
#include "engine/io/codec/zip.h"
#include "engine/io/files.h"

namespace {

// Each benchmark makes its text once, in a function static, and passes it to Parse, so file
// reading, unzipping and generating stay out of the timed loop. The built-in document is the first
// entry of a zip file; if reading or unzipping fails the text is empty, and Parse skips the run
// with an error.
std::string BuiltInDocument() {
  auto bytes = engine::files::ReadAllBytes(std::string(BRIMVALE_PACKAGE_DIR) + "/resources/Data/ConfigData.json.bytes");
  if (!bytes) return {};
  auto text = engine::ZipFirstEntry(*bytes);
  return text ? std::string(text->begin(), text->end()) : std::string();
}

// Rows shaped like the catalogue's, until the text reaches the wanted size.
std::string SyntheticDocument(size_t target_bytes) {
  std::string out = R"({"Global": [{"c_id": 0, "c_data": "1"}], "Picture": [)";
  // The size is checked before each row, so the text passes the target by less than one row plus
  // the closing brackets.
  for (int i = 0; out.size() < target_bytes; ++i) {
    if (i) out += ',';
    // A row takes over 200 bytes, so 5 MB holds fewer than 27000 of them and 100000 - i stays
    // positive.
    out += R"({"c_id": )" + std::to_string(i) + R"(, "c_name": "picture_)" + std::to_string(i) +
           R"(", "c_class": "Animals", "c_viceclass": "Top,GIF", "c_order": )" + std::to_string(i % 97) +
           R"(, "c_all_order": )" + std::to_string(100000 - i) +
           R"(, "c_local": 0, "c_newFlag": 1, "c_icon_color_type": "2", "c_feature": "hot,like",)"
           R"( "c_valid_type": "date", "c_valid_date": "2025-01-01", "c_end_date": "2030-12-31 23:59"})";
  }
  return out + "]}";
}

void Parse(benchmark::State& state, const std::string& text) {
  if (text.empty()) {
    state.SkipWithError("no document (build the package first)");
    return;
  }
  for (auto _ : state) {
    auto data = LV_ConfigResolver::Parse(text);
    // Keeps the otherwise unused result, and so the parse, from being optimised away.
    benchmark::DoNotOptimize(data);
  }
  // Total bytes over all iterations, from which the library works out the throughput.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.counters["document_bytes"] = static_cast<double>(text.size());
}

void BM_ParseBuiltInDocument(benchmark::State& state) {
  static const std::string text = BuiltInDocument();
  Parse(state, text);
}
BENCHMARK(BM_ParseBuiltInDocument)->Unit(benchmark::kMillisecond);

void BM_ParseSynthetic5MBDocument(benchmark::State& state) {
  static const std::string text = SyntheticDocument(5 * 1024 * 1024);
  Parse(state, text);
}
BENCHMARK(BM_ParseSynthetic5MBDocument)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
