#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/color.h"
#include "engine/render/image_codec.h"
#include "engine/render/texture2d.h"
#include "paint/model/GridCoreData.h"
#include "paint/model/LV_DrawTextureData.h"
#include "storage/LV_ImageData.h"
#include "paint/model/LineLayer.h"
#include "paint/model/PicTextureLease.h"
#include "paint/model/Room.h"
#include "paint/model/RoomGroup.h"
#include "paint/model/RoomGroupSortType.h"
#include "paint/processing/Task.h"

// Turns one picture into the paint model and hands it over as an LV_DrawTextureData. Two modes:
// - picture file: the LV_ImageData gives the line art, the rooms (flood-filled from the metadata seeds by the room
//   finder) and the groups;
// - image: a colour image and a line image; rooms are every connected line-free area, their colours are measured
//   and groups are formed by colour.
//
// Start (main thread) makes the new grid current (unless asked not to) and, in picture-file mode, asks the
// line-texture source (the picture-texture cache) for the line art; the pixel work, the image decoding included,
// runs on LV_DrawTaskMgr's worker; the textures are made on the main thread when the task completes. Every seed and
// room id of the file is checked before use: a seed outside the picture, an id outside 0..65534 or a repeated id
// skips that room with a log line; a room left with no pixel of its own (two seeds in one region) is dropped before
// groups and labels are made, and a label that lost its pixel to another room is placed again, so every grouped
// room can be painted by a tap at its label. A picture whose line art or full-colour image declares more pixels than
// LV_DrawSetting::decodedPixelBudget is refused from the file's header, before anything is decoded or asked for. A
// picture that cannot be decoded or yields no room completes as failed (GetResult null).
//
// A task stopped while it waits for its line texture completes (without its onComplete) as soon as the answer comes,
// giving the cache reference back at once, so an owner that disposes it on completion does not wait for ever.
class LV_DrawImgHandleTask final : public Task {
 public:
  // Groups are not capped by count.
  static constexpr int kNoGroupLimit = -1;
  static constexpr int kMaxRoomId = GridCoreData::kNoRoom - 1;  // the same bound as RoomDataCheck

  // Milliseconds of each stage, for the picture tool and the benchmarks.
  struct StageTimes {
    double decode = 0, lineFactors = 0, findRooms = 0, roomIds = 0, groups = 0, textures = 0;
  };

  // Image mode. The colour image must have the line image's size.
  LV_DrawImgHandleTask(engine::Texture2DPtr colorTex, engine::Texture2DPtr lineTex, int colorDiff, int lineFactorDiff);
  // Picture-file mode.
  LV_DrawImgHandleTask(LV_ImageDataPtr imageData, std::string picNameID,
                       RoomGroupSortType roomGroupSortType = RoomGroupSortType::色块最多的排前面);
  ~LV_DrawImgHandleTask() override;

  void SetRoomGroupCountLimit(int limitCount) { _RoomGroupCountLimit = limitCount; }
  // Off for work beside a painting (the replay): the task's grid then stays its own and the painting's grid stays
  // the current one.
  void SetMakeGridCurrent(bool makeCurrent) { m_MakeGridCurrent = makeCurrent; }

  void Start() override;
  void Run() override;
  void OnFinish(float costTime) override;
  // Main thread, once completed: the processed picture, or null when the task was force-stopped or failed. The
  // textures then belong to the result.
  LV_DrawTextureDataPtr GetResult();
  void ForceStop() override;
  void Dispose() override;

  const StageTimes& stageTimes() const { return m_StageTimes; }

  // Where picture-file mode gets its line texture; without a source (or when the source has no data layer to ask)
  // the file's own line art is decoded. The app sets it at start-up (RegisterPaintProcessingSources).
  static void SetLineTextureSource(PicLineTextureSource source);
  static bool HasLineTextureSource();

  int _RoomGroupCountLimit = kNoGroupLimit;

 private:
  void Queue();
  void OnLineTexture(std::optional<PicTextureLease> lease);
  void TakeCachedLinePixels(const engine::Texture2D& tex);
  // Gives the cache reference back at once, if the task holds one.
  void GiveLineTextureBack();
  void ProcessData_UseConfig();
  void ProcessData_UseImage();
  bool DecodeLineArt();
  void BuildGrid(const std::vector<std::uint8_t>& factors);
  std::vector<RoomData> CheckedSeeds() const;
  void FillRoomIds();
  void ApplyRoomData();
  void _CreateRoomGroupFromRoomGroupData();
  void PartitionRoom(int maxRoomCountPerGroup);
  void _MergeRoom(std::vector<RoomGroupPtr>& result, int colorDiff, int cap) const;
  void _ProcessRoomGroupResult(std::vector<RoomGroupPtr>& result, bool doSort) const;
  void MakeTextures();
  void DestroyOwnTextures();
  bool Fail(const std::string& reason);
  [[nodiscard]] bool FitsPixelBudget();
  void DropRoomsWithoutPixels();
  void PlaceStrayLabels();

  // Made current in Start and filled on the main thread at completion from the worker's own grid, so nothing reads a
  // grid while it is being built.
  GridCoreDataPtr _gridCoreData;
  GridCoreDataPtr m_WorkGrid;
  std::vector<std::uint8_t> _gridFlags;
  std::shared_ptr<LineLayer> _lineLayer;
  std::vector<RoomGroupPtr> _roomGroups;
  std::vector<RoomPtr> _rooms;
  std::vector<std::uint32_t> _gridStack;
  engine::Texture2DPtr _SrcColorTex;
  engine::Texture2DPtr _SrcLineTex;
  engine::Texture2DPtr _LineTex8Bit;
  engine::Texture2DPtr _OriginalColorTex;
  int _ColorDiff = 0;
  int _LineFactorDiff = 0;
  bool m_UseOriginalLineTexColors = false;
  bool m_UseCustomLineColor = false;
  bool m_UseOriginalPicColors = false;
  engine::Color m_CustomLineColor{0, 0, 0, 1};
  std::vector<engine::Color32> _ColorColors;
  std::vector<engine::Color32> _LineColors;
  std::vector<std::uint8_t> _Line8BitRawDatas;
  std::int32_t _Width = 0;
  std::int32_t _Height = 0;
  LV_ImageDataPtr _SrcImageData;
  std::string _PicNameID;
  RoomGroupSortType _RoomGroupSortType = RoomGroupSortType::色块最多的排前面;
  bool m_UseConfig = false;
  bool m_MakeGridCurrent = true;
  bool m_IsNewLineTex = false;
  std::optional<PicTextureLease> m_LineTexLease;  // held while the task owns a cache reference
  std::optional<engine::DecodedImage> m_OriginalColorImage;
  // The room search this task runs (0: none), so its stop reaches only its own search.
  std::atomic<std::uint64_t> m_SearchId{0};
  bool m_ResultTaken = false;
  bool m_IsTaskDisposed = false;
  StageTimes m_StageTimes;
};

using LV_DrawImgHandleTaskPtr = std::shared_ptr<LV_DrawImgHandleTask>;
