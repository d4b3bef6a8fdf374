#pragma once

#include <string>

#include "content/configuration/ConfigSections.h"
#include "engine/canvas/raw_image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/core/scoped_connection.h"
#include "framework/hubs/HubEnums.h"
#include "ui/shared/WaterMarkPanel.h"
#include "ui/widgets/LV_BtnScale.h"

// One entry of a comment feed: a picture with its comment bubble, the like button and count, paint, share and save,
// the video-lock icon and the watermark badge. Its data is a preset comment or the player's own (id -1). The
// buttons answer only once the picture's texture has come (`valid`); sharing and saving stamp the bubble onto the
// picture. Main thread.
class ChatItem : public engine::Behaviour {
 public:
  static constexpr int kMyShareId = -1;
  static constexpr const char* kTemplate = "UI/Common/ChatItem";

  engine::Handle<engine::RectTransform> rect_waterMarkPanel;
  engine::Handle<WaterMarkPanel> m_waterMarkPanel;
  engine::Handle<engine::SceneObject> adIcon;
  engine::Handle<LV_BtnScale> btn_like;
  engine::Handle<engine::SceneObject> like_red;
  engine::Handle<engine::Text> like_number;
  engine::Handle<LV_BtnScale> btn_paintBig, btn_paint, btn_save, btn_share;
  engine::Handle<engine::SceneObject> loading;
  engine::Handle<engine::RawImage> m_rawImg;
  engine::Handle<engine::Text> 文字内容;
  engine::Handle<engine::RectTransform> 框框;
  engine::Handle<engine::RectTransform> 勾勾;
  engine::Handle<engine::RectTransform> 外框;
  TalkTextPosData m_talkTextPosData;
  std::string current_picName;
  int current_talkTextID = 0;
  int current_likeNum = 0;
  bool valid = false;
  bool m_isMyShare = false;
  int m_index = -1;
  float realPicSizeX = 1.f, realPicSizeY = 1.f;
  bool isNeedWatchAd = false;
  // The badge's template, authored beside the item; the item copies it once into rect_waterMarkPanel.
  engine::Handle<WaterMarkPanel> template_waterMarkPanel;

  // Fills the item; null data hides it.
  void SetItem(int index, const TalkTextData* itemData, bool isMyShare);
  void RefreshDataImediately(int talkTexID, const std::string& picName, int likenum);
  void RefreshContentDelay(const std::string& picName, const std::string& talkContent);
  // Reduces the item to its picture and the watermark badge.
  void OnlyShowWaterMark();
  void InitItem() {}

  bool isLiked() const;

  void __OnBtnPaint();
  void __OnBtnSave();
  void __OnBtnShare();
  void __OnBtnLike();
  void __OnWaterMarkClick();

  void Awake() override;
  void OnDestroy() override;

 private:
  void __SendDetailBtnClickMsg(DetailBtnType btnType, std::function<void()> onFinish);
  void __LoadPicture(const std::string& picName, const std::string& talkContent);
  bool __PrepareBubble();
  bool __IsOwnRecordLiked() const;

  int m_load = 0;  // bumped by every load: a texture of an earlier entry is dropped
  engine::ScopedConnection m_watermarkRemoved;
};
