#pragma once

#include <string>
#include <vector>

#include "paint/model/Room.h"
#include "paint/processing/Task.h"

// Packs the room analysis of a picture for the data layer's room-analysis store. Its work step packs nothing yet, so
// its completion has nothing to store.
class LV_BlockConfigZipTask final : public Task {
 public:
  LV_BlockConfigZipTask(std::string picNameID, std::vector<RoomPtr> rooms)
      : Task("LV_BlockConfigZipTask"), m_PicNameID(std::move(picNameID)), m_Rooms(std::move(rooms)) {}

  // Queues the task on LV_ZipTaskMgr.
  void Start() override;
  void Run() override {}
  void Dispose() override;

  const std::string& picNameID() const { return m_PicNameID; }

 private:
  std::string m_PicNameID;
  std::vector<RoomPtr> m_Rooms;
};
