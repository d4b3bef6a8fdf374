#pragma once

#include <map>
#include <string>
#include <vector>

#include "content/configuration/ConfigSections.h"
#include "engine/core/delegate.h"
#include "engine/core/scoped_connection.h"
#include "framework/LVSingleton.h"

// The analytics of the carousel's banners: a banner type's first show of the run and every tap. The gallery raises
// the two events; this record sends them.
class LV_GalleryBNRecord : public LVSingleton<LV_GalleryBNRecord> {
 public:
  static inline engine::Delegate<BannerConfigType, std::string, std::string> onBannerInit;
  static inline engine::Delegate<BannerConfigType, std::string, std::string> onBannerClick;

  std::map<BannerConfigType, bool> bannerShowRecordSend;

  void SendBannerShowRecord(BannerConfigType bt, std::string picName, std::string title);
  void SendClickBannerRecord(BannerConfigType bt, std::string picName, std::string title);
  bool HasSendRecordBannerShow(BannerConfigType t) const;
  // The member name of a banner configuration kind, as the analytics send it.
  static const char* TypeName(BannerConfigType t);

 protected:
  void OnInit() override;

 private:
  std::vector<engine::ScopedConnection> m_connections;
};
