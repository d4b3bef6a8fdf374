/*
 * Shows the fixed text as a toast, with equal fade times either side.
 */
#include "app_shell/AdNotReadyNotice.h"

#include "ui/MessageTips.h"

namespace {
constexpr float kShownSeconds = 2.f;
constexpr float kFadeSeconds = 0.2f;
}  // namespace

void AdNotReadyNotice::Show() { MessageTips::Show(kText, kShownSeconds, kFadeSeconds, kFadeSeconds); }
