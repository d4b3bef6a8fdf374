#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/layout_group.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/scroll_rect.h"
#include "engine/canvas/text.h"
#include "engine/core/handle.h"
#include "engine/core/scoped_connection.h"
#include "engine/fx/particle_system.h"
#include "engine/tween/tween.h"
#include "framework/hubs/HubEnums.h"
#include "paint/replay/LV_DrawPlaybackDef.h"
#include "paint_ui/detail/LikeRoot_Detail.h"
#include "ui/shared/WaterMarkPanel.h"
#include "paint_ui/finish/FinishPicturePanel.h"
#include "ui/LV_AWindow.h"
#include "ui/LV_IWindowAnimate.h"
#include "ui/shared/LV_GalleryImgItem.h"
#include "ui/shared/PaintDetail_LongItemFinish.h"
#include "ui/shared/SinglePictureInfo.h"
#include "ui/widgets/LV_BtnScale.h"

struct PicWatermarkRemovedArgs;

// The window that celebrates a finished picture: the picture lifts off the paint scene onto a card, flips and
// replays its painting; the buttons below send the after-painting actions to the flow controller, and a block of
// further unpainted pictures invites the next one. Leaving it ends the picture.
class Panel_PaintFinish : public LV_AWindow, public LV_IWindowAnimate {
 public:
  static void Register();

  static constexpr int kRecommendCount = 16;
  static constexpr float kWallpaperBarCut = 100.f;
  static constexpr float kNotchHeight = 88.f;
  static constexpr float kReplayClickInterval = 1.5f;
  static constexpr float kButtonsAt = 1.8f;  // when the button row pops in
  static constexpr float kCardFlyTime = 0.4f;
  static constexpr float kSweepTime = 1.2f;
  static constexpr float kFlipHalfTime = 0.2f;

  // Template parts.
  engine::Handle<PaintDetail_LongItemFinish> m_PaintDetailLongItemFinish;
  engine::Handle<engine::RectTransform> SkeletonAnimRoot;
  engine::Handle<engine::ScrollRect> m_ScrollView;
  engine::Handle<engine::RectTransform> m_contentSizeRect;
  engine::Handle<engine::RectTransform> m_moreLikeThisRoot;
  engine::Handle<engine::GridLayoutGroup> m_GridLayoutGroup;
  engine::Handle<engine::Text> m_moreListThisText;
  int moreLikeThisMax = 6;
  engine::Handle<engine::Graphic> bg;
  engine::Handle<engine::RectTransform> panel;
  engine::Handle<engine::RectTransform> titleRoot;
  engine::Handle<engine::Text> lb_title_perfect;
  engine::Handle<engine::RectTransform> rect_picRoot;
  engine::Handle<FinishPicturePanel> finishPicPanel;
  engine::Handle<engine::RectTransform> rect_waterMarkPanel;
  engine::Handle<WaterMarkPanel> template_waterMarkPanel;
  engine::Handle<engine::RectTransform> bottomPanel;
  engine::Handle<LV_BtnScale> btn_replay, btn_imgPolicy, btn_restart, btn_save, btn_share, btn_shareVideo, btn_continue,
      btn_editchat, btn_back, btn_gallery3D;
  engine::Handle<LikeRoot_Detail> likeRoot;
  engine::Handle<engine::CanvasGroup> canvasGroup_continue;
  engine::Handle<engine::CanvasGroup> canvasGroup_editchat;
  engine::Handle<engine::ParticleSystem> particle1, particle2, particle3;

  // Fields from code.
  float intervalTime = 0.04f;
  float magnifyTime = 0.36f;
  float shrinkTime = 0.2f;

  void EnterAnimation(const LV_WindowParamPtr& showData, std::function<void()> onComplete) override;
  void ExitAnimation(const LV_WindowParamPtr& hideData, std::function<void()> onComplete) override;

  // The handlers (the buttons' and the other callers').
  void __OnContinueBtnBack();
  void __OnContinueBtnClick() { __OnContinueBtnBack(); }
  void __OnReplayBtnClick();
  void __OnRestartBtnClick();
  void __OnSaveBtnClick();
  void __OnShareBtnClick();
  void __OnSharePhotoBtnClick();
  void __OnShareVideoBtnClick();
  void __OnLikeBtnClick();
  void __OnWaterMarkClick();
  void __OnImgPolicyBtnClick();
  void __OnFinishPicClick();
  void __OnEditChatBtnClick();
  void __OnGallery3DBtnClick();

  void ShowMoreLikeGallery(bool show);
  void OnGetRecommendPics(const std::vector<std::string>& ids);
  void CheckMoreLikeThisMode();
  void InitMoreLikeThisNew();

  // What a visit holds (for the screens and tests that look at it).
  const std::string& picName() const { return m_picName; }
  bool isLongItemTag() const { return islongItemTag; }
  const std::string& leftPicName() const { return m_leftPicName; }
  const std::string& rightPicName() const { return m_rightPicName; }
  bool isFinishPlayback() const { return m_isFinishPlayback; }
  bool isPlayingAnimation() const { return m_isPlayingAnimation; }
  float paddingTop() const { return m_paddingTop; }
  WaterMarkPanel* waterMarkPanel() const { return m_waterMarkPanel.Get(); }
  const std::vector<SinglePictureInfo>& finalRecommendPictures() const { return m_finalRecommendPictures; }
  const std::vector<engine::Handle<LV_GalleryImgItem>>& moreLikeGalleryItems() const { return m_moreLikeGalleryItems; }
  // The replay the last Replay (or the first replay) prepared with.
  LV_DrawPlaybackDef lastReplayType() const { return m_lastReplayType; }

 protected:
  void OnInitProperty(UIWindowProperty& property) override;
  void OnInit() override;
  void OnInitEnd() override;
  void OnBeforeShow(const LV_WindowParamPtr& showData) override;
  void OnAfterShow(const LV_WindowParamPtr& showData) override;
  void OnBeforeHide(const LV_WindowParamPtr& hideData) override;
  void OnAfterHide(const LV_WindowParamPtr& hideData) override;
  void OnAndroidBackDown() override;
  void OnDestroyWindow() override;

 private:
  void __Adapt();
  void BindButtons();
  void AskRecommendations();
  void PlaceTitle();
  void FormLongPair();
  void __PlayEnterAnimation(std::function<void()> onComplete);
  void __OnAfterEnterAnimation();
  // Breaks the running replay, prepares the picture (taking over the paint manager's, else from its file) and plays
  // it on the card; onEnd when it ended (also when nothing could be prepared).
  void ReplayOnCard(std::function<void()> onEnd);
  void __ReplayFinishPicture();
  void __SendDetailBtnClickMsg(DetailBtnType type, std::function<void()> onFinish = nullptr);
  void __SendFinishPlaybackMsg();
  void __SendExitPlaybackMsg();
  bool __IsShowWaterMark() const;
  void __SetAllBtnEnable(bool enable);
  void __Exit(bool isClickCommend, bool isAnimate);
  void __OnPicWatermarkRemoved(const PicWatermarkRemovedArgs& args);
  void ShowSkeletonIfAnimated();
  const std::string& MessagePicName() const { return islongItemTag ? m_rightPicName : m_picName; }

  bool m_isPlayingAnimation = false;
  bool islongItemTag = false;
  std::string m_leftPicName, m_rightPicName;
  bool m_isFinishPlayback = false;
  std::string m_picName;
  float m_paddingTop = 200.f;
  float m_paddingBottom = 0.f;
  engine::Vector2 m_originSize_bottomPanel;
  engine::Vector2 m_originPos_picRoot, m_originPos_finishPicPanel, m_originPos_btnContinue;
  engine::Handle<WaterMarkPanel> m_waterMarkPanel;
  std::vector<SinglePictureInfo> m_recommendPictures;
  std::vector<SinglePictureInfo> m_morelikethisPictures;
  std::vector<SinglePictureInfo> m_finalRecommendPictures;
  std::vector<engine::Handle<LV_GalleryImgItem>> m_moreLikeGalleryItems;
  LV_DrawPlaybackDef m_lastReplayType = LV_DrawPlaybackDef::OnPaintFinish;
  engine::Tween m_enterSequence;
  int m_visit = 0;  // bumped by every show: answers of an earlier visit are dropped
  std::vector<engine::ScopedConnection> m_visitConnections;
  engine::ScopedConnection m_recommendConnection;
};
