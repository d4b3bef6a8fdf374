/*
 * Registers the legacy paint screen in two places: its component types with their bound fields in
 * the type registry, and its window class in the window class registry. The component part runs as
 * one block behind a single check, base types ahead of the types derived from them.
 */
#include "paint_ui/windows/LegacyPaintViewTypes.h"

#include "engine/core/type_registry.h"
#include "paint_ui/strip/BlockPanel.h"
#include "paint_ui/toolbar/PaintToolbar.h"
#include "paint_ui/toolbar/PaintToolbarItem.h"
#include "paint_ui/tools/BaseGameTool.h"
#include "paint_ui/tools/PaintViewTool.h"
#include "paint_ui/widgets/ProgressValue.h"
#include "paint_ui/windows/Panel_PaintView.h"
#include "ui/UIWindowClassRegistry.h"

void RegisterLegacyPaintViewTypes() {
  using engine::TypeRegistry;
  // This one name stands for the whole block. If PaintViewTool is already known, the other five
  // types are skipped with it, so it should not be registered on its own elsewhere.
  if (!TypeRegistry::Find("PaintViewTool")) {
    TypeRegistry::Register<PaintViewTool, BaseGameTool>("PaintViewTool")
        .Field("mask", &PaintViewTool::mask)
        .Field("icon", &PaintViewTool::icon);
    // The two tools bind no fields of their own; mask and icon are bound on PaintViewTool, which
    // is named here as their base and registered just before.
    TypeRegistry::Register<GetHintTool, PaintViewTool>("GetHintTool");
    TypeRegistry::Register<GetBucketTool, PaintViewTool>("GetBucketTool");
    using Item = PaintToolbarItem;
    TypeRegistry::Register<Item>("PaintToolbarItem")
        .Field("m_sprites", &Item::m_sprites)
        .Field("m_buttonTouch", &Item::m_buttonTouch)
        .Field("m_backGround", &Item::m_backGround)
        .Field("m_image", &Item::m_image)
        .Field("m_mask", &Item::m_mask)
        .Field("m_flagObj", &Item::m_flagObj)
        .Field("m_flag2Text", &Item::m_flag2Text)
        .Field("m_text", &Item::m_text)
        .Field("m_textImage", &Item::m_textImage)
        .Field("m_musicMuteObj", &Item::m_musicMuteObj);
    TypeRegistry::Register<PaintToolbar>("PaintToolbar")
        .Field("m_itemPrefab", &PaintToolbar::m_itemPrefab)
        .Field("m_itemTrans", &PaintToolbar::m_itemTrans)
        .Field("m_interval", &PaintToolbar::m_interval);
    using W = Panel_PaintView;
    TypeRegistry::Register<W>("Panel_PaintView")
        .Field("getHintTool", &W::getHintTool)
        .Field("getBucketTool", &W::getBucketTool)
        .Field("rect_bottomPanel", &W::rect_bottomPanel)
        .Field("rect_paintToolBarRoot", &W::rect_paintToolBarRoot)
        .Field("paintToolbarTemplate", &W::paintToolbarTemplate)
        .Field("blockPanel", &W::blockPanel)
        .Field("btn_back", &W::btn_back)
        .Field("rect_notice", &W::rect_notice)
        .Field("lb_notice", &W::lb_notice)
        .Field("paintProgress", &W::paintProgress);
  }
  // Outside the check, so it runs on each call. The name is the same as the component type's
  // above, but it goes into a separate registry.
  UIWindowClassRegistry::Register<Panel_PaintView>("Panel_PaintView");
}
