#pragma once

#include <functional>
#include <string>

#include "engine/tween/tween.h"
#include "framework/hubs/HubEnums.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

// What the finish and detail panels share: their one message to the flow controller, the buttons switched off
// while an animation runs.
namespace panel_actions {

// UIBridge::onDetailViewBtnClick; nothing when no one listens.
void SendDetailBtnClick(DetailBtnType type, DetailViewType view, const std::string& picName,
                        std::function<void()> onFinish = nullptr);
// Every button (any Selectable) under root, inactive ones included.
void SetAllButtonsEnabled(engine::SceneObject* root, bool enabled);

}  // namespace panel_actions
