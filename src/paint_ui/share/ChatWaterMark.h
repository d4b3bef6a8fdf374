#pragma once

#include <string>

#include "content/configuration/ConfigSections.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/rect.h"
#include "engine/render/render_target.h"
#include "engine/render/texture2d.h"
#include "framework/SceneSingleton.h"

// The widgets of the comment bubble, set in its template: the canvas seen through the bubble's own camera, the
// comment's text, the bubble frame and its tail (a child of the frame).
class ChatWaterMarkBubble : public engine::Behaviour {
 public:
  engine::Handle<engine::SceneObject> canvas;
  engine::Handle<engine::Camera> chatCamera;
  engine::Handle<engine::Text> 文字内容;
  engine::Handle<engine::RectTransform> 框框;
  engine::Handle<engine::RectTransform> 勾勾;
};

// The comment bubble stamped over a picture saved or shared from the comment feed. The bubble is drawn through its
// own camera into a 1024 x 1024 texture laid over the picture item, read back, and kept until it is stamped once;
// stamping without a prepared bubble leaves the picture as it was. Main thread.
class ChatWaterMark : public SceneSingleton<ChatWaterMark> {
 public:
  static constexpr int kTargetSide = 1024;
  static constexpr const char* kBubbleTemplate = "UI/Common/ChatWaterMark";

  engine::Handle<engine::SceneObject> canvas;
  engine::Handle<engine::Camera> chatCamera;
  engine::Handle<engine::Text> 文字内容;
  engine::Handle<engine::RectTransform> 框框;
  engine::Handle<engine::RectTransform> 勾勾;

  // Renders the bubble of talkContent: the frame at the layout's (kuang_x, kuang_y) of the comment item's space,
  // taken into the picture item's, the tail at (gou_x, gou_y) with its scale; the bubble canvas spans the picture
  // item, so the texture is the bubble over the picture at 1024 x 1024. False (nothing prepared) without the
  // bubble's widgets or either rectangle.
  bool ProcessCurrentRT2WaterMark(const TalkTextPosData& talkTextPosData,
                                  const engine::RectTransform* chatItemTransform,
                                  const engine::RectTransform* picItemRectTransform, const std::string& talkContent);
  // Blends the prepared bubble over the whole picture and forgets it; false (the picture unchanged) without one.
  bool PaintOnTexture2D(const engine::Texture2DPtr& tex);
  engine::RectInt CalcMarkPosRect(int w, int h) const { return {0, 0, w, h}; }
  bool HasPreparedBubble() const { return static_cast<bool>(m_WaterMarkTex); }
  // The rendered bubble, as the bubble's camera would have drawn it.
  void SetRenderedBubble(engine::Texture2DPtr bubble) { m_WaterMarkTex = std::move(bubble); }
  const engine::Texture2DPtr& preparedBubble() const { return m_WaterMarkTex; }

 protected:
  void OnInit() override;

 private:
  engine::RenderTargetPtr m_targetRT;
  engine::Texture2DPtr m_WaterMarkTex;
};
