/*
 * Loads a picture behind the comment bubble and moves the bubble's frame and tail to that
 * picture's layout. LoadPosConfig starts the texture load through LoadPic and places the parts
 * without waiting for it, so the bubble can be in position before the picture appears.
 */
#include "picture_room/chat/ChatContentEditor.h"

#include "content/catalogue/DataHelper.h"
#include "engine/core/transform.h"
#include "storage/LV_PicExtension.h"

void ChatContentEditor::Awake() {
  // The player's text is shown as typed: markup stays text.
  if (engine::Text* label = 文字内容.Get()) label->set_rich_text(false);
}

void ChatContentEditor::LoadPic(const std::string& picName) {
  engine::RawImage* image = targetRawImg.Get();
  if (!image) return;
  const int load = ++m_load;
  // Blanked and disabled first, so the previous picture does not show during the load; the view
  // stays off if no texture arrives.
  image->set_texture(nullptr);
  image->SetEnabled(false);
  engine::Handle<ChatContentEditor> self(this);
  LV_PicExtension::LoadPictureSmartHigh(image, picName, PicSourceType::Default,
                                        [self, load](engine::Texture2DPtr tex, PicTextureType) {
                                          ChatContentEditor* editor = self.Get();
                                          if (!editor || load != editor->m_load || !tex) return;
                                          if (engine::RawImage* view = editor->targetRawImg.Get()) {
                                            LV_PicExtension::SetTexture(view, tex);
                                            view->SetEnabled(true);
                                          }
                                        });
}

void ChatContentEditor::LoadPosConfig(const std::string& picName) {
  if (picName.empty()) return;
  LoadPic(picName);
  m_talkTextPosData = DataHelper::GetTalkTextPosData(picName);
  // A layout with no picture name leaves frame and tail where they were.
  if (m_talkTextPosData.pic.empty()) return;
  if (engine::RectTransform* frame = 框框.Get())
    frame->set_anchored_position({m_talkTextPosData.kuang_x, m_talkTextPosData.kuang_y});
  if (engine::RectTransform* tail = 勾勾.Get()) {
    tail->set_anchored_position({m_talkTextPosData.gou_x, m_talkTextPosData.gou_y});
    // A negative scale mirrors the tail: -1 in x flips it left to right.
    tail->transform()->SetLocalScale({m_talkTextPosData.gou_scale_x, m_talkTextPosData.gou_scale_y, 0.f});
  }
}

void ChatContentEditor::ClearContent() {
  if (engine::InputField* field = m_InputField.Get()) field->set_text("");
}
