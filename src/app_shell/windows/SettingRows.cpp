/*
 * Turns a switch change into a UI event and a statistics call, and measures the rows so that a
 * window can size its panel: ColumnHeight sums the active rows, and PanelOffset gives the
 * difference to add to that sum.
 */
#include "app_shell/windows/SettingRows.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "framework/hubs/HubEvent.h"

namespace setting_rows {

void SendChange(SettingValueChangedArgs::SettingType type, bool on) {
  RaiseEvent(UIBridge::onSettingValueChanged, [&](SettingValueChangedArgs& a) {
    a.settingType = type;
    a.switchStatus = on;
  });
}

void SendStatistics(StatisticsHelper::SettingType type, bool on) {
  StatisticsHelper::Send_Setting(on ? StatisticsHelper::SettingOp::On : StatisticsHelper::SettingOp::Off, type);
}

void SetRowActive(PaintSettingItem* item, bool active) {
  if (!item) return;
  engine::SceneObject* row = item->sceneObject();
  if (row->ActiveSelf() != active) row->SetActive(active);
}

float ColumnHeight(const engine::VerticalLayoutGroup* column) {
  if (!column) return 0.f;
  float sum = 0.f;
  for (engine::Transform* child : column->transform()->children()) {
    if (!child->sceneObject()->ActiveSelf()) continue;
    const engine::RectTransform* rect = child->sceneObject()->GetComponent<engine::RectTransform>();
    sum += column->spacing + (rect ? rect->size().y : 0.f);
  }
  // Without this return, a column with no active row would come out as its padding less one
  // spacing.
  if (sum <= 0.f) return 0.f;
  // The loop adds a spacing per row, one too many: two rows of 100 with spacing 10 and padding 20
  // + 20 give 220 - 10 + 40 = 250.
  return sum - column->spacing + column->padding.top + column->padding.bottom;
}

float PanelOffset(const engine::RectTransform* panel, const engine::VerticalLayoutGroup* column) {
  const engine::RectTransform* columnRect =
      column ? column->sceneObject()->GetComponent<engine::RectTransform>() : nullptr;
  return panel && columnRect ? panel->size_delta().y - columnRect->size_delta().y : 0.f;
}

}  // namespace setting_rows
