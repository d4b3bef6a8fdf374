#pragma once

#include <string>
#include <vector>

#include "storage/ConfigMD5Info.h"

// When a picture or story archive needs a download, and what the local record learns after one. The total
// configuration agent applies these with its two records: net is the record of the latest check list (none before
// the first one arrived), local is what this device has stored.
namespace ConfigMD5Rules {

// Does the picture's half need a download?
bool CheckPicUpdate(const ConfigMD5Info* net, const ConfigMD5Info& local, const std::string& picNameID,
                    PicMD5Type md5Type);
// After a successful download: the local entry takes the network's half, or the MD5 of the bytes when the network
// record does not list the picture.
void OnPicUpdateSuccess(const ConfigMD5Info* net, ConfigMD5Info& local, const std::string& picNameID,
                        PicMD5Type md5Type, const std::vector<unsigned char>* dataBytes);

bool CheckStoryAssetArchiveUpdate(const ConfigMD5Info* net, const ConfigMD5Info& local, const std::string& storyName);
void OnStoryAssetArchiveUpdateSuccess(const ConfigMD5Info* net, ConfigMD5Info& local, const std::string& storyName,
                                      const std::vector<unsigned char>* dataBytes);

// The total configuration is downloaded when the published MD5 texts of the two records differ.
bool CheckTotalConfigUpdate(const ConfigMD5Info* net, const ConfigMD5Info& local);

}  // namespace ConfigMD5Rules
