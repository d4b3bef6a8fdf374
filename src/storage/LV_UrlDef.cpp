/*
 * Builds the URL of each remote file and holds the host list they are fetched from. Fixed files
 * get their path directly; files named by the caller go through Named, which checks and encodes
 * the name before Content puts the directory and version in front. The URLs hold no host, only a
 * path and an index, so the list can change without rebuilding them. Access to the list takes
 * HostsMutex.
 */
#include "storage/LV_UrlDef.h"

#include <mutex>

#include "engine/core/log.h"
#include "storage/StorageName.h"

namespace {

std::mutex& HostsMutex() {
  static std::mutex m;
  return m;
}
// Created on first use, so it is ready even for calls made during static initialisation. Callers
// must hold HostsMutex while they use the reference.
std::vector<std::string>& Hosts() {
  static std::vector<std::string> hosts{LV_UrlDef::kDefaultContentHost};
  return hosts;
}

// "/{dir}/{version}" + rest.
std::string Versioned(const char* dir, const std::string& rest) {
  return std::string("/") + dir + "/" + LV_UrlDef::kAPIVersion + rest;
}
std::string Content(const std::string& rest) { return Versioned(LV_UrlDef::DebugOrReleaseName, rest); }

std::optional<LV_Url> Named(std::string_view name, std::string_view operation, const std::string& folder,
                            std::string_view extension) {
  // The raw name is checked, not its encoded form, and a refusal ends here before any path is
  // built.
  if (!StorageName::Check(name, operation)) return std::nullopt;
  // Only the name is encoded; the folder must keep its slashes. "cat" in "/Daily/Thumbnails/" with
  // "png" becomes "/Quenlow/1.0/Daily/Thumbnails/cat.png".
  return LV_Url(Content(folder + LV_Url::EncodeSegment(name) + "." + std::string(extension)));
}

}  // namespace

std::vector<std::string> LV_UrlDef::kCDNUrlPrefixs() {
  std::lock_guard lock(HostsMutex());
  // Returned by value: a reference would outlive the lock.
  return Hosts();
}

bool LV_UrlDef::IsValidHost(std::string_view host) {
  if (host.empty() || host.size() > 255) return false;
  // "/", "?", "@" and spaces are not in the set, so a host entry cannot bring its own path, query
  // or user part into the URL. The brackets and colon admit forms such as "[::1]:8080", while a
  // bare "::1" fails on its first character.
  for (const char c : host) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
                    c == '-' || c == '_' || c == ':' || c == '[' || c == ']';
    if (!ok) return false;
  }
  return host.front() != '.' && host.front() != '-' && host.front() != ':';
}

bool LV_UrlDef::SetContentHosts(std::vector<std::string> hosts) {
  if (hosts.empty()) {
    LOG_ERROR("LV_UrlDef: content host list refused: empty");
    return false;
  }
  // The whole list is checked before the lock is taken, so one bad host leaves the old list
  // untouched. The order matters: a new LV_Url starts at element 0.
  for (const auto& h : hosts) {
    if (!IsValidHost(h)) {
      LOG_ERROR("LV_UrlDef: content host list refused: invalid host \"" + StorageName::Printable(h) + "\"");
      return false;
    }
  }
  std::lock_guard lock(HostsMutex());
  Hosts() = std::move(hosts);
  return true;
}

void LV_UrlDef::ResetContentHosts() {
  std::lock_guard lock(HostsMutex());
  Hosts() = {kDefaultContentHost};
}

LV_Url LV_UrlDef::GetMD5CheckJsonUrl() {
  return LV_Url(Versioned(ConfigAndMD5PathDir, kIsCheckJsonCompressed ? "/check.json.bytes" : "/check.json"));
}

LV_Url LV_UrlDef::GetConfigDataUrl() {
  return LV_Url(
      Versioned(ConfigAndMD5PathDir, kIsConfigDataCompressed ? "/ConfigData.json.bytes" : "/ConfigData.json"));
}

std::optional<LV_Url> LV_UrlDef::GetPicImageDataUrl(std::string_view picNameID, PicDataType picDataType) {
  // The default folder also serves Daily, which has a folder of its own only for thumbnails.
  const char* folder = "/ImageDatas/";
  if (picDataType == PicDataType::Storybook) folder = "/Story/ImageDatas/";
  if (picDataType == PicDataType::Christmas) folder = "/Christmas/ImageDatas/";
  return Named(picNameID, "LV_UrlDef: GetPicImageDataUrl()", folder, "lv");
}

std::optional<LV_Url> LV_UrlDef::GetPicIconUrl(std::string_view picNameID, PicDataType picDataType, bool isBundle) {
  const char* folder = "/Thumbnails/";
  if (picDataType == PicDataType::Daily) folder = "/Daily/Thumbnails/";
  if (picDataType == PicDataType::Christmas) folder = "/Christmas/Thumbnails/";
  if (picDataType == PicDataType::Storybook) folder = "/Story/Thumbnails/";
  return Named(picNameID, "LV_UrlDef: GetPicIconUrl()", folder, isBundle ? "ab" : "png");
}

std::optional<LV_Url> LV_UrlDef::GetNetImageIconUrl(std::string_view imageNameID, PicSourceType sType, bool isBundle) {
  const char* folder = "/Event/TitleIcon/";
  if (sType == PicSourceType::Story_Net || sType == PicSourceType::Story_Cover) folder = "/Story/Images/";
  if (sType == PicSourceType::OtherFiles) folder = "/OtherFiles/Images/";
  // A bundle is "ab" whatever its source. Otherwise the two story kinds share a folder but not an
  // extension: covers are "jpg", the rest "png".
  const char* extension = isBundle ? "ab" : (sType == PicSourceType::Story_Cover ? "jpg" : "png");
  return Named(imageNameID, "LV_UrlDef: GetNetImageIconUrl()", folder, extension);
}

std::optional<LV_Url> LV_UrlDef::GetStoryCoverImageUrl(std::string_view imageName) {
  // Gives the same URL as GetNetImageIconUrl with Story_Cover and no bundle.
  return Named(imageName, "LV_UrlDef: GetStoryCoverImageUrl()", "/Story/Images/", "jpg");
}

LV_Url LV_UrlDef::GetEventConfigDataUrl() { return LV_Url(Content("/Event/Event.zip")); }

LV_Url LV_UrlDef::GetChristmasConfigDataUrl() { return LV_Url(Content("/Christmas/christmas.zip")); }

LV_Url LV_UrlDef::GetLikeDataUrl() {
  // Put together by hand because Content would insert the version segment.
  return LV_Url(std::string("/") + DebugOrReleaseName + "/datafile/like_count.zip");
}

std::optional<LV_Url> LV_UrlDef::GetStoryAssetArchiveUrl(std::string_view storyName) {
  return Named(storyName, "LV_UrlDef: GetStoryAssetArchiveUrl()", "/Story/StoryAsset/", "s2");
}
