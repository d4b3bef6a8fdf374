#pragma once

// The ad-show-rate sender: "ad_show_rate" with try_to_show, then show when the ad can show now.
class LVEvent1 {
 public:
  static constexpr const char* EventName = "ad_show_rate";
  enum class ActionProValue { try_to_show, show };
  enum class ObjectProValue { reward = 0, inter = 1 };
  enum class ScenesProValue { enter_color_pic, click_hint, hint_pop, watermark, enter_pic, quit_pic };

  void SendAdShowRate(ObjectProValue objectProValue, ScenesProValue scenesProValue);
};
