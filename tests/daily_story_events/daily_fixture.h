#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "daily_story_events/daily/DailyPictureList.h"
#include "daily_story_events/daily/DailySource.h"
#include "daily_story_events/daily/DailyTabTypes.h"
#include "engine/core/type_registry.h"
#include "daily_story_events/daily/LV_DailyItem.h"
#include "daily_story_events/daily/LV_DailyPanel.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/scroll_rect.h"
#include "engine/core/date_time.h"
#include "engine/core/scene_object.h"
#include "framework/GameUtil.h"

namespace daily_test {

using engine::DateTime;

// A daily source on a clock the test moves: "now", the next day's start and the reward flag are plain values.
class FixtureSource : public IDailySource {
 public:
  DateTime now = DateTime::Of(2026, 12, 31, 22, 0, 0);
  DateTime tomorrow = DateTime::Of(2027, 1, 1);
  bool gotReward = false;
  DailyRangeInfo range{DateTime::Of(2026, 11, 20), DateTime::Of(2027, 1, 2)};

  DateTime NowTime() const override { return now; }
  DateTime TomorrowTime() const override { return tomorrow; }
  bool HaveGotReward() const override { return gotReward; }
  void SetHaveGotReward(bool got) override { gotReward = got; }
  void SetTomorrowTime(DateTime t) override { tomorrow = t; }
  std::optional<DailyRangeInfo> Range() const override { return range; }
};

// A bare row view that counts its binding calls.
class CountingItem : public LV_DailyItem {
 public:
  int inits = 0, pops = 0, pushes = 0, reloads = 0;
  void Init(LV_DailyPanel* dw) override {
    ++inits;
    LV_DailyItem::Init(dw);
  }
  void OnPop() override { ++pops; }
  void OnPushBack() override { ++pushes; }
  void Reload() override { ++reloads; }
};

inline engine::RectTransform* Rect(engine::SceneObject* o) { return engine::EnsureRectTransform(o); }

// A tab over a canvas-sized scroll view, with four counting row templates and two spawn rectangles; no template
// file, so each test sees exactly the parts it sets.
struct TabRig {
  engine::SceneObject* root = nullptr;
  LV_DailyPanel* tab = nullptr;
  engine::ScrollRect* scroll = nullptr;
  engine::RectTransform* content = nullptr;

  explicit TabRig(float w = 1080, float h = 1920) {
    // Copies of the templates keep their kind only through the registered fields, as in the app.
    RegisterDailyTabTypes();
    if (!engine::TypeRegistry::Find("CountingItem"))
      engine::TypeRegistry::Register<CountingItem, LV_DailyItem>("CountingItem");
    GameUtil::SetCanvasSizeSource([w, h] { return std::pair<float, float>{w, h}; });
    root = engine::SceneObject::Create("Daily");
    Rect(root)->set_size_delta({w, h});
    engine::SceneObject* sv = engine::SceneObject::Create("Scroll", root->transform());
    Rect(sv)->set_size_delta({w, h});
    scroll = sv->AddComponent<engine::ScrollRect>();
    engine::SceneObject* c = engine::SceneObject::Create("Content", sv->transform());
    content = Rect(c);
    content->set_anchors({0.5f, 1}, {0.5f, 1});
    content->set_pivot({0.5f, 1});
    content->set_size_delta({w, 20000});
    scroll->content = engine::Handle<engine::RectTransform>(content);
    scroll->horizontal = false;
    scroll->movement_type = engine::ScrollRect::MovementType::Unrestricted;
    tab = root->AddComponent<LV_DailyPanel>();
    tab->m_scrollRect = engine::Handle<engine::ScrollRect>(scroll);
    tab->m_contentRect = engine::Handle<engine::RectTransform>(content);
    tab->m_pictureListTrans = engine::Handle<engine::RectTransform>(Spawn("TodayList"));
    tab->m_preListTrans = engine::Handle<engine::RectTransform>(Spawn("PreList"));
    engine::SceneObject* holder = engine::SceneObject::Create("Templates", root->transform());
    holder->SetActive(false);
    tab->m_monthTemplate = Template(holder, DailyPictureItemEnum::MonthFlag);
    tab->m_countdownTemplate = Template(holder, DailyPictureItemEnum::CountDown);
    tab->m_bigPicTemplate = Template(holder, DailyPictureItemEnum::BigPic);
    tab->m_smallPicsTemplate = Template(holder, DailyPictureItemEnum::SmallPics);
  }

  engine::RectTransform* Spawn(const std::string& name) {
    engine::SceneObject* o = engine::SceneObject::Create(name, content->transform());
    engine::RectTransform* rt = Rect(o);
    rt->set_anchors({0.5f, 1}, {0.5f, 1});
    rt->set_pivot({0.5f, 1});
    return rt;
  }

  static engine::Handle<LV_DailyItem> Template(engine::SceneObject* holder, DailyPictureItemEnum kind) {
    engine::SceneObject* o =
        engine::SceneObject::Create("Row" + std::to_string(static_cast<int>(kind)), holder->transform());
    engine::RectTransform* rt = Rect(o);
    rt->set_anchors({0.5f, 1}, {0.5f, 1});
    rt->set_pivot({0.5f, 1});
    auto* item = o->AddComponent<CountingItem>();
    item->m_currentType = static_cast<int>(kind);
    return engine::Handle<LV_DailyItem>(item);
  }

  // Scrolls the content to an offset (its anchored y) and lets the lists hear it.
  void ScrollTo(float offset) {
    content->set_anchored_position({0, offset});
    scroll->on_value_changed.Raise({0, 0});
  }
};

}  // namespace daily_test
