#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "paint/model/RuntimeRoom.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine
class BlockPanel;
class IPaintRuntimeData;

// What the paint screens share beside the strip: the order of the strip's colours, the notice bubble's width rule,
// the like prompt on leaving, the feedback and strip steps when a colour is finished.
namespace paint_screen {

constexpr float kBannerRoom = 120.f;
constexpr float kNoticeMargin = 40.f;
constexpr float kNoticeMinWidth = 311.f;
constexpr float kStripMargin = 2.f;

// The remaining colours followed by the finished ones, by group id (stable), without empty entries.
std::vector<RuntimeRoomGroupPtr> StripGroups(const std::shared_ptr<const IPaintRuntimeData>& data);

// Shows the bubble with the language text of `key` and sizes it: the label's width + 40, at least 311.
void ShowNoticeText(engine::RectTransform* notice, engine::Text* label, const std::string& key);

// Opens the like prompt when this is the picture's first visit and the player may be asked about it.
void CheckIsShowLikeWindow(const std::string& picName);

// The vibration and sound of a finished colour, each when the player's switch is on.
void PlayColourFinishFeedback();

// The swatch's finish animation, then (with hide-finished on, as read now) its close and the strip's re-layout,
// then `next`. The strip may be gone by then: the chain stops.
void FinishStripItem(BlockPanel* strip, int groupID, std::function<void()> next);

}  // namespace paint_screen
