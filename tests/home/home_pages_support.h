#pragma once

// The home pages that no screen opens yet, drawn from their packaged templates in the real app: a host canvas over
// every window, fixtures for the catalogue's flagged lists (the content flags come with the content build), a
// device date of the test's choice, and frames with the real clock.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/catalogue/DataHelper.h"
#include "content/catalogue/PictureData.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/event_system.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/io/templates.h"
#include "engine/render/camera.h"
#include "framework/time/LocalTime.h"
#include "support/app_run.h"
#include "support/ui_test_driver.h"
#include "ui/UIManager.h"

namespace home_pages_test {

class HomePagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
    run = std::make_unique<testing_support::AppRun>(std::string("HomePages_") +
                                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    ASSERT_TRUE(run->Start(Options()));
    ASSERT_TRUE(run->PumpUntilDataLoaded());
    driver = std::make_unique<testing_support::UiTestDriver>(*run);
    mgr = UIManager::Instance();
    ASSERT_NE(mgr, nullptr);
    ASSERT_NE(mgr->Root(), nullptr);
    if (auto* classes = DataHelper::GetAllPicClass())
      for (const PictureClass& c : *classes)
        if (auto* list = DataHelper::GetPicDatas(c.name))
          for (PictureData* p : *list)
            if (p && !p->isLongItemTag && std::find(catalogue.begin(), catalogue.end(), p) == catalogue.end())
              catalogue.push_back(p);
    ASSERT_GE(catalogue.size(), 40u);
  }
  void TearDown() override { LocalTime::Reset(); }
  virtual AppRootOptions Options() { return run->Options(); }

  // A canvas over every window, the size of the UI canvas, with a white backdrop camera under the UI camera.
  engine::Transform* Host() {
    if (host.Get()) return host.Get();
    engine::SceneObject* backdrop = engine::SceneObject::Create("Backdrop");
    auto* camera = backdrop->AddComponent<engine::Camera>();
    camera->depth = -1;
    camera->cullingMask = 0;
    camera->backgroundColor = engine::Color::White();
    engine::SceneObject* o = engine::SceneObject::Create("PageHost", mgr->Root()->transform());
    o->SetLayer(5);
    auto* r = engine::EnsureRectTransform(o);
    r->set_anchors({0, 0}, {1, 1});
    r->set_size_delta({0, 0});
    r->set_anchored_position({0, 0});
    auto* canvas = o->AddComponent<engine::Canvas>();
    canvas->override_sorting = true;
    canvas->sorting_order = 30000;
    o->AddComponent<engine::GraphicRaycaster>();
    host = engine::Handle<engine::Transform>(o->transform());
    return o->transform();
  }
  template <class T>
  T* Page(const std::string& path) {
    engine::SceneObject* o = engine::Templates::Instantiate(path, Host());
    EXPECT_NE(o, nullptr) << path;
    return o ? o->GetComponent<T>() : nullptr;
  }
  // The local date (zone UTC) at noon.
  static void SetToday(int year, int month, int day) {
    const int64_t ms = (LocalTime::WallSeconds(engine::DateTime::Of(year, month, day, 12)) * 1000);
    LocalTime::SetZone(LocalTime::FixedZone(0));
    LocalTime::SetClock([ms] { return ms; });
  }
  // n catalogue pictures as a flagged list, in catalogue order (from the start again past its end).
  std::vector<PictureData*> Pictures(size_t n) const {
    std::vector<PictureData*> out;
    for (size_t i = 0; i < n && !catalogue.empty(); ++i) out.push_back(catalogue[i % catalogue.size()]);
    return out;
  }
  static std::vector<PictureData*> ByOrderDescending(std::vector<PictureData*> v) {
    std::stable_sort(v.begin(), v.end(), [](auto* a, auto* b) { return a->c_all_order > b->c_all_order; });
    return v;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) run->PumpUntil([] { return false; }, 1);
  }
  bool Settle(const std::function<bool()>& pred, int maxFrames = 600) { return run->PumpUntil(pred, maxFrames); }
  static bool Shown(const engine::Component* c) { return c && c->sceneObject()->ActiveInHierarchy(); }
  static bool Shown(const engine::SceneObject* o) { return o && o->ActiveInHierarchy(); }

  std::unique_ptr<testing_support::AppRun> run;
  std::unique_ptr<testing_support::UiTestDriver> driver;
  UIManager* mgr = nullptr;
  std::vector<PictureData*> catalogue;
  engine::Handle<engine::Transform> host;
};

}  // namespace home_pages_test
