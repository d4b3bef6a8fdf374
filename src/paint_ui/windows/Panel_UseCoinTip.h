#pragma once

#include "paint_ui/windows/OfferTipWindow.h"

// The coin confirmation before a reward: the base of the coin offers. Shown alone it keeps no preference.
class Panel_UseCoinTip : public OfferTipWindow {};
