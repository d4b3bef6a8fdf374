/*
 * Puts pictures on a frame's own materials, either from textures handed in or by loading them by
 * id. The two public loaders clear both halves first and then start one load per half, which tries
 * the painted texture and falls back to the line art. Answers come back through callbacks, so the
 * frame, the agent and the material are held weakly and checked again on arrival.
 */
#include "picture_room/scene/RoomPicData.h"

void RoomPicData::ClearLongPaint() {
  if (m_leftMat) m_leftMat->SetMainTexture(nullptr);
  if (m_rightMat) m_rightMat->SetMainTexture(nullptr);
}

void RoomPicData::setPaint(const engine::Texture2DPtr& mainTex) {
  if (m_leftMat) m_leftMat->SetMainTexture(mainTex);
}

void RoomPicData::setLongPaint(const engine::Texture2DPtr& leftTex, const engine::Texture2DPtr& rightTex) {
  // A null half is skipped and keeps the texture it had, whereas setPaint passes null through and
  // so empties the left half.
  if (leftTex && m_leftMat) m_leftMat->SetMainTexture(leftTex);
  if (rightTex && m_rightMat) m_rightMat->SetMainTexture(rightTex);
}

void RoomPicData::LoadSmartHigh(LV_ImgLoadAgent* agent, const engine::MaterialPtr& material,
                                const std::string& picNameID) {
  if (!agent) return;
  agent->InitIfNeed();
  engine::Handle<RoomPicData> self(this);
  engine::Handle<LV_ImgLoadAgent> loader(agent);
  // The material is held weakly through the frame: a frame gone meanwhile takes its answers with it.
  std::weak_ptr<engine::Material> target = material;
  agent->LoadPicture(picNameID, PicTextureType::Paint_High, PicSourceType::Default, LV_LoadSort::Normal,
                     [self, loader, target, picNameID](engine::Texture2DPtr painted) {
                       if (!self) return;
                       if (painted) {
                         if (auto m = target.lock()) m->SetMainTexture(painted);
                         return;
                       }
                       // The agent is looked up again because it may be gone by the time the
                       // painted answer comes; the material then stays cleared.
                       LV_ImgLoadAgent* again = loader.Get();
                       if (!again) return;
                       again->LoadPicture(picNameID, PicTextureType::NoPaint_High, PicSourceType::Default,
                                          LV_LoadSort::Normal, [self, target](engine::Texture2DPtr lineArt) {
                                            if (!self || !lineArt) return;
                                            if (auto m = target.lock()) m->SetMainTexture(lineArt);
                                          });
                     });
}

void RoomPicData::LoadPictureSmartHigh(const std::string& picNameID) {
  // Clearing both halves keeps the right half of an earlier long picture from staying beside the
  // new one.
  ClearLongPaint();
  LoadSmartHigh(LeftloadAgent.Get(), m_leftMat, picNameID);
}

void RoomPicData::LoadLongPictureSmartHigh(const std::string& leftPicNameID, const std::string& rightPicNameID) {
  ClearLongPaint();
  LoadSmartHigh(LeftloadAgent.Get(), m_leftMat, leftPicNameID);
  LoadSmartHigh(RightloadAgent.Get(), m_rightMat, rightPicNameID);
}
