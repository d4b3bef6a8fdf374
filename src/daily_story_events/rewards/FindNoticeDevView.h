#pragma once

#include <optional>

#include "framework/hubs/GameResponseArgs.h"

class LV_WindowActivityReward;

// The developer view of the collection notice, which nothing in the app opens: the notice for the first story page
// that carries a collection item; its confirm writes one log line.
struct FindNoticeDevView {
  static constexpr const char* kName = "FindNotice";

  // The item of the first page (in book order) with a collection; none when no page has one.
  static std::optional<PaintCollectionNewItemArgs> FirstCollectionItem();
  // Null (with a log line) when no page has a collection item or the window could not be shown.
  static LV_WindowActivityReward* Show();
};
