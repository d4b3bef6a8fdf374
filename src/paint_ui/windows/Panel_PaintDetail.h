/*
 * Declares the window that shows one opened picture, plays its flight from and back to the cell,
 * and offers the actions on it. The On... overrides are the hooks of the base window around a
 * visit, while EnterAnimation and ExitAnimation receive a completion callback for the motion
 * between them. Template parts are held as handles, and the private fields keep the original
 * positions, the picture's names and the state of the current visit. A long picture consists of a
 * left and a right half, and the window then reports under the right half's name.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/selectable.h"
#include "engine/core/handle.h"
#include "engine/core/scoped_connection.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "framework/hubs/HubEnums.h"
#include "paint_ui/detail/DetailPicturePanel.h"
#include "paint_ui/detail/LikeRoot_Detail.h"
#include "ui/shared/WaterMarkPanel.h"
#include "ui/LV_AWindow.h"
#include "ui/LV_IWindowAnimate.h"
#include "ui/shared/IPictureItem.h"
#include "ui/shared/PaintDetail_LongItemFinish.h"
#include "ui/widgets/LV_BtnScale.h"

// Used here only by const reference, so a forward declaration is enough and the header does not
// depend on the event's full definition.
struct PicWatermarkRemovedArgs;

// The window of a picture the player started or finished, opened from its cell: the picture flies out of the cell,
// the saved painting replays, and the buttons continue, replay, save, share, delete or restart it. Closing flies the
// picture back into its cell.
class Panel_PaintDetail : public LV_AWindow, public LV_IWindowAnimate {
 public:
  static void Register();

  static constexpr float kWallpaperBarCut = 100.f;
  static constexpr float kReplayClickInterval = 1.5f;
  static constexpr float kFlyTime = 0.46f;
  static constexpr int kContinueHints = 2;
  static constexpr int kContinueVideoType = 8;

  // Template parts.
  engine::Handle<PaintDetail_LongItemFinish> m_PaintDetailLongItemFinish;
  engine::Handle<engine::RectTransform> SkeletonAnim_Root;
  engine::Handle<engine::RectTransform> panel;
  engine::Handle<engine::CanvasGroup> canvasGroup_bg;
  engine::Handle<engine::Button> btn_close;
  engine::Handle<engine::RectTransform> rect_picRoot;
  engine::Handle<DetailPicturePanel> picturePanel;
  engine::Handle<engine::RectTransform> rect_waterMarkPanel;
  engine::Handle<WaterMarkPanel> template_waterMarkPanel;
  engine::Handle<engine::RectTransform> rect_bottomPanel;
  engine::Handle<LikeRoot_Detail> likeRoot;
  engine::Handle<engine::CanvasGroup> canvasGroup_enterAndShare;
  engine::Handle<LV_BtnScale> btn_replay, btn_imgPolicy, btn_delete, btn_restart, btn_save, btn_enter, btn_enter2,
      btn_share, btn_playnext, btn_editchat, btn_gallery3D;

  // Fields from code.
  engine::Ease ease_enterAnimation = engine::Ease::InOutSine;
  float magnifyTime = 0.23f;
  float shrinkTime = 0.13f;

  void EnterAnimation(const LV_WindowParamPtr& showData, std::function<void()> onComplete) override;
  void ExitAnimation(const LV_WindowParamPtr& hideData, std::function<void()> onComplete) override;

  void __OnCloseBtnClick();
  void __OnReplayVideoBtnClick();
  void __OnPicBtnClick();
  void __OnLikeBtnClick();
  void __OnWaterMarkClick();
  void __OnImgPolicyBtnClick();
  void __OnShareBtnClick();
  void __OnSharePhotoBtnClick();
  void __OnShareVideoBtnClick();
  void __OnSaveBtnClick();
  void __OnDeleteBtnClick();
  void __OnRestartBtnClick();
  void __OnEnterBtnClick2();
  void __OnEnterBtnClick();
  // Moving on to the next picture closes this window through the close button's handler, so a
  // change to closing applies here too.
  void __OnPlayNextClick() { __OnCloseBtnClick(); }
  void __OnEditChatBtnClick();
  void __OnGallery3DBtnClick();

  const std::string& picName() const { return m_picName; }
  bool isFinish() const { return m_isFinish; }
  bool isLongItemTag() const { return islongItemTag; }
  bool isPlayingAnimation() const { return m_isPlayingAnimation; }
  // Null until an item is assigned, so callers must test the result before using it.
  IPictureItem* comeItem() const { return m_comeItem; }
  PicViewType picViewType() const { return m_picViewType; }
  float paddingTop() const { return m_paddingTop; }
  // The handle can be empty, in which case this returns null.
  WaterMarkPanel* waterMarkPanel() const { return m_waterMarkPanel.Get(); }
  engine::Vector2 originPosPicturePanel() const { return m_originPos_picturePanel; }

 protected:
  void OnInitProperty(UIWindowProperty& property) override;
  void OnInitEnd() override;
  void OnBeforeShow(const LV_WindowParamPtr& showData) override;
  void OnAfterShow(const LV_WindowParamPtr& showData) override;
  void OnBeforeHide(const LV_WindowParamPtr& hideData) override;
  void OnAfterHide(const LV_WindowParamPtr& hideData) override;
  // The system back key shares the close button's path, so both leave the window in the same way.
  void OnAndroidBackDown() override { __OnCloseBtnClick(); }
  void OnDestroyWindow() override;

 private:
  void __Adapt();
  void BindButtons();
  void LayOut();
  void FormLongPair();
  void __SetBtnStatus(bool isFinish, bool isLongHalf);
  void __ReadyPlayback();
  void __StopReplay(bool isLoadPicture);
  // onFinish defaults to null for actions that have nothing left to do once the message has been
  // dealt with.
  void __SendDetailBtnClickMsg(DetailBtnType type, std::function<void()> onFinish = nullptr);
  bool __IsShowWaterMark() const;
  void __OnPicWatermarkRemoved(const PicWatermarkRemovedArgs& args);
  void __SetAllBtnEnable(bool enable);
  void HideAtOnce();
  // For a long pair with halves "a" on the left and "b" on the right this gives "b", whichever
  // half is in m_picName; a single picture gives its own name. The result refers to a member, so
  // copy it before the names can change.
  const std::string& MessagePicName() const { return islongItemTag ? m_rightPicName : m_picName; }

  bool islongItemTag = false;
  std::string m_leftPicName, m_rightPicName;
  bool m_isFinish = false;
  bool m_isPlayingAnimation = false;
  std::string m_picName;
  float m_paddingTop = 200.f;
  float m_paddingBottom = 0.f;
  engine::Vector2 m_originSize_bottomPanel;
  engine::Vector2 m_originPos_picturePanel, m_originPos_btnPlayNext, m_originPos_btnEnter;
  engine::Vector2 m_startPos_picturePanel;
  engine::Vector3 m_startScale_picturePanel{1, 1, 1};
  bool m_cameFromCell = false;
  // A plain pointer, unlike the handles around it: it does not own the item and cannot tell when
  // the item is destroyed.
  IPictureItem* m_comeItem = nullptr;
  PicViewType m_picViewType = PicViewType::Gallery;
  engine::Tween m_seq_enterAnimation;
  engine::Handle<WaterMarkPanel> m_waterMarkPanel;
  engine::Handle<engine::CanvasGroup> m_canvasGroup_picRoot;
  // Scoped connections disconnect when they are destroyed, so clearing this vector ends the
  // subscriptions it holds.
  std::vector<engine::ScopedConnection> m_visitConnections;
  int m_visit = 0;
};
