#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "home/discovery/DiscoveryLayout.h"
#include "ui/lists/LV_AttachSRTool.h"

// What the top-100 and artist pages share: the recycling list, the cell size and the height of the list's own
// rectangle, read at set-up. The layout getters answer the values the page's layout gives its list.
class DiscoveryListPage : public engine::Behaviour {
 public:
  engine::Handle<LV_AttachSRTool> dailyPicScrollRect;
  float width = 0, height = 0, canvasHeight = 0;
  int countPerLine = 1;

  float spacingUpDown() const { return spacingUpDown_; }
  float spacingLeftRight() const { return spacingLeftRight_; }
  float paddingHead() const { return paddingHead_; }
  float paddingTail() const { return paddingTail_; }
  float paddingLeftRight() const { return paddingLeftRight_; }

 protected:
  // The list and its content, or none (logged once with the page's name).
  LV_AttachSRTool* List(const char* page) const;
  engine::RectTransform* Content() const;
  // Sizes the list from the layout and keeps the values the getters answer.
  void ApplyLayout(LV_AttachSRTool& list, const DiscoveryGridLayout& layout);
  // A page laid out as one horizontal strip: its list, its cell template (the content's first child) and the layout
  // the canvas and the template's aspect give, already applied to the list. No list: nothing is laid out.
  struct Strip {
    engine::Handle<LV_AttachSRTool> list;
    engine::Handle<engine::RectTransform> cellTemplate;
    DiscoveryGridLayout layout;
  };
  [[nodiscard]] bool LayOutStrip(const char* page, Strip& strip);
  // Counts the entries into the list and sizes its content (the page binds its cells next).
  static void CountStripEntries(LV_AttachSRTool& list, int entries);
  // The template's width / height (1 when it has no size).
  static float AspectOf(const engine::RectTransform* cellTemplate);

 private:
  float spacingUpDown_ = 0, spacingLeftRight_ = 0, paddingHead_ = 0, paddingTail_ = 0, paddingLeftRight_ = 0;
};
