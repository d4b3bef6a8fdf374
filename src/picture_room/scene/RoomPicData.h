#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/texture2d.h"
#include "storage/LV_ImgLoadAgent.h"

// One frame place of the room: the picture material(s) of its own renderer copy (never the shared material), the
// loaders of its textures, its two markers, its position id. A long frame shows a long picture as two halves.
class RoomPicData : public engine::Behaviour {
 public:
  static constexpr const char* kTextureProperty = "_MainTex";

  engine::MaterialPtr m_leftMat, m_rightMat;
  engine::Handle<engine::SceneObject> m_obj;
  engine::Handle<engine::Renderer> m_LeftMeshRenderer, m_RightMeshRenderer;
  engine::Handle<LV_ImgLoadAgent> LeftloadAgent, RightloadAgent;
  engine::Handle<engine::SceneObject> m_hangFlag, m_hangVideo;
  int posID = 0;
  bool isLongpic = false;
  engine::Handle<engine::SceneObject> longPicHideItem;

  void LoadPictureSmartHigh(const std::string& picNameID);
  void LoadLongPictureSmartHigh(const std::string& leftPicNameID, const std::string& rightPicNameID);
  void setPaint(const engine::Texture2DPtr& mainTex);
  void setLongPaint(const engine::Texture2DPtr& leftTex, const engine::Texture2DPtr& rightTex);
  void ClearLongPaint();
  void ClearPicture() {}

 private:
  // The painted texture into `material`, or the line art when the painted one does not come.
  void LoadSmartHigh(LV_ImgLoadAgent* agent, const engine::MaterialPtr& material, const std::string& picNameID);
};
