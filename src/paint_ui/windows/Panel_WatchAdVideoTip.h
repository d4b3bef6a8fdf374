#pragma once

#include "paint_ui/windows/OfferTipWindow.h"

// The video confirmation before a reward: the base of the video offers. Shown alone it keeps no preference.
class Panel_WatchAdVideoTip : public OfferTipWindow {};
