#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/io/codec/base64.h"
#include "storage/ConfigMD5Info.h"
#include "storage/PicTextureType.h"
#include "storage/PictureSaveData.h"

namespace engine {
class Texture2D;
}

// The data layer's own files: the two MD5 records, the saved total config and its background copy, runtime
// configs, painting progress, painted thumbnails, the room-analysis cache and the replay-video cache trim.
// Synchronous, on the calling thread.
//
// Every write and removal answers whether it happened (FileUtil logs a failure); saving nothing (no record, no
// bytes) counts as done. Stored records are written durably and
// atomically, so a crash mid-write keeps the previous copy. A reader that finds a missing, unreadable or damaged
// file answers none; a damaged file is left in place (never deleted), so nothing is lost by reading it.
class FileHelper {
 public:
  // MD5 records: Base64 text of the record's JSON.
  static std::optional<ConfigMD5Info> LoadMD5Info(bool isLocal);
  // Nothing for no record.
  [[nodiscard]] static bool SaveMD5Info(const ConfigMD5Info* md5Info, bool isLocal);

  // The saved total config: Base64 text of the document text.
  static std::optional<std::string> LoadConfigDataStr();
  [[nodiscard]] static bool SaveConfigDataStr(std::string_view configDataStr);
  // The background copy: the downloaded bytes as received.
  static std::optional<engine::Bytes> LoadConfigDataRaw_BackgroundLoad();
  [[nodiscard]] static bool SaveConfigDataRaw_BackgroundLoad(const std::optional<engine::Bytes>& bytes);
  [[nodiscard]] static bool DeleteConfigDataRaw_BackgroundLoad();

  // Runtime configs, as downloaded. Saving nothing or empty bytes keeps an earlier copy (true); no name, false.
  static std::optional<engine::Bytes> LoadDynamicConfigData(std::string_view dataName);
  [[nodiscard]] static bool SaveDynamicConfigData(std::string_view dataName,
                                                  const std::optional<engine::Bytes>& configDataBytes);

  // Painting progress, scrambled JSON. Saving stamps the app version and data version 0 into the record and
  // answers the path once the record is stored; empty when it was not (a refused id, a record that cannot be
  // written, a failed write).
  [[nodiscard]] static std::string SavePicData(PictureSaveData& picSaveData);
  static std::optional<PictureSaveData> LoadPicSaveData(std::string_view picNameID);

  // Only the Paint_Low, Paint_Middle and Paint_High kinds; answers the path once the file is written, none when
  // nothing was (a refused kind or id, no pixels, a failed write).
  [[nodiscard]] static std::optional<std::string> SavePaintedTexture(std::string_view picNameID, PicTextureType type,
                                                                     const engine::Texture2D* paintedTex);
  // The progress file and the three painted thumbnails; the line art and image data stay. True when all are gone.
  [[nodiscard]] static bool DeletePicSaveDataAndTex(std::string_view picNameID);

  // Nothing writes room analysis in this system.
  [[nodiscard]] static std::optional<std::string> SaveRoomAnalysisData(std::string_view picNameID,
                                                                       const engine::Bytes& ms);
  static std::optional<engine::Bytes> LoadRoomAnalysisData(std::string_view picNameID);

  // With 6 or more files in the video cache, deletes the 3 oldest (modification time). False when one stayed.
  [[nodiscard]] static bool CheckVideoCacheFileAndDeleteSomeIfNeed();
};
