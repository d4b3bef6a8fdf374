/*
 * Passes load progress, clamped to 0..1, to the callback if one is set.
 */
#include "content/agents/LV_ConfigAgent.h"

#include <algorithm>

void LV_ConfigAgent::CallLoadProgress(float progress) const {
  if (onProgressCallback) onProgressCallback(std::clamp(progress, 0.0f, 1.0f));
}
