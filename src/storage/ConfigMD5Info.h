#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/io/codec/json.h"

// The MD5 sums of downloadable files: the network record (from the latest check list) and the local record (what
// this device has stored). MD5 texts are the Base64 of the 16-byte digest, compared as plain case-sensitive text.

// The entry of one configuration file.
struct ConfigMD5 {
  std::string md5;
  std::string file;

  // True when md5 is empty (nothing published) or equals the MD5 text of bytes.
  bool CompareMD5(const std::vector<unsigned char>& bytes) const;
  // Copies md5 and file when other exists.
  void CopyFrom(const ConfigMD5* other);

  BRIMVALE_JSON(ConfigMD5, md5, file)
};

// Which half of a picture entry an operation means.
enum class PicMD5Type { ImageData = 0, ImageIcon = 1 };

// The entry of one picture: its image data and its thumbnail.
struct PicMD5 {
  std::string picNameID;
  std::string md5;
  std::string file;
  std::string md5_icon;
  std::string file_icon;

  const std::string& MD5Of(PicMD5Type type) const { return type == PicMD5Type::ImageData ? md5 : md5_icon; }
  // Copies the selected half (MD5 and file name) of other.
  void CopyHalf(const PicMD5& other, PicMD5Type type);

  BRIMVALE_JSON(PicMD5, picNameID, md5, file, md5_icon, file_icon)
};

// The entry of one story asset archive.
struct StoryAssetArchiveMD5 {
  std::string storyName;
  std::string md5;
  std::string file;

  bool CompareMD5(const std::vector<unsigned char>& bytes) const;

  BRIMVALE_JSON(StoryAssetArchiveMD5, storyName, md5, file)
};

struct ConfigMD5Info {
  std::string confuseKey;
  std::string version;
  ConfigMD5 totalConfigMD5;
  std::vector<PicMD5> picMD5s;
  std::vector<StoryAssetArchiveMD5> storyAssetArchiveMD5s;
  ConfigMD5 eventConfigMD5;
  ConfigMD5 christmasConfigMD5;

  // Builds both lookups from the lists, in list order; for a repeated id or name the first entry wins.
  void Preprocess();
  // From the lookup: none until Preprocess ran (a record read from storage finds nothing before it). A pointer is
  // valid until the next entry is appended.
  PicMD5* GetPicMD5(const std::string& picNameID);
  const PicMD5* GetPicMD5(const std::string& picNameID) const;
  StoryAssetArchiveMD5* GetStoryAssetArchiveMD5(const std::string& storyName);
  const StoryAssetArchiveMD5* GetStoryAssetArchiveMD5(const std::string& storyName) const;
  // Copies p's selected half into the entry of p.picNameID, or appends a new entry holding only that half.
  void AddOrModifyPic(const PicMD5* p, PicMD5Type md5Type);
  // Copies md5 and file into the entry of s.storyName, or appends a new entry.
  void AddOrModifyStoryAsset(const StoryAssetArchiveMD5* s);
  // The entry of an id or name, appended (and looked up from then on) when there is none: the check list parser
  // fills a new record with these.
  PicMD5& PicEntry(const std::string& picNameID);
  StoryAssetArchiveMD5& StoryEntry(const std::string& storyName);

  // The stored form ("Velmo_loc", "Velmo_net"): the record's JSON as UTF-8, wrapped in Base64.
  std::string ToStoredText() const;
  // None, with one log line, for text that is not Base64 or not the record's JSON. Lookups are empty until
  // Preprocess.
  static std::optional<ConfigMD5Info> FromStoredText(std::string_view text);

  BRIMVALE_JSON(ConfigMD5Info, confuseKey, version, totalConfigMD5, picMD5s, storyAssetArchiveMD5s, eventConfigMD5,
                christmasConfigMD5)

 private:
  // Lookups by position in the lists (entries are only ever appended, so positions stay valid).
  std::unordered_map<std::string, size_t> m_MD5Dic;
  std::unordered_map<std::string, size_t> m_MD5StoryAssetArchive;
};
