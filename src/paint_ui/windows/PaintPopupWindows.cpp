/*
 * Tells the engine which classes stand behind the paint popups' names. A popup class goes into
 * TypeRegistry, with its base and its named fields, and into UIWindowClassRegistry, which ties the
 * window name to the class. RegisterPaintPopupWindows is the way in: it handles two standalone
 * popups itself, then runs the offer group, the tool-bar group and the HUD widgets. A type entry
 * is written only when Find does not know the name yet, while the window entry is written on each
 * call. A new popup therefore needs both steps, under the same name.
 */
#include "paint_ui/windows/PaintPopupWindows.h"

#include "engine/canvas/image.h"
#include "engine/canvas/raw_image.h"
#include "engine/canvas/text.h"
#include "engine/core/type_registry.h"
#include "engine/io/codec/json_math.h"
#include "ui/effects/LV_UIDiffuseOverlay.h"
#include "paint_ui/widgets/PaintHudWidgets.h"
#include "paint_ui/windows/LV_DrawHighlightImg.h"
#include "paint_ui/windows/Panel_BonusTip.h"
#include "paint_ui/windows/Panel_BucketTip.h"
#include "paint_ui/windows/Panel_PaintMinMap.h"
#include "paint_ui/windows/Panel_PaintSetting.h"
#include "paint_ui/windows/Panel_RemoveWaterMarkTip.h"
#include "paint_ui/windows/Panel_WatchAdLimitTip.h"
#include "paint_ui/windows/Panel_WatchAdToGetHint.h"
#include "paint_ui/windows/Panel_WatchAdToUnlockGalleryPos.h"
#include "paint_ui/windows/Panel_WatchAdToUnlockGalleryWall.h"
#include "paint_ui/windows/Panel_WatchAdToUnlockPic.h"
#include "paint_ui/windows/Panel_like.h"
#include "ui/UIWindowClassRegistry.h"

namespace {

// For offers that add no fields of their own: what they show is bound through the fields
// registered for Base. An offer with extra fields can't use this helper, because it gives the
// caller nothing to chain Field calls on.
template <class W, class Base>
void RegisterOffer(const char* name) {
  // A name that is already registered keeps its first entry, so calling this again does not
  // register the type a second time.
  if (!engine::TypeRegistry::Find(name)) engine::TypeRegistry::Register<W, Base>(name);
  // Stands outside the test on purpose of order: a type that was registered earlier by other code
  // still gets its window entry here.
  UIWindowClassRegistry::Register<W>(name);
}

// Works from base to derived: OfferTipWindow, then the video and coin bases, then the concrete
// offers. Each base named in a Register call thus has its own entry by then, so a new offer
// belongs below its base.
void RegisterOffers() {
  // The six fields shared by the offers are listed once, here. The classes below name only what
  // they add.
  if (!engine::TypeRegistry::Find("OfferTipWindow")) {
    engine::TypeRegistry::Register<OfferTipWindow>("OfferTipWindow")
        .Field("panel", &OfferTipWindow::panel)
        .Field("btn_close", &OfferTipWindow::btn_close)
        .Field("btn_watchVideo", &OfferTipWindow::btn_watchVideo)
        .Field("btn_remind", &OfferTipWindow::btn_remind)
        .Field("img_remind_gou", &OfferTipWindow::img_remind_gou)
        .Field("lb_remind", &OfferTipWindow::lb_remind);
  }
  // The two bases are component types only: no template of theirs is packaged, so no one opens them alone.
  if (!engine::TypeRegistry::Find("Panel_WatchAdVideoTip"))
    engine::TypeRegistry::Register<Panel_WatchAdVideoTip, OfferTipWindow>("Panel_WatchAdVideoTip");
  // Base of the coin branch: the limit tip, the gallery wall offer and the bonus tip below derive
  // from it.
  if (!engine::TypeRegistry::Find("Panel_UseCoinTip"))
    engine::TypeRegistry::Register<Panel_UseCoinTip, OfferTipWindow>("Panel_UseCoinTip");
  RegisterOffer<Panel_WatchAdToUnlockPic, Panel_WatchAdVideoTip>("Panel_WatchAdToUnlockPic");
  RegisterOffer<Panel_RemoveWaterMarkTip, Panel_WatchAdVideoTip>("Panel_RemoveWaterMarkTip");
  RegisterOffer<Panel_WatchAdToUnlockGalleryPos, Panel_WatchAdVideoTip>("Panel_WatchAdToUnlockGalleryPos");
  RegisterOffer<Panel_WatchAdToGetHint, Panel_WatchAdVideoTip>("Panel_WatchAdToGetHint");
  // In spite of its name, this one derives from Panel_UseCoinTip and not from
  // Panel_WatchAdVideoTip.
  RegisterOffer<Panel_WatchAdLimitTip, Panel_UseCoinTip>("Panel_WatchAdLimitTip");
  // Written out instead of going through RegisterOffer, because this class has two text fields of
  // its own to bind.
  if (!engine::TypeRegistry::Find("Panel_WatchAdToUnlockGalleryWall")) {
    engine::TypeRegistry::Register<Panel_WatchAdToUnlockGalleryWall, Panel_UseCoinTip>(
        "Panel_WatchAdToUnlockGalleryWall")
        .Field("useCoinText", &Panel_WatchAdToUnlockGalleryWall::useCoinText)
        .Field("currentCoinText", &Panel_WatchAdToUnlockGalleryWall::currentCoinText);
  }
  // The window step that RegisterOffer would have done. Where the type is registered by hand, this
  // line has to be added by hand too.
  UIWindowClassRegistry::Register<Panel_WatchAdToUnlockGalleryWall>("Panel_WatchAdToUnlockGalleryWall");
  // Also by hand, for its two own fields; panel, buttons and reminder come from OfferTipWindow
  // through Panel_UseCoinTip.
  if (!engine::TypeRegistry::Find("Panel_BonusTip")) {
    engine::TypeRegistry::Register<Panel_BonusTip, Panel_UseCoinTip>("Panel_BonusTip")
        .Field("loadingObj", &Panel_BonusTip::loadingObj)
        .Field("targetRawImg", &Panel_BonusTip::targetRawImg);
  }
  UIWindowClassRegistry::Register<Panel_BonusTip>("Panel_BonusTip");
}

// The popups of the tool-bar paint screens: the highlight choice, the minimap and the paint settings.
void RegisterToolbarPopups() {
  // The tool-bar popups are registered without a base, so each lists its full set of fields. The
  // string is the name the registry knows a member by: when a member is renamed in C++, the string
  // has to stay as the templates have it.
  if (!engine::TypeRegistry::Find("LV_DrawHighlightImg")) {
    engine::TypeRegistry::Register<LV_DrawHighlightImg>("LV_DrawHighlightImg")
        .Field("panel", &LV_DrawHighlightImg::panel)
        .Field("styleRoot", &LV_DrawHighlightImg::styleRoot)
        .Field("colorRoot", &LV_DrawHighlightImg::colorRoot)
        .Field("styleFrame", &LV_DrawHighlightImg::styleFrame)
        .Field("colorFrame", &LV_DrawHighlightImg::colorFrame)
        .Field("exampleIma", &LV_DrawHighlightImg::exampleIma);
  }
  UIWindowClassRegistry::Register<LV_DrawHighlightImg>("LV_DrawHighlightImg");
  if (!engine::TypeRegistry::Find("Panel_PaintMinMap")) {
    engine::TypeRegistry::Register<Panel_PaintMinMap>("Panel_PaintMinMap")
        .Field("Root", &Panel_PaintMinMap::Root)
        .Field("pic", &Panel_PaintMinMap::pic)
        .Field("frame", &Panel_PaintMinMap::frame);
  }
  UIWindowClassRegistry::Register<Panel_PaintMinMap>("Panel_PaintMinMap");
  if (!engine::TypeRegistry::Find("Panel_PaintSetting")) {
    engine::TypeRegistry::Register<Panel_PaintSetting>("Panel_PaintSetting")
        .Field("panel", &Panel_PaintSetting::panel)
        .Field("btn_close", &Panel_PaintSetting::btn_close)
        .Field("switchRoot", &Panel_PaintSetting::switchRoot)
        .Field("item_AutoSwitch", &Panel_PaintSetting::item_AutoSwitch)
        .Field("item_HideNumber", &Panel_PaintSetting::item_HideNumber)
        .Field("item_Vibrate", &Panel_PaintSetting::item_Vibrate)
        .Field("item_Thumbnail", &Panel_PaintSetting::item_Thumbnail)
        .Field("item_Sound", &Panel_PaintSetting::item_Sound);
  }
  UIWindowClassRegistry::Register<Panel_PaintSetting>("Panel_PaintSetting");
}

}  // namespace

// May run more than once: the Find tests then skip the type entries and only the window entries
// are written again.
void RegisterPaintPopupWindows() {
  if (!engine::TypeRegistry::Find("Panel_like")) {
    engine::TypeRegistry::Register<Panel_like>("Panel_like")
        .Field("closeBtn", &Panel_like::closeBtn)
        .Field("quitBtn", &Panel_like::quitBtn)
        .Field("likeBtn", &Panel_like::likeBtn)
        .Field("likeCount", &Panel_like::likeCount)
        .Field("likeImg", &Panel_like::likeImg)
        .Field("_text", &Panel_like::_text)
        .Field("bg", &Panel_like::bg);
  }
  UIWindowClassRegistry::Register<Panel_like>("Panel_like");
  if (!engine::TypeRegistry::Find("Panel_BucketTip")) {
    engine::TypeRegistry::Register<Panel_BucketTip>("Panel_BucketTip")
        .Field("panel", &Panel_BucketTip::panel)
        .Field("img_base", &Panel_BucketTip::img_base)
        .Field("overlay", &Panel_BucketTip::overlay)
        .Field("img_finger", &Panel_BucketTip::img_finger)
        .Field("startPos_finger", &Panel_BucketTip::startPos_finger)
        .Field("endPos_finger", &Panel_BucketTip::endPos_finger)
        .Field("btn_ok", &Panel_BucketTip::btn_ok)
        .Field("lb_btn", &Panel_BucketTip::lb_btn)
        .Field("btn_close", &Panel_BucketTip::btn_close);
  }
  UIWindowClassRegistry::Register<Panel_BucketTip>("Panel_BucketTip");
  // The offers share base classes whose order matters, so they are kept together in their own
  // function.
  RegisterOffers();
  RegisterToolbarPopups();
  RegisterPaintHudWidgets();
}
