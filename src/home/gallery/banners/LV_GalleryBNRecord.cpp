/*
 * Passes banner shows and taps on to the statistics. OnInit connects both events to the send
 * methods, which can also be called directly. bannerShowRecordSend is shared by both routes, so a
 * type's second show is dropped even when its picture or title differs; taps have no such filter.
 */
#include "home/gallery/banners/LV_GalleryBNRecord.h"

#include "ads_analytics/StatisticsHelper.h"

void LV_GalleryBNRecord::OnInit() {
  // The handlers capture this, so the connections are kept in a member and end with the record.
  m_connections.push_back(onBannerInit.Connect([this](BannerConfigType bt, std::string picName, std::string title) {
    SendBannerShowRecord(bt, std::move(picName), std::move(title));
  }));
  m_connections.push_back(onBannerClick.Connect([this](BannerConfigType bt, std::string picName, std::string title) {
    SendClickBannerRecord(bt, std::move(picName), std::move(title));
  }));
}

const char* LV_GalleryBNRecord::TypeName(BannerConfigType t) {
  switch (t) {
    case BannerConfigType::Daily: return "Daily";
    case BannerConfigType::Facebook: return "Facebook";
    case BannerConfigType::Picture: return "Picture";
    case BannerConfigType::Goto: return "Goto";
    case BannerConfigType::Story: return "Story";
  }
  // Reached only by a value outside the listed kinds.
  return "Daily";
}

bool LV_GalleryBNRecord::HasSendRecordBannerShow(BannerConfigType t) const {
  // Looked up with find, as operator[] would add an entry and cannot be used in a const method.
  const auto it = bannerShowRecordSend.find(t);
  return it != bannerShowRecordSend.end() && it->second;
}

void LV_GalleryBNRecord::SendBannerShowRecord(BannerConfigType bt, std::string picName, std::string title) {
  if (HasSendRecordBannerShow(bt)) return;
  bannerShowRecordSend[bt] = true;
  StatisticsHelper::Send_TopBanner(StatisticsHelper::TopBannerOpType::show, picName, title, TypeName(bt));
}

void LV_GalleryBNRecord::SendClickBannerRecord(BannerConfigType bt, std::string picName, std::string title) {
  StatisticsHelper::Send_TopBanner(StatisticsHelper::TopBannerOpType::click, picName, title, TypeName(bt));
}
