#pragma once

#include <string>

#include "engine/canvas/image.h"
#include "engine/canvas/raw_image.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"

// One card of the social-activity tab: a picture from the network (the content stays hidden until it arrives), a
// localised title and text, a "new" mark and a button that opens the activity's link. The card keeps only what the
// tab gives it. Remote picture names that are not one safe file name load nothing; remote links that are not web
// addresses are dropped with a log line.
class FaceBookSinglePage : public engine::Behaviour {
 public:
  engine::Handle<engine::SceneObject> m_loadingObj;
  engine::Handle<engine::SceneObject> m_contentRoot;
  engine::Handle<engine::Text> m_titile;
  engine::Handle<engine::Text> m_content;
  engine::Handle<engine::RawImage> remote_img;
  engine::Handle<engine::Image> local_img;
  std::string jumpUrl;
  std::string picNameID;
  engine::Handle<engine::Button> jumpBtn;
  engine::Handle<engine::SceneObject> newFlag;

  void Awake() override;
  void InitByRemoteConfig(const std::string& picNameID, const std::string& titile, const std::string& content,
                          const std::string& jumpUrl, bool isNew);
  void RefreshPic();
  void OnClickJump();

 private:
  int m_loadSerial = 0;  // a reload makes the earlier load's texture stale
};
