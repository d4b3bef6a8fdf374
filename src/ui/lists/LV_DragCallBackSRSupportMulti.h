#pragma once

#include "engine/canvas/scroll_rect.h"

// A plain scroll rectangle whose type marks it as the receiver of gestures that an inner drag-reporting rectangle
// hands over because they run across the inner one's axis.
class LV_DragCallBackSRSupportMulti : public engine::ScrollRect {};
