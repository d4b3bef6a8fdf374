/*
 * Keeps lists of MD5 entries together with hash lookups from an id or name to a list position, and
 * turns the whole record into stored text and back. The getters go through the lookups, and the
 * add and entry methods use those getters to decide between updating and appending. Preprocess
 * therefore has to run on a loaded record before any of them.
 */
#include "storage/ConfigMD5Info.h"

#include "storage/MD5Text.h"
#include "engine/core/log.h"
#include "engine/io/codec/base64.h"

bool ConfigMD5::CompareMD5(const std::vector<unsigned char>& bytes) const {
  return md5.empty() || MD5Text(bytes) == md5;
}

void ConfigMD5::CopyFrom(const ConfigMD5* other) {
  if (!other) return;
  md5 = other->md5;
  file = other->file;
}

// picNameID is not copied, so a new entry needs it set separately.
void PicMD5::CopyHalf(const PicMD5& other, PicMD5Type type) {
  if (type == PicMD5Type::ImageData) {
    md5 = other.md5;
    file = other.file;
  } else {
    md5_icon = other.md5_icon;
    file_icon = other.file_icon;
  }
}

// An empty md5 accepts any bytes, as in ConfigMD5.
bool StoryAssetArchiveMD5::CompareMD5(const std::vector<unsigned char>& bytes) const {
  return md5.empty() || MD5Text(bytes) == md5;
}

// Has to run again after the lists are replaced or reordered. emplace keeps an existing key, so
// ids a, b, a give a at 0 and b at 1, and position 2 is never looked up.
void ConfigMD5Info::Preprocess() {
  m_MD5Dic.clear();
  m_MD5StoryAssetArchive.clear();
  for (size_t i = 0; i < picMD5s.size(); ++i) m_MD5Dic.emplace(picMD5s[i].picNameID, i);
  for (size_t i = 0; i < storyAssetArchiveMD5s.size(); ++i) {
    m_MD5StoryAssetArchive.emplace(storyAssetArchiveMD5s[i].storyName, i);
  }
}

PicMD5* ConfigMD5Info::GetPicMD5(const std::string& picNameID) {
  // The range test turns a position left over from a longer list into "not found".
  auto it = m_MD5Dic.find(picNameID);
  return it == m_MD5Dic.end() || it->second >= picMD5s.size() ? nullptr : &picMD5s[it->second];
}

const PicMD5* ConfigMD5Info::GetPicMD5(const std::string& picNameID) const {
  // The non-const overload only reads, so casting const away changes nothing in the record.
  return const_cast<ConfigMD5Info*>(this)->GetPicMD5(picNameID);
}

StoryAssetArchiveMD5* ConfigMD5Info::GetStoryAssetArchiveMD5(const std::string& storyName) {
  auto it = m_MD5StoryAssetArchive.find(storyName);
  return it == m_MD5StoryAssetArchive.end() || it->second >= storyAssetArchiveMD5s.size()
             ? nullptr
             : &storyAssetArchiveMD5s[it->second];
}

const StoryAssetArchiveMD5* ConfigMD5Info::GetStoryAssetArchiveMD5(const std::string& storyName) const {
  return const_cast<ConfigMD5Info*>(this)->GetStoryAssetArchiveMD5(storyName);
}

// On a record whose lookup is not built yet, an existing id is not found and a second entry is
// appended.
void ConfigMD5Info::AddOrModifyPic(const PicMD5* p, PicMD5Type md5Type) {
  if (!p) return;
  if (PicMD5* entry = GetPicMD5(p->picNameID)) {
    entry->CopyHalf(*p, md5Type);
    return;
  }
  PicMD5 added;
  added.picNameID = p->picNameID;
  added.CopyHalf(*p, md5Type);
  picMD5s.push_back(std::move(added));
  // The position is taken after the push: with three entries before, the new one is at 4 - 1 = 3.
  m_MD5Dic.emplace(p->picNameID, picMD5s.size() - 1);
}

void ConfigMD5Info::AddOrModifyStoryAsset(const StoryAssetArchiveMD5* s) {
  if (!s) return;
  if (StoryAssetArchiveMD5* entry = GetStoryAssetArchiveMD5(s->storyName)) {
    entry->md5 = s->md5;
    entry->file = s->file;
    return;
  }
  storyAssetArchiveMD5s.push_back(*s);
  m_MD5StoryAssetArchive.emplace(s->storyName, storyAssetArchiveMD5s.size() - 1);
}

// The reference lasts only until the next append, which may move the list's storage; the same
// holds for StoryEntry.
PicMD5& ConfigMD5Info::PicEntry(const std::string& picNameID) {
  if (PicMD5* entry = GetPicMD5(picNameID)) return *entry;
  PicMD5 added;
  added.picNameID = picNameID;
  picMD5s.push_back(std::move(added));
  m_MD5Dic.emplace(picNameID, picMD5s.size() - 1);
  return picMD5s.back();
}

StoryAssetArchiveMD5& ConfigMD5Info::StoryEntry(const std::string& storyName) {
  if (StoryAssetArchiveMD5* entry = GetStoryAssetArchiveMD5(storyName)) return *entry;
  StoryAssetArchiveMD5 added;
  added.storyName = storyName;
  storyAssetArchiveMD5s.push_back(std::move(added));
  m_MD5StoryAssetArchive.emplace(storyName, storyAssetArchiveMD5s.size() - 1);
  return storyAssetArchiveMD5s.back();
}

// Gives empty text when the record cannot be turned into JSON.
std::string ConfigMD5Info::ToStoredText() const {
  std::optional<std::string> json = engine::ToJson(*this);
  return json ? engine::Base64Encode(*json) : std::string();
}

std::optional<ConfigMD5Info> ConfigMD5Info::FromStoredText(std::string_view text) {
  engine::Result<engine::Bytes> decoded = engine::Base64Decode(text);
  if (!decoded) {
    LOG_ERROR("ConfigMD5Info: stored record is not Base64: " + decoded.error());
    return std::nullopt;
  }
  std::string json(decoded->begin(), decoded->end());
  return engine::TryFromJson<ConfigMD5Info>(json);
}
