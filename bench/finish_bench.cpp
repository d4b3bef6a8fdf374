// The finish panel's more-like-this choice over a gallery of 5,000 pictures, a third of them painted and a fifth
// locked behind a video, for both ways of choosing. The target is under 2 ms a choice.
#include <benchmark/benchmark.h>

#include <string>
#include <unordered_set>
#include <vector>

#include "paint_ui/finish/MoreLikeThis.h"

namespace {

constexpr int kPictures = 5000;
constexpr int kMax = 6;

struct Gallery {
  std::vector<SinglePictureInfo> pictures;
  std::unordered_set<std::string> painted, watched;
};

const Gallery& TheGallery() {
  static const Gallery gallery = [] {
    Gallery g;
    g.pictures.reserve(kPictures);
    for (int i = 0; i < kPictures; ++i) {
      SinglePictureInfo info;
      info.picNameID = "picture_" + std::to_string(i);
      info.unlockType = i % 5 == 0 ? PicUnlockType::Video : PicUnlockType::None;
      // The early part of the list is mostly painted: a player who works through the gallery in order.
      if (i < kPictures * 2 / 3 && i % 7 != 0) g.painted.insert(info.picNameID);
      if (i % 10 == 0) g.watched.insert(info.picNameID);
      g.pictures.push_back(std::move(info));
    }
    return g;
  }();
  return gallery;
}

void Choose(benchmark::State& state, float draw) {
  const Gallery& g = TheGallery();
  const MoreLikeThis chooser(g.pictures, kMax,
                             {[&g](const std::string& id) { return g.painted.count(id) > 0; },
                              [&g](const std::string& id) { return g.watched.count(id) > 0; }});
  size_t chosen = 0;
  for (auto _ : state) {
    auto list = chooser.Choose(draw);
    chosen = list.size();
    benchmark::DoNotOptimize(list);
  }
  state.counters["chosen"] = static_cast<double>(chosen);
}

void BM_MoreLikeThisAllInOrder(benchmark::State& state) { Choose(state, 0.2f); }
BENCHMARK(BM_MoreLikeThisAllInOrder)->Unit(benchmark::kMicrosecond);

void BM_MoreLikeThisAdFirst(benchmark::State& state) { Choose(state, 0.7f); }
BENCHMARK(BM_MoreLikeThisAdFirst)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
