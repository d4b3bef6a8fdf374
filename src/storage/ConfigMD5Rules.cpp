/*
 * Compares the entries of two MD5 records to decide whether a download is needed, and updates the
 * local record once one has succeeded. The check functions only read. The matching success
 * function is called after the download, so that the next check compares against what was fetched.
 * Both sides must use the same name, and for pictures the same md5Type.
 */
#include "storage/ConfigMD5Rules.h"

#include "storage/MD5Text.h"

namespace ConfigMD5Rules {

bool CheckPicUpdate(const ConfigMD5Info* net, const ConfigMD5Info& local, const std::string& picNameID,
                    PicMD5Type md5Type) {
  if (picNameID.empty() || !net) return false;
  const PicMD5* stored = local.GetPicMD5(picNameID);
  // Decided before net is searched, so a picture that neither record lists still downloads;
  // OnPicUpdateSuccess then hashes its bytes.
  if (!stored) return true;
  const PicMD5* published = net->GetPicMD5(picNameID);
  // Stored here but no longer published: the local copy stays in use.
  if (!published) return false;
  return stored->MD5Of(md5Type) != published->MD5Of(md5Type);
}

void OnPicUpdateSuccess(const ConfigMD5Info* net, ConfigMD5Info& local, const std::string& picNameID,
                        PicMD5Type md5Type, const std::vector<unsigned char>* dataBytes) {
  if (picNameID.empty()) return;
  if (const PicMD5* published = net ? net->GetPicMD5(picNameID) : nullptr) {
    local.AddOrModifyPic(published, md5Type);
    return;
  }
  if (!dataBytes) return;
  std::string md5 = MD5Text(*dataBytes);
  // Without an MD5 text the local entry is left as it was.
  if (md5.empty()) return;
  // Only the half named by md5Type is filled, so the same type must go along to AddOrModifyPic.
  PicMD5 computed;
  computed.picNameID = picNameID;
  (md5Type == PicMD5Type::ImageData ? computed.md5 : computed.md5_icon) = md5;
  local.AddOrModifyPic(&computed, md5Type);
}

bool CheckStoryAssetArchiveUpdate(const ConfigMD5Info* net, const ConfigMD5Info& local, const std::string& storyName) {
  if (storyName.empty() || !net) return false;
  const StoryAssetArchiveMD5* stored = local.GetStoryAssetArchiveMD5(storyName);
  if (!stored) return true;
  const StoryAssetArchiveMD5* published = net->GetStoryAssetArchiveMD5(storyName);
  if (!published) return false;
  return stored->md5 != published->md5;
}

void OnStoryAssetArchiveUpdateSuccess(const ConfigMD5Info* net, ConfigMD5Info& local, const std::string& storyName,
                                      const std::vector<unsigned char>* dataBytes) {
  if (storyName.empty()) return;
  if (const StoryAssetArchiveMD5* published = net ? net->GetStoryAssetArchiveMD5(storyName) : nullptr) {
    local.AddOrModifyStoryAsset(published);
    return;
  }
  if (!dataBytes) return;
  std::string md5 = MD5Text(*dataBytes);
  if (md5.empty()) return;
  StoryAssetArchiveMD5 computed;
  computed.storyName = storyName;
  computed.md5 = md5;
  local.AddOrModifyStoryAsset(&computed);
}

bool CheckTotalConfigUpdate(const ConfigMD5Info* net, const ConfigMD5Info& local) {
  return net && net->totalConfigMD5.md5 != local.totalConfigMD5.md5;
}

}  // namespace ConfigMD5Rules
