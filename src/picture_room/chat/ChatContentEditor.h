#pragma once

#include <string>

#include "content/configuration/ConfigSections.h"
#include "engine/canvas/input_field.h"
#include "engine/canvas/raw_image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

// The bubble editor of the comment window: the picture, and over it the bubble frame (holding the input field and
// its display label) with its tail, placed by the picture's layout.
class ChatContentEditor : public engine::Behaviour {
 public:
  engine::Handle<engine::RawImage> targetRawImg;
  engine::Handle<engine::Text> 文字内容;
  engine::Handle<engine::InputField> m_InputField;
  engine::Handle<engine::RectTransform> 框框;
  engine::Handle<engine::RectTransform> 勾勾;
  TalkTextPosData m_talkTextPosData;

  // The picture's texture, painted first, else its line art.
  void LoadPic(const std::string& picName);
  // The picture and its layout (the default one, added to the configuration in memory, when it has none).
  void LoadPosConfig(const std::string& picName);
  void ClearContent();

  void Awake() override;

 private:
  int m_load = 0;  // bumped by every LoadPic: a texture of an earlier picture is dropped
};
