#pragma once

#include <string>

#include "engine/canvas/raw_image.h"
#include "engine/canvas/selectable.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"

class GalleryPickWindow;

// One cell of a pick strip: a finished picture's thumbnail; a tap hangs it in the faced frame. A long pair's cell
// shows the pair's left half and hangs it under the right half's id, as the room records long pictures.
class GalleryPickItem : public engine::Behaviour {
 public:
  engine::Handle<engine::RawImage> pic;
  engine::Handle<engine::SceneObject> loading;
  engine::Handle<engine::Button> totalBtn;
  std::string picNameID;  // what a tap hangs
  std::string shownID;    // what the cell shows
  engine::Handle<GalleryPickWindow> m_parentWindow;

  void ItemInitSet(GalleryPickWindow* window);
  // An empty id hides the cell.
  void SetItem(const std::string& hangID, const std::string& showID);
  void OnClickItem();
};
