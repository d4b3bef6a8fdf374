/*
 * Two stateless helpers: one turns a button press into a hub message, the other sets the
 * interactable flag across an object's subtree.
 */
#include "paint_ui/finish/PanelActions.h"

#include <utility>

#include "engine/canvas/selectable.h"
#include "engine/core/scene_object.h"
#include "framework/hubs/UIBridge.h"

namespace panel_actions {

void SendDetailBtnClick(DetailBtnType type, DetailViewType view, const std::string& picName,
                        std::function<void()> onFinish) {
  // onFinish is handed to the listener and not called here, so with no listener it does not run.
  RaiseEvent(UIBridge::onDetailViewBtnClick, [&](DetailViewBtnClickArgs& a) {
    a.btnType = type;
    a.viewType = view;
    a.picName = picName;
    a.onFinish = std::move(onFinish);
    a.useChatWaterMark = false;
  });
}

// Remembers no earlier state: enabling also switches on a button that was off beforehand.
void SetAllButtonsEnabled(engine::SceneObject* root, bool enabled) {
  if (!root) return;
  for (engine::Selectable* s : root->GetComponentsInChildren<engine::Selectable>(true)) s->set_interactable(enabled);
}

}  // namespace panel_actions
