#pragma once

#include "ui/lists/ScrollViewItem.h"

// The cell base of LV_CircleScroll.
class LV_CircleScrollItem : public ScrollViewItem {};
