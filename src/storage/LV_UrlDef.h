#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "storage/LV_Url.h"
#include "framework/PicDataType.h"
#include "storage/PicSourceType.h"

// The layout of the content network: its host list and the path of every remote file. Every path has the app's
// directory word as its first segment and the version as its second (the like counts have no version segment).
//
// Names from the catalogue (picture ids, image names, story names) are checked with StorageName and
// percent-encoded; a refused name gives no URL at all (logged), so a hostile name can never change which file is
// fetched.
class LV_UrlDef {
 public:
  // The content host is a setting ("host" or "host:port"). The app package ships with one loopback host, so a
  // build never reaches a real network unless it is told to.
  static constexpr const char* kDefaultContentHost = "127.0.0.1:8080";
  static constexpr const char* kProtocolPrefixs = "http://";
  static constexpr const char* kAPIVersion = "1.0";
  static constexpr const char* npicEnd = ".lv";
  static constexpr bool kIsCheckJsonCompressed = true;
  static constexpr bool kIsConfigDataCompressed = true;
  static constexpr bool kDebug = false;
  static constexpr const char* DebugOrReleaseName = "Quenlow";
  static constexpr const char* ConfigAndMD5PathDir = "Tindrel";

  // The host list (any thread). Never empty.
  static std::vector<std::string> kCDNUrlPrefixs();
  // Replaces the host list. Refused with an error log (the list stays) when it is empty or a host is not a plain
  // host name, IPv4/IPv6 address or "host:port".
  static bool SetContentHosts(std::vector<std::string> hosts);
  static bool IsValidHost(std::string_view host);
  // Back to the one default host (tests).
  static void ResetContentHosts();

  static LV_Url GetMD5CheckJsonUrl();
  static LV_Url GetConfigDataUrl();
  static std::optional<LV_Url> GetPicImageDataUrl(std::string_view picNameID, PicDataType picDataType);
  static std::optional<LV_Url> GetPicIconUrl(std::string_view picNameID, PicDataType picDataType, bool isBundle);
  static std::optional<LV_Url> GetNetImageIconUrl(std::string_view imageNameID, PicSourceType sType, bool isBundle);
  static std::optional<LV_Url> GetStoryCoverImageUrl(std::string_view imageName);
  static LV_Url GetEventConfigDataUrl();
  static LV_Url GetChristmasConfigDataUrl();
  static LV_Url GetLikeDataUrl();
  static std::optional<LV_Url> GetStoryAssetArchiveUrl(std::string_view storyName);
};
