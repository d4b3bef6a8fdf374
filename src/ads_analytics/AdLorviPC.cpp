/*
 * Defines the desktop agent's one throwing operation; its argument is ignored.
 */
#include "ads_analytics/AdLorviPC.h"

#include <stdexcept>

void AdLorviPC::ShowCloseBannerBtn(bool) { throw std::logic_error("AdLorviPC::ShowCloseBannerBtn: not implemented"); }
