#pragma once

#include <utility>

#include "ads_analytics/StatisticsHelper.h"
#include "app_shell/windows/PaintSettingItem.h"
#include "engine/canvas/layout_group.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/handle.h"
#include "framework/hubs/UIBridge.h"

// What the two settings windows (the game's and the paint screen's) share about their switch rows: the change
// message and its analytics, rows shown or hidden only on a change, and the column's height that sizes the panel.
namespace setting_rows {

void SendChange(SettingValueChangedArgs::SettingType type, bool on);
void SendStatistics(StatisticsHelper::SettingType type, bool on);
// Switches a row only when its state differs, so a shown row is not re-enabled (and re-laid out) at every show.
void SetRowActive(PaintSettingItem* item, bool active);
// The column's height over its shown rows (spacing between them, padding around), 0 with none shown.
float ColumnHeight(const engine::VerticalLayoutGroup* column);
// How much taller the panel is than its column in the template (the panel keeps it as rows come and go).
float PanelOffset(const engine::RectTransform* panel, const engine::VerticalLayoutGroup* column);

// Gives each row its tap handler on the window. A tap while the window is locked (animating in or out) is dropped,
// and the row shows its stored state again.
template <class Window, std::size_t N>
void Bind(Window* window, const std::pair<engine::Handle<PaintSettingItem>*, void (Window::*)(bool)> (&rows)[N]) {
  engine::Handle<Window> self(window);
  for (const auto& entry : rows) {
    const auto handler = entry.second;  // a named copy: clang 14 cannot capture a structured binding
    PaintSettingItem* item = entry.first->Get();
    if (!item) continue;
    engine::Handle<PaintSettingItem> itemHandle(item);
    item->btnHandler = [self, itemHandle, handler](bool on) {
      Window* w = self.Get();
      if (!w) return;
      if (w->IsLock()) {
        if (PaintSettingItem* row = itemHandle.Get()) row->SetStatus(!on);
        return;
      }
      (w->*handler)(on);
    };
  }
}

}  // namespace setting_rows
