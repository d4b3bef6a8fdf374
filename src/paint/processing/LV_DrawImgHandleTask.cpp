/*
 * Prepares a picture in three steps: the main thread collects sizes and pixels, a worker splits
 * the picture into rooms and colour groups, and the main thread makes the textures at completion.
 * A task that fails during preparation is still queued, so it completes along the same road as a
 * good one. Run fills m_WorkGrid, and OnFinish moves it into the shared _gridCoreData before the
 * textures are made. GetResult then hands everything over once; until it has, Dispose destroys the
 * textures the task made. A stop is noticed at the checks between the stages, which return early.
 */
#include "paint/processing/LV_DrawImgHandleTask.h"

#include <algorithm>
#include <chrono>
#include <climits>

#include "engine/core/log.h"
#include "engine/render/texture_format.h"
#include "paint/model/LV_DrawSetting.h"
#include "paint/session/LV_DrawColorTool.h"
#include "paint/processing/LV_DrawTaskMgr.h"
#include "paint/processing/LV_ImgBlockSearcher.h"
#include "paint/processing/PixelBudget.h"
#include "paint/processing/RoomDataCheck.h"
#include "paint/processing/RoomFloodFill.h"

namespace {

// A function-local static is built on first use, so a source can be set at start-up whatever the
// order in which other statics are initialised.
PicLineTextureSource& LineTextureSource() {
  static PicLineTextureSource source;
  return source;
}

// Logs at most this many skipped rooms of one picture, then one summary line.
constexpr int kMaxSkipLogs = 10;

// Each Lap gives the milliseconds since the Lap before it, or since construction for the first, so
// the stage times follow one another without gaps. The steady clock does not jump when the system
// time is changed.
class StageClock {
 public:
  double Lap() {
    const auto now = std::chrono::steady_clock::now();
    const double ms = std::chrono::duration<double, std::milli>(now - last_).count();
    last_ = now;
    return ms;
  }

 private:
  std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

// Only the low 8 bits of each channel count, so a value out of range wraps instead of being
// clamped: 256 becomes 0 and -1 becomes 255. The result is opaque.
engine::Color32 ColorOf(int r, int g, int b) {
  return {static_cast<std::uint8_t>(r & 0xFF), static_cast<std::uint8_t>(g & 0xFF), static_cast<std::uint8_t>(b & 0xFF),
          255};
}

// The alpha of every pixel: byte 0 of each ARGB32 pixel (every PNG decodes to ARGB32), else through the format.
std::vector<std::uint8_t> AlphaOf(engine::TextureFormat format, std::span<const std::uint8_t> pixels, std::size_t n) {
  std::vector<std::uint8_t> alpha(n);
  if (format == engine::TextureFormat::ARGB32) {
    for (std::size_t i = 0; i < n; ++i) alpha[i] = pixels[4 * i];
  } else {
    const int bpp = engine::pixel::BytesPerPixel(format);
    for (std::size_t i = 0; i < n; ++i) alpha[i] = engine::pixel::Read(format, pixels.data() + bpp * i).a;
  }
  return alpha;
}

std::vector<engine::Color32> ColorsOf(engine::TextureFormat format, std::span<const std::uint8_t> pixels,
                                      std::size_t n) {
  std::vector<engine::Color32> colors(n);
  const int bpp = engine::pixel::BytesPerPixel(format);
  for (std::size_t i = 0; i < n; ++i) colors[i] = engine::pixel::Read(format, pixels.data() + bpp * i);
  return colors;
}

// The caller gives level 0 alone and Apply builds the smaller mip levels from it, which the
// trilinear filter needs to blend between. Clamping keeps one edge of the picture from bleeding
// into the opposite one.
engine::Texture2DPtr MakeTexture(int w, int h, engine::TextureFormat format, std::span<const std::uint8_t> level0,
                                 const std::string& name, bool keepReadable) {
  auto tex = engine::Texture2D::Create(w, h, format, true, name);
  tex->SetFilterMode(engine::FilterMode::Trilinear);
  tex->SetWrapMode(engine::WrapMode::Clamp);
  tex->LoadRawTextureData(level0);
  tex->Apply(true, !keepReadable);
  return tex;
}

}  // namespace

// An empty function switches the source off again: HasLineTextureSource then gives false, and
// Start queues the task without asking for a texture.
void LV_DrawImgHandleTask::SetLineTextureSource(PicLineTextureSource source) {
  LineTextureSource() = std::move(source);
}
bool LV_DrawImgHandleTask::HasLineTextureSource() { return static_cast<bool>(LineTextureSource()); }

// Leaves m_UseConfig false, which is what Start, Run and MakeTextures test to tell the two modes
// apart.
LV_DrawImgHandleTask::LV_DrawImgHandleTask(engine::Texture2DPtr colorTex, engine::Texture2DPtr lineTex, int colorDiff,
                                           int lineFactorDiff)
    : Task("LV_DrawImgHandleTask"),
      _SrcColorTex(std::move(colorTex)),
      _SrcLineTex(std::move(lineTex)),
      _ColorDiff(colorDiff),
      _LineFactorDiff(lineFactorDiff) {}

LV_DrawImgHandleTask::LV_DrawImgHandleTask(LV_ImageDataPtr imageData, std::string picNameID,
                                           RoomGroupSortType roomGroupSortType)
    : Task("LV_DrawImgHandleTask"),
      _SrcImageData(std::move(imageData)),
      _PicNameID(std::move(picNameID)),
      _RoomGroupSortType(roomGroupSortType),
      m_UseConfig(true) {
  // Without metadata the defaults stay as they are and nothing is reported here; Start fails such
  // a task.
  if (_SrcImageData && _SrcImageData->metaData) {
    const ImageMetaData& meta = *_SrcImageData->metaData;
    _ColorDiff = meta.colorDiff;
    _LineFactorDiff = meta.lineFactorDiff;
    m_UseOriginalLineTexColors = meta.useOriginLineColor != 0;
    m_UseOriginalPicColors = meta.useOriginPicColor != 0;
    m_UseCustomLineColor = meta.useCustomLineColor != 0;
    // Takes the low byte of each channel and scales it to 0..1, so 255 gives 1.0 and 51 gives 0.2.
    m_CustomLineColor = {static_cast<float>(meta.customLineColor_R & 0xFF) / 255.0f,
                         static_cast<float>(meta.customLineColor_G & 0xFF) / 255.0f,
                         static_cast<float>(meta.customLineColor_B & 0xFF) / 255.0f, 1.0f};
  }
}

// A task dropped without Dispose still gives its cache reference back and destroys the textures it
// made.
LV_DrawImgHandleTask::~LV_DrawImgHandleTask() {
  if (!m_IsTaskDisposed) Dispose();
}

// Only marks the task as failed and does not complete it, so the caller must still see to Queue or
// OnFinish. It returns false so that a bool method can end with "return Fail(...)".
bool LV_DrawImgHandleTask::Fail(const std::string& reason) {
  LOG_ERROR("TextureProcessTask: " + (_PicNameID.empty() ? std::string("(image)") : _PicNameID) + ": " + reason);
  MarkFailed();
  return false;
}

// ---- main thread: preparation ----------------------------------------------------------------------------------

void LV_DrawImgHandleTask::Start() {
  _gridCoreData = std::make_shared<GridCoreData>();
  if (m_MakeGridCurrent) GridCoreData::current = _gridCoreData;
  m_WorkGrid = std::make_shared<GridCoreData>();
  // The pixels of both images are copied here on the main thread, so the worker never touches the
  // textures. The size check matters because the colour image is later read with pixel positions
  // taken from the line image.
  if (!m_UseConfig) {
    if (!_SrcLineTex || !_SrcColorTex) {
      Fail("image mode needs a colour image and a line image");
    } else if (_SrcColorTex->width() != _SrcLineTex->width() || _SrcColorTex->height() != _SrcLineTex->height()) {
      Fail("the colour image is not the line image's size");
    } else {
      _Width = _SrcLineTex->width();
      _Height = _SrcLineTex->height();
      _LineColors = _SrcLineTex->GetPixels32();
      _ColorColors = _SrcColorTex->GetPixels32();
      if (_LineColors.empty() || _ColorColors.empty()) Fail("the images are not readable");
    }
    // Reached after a failure as well: Run returns at once for a failed task, and the owner still
    // gets its completion.
    Queue();
    return;
  }
  if (!_SrcImageData || !_SrcImageData->metaData) {
    Fail("the picture has no metadata");
    Queue();
    return;
  }
  if (!FitsPixelBudget()) {
    Queue();
    return;
  }
  const auto& source = LineTextureSource();
  // The callback holds a shared_ptr to the task, so the task outlives the wait even if its owner
  // lets go of it.
  auto self = std::static_pointer_cast<LV_DrawImgHandleTask>(shared_from_this());
  // With no source, or one that returns false, the task is queued now and the worker decodes the
  // file itself. After true, queuing is left to OnLineTexture.
  if (!source ||
      !source(_PicNameID, [self](std::optional<PicTextureLease> lease) { self->OnLineTexture(std::move(lease)); })) {
    Queue();
  }
}

// The full-colour image is measured only when it will be decoded, so an oversized one that the
// settings leave unused does not refuse the picture.
bool LV_DrawImgHandleTask::FitsPixelBudget() {
  const std::int64_t budget = LV_DrawSetting::decodedPixelBudget;
  if (const auto problem = PixelBudgetProblem(_SrcImageData->imageBytes, budget)) return Fail("line art: " + *problem);
  if (m_UseOriginalPicColors && _SrcImageData->HasOriginalColor()) {
    if (const auto problem = PixelBudgetProblem(_SrcImageData->imageOriginalColorBytes, budget)) {
      return Fail("full-colour image: " + *problem);
    }
  }
  return true;
}

void LV_DrawImgHandleTask::OnLineTexture(std::optional<PicTextureLease> lease) {
  // Stored before the stop check, so that the early return below has a lease to give back.
  if (lease) m_LineTexLease = std::move(lease);
  if (IsForceStop() || m_IsTaskDisposed) {
    // Never queued. The reference goes back now, and a stopped task completes (without its callback) so the owner
    // that waits to dispose it can.
    GiveLineTextureBack();
    // Queue sees the stop and completes the task on the spot instead of handing it to the manager.
    if (!m_IsTaskDisposed) Queue();
    return;
  }
  // An unusable texture is no failure: the pixel buffers stay empty, and ProcessData_UseConfig
  // takes that as the sign to decode the file.
  if (!m_LineTexLease || !m_LineTexLease->texture || !m_LineTexLease->texture->isReadable()) {
    LOG_ERROR("TextureProcessTask: InitDataFromConfig(): LoadPicture failed! picNameID = " + _PicNameID +
              ", so create a new LineTex");
    // A reference to a texture that cannot be read is of no use: it goes back now rather than with the result.
    GiveLineTextureBack();
  } else {
    const engine::Texture2D& tex = *m_LineTexLease->texture;
    // The grid takes its size from this texture, so rooms, labels and line pixels share one
    // coordinate system.
    _Width = tex.width();
    _Height = tex.height();
    if (m_UseOriginalLineTexColors) {
      // The lease is kept in this branch because the texture itself goes into the result, and its
      // release goes along with it.
      _SrcLineTex = m_LineTexLease->texture;
      _LineColors = tex.GetPixels32();
    } else {
      TakeCachedLinePixels(tex);
    }
  }
  Queue();
}

void LV_DrawImgHandleTask::TakeCachedLinePixels(const engine::Texture2D& tex) {
  auto& mutableTex = const_cast<engine::Texture2D&>(tex);
  const auto raw = mutableTex.GetRawTextureData();
  // Widened before the multiplication, so that a large picture does not overflow int: 50000 x
  // 50000 is 2.5 billion pixels, beyond the 2147483647 an int holds.
  const auto n = static_cast<std::size_t>(_Width) * _Height;
  // The alpha must be copied before the lease goes back, as raw refers to the texture's data.
  _Line8BitRawDatas = AlphaOf(tex.format(), raw, n);
  // The cache keeps its texture; the task needs only these bytes.
  GiveLineTextureBack();
}

// The reset makes a second call do nothing, which Dispose relies on: it can come here twice, once
// by way of DestroyOwnTextures.
void LV_DrawImgHandleTask::GiveLineTextureBack() {
  if (!m_LineTexLease) return;
  if (m_LineTexLease->release) m_LineTexLease->release(true);
  m_LineTexLease.reset();
}

// The one place where a task goes to the manager. If it cannot be queued, it is completed here
// with a cost of 0, so an owner waiting for completion is not left hanging.
void LV_DrawImgHandleTask::Queue() {
  if (IsForceStop()) {
    // Stopped before it was queued: it completes here, without its callback, as a stopped task does.
    if (!IsCompleted() && !m_IsTaskDisposed) OnFinish(0);
    return;
  }
  if (auto* mgr = LV_DrawTaskMgr::Instance()) {
    mgr->AddTask(shared_from_this());
    return;
  }
  Fail("no LV_DrawTaskMgr to run the task");
  OnFinish(0);
}

// ---- worker thread ---------------------------------------------------------------------------------------------

void LV_DrawImgHandleTask::Run() {
  // Failed tasks are queued too, and may have no metadata or pixels, so nothing below may run for
  // them.
  if (IsFailed() || IsForceStop()) return;
  if (m_UseConfig) {
    ProcessData_UseConfig();
  } else {
    ProcessData_UseImage();
  }
  _gridFlags = {};
  _gridStack = {};
}

// Runs when the cache gave no usable pixels. It sets the picture's size as well, since no texture
// was there to give one.
bool LV_DrawImgHandleTask::DecodeLineArt() {
  // Checked again here: the budget may be met by the cache's texture, yet this road decodes the file.
  if (const auto problem = PixelBudgetProblem(_SrcImageData->imageBytes, LV_DrawSetting::decodedPixelBudget)) {
    return Fail("line art: " + *problem);
  }
  // Without the line art's own colours only its alpha is needed: decoded straight to one byte a pixel.
  auto decoded = m_UseOriginalLineTexColors ? engine::DecodeImage(_SrcImageData->imageBytes)
                                            : engine::DecodeImageAlpha(_SrcImageData->imageBytes);
  if (!decoded.ok()) return Fail("the line art cannot be decoded: " + decoded.error);
  engine::DecodedImage& img = decoded.image;
  _Width = img.width;
  _Height = img.height;
  const auto n = static_cast<std::size_t>(_Width) * _Height;
  if (m_UseOriginalLineTexColors) {
    _LineColors = ColorsOf(img.format, img.pixels, n);
  } else {
    _Line8BitRawDatas = std::move(img.pixels);
  }
  // Marks the line texture as the task's own rather than the cache's, so Dispose may destroy it.
  m_IsNewLineTex = true;
  return true;
}

// Sorts the pixels into line and open area by their alpha; factors must hold at least one value
// for each grid cell. Line pixels get flag 1, which stops the flood fills, and are collected in
// the line layer.
void LV_DrawImgHandleTask::BuildGrid(const std::vector<std::uint8_t>& factors) {
  GridCoreData& grid = *m_WorkGrid;
  grid.SetSize(_Width, _Height);
  const auto n = static_cast<std::size_t>(grid.length);
  _gridFlags.assign(n, 0);
  grid.roomIDs.assign(n, GridCoreData::kNoRoom);
  _lineLayer = std::make_shared<LineLayer>();
  // A larger difference lets fainter pixels count as line. With 55 the threshold is 200: alpha 200
  // is line and 199 is open area. With 0 only fully opaque pixels are line.
  const int threshold = 255 - _LineFactorDiff;
  for (std::size_t i = 0; i < n; ++i) {
    if (factors[i] >= threshold) {
      _gridFlags[i] = 1;
      _lineLayer->Add(static_cast<std::int32_t>(i));
    }
  }
}

std::vector<RoomData> LV_DrawImgHandleTask::CheckedSeeds() const {
  const auto& datas = _SrcImageData->metaData->roomDatas;
  std::vector<RoomData> seeds;
  seeds.reserve(datas.size());
  // One check object serves the whole loop, because a repeated id can be told only from the ids
  // that came before it.
  RoomDataCheck check(_Width, _Height);
  int skipped = 0;
  for (const RoomData& d : datas) {
    if (const auto problem = check.Problem(d)) {
      // Counted before the comparison, so the first ten are logged one by one. With 12 bad rooms
      // there are ten lines, then a summary that says 12.
      if (++skipped <= kMaxSkipLogs) LOG_WARNING("TextureProcessTask: " + _PicNameID + ": skipped " + *problem);
    } else {
      seeds.push_back(d);
    }
  }
  if (skipped > kMaxSkipLogs) {
    LOG_WARNING("TextureProcessTask: " + _PicNameID + ": " + std::to_string(skipped) + " rooms skipped in all");
  }
  return seeds;
}

// The order of the stages matters: flags before the search, disjoint room ids before empty rooms
// are dropped, and the file's room data before labels and groups, which read it. Each stage works
// on what the one before left in m_WorkGrid and _rooms.
void LV_DrawImgHandleTask::ProcessData_UseConfig() {
  StageClock clock;
  // Tests the buffer that OnLineTexture fills in the current colour mode; an empty one means the
  // cache gave nothing usable.
  const bool havePixels = m_UseOriginalLineTexColors ? !_LineColors.empty() : !_Line8BitRawDatas.empty();
  if (!havePixels && !DecodeLineArt()) return;
  if (m_UseOriginalPicColors && _SrcImageData->HasOriginalColor()) {
    auto decoded = engine::DecodeImage(_SrcImageData->imageOriginalColorBytes);
    // Only a warning, because rooms and groups do not depend on this image. m_OriginalColorImage
    // stays empty and MakeTextures then makes no texture from it.
    if (!decoded.ok()) {
      LOG_WARNING("TextureProcessTask: " + _PicNameID + ": the full-colour image cannot be decoded: " + decoded.error);
    } else {
      m_OriginalColorImage = std::move(decoded.image);
    }
  }
  m_StageTimes.decode = clock.Lap();
  if (IsForceStop()) return;

  GridCoreData& grid = *m_WorkGrid;
  if (m_UseOriginalLineTexColors) {
    grid.lineFactors.resize(_LineColors.size());
    for (std::size_t i = 0; i < _LineColors.size(); ++i) grid.lineFactors[i] = _LineColors[i].a;
  } else {
    // Moved, not copied: the same bytes serve as line factors here and later as the pixels of the
    // 8-bit line texture.
    grid.lineFactors = std::move(_Line8BitRawDatas);
    _Line8BitRawDatas = {};
  }
  BuildGrid(grid.lineFactors);
  m_StageTimes.lineFactors = clock.Lap();
  if (IsForceStop()) return;

  LOG_INFO("rooms from find room");
  const std::vector<RoomData> seeds = CheckedSeeds();
  auto& finder = *LV_ImgBlockSearcher::Instance();
  if (!IsForceStop()) {
    // The finder is shared, so an earlier search must end and its results must be cleared before
    // this one starts; otherwise GetResult could mix the rooms of two pictures.
    finder.WaitForAllFinish();
    finder.ClearAll();
    const auto search = finder.StartRun(seeds, _gridFlags, _Width, _Height, m_WorkGrid->roomIDs);
    m_SearchId.store(search);
    // A stop that came before the search had its id must still reach it.
    if (IsForceStop()) finder.ForceStop(search);
    // The search works on _gridFlags and the grid's room ids, so neither may be touched until this
    // wait is over.
    finder.WaitForAllFinish();
    // Cleared once the search is over, so a later ForceStop does not address a search that has
    // ended.
    m_SearchId.store(0);
    finder.GetResult(_rooms);
    finder.ClearAll();
  }
  m_StageTimes.findRooms = clock.Lap();
  if (IsForceStop()) return;

  // The finders wrote the room ids as they filled. Rooms are disjoint exactly when the pixels with an id are as many
  // as the rooms' pixels together; otherwise two fills met, and the ids are written again room by room.
  std::size_t roomPixels = 0;
  for (const auto& room : _rooms) roomPixels += room->grids.size();
  const auto withId = static_cast<std::size_t>(std::count_if(
      grid.roomIDs.begin(), grid.roomIDs.end(), [](std::uint16_t id) { return id != GridCoreData::kNoRoom; }));
  // Two rooms of 100 and 50 pixels that share 20 add up to 150, but only 130 cells hold an id. The
  // ids are then wiped, so that ownership follows the order of _rooms and not which fill came
  // last.
  if (withId != roomPixels) {
    std::fill(grid.roomIDs.begin(), grid.roomIDs.end(), GridCoreData::kNoRoom);
    FillRoomIds();
  }
  // Has to follow the overlap handling, which can take the last pixel from a room.
  DropRoomsWithoutPixels();
  m_StageTimes.roomIds = clock.Lap();
  if (IsForceStop()) return;

  // The file's label positions must be in place before PlaceStrayLabels tests them; the other way
  // round they would overwrite the corrected ones.
  ApplyRoomData();
  PlaceStrayLabels();
  const auto& groupsData = _SrcImageData->metaData->roomGroupsData;
  if (!groupsData.empty()) {
    _CreateRoomGroupFromRoomGroupData();
  } else {
    // INT_MAX puts no limit on the rooms of one group.
    PartitionRoom(INT_MAX);
  }
  m_StageTimes.groups = clock.Lap();
  if (_rooms.empty()) Fail("the picture has no rooms");
}

// Scans the grid in index order and starts a new room at each open pixel that no earlier fill has
// taken. No seeds are needed, and the ids follow the scan order from 0.
void LV_DrawImgHandleTask::ProcessData_UseImage() {
  StageClock clock;
  GridCoreData& grid = *m_WorkGrid;
  grid.lineFactors.resize(_LineColors.size());
  for (std::size_t i = 0; i < _LineColors.size(); ++i) grid.lineFactors[i] = _LineColors[i].a;
  BuildGrid(grid.lineFactors);
  m_StageTimes.lineFactors = clock.Lap();
  if (IsForceStop()) return;

  const RoomFloodFill fill(_gridFlags.data(), _Width, _Height);
  std::vector<std::int32_t> scratch;
  std::int32_t nextId = 0;
  for (std::int32_t i = 0; i < grid.length; ++i) {
    // Skips line pixels and relies on Fill flagging the pixels it takes; without that, one area
    // would start a new room at each of its pixels.
    if (_gridFlags[i]) continue;
    // Ids stop at 65534, since 65535 is kNoRoom and would make a room look like no room. Pixels of
    // areas beyond that keep kNoRoom.
    if (nextId > kMaxRoomId) {
      LOG_WARNING("TextureProcessTask: more than " + std::to_string(kMaxRoomId + 1) + " areas, the rest is not split");
      break;
    }
    auto room = std::make_shared<Room>();
    room->roomID = nextId++;
    const auto filled = fill.Fill(grid.GetGX(i), grid.GetGY(i), scratch, _gridStack, nullptr);
    room->bounds = filled.bounds;
    // The scratch buffer is reused from fill to fill and may be longer than the current area, so
    // only its first filled.count entries belong to this room.
    room->grids.assign(scratch.begin(), scratch.begin() + static_cast<std::ptrdiff_t>(filled.count));
    room->CalcRoomColorAndValid(grid, _ColorColors, 0);
    _rooms.push_back(std::move(room));
    if (IsForceStop()) return;
  }
  m_StageTimes.findRooms = clock.Lap();

  FillRoomIds();
  for (auto& room : _rooms) room->CalcCenter(grid);
  m_StageTimes.roomIds = clock.Lap();
  if (IsForceStop()) return;
  PartitionRoom(INT_MAX);
  m_StageTimes.groups = clock.Lap();
  if (_rooms.empty()) Fail("the picture has no rooms");
}

// Writes each room's id into its cells, then trims the rooms that could not claim all their
// pixels. A cell is taken by the first room in _rooms to reach it, so the caller must clear old
// ids beforehand if they should not count.
void LV_DrawImgHandleTask::FillRoomIds() {
  GridCoreData& grid = *m_WorkGrid;
  for (auto& room : _rooms) {
    const auto id = static_cast<std::uint16_t>(room->roomID);
    std::size_t taken = 0;
    for (const std::int32_t g : room->grids) {
      std::uint16_t& cell = grid.roomIDs[g];
      if (cell == GridCoreData::kNoRoom) cell = id;
      // Adds 1 when the cell holds this room's id, whether written just now or before. A room of
      // 50 pixels that ends with 30 has lost 20 to earlier rooms.
      taken += cell == id;
    }
    if (taken == room->grids.size()) continue;
    // Two seeds in one region (or a seed in another room) let two fills meet: each pixel stays with the room that
    // has the lower id, so it lies in one room only.
    LOG_WARNING("TextureProcessTask: " + _PicNameID + ": room " + std::to_string(room->roomID) + " overlaps another; " +
                std::to_string(room->grids.size() - taken) + " pixels stay with the lower id");
    std::vector<std::int32_t> kept;
    kept.reserve(taken);
    for (const std::int32_t g : room->grids) {
      if (grid.roomIDs[g] == id) kept.push_back(g);
    }
    room->grids = std::move(kept);
    // The old bounds may still cover lost pixels, so they are built anew from the first kept one.
    // An empty room has no first pixel and is left for DropRoomsWithoutPixels.
    if (!room->grids.empty()) {
      room->bounds = RoomBounds(room->grids.front(), grid.width);
      for (const std::int32_t g : room->grids) room->bounds.Encapsulate(g, grid.width);
    }
  }
}

// Removes the empty rooms and names at most ten of them: with 12 dropped, the log gives the count
// 12 and ten ids followed by dots.
void LV_DrawImgHandleTask::DropRoomsWithoutPixels() {
  std::string ids;
  int dropped = 0;
  std::erase_if(_rooms, [&](const RoomPtr& room) {
    if (!room->grids.empty()) return false;
    if (++dropped <= kMaxSkipLogs) ids += (ids.empty() ? "" : ", ") + std::to_string(room->roomID);
    return true;
  });
  if (dropped == 0) return;
  // Nothing could paint such a room: kept, it would hold a colour and the progress short of done for ever.
  LOG_WARNING("TextureProcessTask: " + _PicNameID + ": " + std::to_string(dropped) +
              " rooms left with no pixels dropped (" + ids + (dropped > kMaxSkipLogs ? ", ..." : "") + ")");
}

void LV_DrawImgHandleTask::PlaceStrayLabels() {
  const GridCoreData& grid = *m_WorkGrid;
  for (auto& room : _rooms) {
    const std::int32_t at = room->centerGrid;
    // The range is tested before the lookup, since the label position comes from the file and may
    // lie outside the grid.
    const bool own = at >= 0 && at < grid.length && grid.roomIDs[at] == room->roomID;
    // The label's pixel went to another room (two seeds in one region): a tap there would paint that room.
    if (!own) room->CalcCenter(grid);
  }
}

// Copies validity, colour and label from the file to the rooms found. Rooms and file entries are
// matched by id and not by position, because skipped seeds and dropped rooms leave gaps.
void LV_DrawImgHandleTask::ApplyRoomData() {
  const auto& datas = _SrcImageData->metaData->roomDatas;
  std::vector<std::int32_t> byId(static_cast<std::size_t>(kMaxRoomId) + 1, -1);
  for (std::size_t i = 0; i < datas.size(); ++i) {
    const int id = datas[i].id;
    // The first entry with an id wins, and ids outside the table are passed over; -1 marks an id
    // without an entry.
    if (id >= 0 && id <= kMaxRoomId && byId[id] < 0) byId[id] = static_cast<std::int32_t>(i);
  }
  for (auto& room : _rooms) {
    const std::int32_t index = byId[room->roomID];
    if (index < 0) continue;
    const RoomData& d = datas[index];
    room->isValid = d.valid != 0;
    room->isNotPaintColor = d.notPaintCol != 0;
    room->color = ColorOf(d.R, d.G, d.B);
    // Turns the label's column and row into a grid index: in a picture 100 wide, px 5 and py 2
    // give 205.
    room->centerGrid = d.px + _Width * d.py;
    room->centerGridRadius = d.pr;
  }
}

// Follows the file's groups, but takes each room out of the candidates as it is placed, so a room
// listed twice stays in the first group that names it. Paintable rooms that no group names are
// gathered in one last group, so none is left without a group.
void LV_DrawImgHandleTask::_CreateRoomGroupFromRoomGroupData() {
  // Candidates by id: the paintable rooms not yet in a group.
  std::vector<RoomPtr> candidate(static_cast<std::size_t>(kMaxRoomId) + 1);
  for (const auto& room : _rooms) {
    if (room->CanPaint()) candidate[room->roomID] = room;
  }
  std::vector<RoomGroupPtr> result;
  for (const RoomGroupData& data : _SrcImageData->metaData->roomGroupsData) {
    auto group = std::make_shared<RoomGroup>();
    group->color = ColorOf(data.R, data.G, data.B);
    for (const int id : data.roomIds) {
      // Passes over ids out of range, rooms that do not exist or cannot be painted, and rooms
      // already placed.
      if (id < 0 || id > kMaxRoomId || !candidate[id]) continue;
      group->Add(std::move(candidate[id]));
      candidate[id].reset();
    }
    // Groups that end up empty are left out before numbering, so the group numbers have no gaps.
    if (!group->rooms.empty()) result.push_back(std::move(group));
  }
  RoomGroupPtr rest;
  for (const auto& room : _rooms) {
    if (!candidate[room->roomID] || candidate[room->roomID] != room) continue;
    if (!rest) {
      rest = std::make_shared<RoomGroup>();
      // The group of leftovers takes the colour of its first room, even if the others differ.
      rest->color = room->color;
    }
    rest->Add(room);
  }
  if (rest) result.push_back(std::move(rest));
  // False keeps the file's order of groups, with the leftovers last.
  _ProcessRoomGroupResult(result, false);
  _roomGroups = std::move(result);
}

// Groups the rooms by colour. If a limit is set and there are too many groups, the grouping is
// done again from scratch with a wider colour tolerance until it fits.
void LV_DrawImgHandleTask::PartitionRoom(int maxRoomCountPerGroup) {
  std::vector<RoomGroupPtr> result;
  _MergeRoom(result, _ColorDiff, maxRoomCountPerGroup);
  if (_RoomGroupCountLimit >= 1 && static_cast<int>(result.size()) > _RoomGroupCountLimit) {
    // The step comes before the merge, so from 20 the tries are 30, 40 and so on up to 260. If
    // even the last leaves too many groups, its result stands and the limit is exceeded.
    for (int t = _ColorDiff; t <= 250;) {
      t += 10;
      _MergeRoom(result, t, maxRoomCountPerGroup);
      if (static_cast<int>(result.size()) <= _RoomGroupCountLimit) break;
    }
  }
  _ProcessRoomGroupResult(result, true);
  _roomGroups = std::move(result);
}

// Takes the last remaining room as reference, gathers the rooms whose colour is close enough to
// it, and repeats with what is left. Rooms that cannot be painted end up in no group. The cap
// includes the reference room.
void LV_DrawImgHandleTask::_MergeRoom(std::vector<RoomGroupPtr>& result, int colorDiff, int cap) const {
  result.clear();
  // A copy, as the list is used up below while _rooms must stay whole for further tries and for
  // the result.
  std::vector<RoomPtr> roomsTemp = _rooms;
  while (!roomsTemp.empty()) {
    RoomPtr first = std::move(roomsTemp.back());
    roomsTemp.pop_back();
    if (!first->CanPaint()) continue;
    auto group = std::make_shared<RoomGroup>();
    group->color = first->color;
    group->Add(first);
    // From the end towards the start; colours are compared with the group's first room, not an average.
    std::vector<bool> joined(roomsTemp.size(), false);
    bool any = false;
    for (std::size_t k = roomsTemp.size(); k-- > 0;) {
      if (static_cast<int>(group->rooms.size()) >= cap) break;
      const RoomPtr& r = roomsTemp[k];
      if (r->CanPaint() && LV_DrawColorTool::IsSameRGB(first->color, r->color, colorDiff)) {
        group->Add(r);
        joined[k] = true;
        any = true;
      }
    }
    if (any) {
      // Closes the gaps in one pass and keeps the order: of five rooms with 1 and 3 joined, rooms
      // 0, 2 and 4 move to places 0, 1 and 2, and the list shrinks to 3.
      std::size_t w = 0;
      for (std::size_t k = 0; k < roomsTemp.size(); ++k) {
        if (!joined[k]) roomsTemp[w++] = std::move(roomsTemp[k]);
      }
      roomsTemp.resize(w);
    }
    result.push_back(std::move(group));
  }
}

// Puts the groups in their final order and then numbers them. std::sort does not keep the order of
// equal elements, so groups that tie may come out in either order.
void LV_DrawImgHandleTask::_ProcessRoomGroupResult(std::vector<RoomGroupPtr>& result, bool doSort) const {
  if (doSort) {
    const auto byRoomsDesc = [](const RoomGroupPtr& a, const RoomGroupPtr& b) {
      return a->rooms.size() > b->rooms.size();
    };
    switch (_RoomGroupSortType) {
      // Largest total pixel count first.
      case RoomGroupSortType::总面积最大的排前面:
        std::sort(result.begin(), result.end(), [](const RoomGroupPtr& a, const RoomGroupPtr& b) {
          return a->CalcTotalGridCount() > b->CalcTotalGridCount();
        });
        break;
      // Fewest rooms first.
      case RoomGroupSortType::块数最少的排前面:
        std::sort(result.begin(), result.end(),
                  [](const RoomGroupPtr& a, const RoomGroupPtr& b) { return a->rooms.size() < b->rooms.size(); });
        break;
      // Largest average pixel count first.
      case RoomGroupSortType::色块平均像素数量大的排前面:
        std::sort(result.begin(), result.end(), [](const RoomGroupPtr& a, const RoomGroupPtr& b) {
          return a->CalcAverageGridCount() > b->CalcAverageGridCount();
        });
        break;
      case RoomGroupSortType::色块最多的排前面:
      // Most rooms first, which also covers a sort type that has no case of its own.
      default: std::sort(result.begin(), result.end(), byRoomsDesc); break;
    }
  }
  for (std::size_t i = 0; i < result.size(); ++i) {
    // Numbers start at 1 and follow the final order, so they can be given only after sorting, and
    // each is set before UpdateRoomsData runs.
    result[i]->groupID = static_cast<std::int32_t>(i) + 1;
    result[i]->UpdateRoomsData();
  }
}

// ---- main thread: completion -----------------------------------------------------------------------------------

void LV_DrawImgHandleTask::OnFinish(float costTime) {
  // The grid's contents are moved into the object created in Start, so those who already hold that
  // pointer see the finished grid. After a failure or a stop it stays unfilled. MakeTextures comes
  // after the move because it reads the line factors from there.
  if (!IsFailed() && !IsForceStop()) {
    StageClock clock;
    *_gridCoreData = std::move(*m_WorkGrid);
    MakeTextures();
    m_StageTimes.textures = clock.Lap();
  }
  m_WorkGrid.reset();
  // Comes last, so the textures exist by the time the task counts as completed.
  Task::OnFinish(costTime);
}

void LV_DrawImgHandleTask::MakeTextures() {
  if (!m_UseConfig) return;  // image mode makes no line texture
  const GridCoreData& grid = *_gridCoreData;
  if (m_UseOriginalLineTexColors) {
    // A texture lent by the cache is already in _SrcLineTex and is used as it is; one is made only
    // from line art the worker decoded.
    if (!_SrcLineTex) {
      auto tex =
          engine::Texture2D::Create(_Width, _Height, engine::TextureFormat::ARGB32, true, _PicNameID + "_lineTex");
      tex->SetFilterMode(engine::FilterMode::Trilinear);
      tex->SetPixels32(_LineColors);
      tex->Apply(true, false);
      _SrcLineTex = std::move(tex);
      m_IsNewLineTex = true;
    }
  } else {
    _LineTex8Bit = MakeTexture(_Width, _Height, engine::TextureFormat::Alpha8, grid.lineFactors,
                               _PicNameID + "_lineTex(8bit)", false);
  }
  if (m_UseOriginalPicColors && m_OriginalColorImage) {
    const engine::DecodedImage& img = *m_OriginalColorImage;
    _OriginalColorTex = MakeTexture(img.width, img.height, img.format, img.pixels, _PicNameID + "_originCol", false);
    // The decoded pixels are in the texture now, so this second copy is let go.
    m_OriginalColorImage.reset();
  }
}

// Gives the picture out once and null from then on, since the line colours are moved out of the
// task.
LV_DrawTextureDataPtr LV_DrawImgHandleTask::GetResult() {
  if (IsForceStop() || IsFailed() || !IsCompleted() || m_ResultTaken || m_IsTaskDisposed) return nullptr;
  // Also tells Dispose that the textures are no longer the task's to destroy.
  m_ResultTaken = true;
  auto data = std::make_shared<LV_DrawTextureData>();
  data->picNameID = _PicNameID;
  data->width = _Width;
  data->height = _Height;
  data->isWallpaper = LV_DrawTextureData::IsWallpaperSize(_Width, _Height);
  data->gridData = _gridCoreData;
  data->lineLayer = _lineLayer;
  data->roomGroups = _roomGroups;
  data->rooms = _rooms;
  if (m_UseOriginalLineTexColors) {
    data->lineTexture = _SrcLineTex;
    data->lineTextureColors = std::move(_LineColors);
    data->isNewLineTex = m_IsNewLineTex;
    // The duty to release the cached texture passes to the result. Resetting the lease keeps
    // Dispose from releasing it as well.
    if (!m_IsNewLineTex && m_LineTexLease) {
      data->releaseCachedLineTexture = std::move(m_LineTexLease->release);
      m_LineTexLease.reset();
    }
  } else if (_LineTex8Bit) {
    data->lineTexture = _LineTex8Bit;
    data->isNewLineTex = true;
  }
  data->useOriginalLineTexColors = m_UseOriginalLineTexColors;
  data->useOriginalPicColors = m_UseOriginalPicColors;
  data->originalColorTex = m_UseOriginalPicColors ? _OriginalColorTex : nullptr;
  data->useCustomLineColor = m_UseCustomLineColor;
  data->customLineColor = m_CustomLineColor;
  data->colorDiff = _ColorDiff;
  data->lineFactorDiff = _LineFactorDiff;
  // Called when the fields above are filled, so it works on the complete picture.
  data->ProcessData();
  return data;
}

// The stop is set before the search id is read. Either the id is already stored and the search is
// stopped here, or the worker stores it later, then sees the stop and ends the search itself.
void LV_DrawImgHandleTask::ForceStop() {
  Task::ForceStop();
  // Only this task's own search: the finder is shared, and a waiting task must not cut another task's rooms short.
  if (const auto search = m_SearchId.load()) LV_ImgBlockSearcher::Instance()->ForceStop(search);
}

void LV_DrawImgHandleTask::DestroyOwnTextures() {
  GiveLineTextureBack();
  // Without m_IsNewLineTex the texture came from the cache or from the caller in image mode, so it
  // is not destroyed.
  if (_SrcLineTex && m_IsNewLineTex) _SrcLineTex->Destroy();
  if (_LineTex8Bit) _LineTex8Bit->Destroy();
  if (_OriginalColorTex) _OriginalColorTex->Destroy();
}

void LV_DrawImgHandleTask::Dispose() {
  if (m_IsTaskDisposed) return;
  // Set first, so a second Dispose does nothing and a line texture that arrives late is given back
  // instead of used.
  m_IsTaskDisposed = true;
  Task::Dispose();
  // Must run before the pointers below are reset, as it needs them to reach the textures.
  if (!m_ResultTaken) DestroyOwnTextures();
  GiveLineTextureBack();
  _gridCoreData.reset();
  m_WorkGrid.reset();
  _gridFlags = {};
  _lineLayer.reset();
  _roomGroups.clear();
  _rooms.clear();
  _ColorColors = {};
  _LineColors = {};
  _Line8BitRawDatas = {};
  _gridStack = {};
  _SrcImageData.reset();
  m_OriginalColorImage.reset();
  _SrcColorTex.reset();
  _SrcLineTex.reset();
  _LineTex8Bit.reset();
  _OriginalColorTex.reset();
}
