// The daily tab's list at 1080x1920 over 366 days: the rebuild of both lists for a day (ForceRefreshData, which
// appends rows without making scene objects), a scripted fling from the top to the oldest day and back (frame time
// average and worst, with the views made by kind), and the countdown's per-frame cost on a frame that does not tick.
// The app starts headless through its root with the packaged templates and the daily road on.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "app/AppRoot.h"
#include "content/catalogue/DataManager.h"
#include "daily_story_events/daily/DailySource.h"
#include "daily_story_events/daily/LV_DailyPanel.h"
#include "engine/core/engine.h"
#include "engine/render/render_workers.h"
#include "home/windows/GameMainWindow.h"
#include "ui/UIManager.h"

namespace {

constexpr int kDays = 366;

// A year of days ending today on a fixed clock: the bench measures the layout, not the source.
class YearSource : public IDailySource {
 public:
  engine::DateTime now = engine::DateTime::Of(2027, 6, 30, 12, 0, 0);
  engine::DateTime NowTime() const override { return now; }
  engine::DateTime TomorrowTime() const override { return now.Date().AddDays(1); }
  bool HaveGotReward() const override { return true; }
  void SetHaveGotReward(bool) override {}
  void SetTomorrowTime(engine::DateTime) override {}
  std::optional<DailyRangeInfo> Range() const override {
    return DailyRangeInfo{now.Date().AddDays(-(kDays - 1)), now.Date()};
  }
};

template <class F>
bool PumpUntil(F&& done, int maxFrames) {
  for (int i = 0; i < maxFrames && !done(); ++i) {
    engine::Engine::StepFrame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return done();
}

LV_DailyPanel* StartTab(YearSource& source) {
  const std::string dir = (std::filesystem::temp_directory_path() / "brimvale-daily-list-bench").string();
  std::filesystem::remove_all(dir);
  AppRootOptions options;
  options.dataDir = dir;
  options.headless = true;
  options.fixedDelta = 1.0 / 60.0;
  options.loopbackNetworkOnly = true;
  GameMainWindow::extraPanelTypes = {GameMainPanelType::Daily};
  engine::RenderWorkers::SetThreadCount(8);
  static AppRoot* root = new AppRoot;  // never stopped: the benchmark runs to the process's end
  if (!root->Start(options)) std::abort();
  if (!PumpUntil(
          [] {
            const DataManager* data = DataManager::InstanceNotAutoCreate();
            return data && data->isDone() && UIManager::Instance()->IsShown("GameMainWindow");
          },
          8000))
    std::abort();
  GameMainWindow* main = GameMainWindow::instance();
  LV_DailyPanel* tab = nullptr;
  for (const auto& p : main->panels)
    if (engine::RectTransform* rt = p.Get())
      if (auto* t = dynamic_cast<LV_DailyPanel*>(IGameMainPanel::Of(rt->sceneObject()))) tab = t;
  if (!tab) return nullptr;
  tab->SetSource(&source);
  tab->Init();
  tab->FitCalendarInterval();
  tab->SubscribeRevealHandlers();
  tab->BuildCalendar(source.NowTime(), *source.Range());
  tab->BuildLists(Calendar::kHeight);
  tab->ForceRefreshData(source.NowTime().Date(), *source.Range(), true);
  if (!main->ChangeSelectPanel(GameMainPanelType::Daily, nullptr, true, false)) return nullptr;
  PumpUntil([] { return false; }, 10);
  return tab;
}

LV_DailyPanel* Tab() {
  static YearSource source;
  static LV_DailyPanel* tab = StartTab(source);
  return tab;
}

void BM_DailyForceRefresh366(benchmark::State& state) {
  LV_DailyPanel* tab = Tab();
  if (!tab) {
    state.SkipWithError("no daily tab");
    return;
  }
  const DailyRangeInfo range = *tab->Source()->Range();
  const engine::DateTime day = tab->DailyNow().Date();
  for (auto _ : state) {
    tab->ForceRefreshData(day, range, true);
    benchmark::DoNotOptimize(tab->m_dailyPictureList->GetHeight());
  }
  state.counters["rows"] = static_cast<double>(tab->m_dailyPictureList->Rows().size());
}
BENCHMARK(BM_DailyForceRefresh366)->Unit(benchmark::kMillisecond)->UseRealTime();

// From the top to the oldest day and back at 6000 units a second (a fast fling), one frame at a time.
void BM_DailyFling(benchmark::State& state) {
  LV_DailyPanel* tab = Tab();
  if (!tab) {
    state.SkipWithError("no daily tab");
    return;
  }
  engine::RectTransform* content = tab->m_contentRect.Get();
  engine::ScrollRect* scroll = tab->m_scrollRect.Get();
  const float bottom = std::max(0.f, content->size_delta().y - 1920.f);
  const float step = 6000.f / 60.f;
  double worst = 0, total = 0;
  long frames = 0;
  for (auto _ : state) {
    for (int dir : {1, -1}) {
      for (float y = dir > 0 ? 0 : bottom; dir > 0 ? y <= bottom : y >= 0; y += step * static_cast<float>(dir)) {
        const auto t0 = std::chrono::steady_clock::now();
        content->set_anchored_position({content->anchored_position().x, y});
        scroll->on_value_changed.Raise({0, 0});
        engine::Engine::StepFrame();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        worst = std::max(worst, ms);
        total += ms;
        ++frames;
      }
    }
  }
  state.counters["frame_avg_ms"] = frames ? total / static_cast<double>(frames) : 0;
  state.counters["frame_worst_ms"] = worst;
  state.counters["fps_avg"] = frames && total > 0 ? 1000.0 * static_cast<double>(frames) / total : 0;
  state.counters["small_views"] =
      static_cast<double>(tab->m_dailyPictureList->CreatedViews(DailyPictureItemEnum::SmallPics));
  state.counters["month_views"] =
      static_cast<double>(tab->m_dailyPictureList->CreatedViews(DailyPictureItemEnum::MonthFlag));
}
BENCHMARK(BM_DailyFling)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// A frame on which the countdown does not tick builds no text.
void BM_DailyCountdownNoTick(benchmark::State& state) {
  LV_DailyPanel* tab = Tab();
  if (!tab) {
    state.SkipWithError("no daily tab");
    return;
  }
  for (auto _ : state) {
    tab->m_calculateTimeSwitch = true;
    tab->m_timer = 0;
    tab->CountdownStep(0.001f);
    benchmark::DoNotOptimize(tab->m_timer);
  }
}
BENCHMARK(BM_DailyCountdownNoTick)->Unit(benchmark::kNanosecond);

}  // namespace
BENCHMARK_MAIN();
