#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "daily_story_events/daily/DailyRowViews.h"

// A row of two or three small daily pictures, newest left: per slot its picture, day badge (plain, or with the
// finished mark), spinner, likes and tap; the first slot of today's row carries the "new" badge and the reveal.
// The slots are the template's children "Slot0".."Slot2", each with "Pic", "Loading", "Date", "DateAward", "Like"
// and "Marker".
class LV_DailySImgs : public LV_DailyItem, public IPictureItem {
 public:
  static constexpr float leftPadd = 40;
  static constexpr float space = 26;
  static constexpr int kSlots = 3;

  std::array<engine::Handle<engine::RectTransform>, kSlots> m_picRects;
  std::array<engine::Handle<engine::Text>, kSlots> m_normalDateTexs;
  std::array<engine::Handle<engine::Text>, kSlots> m_awardDateTexs;
  std::array<engine::Handle<engine::SceneObject>, kSlots> m_dateObjs;
  std::array<engine::Handle<engine::SceneObject>, kSlots> m_dateAwardObjs;
  std::array<engine::Handle<engine::SceneObject>, kSlots> m_loadingObjs;
  std::array<engine::Handle<engine::RawImage>, kSlots> m_rawImages;
  std::array<engine::Handle<LV_CornerRadius>, kSlots> m_uiCornerRadius;
  std::array<engine::Handle<engine::Text>, kSlots> m_likeTexs;
  std::array<engine::Handle<engine::Button>, kSlots> m_buttons;
  std::array<engine::Handle<LV_DailyEventObj>, kSlots> m_dailyEventSenders;
  std::array<engine::Handle<engine::Image>, kSlots> m_likeImage;
  engine::Handle<engine::Text> m_describeText;
  float m_width = 0;
  float m_height = 0;
  engine::Handle<engine::SceneObject> m_newFlag;
  engine::Handle<engine::SceneObject> m_effect;
  int m_currentSelectIndex = 0;
  std::vector<std::shared_ptr<engine::Texture>> m_colorTexs;
  std::vector<std::string> m_currentPicNameList;
  int m_length = 0;

  void Init(LV_DailyPanel* dw) override;
  void SetData(DailyPictureItem* data) override;
  void Reload() override { SetData(m_data); }
  void OnPushBack() override;
  void OnPop() override;
  engine::Vector3 GetTargetV3() override { return {0, 0, 0}; }

  void OnButtonClick(int slot);
  void RefreshLikeCount(const LikeDataLoadFinishArgs&);
  void OnPicLikeCountChanged(const PicLikeCountChangedArgs& args);
  void OnReadyForAnimation(bool hidden);
  void OnAnimationEnd();

  engine::RectTransform* GetPictureRectTransform() override;
  void ShowPicture() override;
  void HidePicture() override;

 private:
  void FindParts();
  void BindSlot(int slot, engine::DateTime day);

  DailyReveal m_reveal;
};
