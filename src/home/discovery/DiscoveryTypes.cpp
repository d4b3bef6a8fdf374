/*
 * Registers the component types of these pages under string names, together with the fields the
 * registry should know. Nothing is registered until RegisterDiscoveryComponents is called. Fields
 * a class inherits go through In, while those it declares itself are passed directly. Members that
 * the pages compute at run time, such as the cell pools and picture lists, are left out.
 */
#include "home/discovery/DiscoveryTypes.h"

#include "engine/core/type_registry.h"
#include "home/discovery/ArtistItem.h"
#include "home/discovery/ArtistPicPage.h"
#include "home/discovery/ArtistPicSingleInfo.h"
#include "home/discovery/ArtistSecondPicPage.h"
#include "home/discovery/DailyPicItem.h"
#include "home/discovery/DailyPicPage.h"
#include "home/discovery/DiscoveryItem.h"
#include "home/discovery/Top100PicPage.h"
#include "home/mine/Panel_mine.h"

namespace {

// A member of a base class as a member of T, which the registry's builder takes.
template <class T, class M, class B>
M T::*In(M B::*member) {
  // A pointer such as &T::pic has the type of the class that declares pic, not of T. The language
  // converts a base member pointer to a derived one implicitly, and this return is where that
  // happens.
  return member;
}

// Holds the field list common to the picture cells, so a field added here reaches both
// DailyPicItem and DiscoveryItem. It is a template because each component type has its own Builder
// type.
template <class T>
void CellFields(engine::TypeRegistry::Builder<T>& b) {
  b.Field("pic", In<T>(&T::pic))
      .Field("loading", In<T>(&T::loading))
      .Field("picNameID", In<T>(&T::picNameID))
      .Field("totalBtn", In<T>(&T::totalBtn))
      .Field("adIconObj", In<T>(&T::adIconObj));
}

}  // namespace

void RegisterDiscoveryComponents() {
  using engine::TypeRegistry;
  // The builder is kept in a variable because CellFields takes it by reference, and dayText is
  // then added to the same registration.
  auto daily = TypeRegistry::Register<DailyPicItem>("DailyPicItem");
  CellFields(daily);
  daily.Field("dayText", &DailyPicItem::dayText);
  auto discovery = TypeRegistry::Register<DiscoveryItem>("DiscoveryItem");
  CellFields(discovery);
  // This page declares its own dailyPicScrollRect instead of inheriting it from DiscoveryListPage,
  // so the field needs no In.
  TypeRegistry::Register<DailyPicPage>("DailyPicPage")
      .Field("dailyPicScrollRect", &DailyPicPage::dailyPicScrollRect)
      .Field("curMonthText", &DailyPicPage::curMonthText);
  // m_Type is registered because it decides which catalogue list the page reads, letting one class
  // serve both strips.
  TypeRegistry::Register<Top100PicPage>("Top100PicPage")
      .Field("dailyPicScrollRect", In<Top100PicPage>(&Top100PicPage::dailyPicScrollRect))
      .Field("m_Type", &Top100PicPage::m_Type);
  TypeRegistry::Register<ArtistPicSingleInfo>("ArtistPicSingleInfo")
      .Field("ArtistName", &ArtistPicSingleInfo::ArtistName)
      .Field("titleImg", &ArtistPicSingleInfo::titleImg)
      .Field("homePageImg", &ArtistPicSingleInfo::homePageImg)
      .Field("headImg", &ArtistPicSingleInfo::headImg)
      .Field("picIDNameConfigs", &ArtistPicSingleInfo::picIDNameConfigs);
  // Only these four fields are registered, without a picNameID or adIconObj, so CellFields does
  // not fit here.
  TypeRegistry::Register<ArtistItem>("ArtistItem")
      .Field("pic", &ArtistItem::pic)
      .Field("loading", &ArtistItem::loading)
      .Field("totalBtn", &ArtistItem::totalBtn)
      .Field("artistNameTex", &ArtistItem::artistNameTex);
  TypeRegistry::Register<ArtistPicPage>("ArtistPicPage")
      .Field("dailyPicScrollRect", In<ArtistPicPage>(&ArtistPicPage::dailyPicScrollRect))
      .Field("artistsRoot", &ArtistPicPage::artistsRoot);
  TypeRegistry::Register<ArtistSecondPicPage>("ArtistSecondPicPage")
      .Field("dailyPicScrollRect", In<ArtistSecondPicPage>(&ArtistSecondPicPage::dailyPicScrollRect))
      .Field("homeImg", &ArtistSecondPicPage::homeImg)
      .Field("headImg", &ArtistSecondPicPage::headImg)
      .Field("artistNameText", &ArtistSecondPicPage::artistNameText)
      .Field("close_btn", &ArtistSecondPicPage::close_btn);
  // The string is given separately from the member, so renaming a member in C++ leaves its
  // registered name as it was.
  TypeRegistry::Register<Panel_mine>("Panel_mine")
      .Field("_scrollRect", &Panel_mine::_scrollRect)
      .Field("_viewRect", &Panel_mine::_viewRect)
      .Field("_content", &Panel_mine::_content)
      .Field("_item", &Panel_mine::_item)
      .Field("_hideRowCount", &Panel_mine::_hideRowCount)
      .Field("mineBg", &Panel_mine::mineBg)
      .Field("myTopViewHeight", &Panel_mine::myTopViewHeight)
      .Field("m_emptyImage", &Panel_mine::m_emptyImage);
}
