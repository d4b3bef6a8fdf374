/*
 * Builds a room's frames from its authored objects, fills them from the player's records and keeps
 * both in step while pictures are hung or removed. Awake gathers the lists, registers with the
 * room manager and processes the records; afterwards calls come in by position id, and Frame turns
 * that id into a frame. Whether a place is filled is read from the records, not the scene, and the
 * area checks build on that. Positions count from 0, while areas and walls count from 1.
 */
#include "picture_room/scene/RoomPicController.h"

#include <algorithm>
#include <cctype>

#include "content/agents/LV_PlayerConfigAgent.h"
#include "content/catalogue/DataHelper.h"
#include "content/catalogue/DataManager.h"
#include "content/catalogue/PictureData.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/fx/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/tween/tween_shortcuts.h"
#include "framework/hubs/LorviResponse.h"
#include "picture_room/RoomManager.h"
#include "picture_room/scene/CharactorController.h"

namespace {

LV_PlayerConfigAgent* Player() {
  DataManager* data = DataManager::InstanceNotAutoCreate();
  return data ? data->playerDataProxy() : nullptr;
}

// The character goes through unsigned char because tolower is undefined for negative values, which
// bytes outside ASCII can be where char is signed.
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// The last material of the renderer whose name holds "pic", from the renderer's own copies.
engine::MaterialPtr PicMaterial(engine::Renderer* renderer) {
  if (!renderer) return nullptr;
  engine::MaterialPtr found;
  // The search does not stop at the first match, so with two materials named "Pic_a" and "pic_b"
  // the second is returned.
  for (const engine::MaterialPtr& m : renderer->materials())
    if (m && Lower(m->name()).find("pic") != std::string::npos) found = m;
  return found;
}

engine::Renderer* RendererOf(engine::Transform* t) {
  return t ? t->sceneObject()->GetComponent<engine::MeshRenderer>() : nullptr;
}

// The position id of a record's key, or -1 for a key that is no decimal number of 0 or more.
int ParsePosition(const std::string& key) {
  // At most six digits are taken, so stoi cannot overflow. "12" gives 12, while "", "-3", "1a" and
  // "1234567" give -1.
  if (key.empty() || key.size() > 6 ||
      !std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isdigit(c); }))
    return -1;
  return std::stoi(key);
}

}  // namespace

// Reads the lists from the children of the authored roots, in child order, which fixes the
// numbering: the first frame is position 0, the first wall is wall 1. A root that is not set
// leaves its list as it was. A child lacking the wanted component still takes an entry, an empty
// one, so those behind it keep their numbers.
void RoomPicController::CollectAuthoredLists() {
  if (engine::Transform* frames = framesRoot.Get()) {
    m_roomPicObjs.clear();
    for (int i = 0; i < frames->childCount(); ++i) m_roomPicObjs.emplace_back(frames->GetChild(i)->sceneObject());
  }
  if (engine::Transform* walls = wallsRoot.Get()) {
    m_roomWallObjs.clear();
    for (int i = 0; i < walls->childCount(); ++i)
      m_roomWallObjs.emplace_back(walls->GetChild(i)->sceneObject()->GetComponent<WallPicData>());
  }
  if (engine::Transform* points = cameraPointsRoot.Get()) {
    m_roomWallCamera.clear();
    for (int i = 0; i < points->childCount(); ++i)
      m_roomWallCamera.emplace_back(points->GetChild(i)->sceneObject()->GetComponent<engine::Camera>());
  }
}

// The lists must be gathered before the frames are processed, since processing walks them. The
// area lists are put together last because processing does not read them.
void RoomPicController::Awake() {
  CollectAuthoredLists();
  if (RoomManager* manager = RoomManager::InstanceNotAutoCreate()) manager->RegisterRoom(this);
  ProcessRoomPicDatas();
  engine::Handle<RoomPicController> self(this);
  m_connections.push_back(LorviResponse::OnShowEndPointTutorial.Connect([self](bool show) {
    if (RoomPicController* c = self.Get()) c->OnShowEndPointTutorial(show);
  }));
  m_connections.push_back(LorviResponse::OnShowHangEff.Connect([self](engine::Handle<engine::Transform> parent) {
    if (RoomPicController* c = self.Get()) c->OnShowHangEff(parent);
  }));
  // The effect is made inside the room scene (a child of the controller), so nothing of it outlives the unload.
  if (engine::SceneObject* tmpl = hangEffTemplate.Get()) {
    engine::SceneObject* eff = engine::Instantiate(tmpl, transform());
    if (eff) {
      // Hidden until a hang asks for it; OnShowHangEff then moves this one copy from place to
      // place.
      eff->SetActive(false);
      m_hangEff = engine::Handle<engine::SceneObject>(eff);
    }
  }
  lockAreadList = {lockArea1, lockArea2, lockArea3};
  // The fourth area is optional. An empty list must stay out, because CheckAreaIsFinished finds
  // nothing missing in an empty area and would call it finished.
  if (!lockArea4.empty()) lockAreadList.push_back(lockArea4);
}

// Dropping the waiting callback as well as the connections keeps an unfinished unlock from
// reporting to its caller after the room is gone.
void RoomPicController::OnDestroy() {
  m_connections.clear();
  m_pendingComplete = nullptr;
}

// Counts down to the callback left by PlayUnLockAnimation. A negative delay means that nothing is
// waiting, so the delay is set back to -1 when it runs out.
void RoomPicController::Update() {
  if (m_pendingDelay < 0.f) return;
  m_pendingDelay -= static_cast<float>(engine::Time::Delta());
  if (m_pendingDelay > 0.f) return;
  m_pendingDelay = -1.f;
  // The member is emptied before the call, so the callback can start another unlock animation
  // without its own callback being wiped out.
  if (auto done = std::exchange(m_pendingComplete, nullptr)) done();
}

// An id outside the list gives null, and so does a frame that has been destroyed; callers test for
// that and do nothing.
RoomPicData* RoomPicController::Frame(int posID) const {
  if (posID < 0 || posID >= static_cast<int>(m_roomPicDatas.size())) return nullptr;
  return m_roomPicDatas[static_cast<std::size_t>(posID)].Get();
}

// Makes a frame component for one authored object, choosing its kind by name without regard to
// case. "LongPic_1" becomes a double frame with two halves, "Pic_1" a single one. A name with
// neither beginning gets no renderer or load agent, and ends up with the missing-material message.
RoomPicData* RoomPicController::InitOnePic(engine::SceneObject* item, int posID, bool createPicBoxLayer) {
  if (!item) return nullptr;
  RoomPicData* data = item->AddComponent<RoomPicData>();
  data->m_obj = engine::Handle<engine::SceneObject>(item);
  const std::string name = Lower(item->name());
  if (StartsWith(name, "longpic")) {
    // In a double frame the first child carries both halves: its first child is the left one, its
    // second the right. Showing or hiding that carrier therefore shows or hides the whole picture.
    engine::Transform* hide = item->transform()->childCount() > 0 ? item->transform()->GetChild(0) : nullptr;
    if (hide) {
      data->longPicHideItem = engine::Handle<engine::SceneObject>(hide->sceneObject());
      if (hide->childCount() > 0)
        data->m_LeftMeshRenderer = engine::Handle<engine::Renderer>(RendererOf(hide->GetChild(0)));
      if (hide->childCount() > 1)
        data->m_RightMeshRenderer = engine::Handle<engine::Renderer>(RendererOf(hide->GetChild(1)));
    }
    // Two agents sit on the same object, one for each half, so the halves can load independently
    // of each other.
    data->LeftloadAgent = engine::Handle<LV_ImgLoadAgent>(item->AddComponent<LV_ImgLoadAgent>());
    data->RightloadAgent = engine::Handle<LV_ImgLoadAgent>(item->AddComponent<LV_ImgLoadAgent>());
    data->isLongpic = true;
    if (hide) hide->sceneObject()->SetActive(false);
  } else if (StartsWith(name, "pic")) {
    engine::Renderer* own = item->GetComponent<engine::MeshRenderer>();
    data->m_LeftMeshRenderer = engine::Handle<engine::Renderer>(own);
    // A single frame hides its picture by its renderer, because the object itself must stay active
    // to keep its trigger box and hang flag working.
    if (own) own->SetEnabled(false);
    data->LeftloadAgent = engine::Handle<LV_ImgLoadAgent>(item->AddComponent<LV_ImgLoadAgent>());
  }
  data->posID = posID;
  if (createPicBoxLayer) {
    auto* box = item->AddComponent<engine::BoxCollider>();
    // As a trigger the box reports contact without blocking the walker. CharactorTrigger looks for
    // the frame component on the box's own object, so both have to stay together.
    box->isTrigger = true;
    const int layer = engine::Layers::NameToLayer(kPicBoxLayer);
    if (layer >= 0) item->SetLayer(layer);
    // Double frames get a wider box. This depends on isLongpic, so the name test has to come
    // first.
    if (data->isLongpic) box->size = {6, 1, 4};
  }
  item->SetActive(true);
  // Materials are looked up after the renderers are assigned. A missing one is logged, and the
  // frame is still returned.
  data->m_leftMat = PicMaterial(data->m_LeftMeshRenderer.Get());
  if (!data->m_leftMat) LOG_ERROR("没有找到这幅画的材质1");
  if (data->isLongpic) {
    data->m_rightMat = PicMaterial(data->m_RightMeshRenderer.Get());
    if (!data->m_rightMat) LOG_ERROR("没有找到这幅画的材质2");
  }
  return data;
}

// Puts the two markers on a frame: the hang flag starts visible and the video lock hidden, which
// is the look of an empty, unlocked place. A missing template leaves that handle empty, and later
// code tests for it.
void RoomPicController::CreateHangFlag(RoomPicData* target) {
  if (!target || !target->m_obj) return;
  engine::Transform* parent = target->m_obj->transform();
  auto place = [parent](const engine::Handle<engine::SceneObject>& tmpl, bool active) -> engine::SceneObject* {
    if (!tmpl) return nullptr;
    engine::SceneObject* copy = engine::Instantiate(tmpl.Get(), parent);
    if (!copy) return nullptr;
    copy->transform()->SetLocalPosition({0, 0, 0});
    copy->transform()->SetLocalScale({1, 1, 1});
    copy->SetActive(active);
    return copy;
  };
  target->m_hangFlag = engine::Handle<engine::SceneObject>(place(hangFlagTemplate, true));
  target->m_hangVideo = engine::Handle<engine::SceneObject>(place(hangVideoTemplate, false));
}

// Without a player the answer is false, so no place counts as filled and no area as finished.
bool RoomPicController::HasPicture(int posID) const {
  LV_PlayerConfigAgent* player = Player();
  return player && !player->GetPicNameByRoomAndPosID(currentRoomName, std::to_string(posID)).empty();
}

// Brings the room in line with the player's records in a fixed order. Frames must exist before
// pictures can be set on them, outdated records must go before the rest is shown, and locks are
// decided last, from the records that remain.
void RoomPicController::ProcessRoomPicDatas() {
  // 1. Frames by position.
  m_roomPicDatas.clear();
  for (std::size_t i = 0; i < m_roomPicObjs.size(); ++i) {
    RoomPicData* data = InitOnePic(m_roomPicObjs[i].Get(), static_cast<int>(i), true);
    // A missing object is logged and passed over, so one gap does not keep the other frames from
    // being built.
    if (!data) {
      LOG_ERROR("RoomPicController: frame object " + std::to_string(i) + " is missing");
      continue;
    }
    CreateHangFlag(data);
    m_roomPicDatas.push_back(engine::Handle<RoomPicData>(data));
  }
  std::stable_sort(m_roomPicDatas.begin(), m_roomPicDatas.end(),
                   [](const auto& a, const auto& b) { return a->posID < b->posID; });

  LV_PlayerConfigAgent* player = Player();
  // Without a player the frames stand empty with their hang flags showing, and no record is read
  // or changed.
  if (!player) return;
  // 2. Records that no longer hold: collected first, removed after reading.
  std::vector<std::string> drop;
  if (RoomPositions* records = player->GetAllPicInfoInRoom(currentRoomName)) {
    for (const auto& [key, info] : *records) {
      const std::string pic = info.picNameID.value_or("");
      // This one position gets a repair that happens once. If the repair is already noted, or the
      // record names half of a long picture, the record stays. Otherwise the repair is noted and
      // the record dropped. Either way the finished test below is not applied to this position.
      if (key == std::to_string(kRepairPosition)) {
        PictureData* half = nullptr;
        if (player->IsFixedGallery2LongItemRecord() || DataHelper::TryGetLongPicData(pic, half)) continue;
        player->FixedGallery2LongItemRecord();
        drop.push_back(key);
      } else if (!DataHelper::IsPictureHasFinished(pic)) {
        drop.push_back(key);
      }
    }
  }
  for (const std::string& key : drop) player->RemoveRoomPicInfo(currentRoomName, key);

  // 3. What stays is shown.
  if (RoomPositions* records = player->GetAllPicInfoInRoom(currentRoomName)) {
    // The loop walks a copy, so it does not depend on the live records staying unchanged while
    // pictures are being set.
    const RoomPositions snapshot = *records;
    for (const auto& [key, info] : snapshot) {
      const int pos = ParsePosition(key);
      if (pos < 0) {
        engine::WriteLog(engine::LogType::Warning,
                         "RoomPicController: hang record '" + key + "' names no position; it is not shown");
        continue;
      }
      SetPaintTex(pos, info.picNameID.value_or(""));
    }
  }

  // 4. Places that hold a picture count as unlocked; video-locked empty places show their lock.
  for (const auto& h : m_roomPicDatas) {
    RoomPicData* frame = h.Get();
    if (!frame) continue;
    const std::string pos = std::to_string(frame->posID);
    const bool unlocked = player->IsWathedVideoToUnLockGalleryPos(currentRoomName, pos);
    // A place that holds a picture is entered as unlocked. Taking the picture down later therefore
    // leaves an empty place with a hang flag, not one that is locked again.
    if (HasPicture(frame->posID)) {
      if (!unlocked) player->UnLockGalleryPos(currentRoomName, pos);
    } else if (std::find(lockPosIDByVideo.begin(), lockPosIDByVideo.end(), frame->posID) != lockPosIDByVideo.end() &&
               !unlocked) {
      // The two markers are swapped, never shown together: the video lock takes the place of the
      // flag.
      if (frame->m_hangFlag) frame->m_hangFlag->SetActive(false);
      if (frame->m_hangVideo) frame->m_hangVideo->SetActive(true);
    }
  }

  // 5. Walls opened earlier stay open.
  for (int w : lockWallByVideo) {
    // Wall numbers start at 1, so a value below that is passed over. For wall 2 the object at
    // index 1 is hidden and the highest open area becomes at least 3, the one behind it.
    if (w < 1 || !player->IsWatchVideotoToUnLockGalleryWall(currentRoomName, std::to_string(w))) continue;
    if (w - 1 < static_cast<int>(m_roomWallObjs.size())) {
      if (WallPicData* wall = m_roomWallObjs[static_cast<std::size_t>(w - 1)].Get())
        wall->sceneObject()->SetActive(false);
      currentMaxUnLockAreadID = std::max(currentMaxUnLockAreadID, w + 1);
    }
  }
}

// Shows a picture without recording it. A half of a long picture is completed with its partner and
// sent to SetLongPaintTex; anything else goes onto the single frame, whose markers are then
// hidden.
void RoomPicController::SetPaintTex(int posID, const std::string& picName) {
  RoomPicData* frame = Frame(posID);
  if (!frame) return;
  PictureData* half = nullptr;
  if (DataHelper::TryGetLongPicData(picName, half) && half) {
    PictureData* other = DataHelper::GetOtherHalfLongPicData(half->c_all_order);
    // A partner that cannot be found leaves an empty name, which is passed on for that side.
    const std::string otherId = other ? other->nameID : std::string();
    // New hangs record the right (second) half; a record naming the first half still shows it on the left.
    if (half->isFirstLongItemTag) SetLongPaintTex(posID, picName, otherId);
    else SetLongPaintTex(posID, otherId, picName);
    return;
  }
  frame->LoadPictureSmartHigh(picName);
  // InitOnePic and ClearPaintTex switch this renderer off, so it has to be switched on here or the
  // picture stays invisible.
  if (engine::Renderer* r = frame->m_LeftMeshRenderer.Get()) r->SetEnabled(true);
  if (frame->m_hangFlag) frame->m_hangFlag->SetActive(false);
  if (frame->m_hangVideo) frame->m_hangVideo->SetActive(false);
}

// Loads both halves, then shows them together through their carrier object; the two renderers are
// not switched one by one.
void RoomPicController::SetLongPaintTex(int posID, const std::string& leftpicName, const std::string& rightpicName) {
  RoomPicData* frame = Frame(posID);
  if (!frame) return;
  frame->LoadLongPictureSmartHigh(leftpicName, rightpicName);
  if (frame->m_hangFlag) frame->m_hangFlag->SetActive(false);
  if (frame->m_hangVideo) frame->m_hangVideo->SetActive(false);
  if (frame->longPicHideItem) frame->longPicHideItem->SetActive(true);
}

// Hides the picture in the way its frame kind needs, by the carrier for a double frame and by the
// renderer for a single one. The place then shows the hang flag and not the video lock, because it
// has already been in use.
void RoomPicController::ClearPaintTex(int posID) {
  RoomPicData* frame = Frame(posID);
  if (!frame) return;
  if (frame->isLongpic) {
    if (frame->longPicHideItem) frame->longPicHideItem->SetActive(false);
  } else if (engine::Renderer* r = frame->m_LeftMeshRenderer.Get()) {
    r->SetEnabled(false);
  }
  if (frame->m_hangFlag) frame->m_hangFlag->SetActive(true);
  if (frame->m_hangVideo) frame->m_hangVideo->SetActive(false);
}

// Shows the picture and writes it to the player's records, so that it returns when the room is
// next loaded. An empty name changes nothing; taking a picture down is the work of
// RemoveHangPaintTexAndRecord.
void RoomPicController::HangPaintTexAndRecord(int posID, const std::string& picName) {
  if (picName.empty()) return;
  SetPaintTex(posID, picName);
  if (LV_PlayerConfigAgent* player = Player())
    player->AddOrChangeRoomPicInfo(currentRoomName, std::to_string(posID), picName);
}

void RoomPicController::RemoveHangPaintTexAndRecord(int posID) {
  ClearPaintTex(posID);
  if (LV_PlayerConfigAgent* player = Player()) player->RemoveRoomPicInfo(currentRoomName, std::to_string(posID));
}

// An area is finished when each of its positions has a picture on record. Area 1 is the entry at
// index 0, and a number outside the list counts as unfinished.
bool RoomPicController::CheckAreaIsFinished(int areaID) const {
  if (areaID < 1 || areaID > static_cast<int>(lockAreadList.size())) return false;
  const auto& area = lockAreadList[static_cast<std::size_t>(areaID - 1)];
  return std::all_of(area.begin(), area.end(), [this](int pos) { return HasPicture(pos); });
}

// Areas open in sequence: area 3 needs areas 1, 2 and 3 to be finished, so filling a later area
// early does not open its wall. There must also be a wall and a position list for that number.
bool RoomPicController::CheckOpenThisArea(int areaID) const {
  if (areaID <= 0 || static_cast<int>(m_roomWallObjs.size()) < areaID ||
      static_cast<int>(lockAreadList.size()) < areaID)
    return false;
  for (int a = 1; a <= areaID; ++a)
    if (!CheckAreaIsFinished(a)) return false;
  return true;
}

// Returns the area's number counted from 1, so a position listed in lockArea2 gives 2. If a
// position stands in several lists, the first one wins. A position in none is logged and gives -1,
// which the area checks turn down.
int RoomPicController::GetOwnAreaID(int posID) const {
  for (std::size_t i = 0; i < lockAreadList.size(); ++i)
    if (std::find(lockAreadList[i].begin(), lockAreadList[i].end(), posID) != lockAreadList[i].end())
      return static_cast<int>(i) + 1;
  LOG_ERROR("没有找到POSID=" + std::to_string(posID) + " 的所在区域");
  return -1;
}

// Searches by the wall's own id instead of its place in the list, and skips empty entries. An
// unknown id gives null.
WallPicData* RoomPicController::GetWallPicData(int wallID) const {
  for (const auto& h : m_roomWallObjs)
    if (WallPicData* w = h.Get(); w && w->wallID == wallID) return w;
  return nullptr;
}

// Walks the walker to the area's camera point while turning it, then leaves the callback for
// Update to run after a short delay. If the area number is out of range, or the point or walker is
// missing, it returns without moving anything and the callback is not called.
void RoomPicController::PlayUnLockAnimation(int areaID, std::function<void()> onComplete) {
  if (areaID < 1 || areaID > static_cast<int>(m_roomWallCamera.size())) return;
  engine::Camera* point = m_roomWallCamera[static_cast<std::size_t>(areaID - 1)].Get();
  engine::Transform* walker = m_charactorTrans.Get();
  if (!point || !walker) return;
  const engine::Vector3 target = point->transform()->position();
  const engine::Vector3 from = walker->position();
  // Only x and z come from the camera point. The walker keeps its own height, so it is not lifted
  // to where the camera hangs.
  engine::tweens::move(walker, {target.x, from.y, target.z}, kMoveSeconds);
  engine::Handle<RoomPicController> self(this);
  engine::tweens::local_rotate(walker, {0, -90, 0}, kMoveSeconds)
      .on_complete([self, done = std::move(onComplete)]() mutable {
        RoomPicController* c = self.Get();
        if (!c) return;
        // The tween turned the body without the controller knowing, so the stored yaw is read
        // again before the player can look around.
        if (CharactorController* walkerCtl = c->m_charactorController.Get()) walkerCtl->SyncUserRoate();
        // There is room for one waiting callback; a second animation that ends before the delay
        // has run out replaces it.
        c->m_pendingComplete = std::move(done);
        c->m_pendingDelay = kCompleteDelay;
      });
}

void RoomPicController::SetCharactorFreeze(bool freeze) {
  if (CharactorController* c = m_charactorController.Get()) c->isFreeze = freeze;
}

void RoomPicController::SetMaxUnLockAreaID(int areaID) {
  // The value only rises: area 2 sets it to 3, and a later call for area 1, which would give 2,
  // leaves it at 3.
  if (currentMaxUnLockAreadID < areaID + 1) currentMaxUnLockAreadID = areaID + 1;
}

void RoomPicController::OnShowEndPointTutorial(bool isShow) {
  if (engine::SceneObject* point = tutorialPointEff.Get()) point->SetActive(isShow);
}

// Moves the single effect under the given parent and plays it there, so a new hang takes it away
// from the previous place. An effect that was not created or a parent that is gone makes the call
// do nothing.
void RoomPicController::OnShowHangEff(engine::Handle<engine::Transform> parent) {
  engine::SceneObject* eff = m_hangEff.Get();
  engine::Transform* at = parent.Get();
  if (!eff || !at) return;
  eff->SetActive(true);
  eff->transform()->SetParent(at, engine::Keep::Local);
  // Setting the local position to zero places the effect at the new parent's origin; otherwise it
  // would keep the offset it had before.
  eff->transform()->SetLocalPosition({0, 0, 0});
  if (auto* ps = eff->GetComponent<engine::ParticleSystem>()) ps->Play(true);
}
