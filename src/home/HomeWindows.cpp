/*
 * Makes the home screens' classes known by name and gives other parts of the program a way to ask
 * about them. RegisterHomeWindows first fills the type registry with the components and their
 * fields, then enters four windows in the window class registry. ConnectHomeSeams is separate: it
 * stores functions in shared hooks, and the ones written here look up the live gallery or main
 * window each time they are called. So they can be set before either screen exists.
 */
#include "home/HomeWindows.h"

#include "ads_analytics/AnalyticsEnvironment.h"
#include "engine/core/type_registry.h"
#include "engine/io/codec/json_math.h"
#include "home/HomeExposureViews.h"
#include "home/discovery/DiscoveryTypes.h"
#include "home/gallery/LV_GalleryKindItem.h"
#include "home/gallery/LV_GalleryPanel.h"
#include "home/mine/DrawedItem.h"
#include "home/gallery/banners/GalleryBannerTypes.h"
#include "home/mine/DrawedWindow.h"
#include "home/windows/GameMainWindow.h"
#include "ui/shared/SharedPictureViewTypes.h"
#include "home/windows/GameMainWindowMenuItem.h"
#include "home/windows/Panel_AdTokenTip.h"
#include "home/windows/Panel_DailyCoin.h"
#include "home/windows/Panel_Notice.h"
#include "ui/UIWindowClassRegistry.h"
#include "ui/lists/LV_AttachSRTool.h"
#include "ui/shared/GalleryPictureList.h"
#include "ui/shared/GameMainMenuHooks.h"
#include "ui/shared/LV_GalleryImgItem.h"
#include "ui/shared/LV_GalleryLongImgItem.h"
#include "ui/shared/LV_GalleryLongImgItemFinished.h"

namespace {

// Each Field call ties a text name to a member. The compiler checks the member pointer but not the
// text, so renaming a member leaves the string as it was, and a changed string no longer matches
// data that uses the old name. The odd spellings are therefore part of the names. This runs only
// through the guard in RegisterHomeWindows, which also keeps the three nested registration calls
// from being repeated.
void RegisterHomeComponents() {
  using engine::TypeRegistry;
  RegisterSharedPictureViewTypes();
  TypeRegistry::Register<GameMainWindowMenuItem>("GameMainWindowMenuItem")
      .Field("circle", &GameMainWindowMenuItem::circle)
      .Field("selectingIcon", &GameMainWindowMenuItem::selectingIcon)
      .Field("unSelectingIcon", &GameMainWindowMenuItem::unSelectingIcon)
      .Field("itemNameText", &GameMainWindowMenuItem::itemNameText)
      .Field("clickBtn", &GameMainWindowMenuItem::clickBtn)
      .Field("redPoint", &GameMainWindowMenuItem::redPoint)
      .Field("redPointNumberText", &GameMainWindowMenuItem::redPointNumberText)
      .Field("redPointMax", &GameMainWindowMenuItem::redPointMax)
      .Field("redPointAnimator", &GameMainWindowMenuItem::redPointAnimator)
      .Field("menuItemAnimator", &GameMainWindowMenuItem::menuItemAnimator);
  // This name is also the one RegisterHomeWindows looks up to tell whether this function has run.
  // With another string here the lookup would not find it, and a second call would register
  // everything again.
  TypeRegistry::Register<GameMainWindow>("GameMainWindow")
      .Field("bottomMenuRt", &GameMainWindow::bottomMenuRt)
      .Field("theFirstMenuItem", &GameMainWindow::theFirstMenuItem)
      .Field("panelsRoot", &GameMainWindow::panelsRoot);
  TypeRegistry::Register<Panel_Notice>("Panel_Notice")
      .Field("rect_notice", &Panel_Notice::rect_notice)
      .Field("lb_notice", &Panel_Notice::lb_notice);
  TypeRegistry::Register<Panel_AdTokenTip>("Panel_AdTokenTip")
      .Field("rect_notice", &Panel_AdTokenTip::rect_notice)
      .Field("adTokenText", &Panel_AdTokenTip::adTokenText);
  TypeRegistry::Register<Panel_DailyCoin>("Panel_DailyCoin")
      .Field("m_ShopBackFreeCoinWindow", &Panel_DailyCoin::m_ShopBackFreeCoinWindow)
      .Field("m_DailyDoubleFreeCoinWindow", &Panel_DailyCoin::m_DailyDoubleFreeCoinWindow)
      .Field("m_DailyNotVideoFreeCoinsWindwo", &Panel_DailyCoin::m_DailyNotVideoFreeCoinsWindwo)
      .Field("m_FinalGetCoinWindow", &Panel_DailyCoin::m_FinalGetCoinWindow)
      .Field("NoThanksBtn", &Panel_DailyCoin::NoThanksBtn)
      .Field("WatchAdBtn", &Panel_DailyCoin::WatchAdBtn)
      .Field("m_noThanksGroup", &Panel_DailyCoin::m_noThanksGroup)
      .Field("GetDoubleCoinBtn", &Panel_DailyCoin::GetDoubleCoinBtn)
      .Field("GetFreeCoinBtn", &Panel_DailyCoin::GetFreeCoinBtn)
      .Field("CloseDoubleCoinBtn", &Panel_DailyCoin::CloseDoubleCoinBtn)
      .Field("FreeCoinBtn", &Panel_DailyCoin::FreeCoinBtn)
      .Field("CloseFreeCoinBtn", &Panel_DailyCoin::CloseFreeCoinBtn)
      .Field("m_coinText", &Panel_DailyCoin::m_coinText)
      .Field("m_TopCoinText", &Panel_DailyCoin::m_TopCoinText)
      .Field("CloseFinalGetCoinBtn", &Panel_DailyCoin::CloseFinalGetCoinBtn)
      .Field("m_coinAnimator", &Panel_DailyCoin::m_coinAnimator)
      .Field("m_coinAnimator_game", &Panel_DailyCoin::m_coinAnimator_game)
      .Field("m_awardBucket", &Panel_DailyCoin::m_awardBucket)
      .Field("m_awardHint", &Panel_DailyCoin::m_awardHint)
      .Field("m_WelcomeText", &Panel_DailyCoin::m_WelcomeText)
      .Field("m_otherRewardAnimator", &Panel_DailyCoin::m_otherRewardAnimator)
      .Field("m_otherRewardTitle", &Panel_DailyCoin::m_otherRewardTitle);
  // Field names belong to the type at the head of the chain, so btn_like, heartIcon and heartCount
  // can come up again under DrawedItem, bound to that class's own members.
  TypeRegistry::Register<LV_GalleryImgItem>("LV_GalleryImgItem")
      .Field("totalBtn", &LV_GalleryImgItem::totalBtn)
      .Field("showingPic", &LV_GalleryImgItem::showingPic)
      .Field("loadingObj", &LV_GalleryImgItem::loadingObj)
      .Field("faceBookIconObj", &LV_GalleryImgItem::faceBookIconObj)
      .Field("newRootObj", &LV_GalleryImgItem::newRootObj)
      .Field("adIconObj", &LV_GalleryImgItem::adIconObj)
      .Field("finishedIma", &LV_GalleryImgItem::finishedIma)
      .Field("finishedBg", &LV_GalleryImgItem::finishedBg)
      .Field("specialObj", &LV_GalleryImgItem::specialObj)
      .Field("heartCount", &LV_GalleryImgItem::heartCount)
      .Field("heartIcon", &LV_GalleryImgItem::heartIcon)
      .Field("btn_like", &LV_GalleryImgItem::btn_like)
      .Field("btn_read", &LV_GalleryImgItem::btn_read)
      .Field("shadowBg", &LV_GalleryImgItem::shadowBg)
      .Field("faceBookAddObj", &LV_GalleryImgItem::faceBookAddObj)
      .Field("animateFlag", &LV_GalleryImgItem::animateFlag)
      .Field("cornerRadiusTool", &LV_GalleryImgItem::cornerRadiusTool);
  TypeRegistry::Register<LV_GalleryLongImgItemFinished>("LV_GalleryLongImgItemFinished")
      .Field("rect", &LV_GalleryLongImgItemFinished::rect)
      .Field("leftItem", &LV_GalleryLongImgItemFinished::leftItem)
      .Field("rightItem", &LV_GalleryLongImgItemFinished::rightItem);
  TypeRegistry::Register<LV_GalleryLongImgItem>("LV_GalleryLongImgItem")
      .Field("rect", &LV_GalleryLongImgItem::rect)
      .Field("leftItem", &LV_GalleryLongImgItem::leftItem)
      .Field("rightItem", &LV_GalleryLongImgItem::rightItem)
      .Field("leftDrawedItem", &LV_GalleryLongImgItem::leftDrawedItem)
      .Field("rightDrawedItem", &LV_GalleryLongImgItem::rightDrawedItem)
      .Field("finishedItem", &LV_GalleryLongImgItem::finishedItem)
      .Field("BG", &LV_GalleryLongImgItem::BG)
      .Field("m_LongFinishItemType", &LV_GalleryLongImgItem::m_LongFinishItemType);
  TypeRegistry::Register<LV_GalleryKindItem>("LV_GalleryKindItem")
      .Field("showingNameText", &LV_GalleryKindItem::showingNameText)
      .Field("catalogBtn", &LV_GalleryKindItem::catalogBtn);
  // The members ending in 0 and 1 are separate fields, not entries of a list, so another one would
  // need its own member and its own line here.
  TypeRegistry::Register<LV_GalleryPanel>("LV_GalleryPanel")
      .Field("m_coinBtn", &LV_GalleryPanel::m_coinBtn)
      .Field("m_coinText", &LV_GalleryPanel::m_coinText)
      .Field("m_freeCoinBtn", &LV_GalleryPanel::m_freeCoinBtn)
      .Field("m_freeCoinText", &LV_GalleryPanel::m_freeCoinText)
      .Field("settingBtn", &LV_GalleryPanel::settingBtn)
      .Field("catalogSr", &LV_GalleryPanel::catalogSr)
      .Field("catalogItemTemplate", &LV_GalleryPanel::catalogItemTemplate)
      .Field("banners", &LV_GalleryPanel::banners)
      .Field("topView", &LV_GalleryPanel::topView)
      .Field("topBannerRect", &LV_GalleryPanel::topBannerRect)
      .Field("catalogBGShadow", &LV_GalleryPanel::catalogBGShadow)
      .Field("downAdsorbSr", &LV_GalleryPanel::downAdsorbSr)
      .Field("downVerticalSr0", &LV_GalleryPanel::downVerticalSr0)
      .Field("downVerticalSr1", &LV_GalleryPanel::downVerticalSr1)
      .Field("faceBookNonePic0", &LV_GalleryPanel::faceBookNonePic0)
      .Field("faceBookNonePic1", &LV_GalleryPanel::faceBookNonePic1);
  RegisterGalleryBannerComponents();
  // Known here as a component only: despite its name, DrawedWindow is not among the four classes
  // that RegisterHomeWindows enters as windows.
  TypeRegistry::Register<DrawedWindow>("DrawedWindow")
      .Field("catalogRt", &DrawedWindow::catalogRt)
      .Field("catalogNormalColor", &DrawedWindow::catalogNormalColor)
      .Field("catalogChoosingColor", &DrawedWindow::catalogChoosingColor)
      .Field("catalogTextNormalColor", &DrawedWindow::catalogTextNormalColor)
      .Field("catalogTextChoosingColor", &DrawedWindow::catalogTextChoosingColor)
      .Field("m_galleryRoomBtn", &DrawedWindow::m_galleryRoomBtn)
      .Field("horizontalAdsorbScrollRectTool", &DrawedWindow::horizontalAdsorbScrollRectTool)
      .Field("verticleAdsorbScrollRect0", &DrawedWindow::verticleAdsorbScrollRect0)
      .Field("verticleAdsorbScrollRect1", &DrawedWindow::verticleAdsorbScrollRect1)
      .Field("noneNormalPicShowObj", &DrawedWindow::noneNormalPicShowObj)
      .Field("noneStoryPicShowObj", &DrawedWindow::noneStoryPicShowObj)
      .Field("countPerLine", &DrawedWindow::countPerLine);
  TypeRegistry::Register<DrawedItem>("DrawedItem")
      .Field("_3DFlag", &DrawedItem::_3DFlag)
      .Field("animateFlag", &DrawedItem::animateFlag)
      .Field("btn_like", &DrawedItem::btn_like)
      .Field("btn_read", &DrawedItem::btn_read)
      .Field("totalBtn", &DrawedItem::totalBtn)
      .Field("pic", &DrawedItem::pic)
      .Field("loading", &DrawedItem::loading)
      .Field("finishedFrame", &DrawedItem::finishedFrame)
      .Field("finishedBG", &DrawedItem::finishedBG)
      .Field("progressObj", &DrawedItem::progressObj)
      .Field("progressPersent", &DrawedItem::progressPersent)
      .Field("progressCircle", &DrawedItem::progressCircle)
      .Field("heartIcon", &DrawedItem::heartIcon)
      .Field("heartCount", &DrawedItem::heartCount);
  RegisterDiscoveryComponents();
}

}  // namespace

void RegisterHomeWindows() {
  // The test covers the components alone. On a later call they are skipped, while the four window
  // lines below run again.
  if (!engine::TypeRegistry::Find("GameMainWindow")) RegisterHomeComponents();
  // Each of the four strings is the same as the one its class has in the type registry, where the
  // call above, or an earlier one, has already put it.
  UIWindowClassRegistry::Register<GameMainWindow>("GameMainWindow");
  UIWindowClassRegistry::Register<Panel_Notice>("Panel_Notice");
  UIWindowClassRegistry::Register<Panel_AdTokenTip>("Panel_AdTokenTip");
  UIWindowClassRegistry::Register<Panel_DailyCoin>("Panel_DailyCoin");
}

// Apart from the exposure registration this only assigns functions, so the order of the
// assignments does not matter and a second call puts the same ones in place. The lambdas capture
// nothing, which leaves no pointer to go stale when a window is closed and opened again.
void ConnectHomeSeams() {
  ConnectHomeExposureViews();
  // Stores the function's address, not its result, so the gallery's state is read at the moment
  // the analytics ask.
  AnalyticsEnvironment::Get().galleryShown = &LV_GalleryPanel::IsGalleryShown;
  // The other screens' access to the gallery's list of every class (the finish panel picks from it).
  GalleryPictureList::allClassPictures = []() -> const std::vector<SinglePictureInfo>* {
    const LV_GalleryPanel* gallery = LV_GalleryPanel::instance();
    // No gallery, a negative position or one past the end all give null, so the index below is in
    // range: with five classes, 0 to 4 pass and 5 does not; with an empty allPicInfos, 0 is turned
    // away too.
    if (!gallery || gallery->allClassPos < 0 || gallery->allClassPos >= static_cast<int>(gallery->allPicInfos.size()))
      return nullptr;
    // Points into the gallery's own vector without a copy. It is good only while the gallery lives
    // and allPicInfos is not changed, so a caller should use it at once and copy what it wants to
    // keep. A pointer to an empty list means the class has no pictures; null means there is no
    // such list.
    return &gallery->allPicInfos[static_cast<size_t>(gallery->allClassPos)].picInfos;
  };
  GameMainMenuHooks::selectedTab = []() -> std::optional<GameMainPanelType> {
    const GameMainWindow* main = GameMainWindow::instance();
    // An empty optional says there is no main window, which a caller can tell from every real tab
    // value.
    return main ? std::optional(main->GetCurSelectingPanelType()) : std::nullopt;
  };
  GameMainMenuHooks::showRedPoint = [](GameMainPanelType type) {
    // Without a main window the request is dropped, not kept for one opened later.
    if (GameMainWindow* main = GameMainWindow::instance()) main->ShowRedPoint(type);
  };
}
