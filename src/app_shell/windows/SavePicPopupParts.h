#pragma once

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/handle.h"

class LV_BtnScale;

// What the two save popups share: the body's designed height, put back at every show, and their two buttons'
// fade (a button that is not yet visible cannot be tapped).
namespace save_pic_popup {

float LaidOutHeight(const engine::Handle<engine::RectTransform>& body);
void SetHeight(const engine::Handle<engine::RectTransform>& body, float height);
void SetButtonShown(const engine::Handle<LV_BtnScale>& button, const engine::Handle<engine::CanvasGroup>& group,
                    bool shown);

}  // namespace save_pic_popup
