/*
 * Tracks which collectible items of a story-book or Christmas picture still have unpainted rooms
 * and announces each one after its last room is painted. InitData builds the item lists from the
 * picture's metadata; restored rooms and live paint events then both go through _DoPaintRoomCheck,
 * which strikes the room off each item's remaining list. Completion is not announced on the spot:
 * a dirty flag is set, and LateUpdate consumes it and runs CheckCollection. InitData appends to
 * the lists without clearing them, so ResetData has to run between two pictures.
 */
#include "paint/session/LV_DrawSJMgr.h"

#include <algorithm>

#include "content/catalogue/DataHelper.h"
#include "content/catalogue/DynamicDataHelper.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "framework/hubs/GameResponse.h"
#include "framework/hubs/HubEvent.h"
#include "paint/session/LV_DrawMgr.h"

// The facades answer with pointers that may be null. Each lookup turns null into nullopt and
// otherwise returns a copy, so the configs kept by the controller don't depend on the facade's
// record staying alive.
LV_DrawSJMgr::Sources LV_DrawSJMgr::Sources::DataFacade() {
  Sources s;
  s.picDataType = [](const std::string& id) -> std::optional<PicDataType> {
    const IPicData* record = DataHelper::GetGenericPicData(id);
    if (!record) return std::nullopt;
    return record->GetPicDataType();
  };
  s.storyItemOfPic = [](const std::string& id) -> std::optional<StoryItemConfig> {
    const StoryItemConfig* page = DataHelper::GetStoryItem_FromPic(id);
    if (!page) return std::nullopt;
    return *page;
  };
  s.christmasConfigOfPic = [](const std::string& id) -> std::optional<ChristmasConfig> {
    const ChristmasConfig* config = DynamicDataHelper::GetChristmasConfig_FromPic(id);
    if (!config) return std::nullopt;
    return *config;
  };
  // Kinds other than Storybook and Christmas have no owned list here and count as not owned.
  s.isItemOwned = [](PicDataType type, const std::string& name) {
    if (type == PicDataType::Storybook) return DataHelper::player_IsStoryCollectionsHasGet(name);
    if (type == PicDataType::Christmas) return DataHelper::player_IsChristmasCollectionsHasGet(name);
    return false;
  };
  return s;
}

LV_DrawSJMgr::Sources& LV_DrawSJMgr::Sources::Get() {
  static Sources sources = [] {
    // Registered once, on the first call, so a static reset puts the facade lookups back over any
    // replacement. The hook calls Get() itself, so it relies on running after this initializer has
    // returned.
    engine::World::AddStaticReset([] { Get() = DataFacade(); });
    return DataFacade();
  }();
  return sources;
}

// Has to run before InitData, which gives up at once without the controller.
void LV_DrawSJMgr::Init() { m_PaintController = sceneObject()->GetComponent<LV_DrawMgr>(); }

void LV_DrawSJMgr::OnEnable() {
  m_PaintRoomConnection = GameResponse::Paint::onPaintRoom.Connect([this](std::shared_ptr<PaintRoomArgs> a) {
    // Only successful paints count; a rejected tap also carries a room and must not strike it off.
    if (a && a->result == PaintResultType::Success) _DoPaintRoomCheck(a->roomID, true);
  });
}

void LV_DrawSJMgr::OnDisable() { m_PaintRoomConnection.Disconnect(); }

void LV_DrawSJMgr::InitData() {
  // Stays false until the last line, so each early return below leaves the picture without item
  // checks.
  m_ShouldCheckCollection = false;
  m_State = State::None;
  if (!m_PaintController) return;
  m_PicNameID = m_PaintController->currentPicNameID();
  const Sources& sources = Sources::Get();
  const std::optional<PicDataType> type = sources.picDataType ? sources.picDataType(m_PicNameID) : std::nullopt;
  if (!type) return;
  m_PicType = *type;
  if (m_PicType == PicDataType::Storybook) {
    m_StoryItemConfig = sources.storyItemOfPic ? sources.storyItemOfPic(m_PicNameID) : std::nullopt;
    if (!m_StoryItemConfig) return;
  } else if (m_PicType == PicDataType::Christmas) {
    m_ChristmasConfig = sources.christmasConfigOfPic ? sources.christmasConfigOfPic(m_PicNameID) : std::nullopt;
    if (!m_ChristmasConfig) return;
  } else {
    return;
  }
  const LV_ImageDataPtr& picture = m_PaintController->currentImageData();
  if (!picture || !picture->metaData || picture->metaData->itemDatas.empty()) return;
  for (const ImageItemData& record : picture->metaData->itemDatas) {
    // An item without rooms would start with nothing remaining and so count as completed before
    // any painting.
    if (record.roomdIds.empty()) continue;
    if (record.itemType == "Collection") {
      // Owned items are left out of the list, so painting their rooms again announces nothing.
      if (IsCollectionHasGet(record.itemName)) continue;
      // The room list goes in twice: the first copy stays whole, the last one becomes
      // remainRoomIds and shrinks as rooms are painted.
      m_ItemCollectionList.push_back(
          {record.itemName, ItemType::Collection, record.roomdIds, record.cx, record.cy, record.roomdIds});
    } else if (record.itemType == "Key") {
      m_ItemKeyList.push_back({record.itemName, ItemType::Key, record.roomdIds, record.cx, record.cy});
    }
  }
  // Set even when the list ended up empty, for example with all items owned; _DoPaintRoomCheck
  // returns early on an empty list.
  m_ShouldCheckCollection = true;
}

void LV_DrawSJMgr::InitKeyItem(const LV_DrawTextureData&) {
  // Key items are only held for the picture's lock rules; nothing here reads their rooms yet.
}

void LV_DrawSJMgr::ResetData() {
  m_ItemCollectionList.clear();
  m_ItemKeyList.clear();
  m_Finished_ItemCollectionList.clear();
  m_ShouldCheckCollection = false;
  m_IsCollectionDirty = false;
  m_ChristmasConfig.reset();
  m_StoryItemConfig.reset();
  m_State = State::None;
}

// Depends on m_PicType, which InitData sets before it filters the items.
bool LV_DrawSJMgr::IsCollectionHasGet(const std::string& collectionName) const {
  if (m_PicType != PicDataType::Storybook && m_PicType != PicDataType::Christmas) return false;
  const Sources& sources = Sources::Get();
  return sources.isItemOwned && sources.isItemOwned(m_PicType, collectionName);
}

bool LV_DrawSJMgr::HasCompletedItem() const {
  return std::any_of(m_ItemCollectionList.begin(), m_ItemCollectionList.end(),
                     [](const CollectionItemInfo& item) { return item.remainRoomIds.empty(); });
}

void LV_DrawSJMgr::_DoPaintRoomCheck(int roomID, bool canMarkDirty) {
  if (!m_ShouldCheckCollection || m_ItemCollectionList.empty()) return;
  // The loop goes on after a match because several items may share a room. For an item with rooms
  // 4 and 7, painting 7 leaves {4}; painting 4 then leaves an empty list, which means completed.
  // During a restore canMarkDirty is false, so the lists shrink without a check being requested.
  for (CollectionItemInfo& item : m_ItemCollectionList) {
    auto it = std::find(item.remainRoomIds.begin(), item.remainRoomIds.end(), roomID);
    if (it == item.remainRoomIds.end()) continue;
    item.remainRoomIds.erase(it);
    if (canMarkDirty) m_IsCollectionDirty = true;
  }
  // An item the restore completed waits for a check; any painted room brings it, not only one of an item's rooms
  // (all of whose rooms may already be painted).
  if (canMarkDirty && HasCompletedItem()) m_IsCollectionDirty = true;
}

void LV_DrawSJMgr::OnRestoreFinished(bool nothingLeftToPaint) {
  // Reads the remaining lists, so it has to follow the OnRestoreRoom calls of that restore.
  if (m_ShouldCheckCollection && nothingLeftToPaint && HasCompletedItem()) m_IsCollectionDirty = true;
}

void LV_DrawSJMgr::LateUpdate() {
  if (!m_IsCollectionDirty) return;
  // Cleared before the check, so a room painted by a listener during the events can request
  // another pass for a later frame.
  m_IsCollectionDirty = false;
  CheckCollection();
}

void LV_DrawSJMgr::CheckCollection() {
  if (!m_ShouldCheckCollection) return;
  // Taken out first, then announced: a listener may reset the session while the events are raised.
  std::vector<CollectionItemInfo> collected;
  // Walks backwards so that an erase shifts only entries already visited. With items 0 and 2 of
  // three completed, 2 is removed first and 0 keeps its index; they are therefore announced in the
  // order 2, 0.
  for (size_t i = m_ItemCollectionList.size(); i-- > 0;) {
    if (!m_ItemCollectionList[i].remainRoomIds.empty()) continue;
    collected.push_back(std::move(m_ItemCollectionList[i]));
    m_ItemCollectionList.erase(m_ItemCollectionList.begin() + static_cast<std::ptrdiff_t>(i));
  }
  for (const CollectionItemInfo& item : collected) {
    m_Finished_ItemCollectionList.push_back(item);
    // Tested for each item, since a listener of the previous event may have destroyed the
    // controller. The item is already in the finished list by then.
    if (!m_PaintController) continue;
    const engine::Vector3 world = m_PaintController->GridPosToWorldPos(item.centerX, item.centerY);
    const engine::Vector2 screen = m_PaintController->GridPosToScreenPos(item.centerX, item.centerY);
    RaiseEvent(GameResponse::Paint::onPaintCollectionNewItem, [&](PaintCollectionNewItemArgs& a) {
      a.picNameID = m_PicNameID;
      a.picType = m_PicType;
      if (m_PicType == PicDataType::Storybook && m_StoryItemConfig) {
        a.storyName = m_StoryItemConfig->storyName;
        a.storyID = m_StoryItemConfig->storyID;
      } else if (m_PicType == PicDataType::Christmas && m_ChristmasConfig) {
        a.christmasConfigID = m_ChristmasConfig->configID;
      }
      a.collectedItemName = item.itemName;
      a.itemWorldPos = world;
      a.itemScreenPos = screen;
    });
  }
  if (collected.empty() || !m_PaintController) return;
  const std::shared_ptr<const IPaintRuntimeData> progress = m_PaintController->GetCurrentRuntimeData();
  // The hold starts only when this pass collected something and no room is left. Progress is null
  // outside Ready and Finished, so a listener that reset the session also prevents it.
  if (progress && progress->GetRemainRooms(false).empty()) StartRoutine(HoldFinish());
}

engine::Routine LV_DrawSJMgr::HoldFinish() {
  m_UIFinishFlag = false;
  // LateUpdate has already cleared the dirty flag, so this state alone keeps IsAllFinish false
  // until the next frame.
  m_State = State::WaitForFinish;
  co_yield engine::NextFrame{};
  m_UIFinishFlag = false;
  m_State = State::None;
}
