/*
 * Turns taps on two kinds of cells into the shared picture click with the view type Daily. One
 * sends the picture name stored in it; the other looks up the record of its date when tapped.
 */
#include "daily_story_events/daily/DailyCalendarCells.h"

#include "content/catalogue/DataHelper.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "framework/hubs/HubEvent.h"
#include "framework/hubs/UIBridge.h"

void DayItem::Start() {
  likeColor = {80.f / 255.f, 80.f / 255.f, 80.f / 255.f, 1};
  if (engine::Button* b = picBtn.Get()) {
    // The handler goes through a handle, so a tap after the cell is destroyed does nothing.
    engine::Handle<DayItem> self(this);
    b->on_click.Add([self] {
      if (DayItem* cell = self.Get()) (void)cell->OnClickItem();
    });
  }
}

bool DayItem::OnClickItem() {
  // A spinner under an inactive parent does not block the tap.
  if (engine::Image* spinner = _loadingImg.Get(); spinner && spinner->sceneObject()->ActiveInHierarchy()) return false;
  if (!UIBridge::onPictureItemClick.HasHandlers()) return false;
  RaiseEvent(UIBridge::onPictureItemClick, [&](PictureItemClickArgs& a) {
    a.picName = _picName;
    a.viewType = PicViewType::Daily;
  });
  return true;
}

void DaysPrafabs::Start() {
  if (engine::Button* b = dayBtn.Get()) {
    engine::Handle<DaysPrafabs> self(this);
    b->on_click.Add([self] {
      if (DaysPrafabs* cell = self.Get()) (void)cell->ClickDayBtn();
    });
  }
}

bool DaysPrafabs::ClickDayBtn() {
  engine::Text* label = _dayText.Get();
  // An empty label marks a blank day.
  if (!label || label->text().empty()) return false;
  bool raised = false;
  if (const DailyConfig* daily = DataHelper::GetDailyData(dateTime);
      daily && UIBridge::onPictureItemClick.HasHandlers()) {
    RaiseEvent(UIBridge::onPictureItemClick, [&](PictureItemClickArgs& a) {
      a.picName = daily->picNameID;
      a.viewType = PicViewType::Daily;
    });
    raised = true;
  }
  LOG_INFO("天数=====" + label->text());
  return raised;
}
