#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/configuration/ChristmasConfigData.h"
#include "content/configuration/ConfigSections.h"
#include "engine/core/handle.h"
#include "framework/PicDataType.h"
#include "engine/core/behaviour.h"
#include "engine/core/scoped_connection.h"
#include "framework/hubs/GameResponseArgs.h"

class LV_DrawMgr;
class LV_DrawTextureData;

// The collectible items hidden in the rooms of story-book and Christmas pictures. Follows the painted rooms, and
// announces each item whose rooms are all painted (onPaintCollectionNewItem, which the player save records). Holds the
// finish sequence for one frame while a last-room item is handled. Lives on the paint manager's object; main thread.
class LV_DrawSJMgr : public engine::Behaviour {
 public:
  enum class State { None = 0, WaitForFinish = 1 };
  enum class ItemType { Collection = 0, Key = 1 };

  struct CollectionItemInfo {
    std::string itemName;
    ItemType itemType = ItemType::Collection;
    std::vector<int> roomIds;
    int centerX = 0, centerY = 0;
    std::vector<int> remainRoomIds;  // rooms of the item not painted yet
  };
  struct KeyItemInfo {
    std::string itemName;
    ItemType itemType = ItemType::Key;
    std::vector<int> roomIds;
    int centerX = 0, centerY = 0;
  };

  // Where the picture's record, its story page and its Christmas item set are looked up, and what the player owns.
  // Wired to the data facades; tests replace it.
  struct Sources {
    std::function<std::optional<PicDataType>(const std::string& picNameID)> picDataType;
    std::function<std::optional<StoryItemConfig>(const std::string& picNameID)> storyItemOfPic;
    std::function<std::optional<ChristmasConfig>(const std::string& picNameID)> christmasConfigOfPic;
    std::function<bool(PicDataType type, const std::string& itemName)> isItemOwned;
    static Sources& Get();
    static Sources DataFacade();
  };

  void Init();
  void InitData();
  void InitKeyItem(const LV_DrawTextureData& paintTextureData);
  void ResetData();
  void _DoPaintRoomCheck(int roomID, bool canMarkDirty);
  void OnRestoreRoom(int roomId) { _DoPaintRoomCheck(roomId, false); }
  // After the saved progress was restored: when nothing is left to paint, items the restore completed are
  // announced at the next check (else no later paint could ever announce them).
  void OnRestoreFinished(bool nothingLeftToPaint);
  bool IsCollectionHasGet(const std::string& collectionName) const;
  void CheckCollection();
  void MarkUIFinish() { m_UIFinishFlag = true; }
  bool IsAllFinish() const { return !m_IsCollectionDirty && m_State != State::WaitForFinish; }

  // ---- read accessors ----
  const std::vector<CollectionItemInfo>& itemCollectionList() const { return m_ItemCollectionList; }
  const std::vector<KeyItemInfo>& itemKeyList() const { return m_ItemKeyList; }
  const std::vector<CollectionItemInfo>& finishedItemCollectionList() const { return m_Finished_ItemCollectionList; }
  bool ShouldCheckCollection() const { return m_ShouldCheckCollection; }
  bool IsCollectionDirty() const { return m_IsCollectionDirty; }
  State CurrentState() const { return m_State; }
  bool UIFinishFlag() const { return m_UIFinishFlag; }

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  bool HasCompletedItem() const;
  engine::Routine HoldFinish();

  engine::Handle<LV_DrawMgr> m_PaintController;
  std::vector<CollectionItemInfo> m_ItemCollectionList;
  std::vector<KeyItemInfo> m_ItemKeyList;
  std::vector<CollectionItemInfo> m_Finished_ItemCollectionList;
  bool m_ShouldCheckCollection = false;
  bool m_IsCollectionDirty = false;
  std::optional<ChristmasConfig> m_ChristmasConfig;
  std::optional<StoryItemConfig> m_StoryItemConfig;
  PicDataType m_PicType = PicDataType::Normal;
  std::string m_PicNameID;
  State m_State = State::None;
  bool m_UIFinishFlag = true;
  engine::ScopedConnection m_PaintRoomConnection;
};
