/*
 * Makes two widget component types known to the type registry by name, tying field names to
 * members, and skips a type whose name is already registered.
 */
#include "paint_ui/widgets/PaintHudWidgets.h"

#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/type_registry.h"
#include "paint_ui/widgets/GameScrollViewItem.h"
#include "paint_ui/widgets/LocateBtn.h"

void RegisterPaintHudWidgets() {
  if (!engine::TypeRegistry::Find("GameScrollViewItem")) {
    // Each string spells its member's name, leading underscore included; a rename has to keep the
    // string and the pointer paired.
    engine::TypeRegistry::Register<GameScrollViewItem>("GameScrollViewItem")
        .Field("scaleNode", &GameScrollViewItem::scaleNode)
        .Field("btn", &GameScrollViewItem::btn)
        .Field("_text", &GameScrollViewItem::_text)
        .Field("colorImg", &GameScrollViewItem::colorImg)
        .Field("_bgImg", &GameScrollViewItem::_bgImg)
        .Field("_finishImg", &GameScrollViewItem::_finishImg)
        .Field("_progressImg", &GameScrollViewItem::_progressImg)
        .Field("_tweenImg", &GameScrollViewItem::_tweenImg)
        .Field("_progressImgWhite", &GameScrollViewItem::_progressImgWhite)
        .Field("_progressImgSmall", &GameScrollViewItem::_progressImgSmall)
        .Field("_targetScale", &GameScrollViewItem::_targetScale)
        .Field("_effectTime", &GameScrollViewItem::_effectTime);
  }
  // Checked separately from the type above, so one being known does not hold back the other. Only
  // the button is bound; the click time is run-time state.
  if (!engine::TypeRegistry::Find("LocateBtn"))
    engine::TypeRegistry::Register<LocateBtn>("LocateBtn").Field("locateBtn", &LocateBtn::locateBtn);
}
