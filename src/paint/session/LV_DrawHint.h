#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/behaviour.h"
#include "engine/core/scoped_connection.h"
#include "framework/hubs/UIActionArgs.h"
#include "framework/hubs/UIEventActionArgs.h"
#include "paint/model/Room.h"

class LV_DrawMgr;

// The hint: glides the view onto an unpainted room of the selected colour (the paint screen's hint button), and
// grants hints for a rewarded video (the video button of the hint offer). Lives on the paint manager's object;
// main thread.
class LV_DrawHint : public engine::Behaviour {
 public:
  void OnClickHelpGame(std::shared_ptr<ClickHelpGameArgs> args);
  // The room to show for a colour: the smallest remaining room in view, else the smallest remaining room.
  RoomPtr FindHintRoom(int groupID) const;
  // The candidate with the fewest pixels among the visible rooms when there is one, else among all; on a tie the
  // earlier one (the lists are in ascending room id) stays.
  static RoomPtr PickHintRoom(const std::vector<RoomPtr>& allRooms, const std::vector<RoomPtr>& visibleRooms);
  void _DoHintFree(const RoomPtr& hintRoom);
  // A hint paid by a rewarded video; the view does not move. Nothing calls it yet: the offer grants hints instead.
  void _DoHintByWatchAD(const RoomPtr& hintRoom, std::function<void(bool)> onFinish);
  void OnPopVideoClick(std::shared_ptr<PopVideoClickArgs> args);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Handle<LV_DrawMgr> m_PaintController;
  std::vector<engine::ScopedConnection> m_Connections;
};
