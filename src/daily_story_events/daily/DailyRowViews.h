#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "daily_story_events/daily/LV_DailyItem.h"
#include "engine/canvas/image.h"
#include "engine/canvas/raw_image.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/core/scoped_connection.h"
#include "engine/render/texture.h"
#include "engine/tween/tween.h"
#include "framework/hubs/GameResponseArgs.h"
#include "ui/LV_CornerRadius.h"
#include "ui/shared/IPictureItem.h"

// The month header row: the month's name.
class DailyMonthHeader : public LV_DailyItem {
 public:
  engine::Handle<engine::Text> m_text;

  void Init(LV_DailyPanel* dw) override;
  void SetData(DailyPictureItem* data) override;
  void OnPushBack() override;
  void OnReadyForAnimation(bool) {}
  void OnAnimationStep1() {}
};

// The countdown row: a left label (today's daily banner words, else "Next Update") and the time to the next picture.
class LV_DailyEnd : public LV_DailyItem {
 public:
  engine::Handle<engine::Text> m_leftText;
  engine::Handle<engine::Text> m_timeText;

  void Init(LV_DailyPanel* dw) override;
  void OnTimeUpdate(std::string text);
  void OnBeforShow(bool);
  // The left label's key: the first daily banner's collected-reward words, else "Next Update".
  static std::string LeftLabelKey();
};

// The look shared by the picture rows: the finished mark colours and the colour-replacement choice.
struct DailyPictureLook {
  // The liked mark's colour, else white.
  static engine::Color LikeColor(bool liked);
  // The lookup texture for a picture, or none when colour replacement stays off: no record, no texture came, a
  // type below 1, no lookup texture, or the player painted the picture.
  static std::shared_ptr<engine::Texture> ReplacementTexture(const std::string& picNameID, bool textureCame,
                                                             const std::vector<std::shared_ptr<engine::Texture>>& luts);
  static void ApplyReplacement(LV_CornerRadius* corner, const std::shared_ptr<engine::Texture>& lut);
  // The like count's text for a picture ("0" without a record).
  static std::string LikeText(const std::string& picNameID);
  // A picture tap as the list's rows raise it (view type Daily); false when it was dropped: the slot's spinner
  // shows, the main window slides between tabs, or nobody listens.
  [[nodiscard]] static bool RaiseClick(const std::string& picName, IPictureItem* item,
                                       const engine::Handle<engine::SceneObject>& spinner);
};

// The reveal of a new picture: it grows out of a circle over 1 s, then the mask and effect switch off.
class DailyReveal {
 public:
  void Play(engine::RawImage* image, LV_CornerRadius* corner, engine::SceneObject* effect,
            std::function<void()> onEnd = nullptr);
  void Kill();

 private:
  engine::Tween m_tween;
};

// One big picture with its day, likes and the reveal.
class LV_DailyBigImg : public LV_DailyItem, public IPictureItem {
 public:
  engine::Handle<engine::Text> m_describeText;
  float m_height = 0;
  engine::Handle<engine::Text> m_flagText;
  engine::Handle<engine::SceneObject> m_loadingObj;
  engine::Handle<engine::RawImage> m_mainImage;
  engine::Handle<LV_CornerRadius> m_uiCornerRadius;
  std::vector<std::shared_ptr<engine::Texture>> m_colorTexs;
  std::string m_currentPicName;
  engine::Handle<engine::SceneObject> m_effect;
  engine::Handle<engine::Text> m_likeTex;
  engine::Handle<engine::Button> m_mainButton;
  engine::Handle<engine::Image> m_likeImage;

  void Init(LV_DailyPanel* dw) override;
  void SetData(DailyPictureItem* data) override;
  void Reload() override { SetData(m_data); }
  void OnPushBack() override;
  void OnButtonClick();
  void RefreshLikeCount(const LikeDataLoadFinishArgs&);
  void OnPicLikeCountChanged(const PicLikeCountChangedArgs& args);
  void OnReadyForAnimation(bool hidden);
  void OnAnimationEnd();

  engine::RectTransform* GetPictureRectTransform() override;
  void ShowPicture() override;
  void HidePicture() override;

 private:
  DailyReveal m_reveal;
};

// The picture-exposure marker of a small slot: the picture the slot shows, or empty.
class LV_DailyEventObj : public engine::Behaviour {
 public:
  std::string m_picName;
};
