/*
 * Shows one picture large, with its replay and the buttons that act on it. A show reads the
 * parameter bag, lays the picture out and sets the buttons, flies the picture in, then starts the
 * replay and listens for watermark removal; hiding undoes this in reverse and empties the
 * per-picture state. Most button taps become a message carrying a DetailBtnType, while sharing and
 * saving a long pair, the comments, the room and the rewarded ad are handled here. Asynchronous
 * answers compare m_visit with the value they captured, so one that belongs to an earlier show is
 * ignored.
 */
#include "paint_ui/windows/Panel_PaintDetail.h"

#include <utility>

#include "ads_analytics/EventMgr.h"
#include "ads_analytics/LV_AdMgr.h"
#include "app_shell/GameHelper.h"
#include "app_shell/SkeletonAnimLoadMgr.h"
#include "app_shell/UILogicController.h"
#include "content/agents/LV_PlayerConfigAgent.h"
#include "content/catalogue/DataHelper.h"
#include "content/catalogue/DataManager.h"
#include "engine/core/send_message.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/tween/tween_shortcuts.h"
#include "framework/GameUtil.h"
#include "framework/hubs/GameResponse.h"
#include "framework/hubs/UIBridge.h"
#include "paint/replay/LV_DrawPlaybackHelper.h"
#include "paint_ui/detail/DetailLayout.h"
#include "paint_ui/finish/LongPicturePair.h"
#include "paint_ui/finish/PanelActions.h"
#include "paint_ui/share/PicSaver.h"
#include "ui/UIManager.h"
#include "ui/UIWindowClassRegistry.h"
#include "ui/shared/NoticeHelper.h"

namespace {

void SetActive(const engine::Component* c, bool active) {
  if (c) c->sceneObject()->SetActive(active);
}

}  // namespace

namespace {
// The picture room's manager, a scene singleton of the main scene.
constexpr const char* kRoomManagerObject = "[RoomManager]";
}  // namespace

void Panel_PaintDetail::OnInitProperty(UIWindowProperty& property) {
  property.windowType = UIWindowType::Popup;
  property.bgMaskMode = UIWindowBgMaskMode::None;
}

void Panel_PaintDetail::__Adapt() {
  m_paddingTop = DetailLayout::PaddingTop(GameUtil::IsiPhoneX_New());
  m_paddingBottom = 0.f;
  if (!GameUtil::IsiPhoneX_New()) return;
  if (engine::RectTransform* bar = rect_bottomPanel.Get())
    bar->set_size_delta({bar->size_delta().x, bar->size_delta().y + m_paddingBottom});
  if (engine::Button* close = btn_close.Get())
    if (auto* r = close->sceneObject()->GetComponent<engine::RectTransform>())
      r->set_anchored_position({r->anchored_position().x, r->anchored_position().y - 44.f});
}

void Panel_PaintDetail::OnInitEnd() {
  if (engine::RectTransform* pic = rect_picRoot.Get())
    m_canvasGroup_picRoot = pic->sceneObject()->GetComponent<engine::CanvasGroup>();
  // Must run before the bottom bar's size is stored at the end of this method, because LayOut
  // later sizes the bar from that stored value and would otherwise discard what was adapted here.
  __Adapt();
  // The badge in use is a clone; the template is switched off after copying so that it does not
  // show beside it. Without a template m_waterMarkPanel stays empty, which is why each use of it
  // tests for null.
  if (WaterMarkPanel* templ = template_waterMarkPanel.Get()) {
    engine::Transform* parent = rect_waterMarkPanel.Get() ? rect_waterMarkPanel->transform() : nullptr;
    m_waterMarkPanel = engine::Instantiate(templ, parent);
    templ->sceneObject()->SetActive(false);
  }
  if (WaterMarkPanel* badge = m_waterMarkPanel.Get()) {
    badge->sceneObject()->SetName("WaterMarkPanel");
    badge->Init();
    badge->btnHandler = [this] { __OnWaterMarkClick(); };
  }
  if (DetailPicturePanel* view = picturePanel.Get()) view->Init();
  BindButtons();
  if (engine::RectTransform* pic = rect_picRoot.Get()) m_originPos_picturePanel = pic->anchored_position();
  if (LV_BtnScale* b = btn_playnext.Get())
    if (engine::RectTransform* r = b->rectTransform()) m_originPos_btnPlayNext = r->anchored_position();
  if (LV_BtnScale* b = btn_enter.Get())
    if (engine::RectTransform* r = b->rectTransform()) m_originPos_btnEnter = r->anchored_position();
  if (engine::RectTransform* bar = rect_bottomPanel.Get()) m_originSize_bottomPanel = bar->size_delta();
}

void Panel_PaintDetail::BindButtons() {
  // Attaches a member function to a button and skips buttons the template left out. This runs once
  // from OnInitEnd; a second run would add the listeners again and each tap would act twice.
  const auto bind = [this](engine::Button* b, void (Panel_PaintDetail::*handler)()) {
    if (b) b->on_click.Add([this, handler] { (this->*handler)(); });
  };
  bind(btn_close.Get(), &Panel_PaintDetail::__OnCloseBtnClick);
  if (LV_BtnScale* replay = btn_replay.Get()) {
    replay->m_clickIntervalEnable = true;
    replay->m_clickInterval = kReplayClickInterval;
  }
  bind(btn_replay.Get(), &Panel_PaintDetail::__OnReplayVideoBtnClick);
  bind(btn_imgPolicy.Get(), &Panel_PaintDetail::__OnImgPolicyBtnClick);
  bind(btn_delete.Get(), &Panel_PaintDetail::__OnDeleteBtnClick);
  bind(btn_restart.Get(), &Panel_PaintDetail::__OnRestartBtnClick);
  bind(btn_save.Get(), &Panel_PaintDetail::__OnSaveBtnClick);
  bind(btn_enter.Get(), &Panel_PaintDetail::__OnEnterBtnClick);
  bind(btn_enter2.Get(), &Panel_PaintDetail::__OnEnterBtnClick2);
  bind(btn_share.Get(), &Panel_PaintDetail::__OnShareBtnClick);
  bind(btn_playnext.Get(), &Panel_PaintDetail::__OnPlayNextClick);
  bind(btn_gallery3D.Get(), &Panel_PaintDetail::__OnGallery3DBtnClick);  // the room button: the picture room
  bind(btn_editchat.Get(), &Panel_PaintDetail::__OnEditChatBtnClick);    // the speech-bubble button: the comments
  if (DetailPicturePanel* view = picturePanel.Get()) view->btnHandler = [this] { __OnPicBtnClick(); };
  if (LikeRoot_Detail* like = likeRoot.Get()) like->btnHandler = [this] { __OnLikeBtnClick(); };
}

void Panel_PaintDetail::OnBeforeShow(const LV_WindowParamPtr& showData) {
  // Counts up on each show and again in OnAfterHide. A callback captured at visit 5 no longer
  // matches at 6, after the hide, nor at 7, after the next show, even if the same picture is
  // opened again.
  ++m_visit;
  if (!showData) {
    LOG_WARNING("Panel_PaintDetail: shown without a parameter bag; nothing to show");
    return;
  }
  const std::string* pic = showData->Get<std::string>(LV_WindowParam::KeyPicName);
  m_picName = pic ? *pic : std::string();
  const PicViewType* view = showData->Get<PicViewType>(LV_WindowParam::KeyViewType);
  m_picViewType = view ? *view : PicViewType::Gallery;
  IPictureItem* const* item = showData->Get<IPictureItem*>(LV_WindowParam::KeyComeItem);
  m_comeItem = item ? *item : nullptr;
  if (LikeRoot_Detail* like = likeRoot.Get()) like->Init(m_picName);
  LayOut();
  if (DetailPicturePanel* pictureView = picturePanel.Get(); pictureView && !m_picName.empty())
    pictureView->LoadPicture(m_picName);
  m_isFinish = DataHelper::IsPictureHasFinished(m_picName);
  // Hidden before the catalogue lookup below, so a picture without a record returns with these
  // parts off and does not inherit them from the picture shown before.
  SetActive(btn_delete.Get(), false);
  SetActive(btn_replay.Get(), false);
  SetActive(btn_imgPolicy.Get(), false);
  if (WaterMarkPanel* badge = m_waterMarkPanel.Get()) badge->Hide(false);
  SetActive(SkeletonAnim_Root.Get(), false);
  // Only a finished picture can show its skeleton animation at the end of the replay, so only then
  // is the load requested ahead of time.
  if (m_isFinish)
    if (SkeletonAnimLoadMgr* skeletons = SkeletonAnimLoadMgr::InstanceNotAutoCreate())
      skeletons->CheckLoadIfNeed(m_picName);
  const PictureData* record = DataHelper::GetPicData(m_picName);
  if (!record) return;  // the button states need the catalogue record
  FormLongPair();
  __SetBtnStatus(m_isFinish, record->isLongItemTag);
}

void Panel_PaintDetail::LayOut() {
  engine::RectTransform* bar = rect_bottomPanel.Get();
  if (bar) {
    // The cut is taken from the stored original height, never from the current one, so repeated
    // shows do not shrink the bar further. With an original of 300 and a cut of 50, each wallpaper
    // gives 250 and the next ordinary picture is back at 300.
    const float cut = DataHelper::IsWallpaperPic(m_picName) ? kWallpaperBarCut : 0.f;
    bar->set_size_delta({m_originSize_bottomPanel.x, m_originSize_bottomPanel.y - cut});
  }
  engine::RectTransform* whole = panel.Get();
  engine::RectTransform* pic = rect_picRoot.Get();
  if (!whole || !pic) return;
  const engine::Vector2 size = whole->size();
  const DetailLayout layout = DetailLayout::Compute(size.x, size.y, bar ? bar->size_delta().y : 0.f,
                                                    GameUtil::IsiPhoneX_New(), DataHelper::IsWallpaperPic(m_picName));
  pic->set_size_delta(layout.size);
  pic->set_anchored_position(layout.position);
  // EnterAnimation flies the picture to this position, so it has to follow the layout just
  // computed and not the position read at setup.
  m_originPos_picturePanel = layout.position;
  if (DetailPicturePanel* view = picturePanel.Get()) view->MarkImageDirty();
}

void Panel_PaintDetail::FormLongPair() {
  // Cleared first so that the pair of an earlier picture cannot reach sharing or saving. Only the
  // second half of a long picture forms a pair; for anything else the view is given two empty
  // names.
  islongItemTag = false;
  m_leftPicName.clear();
  m_rightPicName.clear();
  if (const auto pair = LongPicturePair::FromSecondHalf(m_picName, LongPicturePair::Catalogue())) {
    m_leftPicName = pair->left;
    m_rightPicName = pair->right;
    islongItemTag = true;
  }
  if (PaintDetail_LongItemFinish* view = m_PaintDetailLongItemFinish.Get())
    view->SetItem(m_leftPicName, m_rightPicName);
}

// Finished pictures offer save and play-next, unfinished ones the continue button. A half of a
// long picture has no replay button, whether finished or not. The like row needs both a finished
// picture and loaded like data, so it stays hidden while that data is still on its way.
void Panel_PaintDetail::__SetBtnStatus(bool isFinish, bool isLongHalf) {
  SetActive(btn_save.Get(), isFinish);
  SetActive(btn_playnext.Get(), isFinish);
  SetActive(btn_enter2.Get(), !isFinish);
  SetActive(btn_replay.Get(), !isLongHalf);
  SetActive(btn_imgPolicy.Get(), true);
  if (LikeRoot_Detail* like = likeRoot.Get()) {
    const UILogicController* flow = UILogicController::InstanceNotAutoCreate();
    if (isFinish && flow && flow->isFinishLikeDataLoad()) like->Show();
    else like->Hide();
  }
}

// Puts everything at its starting pose at once, then builds one sequence that leads to the resting
// pose. With a source cell the picture flies out of it; without one it fades in place, growing
// from 0.75. Buttons stay disabled until the sequence completes.
void Panel_PaintDetail::EnterAnimation(const LV_WindowParamPtr&, std::function<void()> onComplete) {
  namespace tw = engine::tweens;
  m_isPlayingAnimation = true;
  __SetAllBtnEnable(false);
  if (engine::CanvasGroup* g = canvasGroup_bg.Get()) g->alpha = 0.f;
  if (engine::CanvasGroup* g = canvasGroup_enterAndShare.Get()) g->alpha = 0.f;
  engine::RectTransform* view = rect_picRoot.Get();
  engine::CanvasGroup* viewGroup = m_canvasGroup_picRoot.Get();
  engine::RectTransform* cellPic = m_comeItem ? m_comeItem->GetPictureRectTransform() : nullptr;
  if (view) {
    view->set_anchored_position(m_originPos_picturePanel);
    if (cellPic) {
      // Out of the cell: at its picture's centre and size.
      const auto corners = cellPic->world_corners();
      const engine::Vector2 viewSize = view->size(), cellSize = cellPic->size();
      m_comeItem->HidePicture();
      // Scaling makes the full-size view cover the cell exactly: a view of 800 by 1000 over a cell
      // of 200 by 250 starts at 0.25 on both axes. The test avoids dividing by zero when the view
      // has no size yet.
      if (viewSize.x > 0 && viewSize.y > 0)
        view->transform()->SetLocalScale({cellSize.x / viewSize.x, cellSize.y / viewSize.y, 1.f});
      view->transform()->SetPosition((corners[0] + corners[2]) * 0.5f);
      if (viewGroup) viewGroup->alpha = 1.f;
    } else {
      view->transform()->SetLocalScale({0.75f, 0.75f, 1.f});
      if (viewGroup) viewGroup->alpha = 0.f;
    }
    // Read back after the view was placed in world space, which gives the same spot as an anchored
    // position. ExitAnimation returns to this position and scale, so it relies on this method
    // having run first.
    m_startPos_picturePanel = view->anchored_position();
    m_startScale_picturePanel = view->transform()->localScale();
    m_cameFromCell = cellPic != nullptr;
  }
  m_seq_enterAnimation.kill();
  engine::Tween seq = engine::TweenManager::sequence();
  if (engine::CanvasGroup* g = canvasGroup_bg.Get()) seq.insert(0.f, tw::fade(g, 1.f, 0.2f));
  if (view) {
    if (cellPic) seq.insert(0.f, tw::anchor_pos(view, m_originPos_picturePanel, kFlyTime));
    else if (viewGroup) seq.insert(0.f, tw::fade(viewGroup, 1.f, kFlyTime));
    // The picture overshoots to 1.05 during the flight and settles to 1 in the next 0.33 seconds.
    // While it settles, the image is marked dirty on each update and once more at the end.
    seq.insert(0.f, tw::scale(view->transform(), 1.05f, kFlyTime));
    engine::Handle<DetailPicturePanel> picture = picturePanel;
    const auto dirty = [picture] {
      if (DetailPicturePanel* p = picture.Get()) p->MarkImageDirty();
    };
    seq.insert(kFlyTime, tw::scale(view->transform(), 1.f, 0.33f).on_update(dirty).on_complete(dirty));
  }
  if (LV_BtnScale* next = btn_playnext.Get())
    if (engine::RectTransform* r = next->rectTransform()) {
      // Starts 115 units above its place and slides down from 0.43 to 0.69 seconds, the same span
      // in which the button group fades in.
      r->set_anchored_position({m_originPos_btnPlayNext.x, m_originPos_btnPlayNext.y + 115.f});
      seq.insert(0.43f, tw::anchor_pos_y(r, m_originPos_btnPlayNext.y, 0.26f));
    }
  if (engine::CanvasGroup* g = canvasGroup_enterAndShare.Get()) seq.insert(0.43f, tw::fade(g, 1.f, 0.26f));
  if (LikeRoot_Detail* like = likeRoot.Get())
    if (engine::Transform* row = like->transform()->parent()) {
      // Growth is timed to end just as the picture lands: with a flight of 0.4 and a magnifyTime
      // of 0.3 it starts at 0.1. A magnifyTime longer than the flight would give a negative start,
      // so it is held at 0. Inactive children are left at their scale.
      const float growAt = std::max(0.f, kFlyTime - magnifyTime);
      for (engine::Transform* child : row->children()) {
        if (!child->sceneObject()->ActiveSelf()) continue;
        child->SetLocalScale({0, 0, 0});
        seq.insert(growAt, tw::scale(child, 1.3f, magnifyTime));
        seq.insert(kFlyTime, tw::scale(child, 1.f, shrinkTime));
      }
    }
  seq.set_ease(ease_enterAnimation);
  seq.set_auto_kill(false);
  seq.set_target(tw::TargetOf(this));
  const int visit = m_visit;
  seq.on_complete([this, visit, onComplete = std::move(onComplete)] {
    // Only the visit that started the animation may clear the flag and enable the buttons.
    // onComplete runs regardless, as the caller is waiting for it.
    if (visit == m_visit) {
      m_isPlayingAnimation = false;
      __SetAllBtnEnable(true);
    }
    if (onComplete) onComplete();
  });
  m_seq_enterAnimation = seq;
}

void Panel_PaintDetail::ExitAnimation(const LV_WindowParamPtr&, std::function<void()> onComplete) {
  namespace tw = engine::tweens;
  engine::RectTransform* view = rect_picRoot.Get();
  m_seq_enterAnimation.kill();
  // With no picture to animate the hide still has to finish, so completion is reported at once.
  if (!view) {
    if (onComplete) onComplete();
    return;
  }
  m_isPlayingAnimation = true;
  __SetAllBtnEnable(false);
  // Back along the way in, over the same time: into the cell it came from, or faded out at 0.75.
  const float total = kFlyTime + 0.33f;
  engine::Tween seq = engine::TweenManager::sequence();
  seq.insert(0.f, tw::scale(view->transform(), m_startScale_picturePanel, total));
  if (m_cameFromCell) seq.insert(0.f, tw::anchor_pos(view, m_startPos_picturePanel, total));
  else if (engine::CanvasGroup* g = m_canvasGroup_picRoot.Get()) seq.insert(0.f, tw::fade(g, 0.f, total));
  // The background fades last, in the final 0.2 seconds. For a flight time of 0.4 the exit takes
  // 0.73, so it stays opaque until 0.53 while the picture is travelling back.
  if (engine::CanvasGroup* g = canvasGroup_bg.Get()) seq.insert(total - 0.2f, tw::fade(g, 0.f, 0.2f));
  if (engine::CanvasGroup* g = canvasGroup_enterAndShare.Get()) seq.insert(0.f, tw::fade(g, 0.f, 0.26f));
  seq.set_ease(ease_enterAnimation);
  seq.set_target(tw::TargetOf(this));
  seq.on_complete([this, onComplete = std::move(onComplete)] {
    m_isPlayingAnimation = false;
    __SetAllBtnEnable(true);
    if (onComplete) onComplete();
  });
  m_seq_enterAnimation = seq;
}

void Panel_PaintDetail::OnAfterShow(const LV_WindowParamPtr&) {
  // Dropping earlier connections first keeps a single watermark listener, however often the window
  // is shown.
  m_visitConnections.clear();
  m_visitConnections.push_back(
      GameResponse::Data::onPicWatermarkRemoved.Connect([this](const std::shared_ptr<PicWatermarkRemovedArgs>& a) {
        if (a) __OnPicWatermarkRemoved(*a);
      }));
  __ReadyPlayback();
  if (WaterMarkPanel* badge = m_waterMarkPanel.Get(); badge && m_isFinish && __IsShowWaterMark()) badge->Show(true);
}

// Used both for the automatic replay after a show and for the replay button. Any running playback
// is stopped and the skeleton hidden, then the strokes are prepared, and only when that succeeds
// does the replay texture take the place of the finished image. A picture that was never painted
// has nothing to replay and keeps its image.
void Panel_PaintDetail::__ReadyPlayback() {
  if (!DataHelper::IsPictureHasPainted(m_picName)) return;
  SetActive(SkeletonAnim_Root.Get(), false);
  LV_DrawPlaybackHelper::BreakAndResetPlayback();
  const int visit = m_visit;
  const std::string pic = m_picName;
  LV_DrawPlaybackHelper::Preprocess(pic, LV_DrawPlaybackDef::Normal, [this, visit, pic](bool ok) {
    // Preparation can end after the window was hidden or opened for another picture; playing then
    // would put the wrong drawing on the view.
    if (!ok || visit != m_visit || !IsShown()) return;
    if (DetailPicturePanel* view = picturePanel.Get()) {
      view->ShowReplayPicture(LV_DrawPlaybackHelper::GetPlaybackTexture());
      view->SetHighPictureActive(false);
    }
    LV_DrawPlaybackHelper::Play(pic, [this, visit, pic] {
      // The skeleton takes over when the drawing is complete, and only for finished pictures that
      // have an animation.
      if (visit != m_visit || !m_isFinish || !DataHelper::IsAnimatePic(pic)) return;
      if (engine::RectTransform* root = SkeletonAnim_Root.Get()) {
        root->sceneObject()->SetActive(true);
        if (SkeletonAnimLoadMgr* skeletons = SkeletonAnimLoadMgr::InstanceNotAutoCreate())
          skeletons->Show(pic, root->transform());
      }
    });
  });
}

// Always stops the playback; with isLoadPicture set it also brings back the high picture, which
// __ReadyPlayback had switched off in favour of the replay texture.
void Panel_PaintDetail::__StopReplay(bool isLoadPicture) {
  LV_DrawPlaybackHelper::BreakAndResetPlayback();
  if (!isLoadPicture) return;
  if (DetailPicturePanel* view = picturePanel.Get()) {
    view->SetHighPictureActive(true);
    view->SetReplayPictureActive(false);
  }
}

void Panel_PaintDetail::__OnCloseBtnClick() {
  // Ignores a second tap that arrives when the window is no longer shown, so the close message is
  // not sent twice.
  if (!IsShown()) return;
  __StopReplay(true);
  Hide(true);
  __SendDetailBtnClickMsg(DetailBtnType::Close);
}

void Panel_PaintDetail::__OnReplayVideoBtnClick() {
  __ReadyPlayback();
  __SendDetailBtnClickMsg(DetailBtnType::Replay);
  EventMgr::SendReplayClick(m_picName);
}

// A tap on the picture skips to the end of the replay.
void Panel_PaintDetail::__OnPicBtnClick() { LV_DrawPlaybackHelper::PlayToEnd(); }
void Panel_PaintDetail::__OnLikeBtnClick() { __SendDetailBtnClickMsg(DetailBtnType::Like); }
void Panel_PaintDetail::__OnWaterMarkClick() { __SendDetailBtnClickMsg(DetailBtnType::WaterMark); }

void Panel_PaintDetail::__OnImgPolicyBtnClick() {
  if (UIManager* windows = UIManager::InstanceNotAutoCreate()) windows->ShowWindow("Panel_SavePicPolicyMessage");
}

void Panel_PaintDetail::__OnShareBtnClick() {
  EventMgr::SendSharePic(m_picName, "work");
  __SendDetailBtnClickMsg(DetailBtnType::Share);
  __OnSharePhotoBtnClick();
}

void Panel_PaintDetail::__OnSharePhotoBtnClick() {
  // A long picture is shared as its two halves joined, which needs both names, so it goes straight
  // to the helper; a single picture leaves the work to whoever receives the message.
  // __OnSaveBtnClick splits the same way.
  if (islongItemTag) GameHelper::ShareLongPicToSocial(m_leftPicName, m_rightPicName, false, nullptr);
  else __SendDetailBtnClickMsg(DetailBtnType::SharePhoto);
}

void Panel_PaintDetail::__OnShareVideoBtnClick() { __SendDetailBtnClickMsg(DetailBtnType::ShareVideo); }

void Panel_PaintDetail::__OnSaveBtnClick() {
  if (!m_picName.empty()) EventMgr::SendImageSave(m_picName);
  if (islongItemTag) PicSaver::Instance()->SaveLongPictureToPhotoAlbum(m_leftPicName, m_rightPicName);
  else __SendDetailBtnClickMsg(DetailBtnType::Save);
}

// Hides without the exit animation. The test matters because this also runs from message
// callbacks, which may come when the window is already hidden.
void Panel_PaintDetail::HideAtOnce() {
  if (IsShown()) Hide(false);
}

void Panel_PaintDetail::__OnDeleteBtnClick() {
  __StopReplay(true);
  __SendDetailBtnClickMsg(DetailBtnType::Delete, [this] {
    m_comeItem = nullptr;  // its picture is gone: the cell is not asked to show it again
    HideAtOnce();
  });
}

void Panel_PaintDetail::__OnRestartBtnClick() {
  __StopReplay(true);
  // The window closes only when the receiver reports that it is done, so it stays open if the
  // restart does not go ahead.
  __SendDetailBtnClickMsg(DetailBtnType::Restart, [this] { HideAtOnce(); });
  EventMgr::SendPaintAgain(m_picName);
}

void Panel_PaintDetail::__OnEnterBtnClick2() {
  // Sent while the window is still up, because OnAfterHide empties m_picName.
  __SendDetailBtnClickMsg(DetailBtnType::Continue);
  HideAtOnce();
}

void Panel_PaintDetail::__OnEnterBtnClick() {
  EventMgr::SendVideoTrigger("continue", kContinueVideoType);
  EventMgr::SendUserClickVideoAd(kContinueVideoType);
  // The trigger and click events are sent before this test, so taps without an available ad are
  // counted too. In that case two failure events follow, the player sees a notice and the window
  // stays open.
  if (!LV_AdMgr::CanWatchVideoAD()) {
    EventMgr::SendVideoNotReady("continue", kContinueVideoType);
    EventMgr::SendUserClickVideoFail(kContinueVideoType);
    NoticeHelper::ShowAdNotReady();
    return;
  }
  EventMgr::SendVideoImp("continue", kContinueVideoType);
  engine::Handle<Panel_PaintDetail> self(this);
  const int visit = m_visit;
  LV_AdMgr::WatchVideoAD([self, visit](bool completed) {
    Panel_PaintDetail* detail = self.Get();
    // Hints are granted only for an ad watched to the end, with the window alive and in the same
    // visit. An ad that ends after a hide or a new show therefore adds no hints and sends no
    // continue message.
    if (!completed || !detail || visit != detail->m_visit) return;
    EventMgr::SendVideoReward("continue", kContinueVideoType);
    if (DataManager* data = DataManager::InstanceNotAutoCreate())
      if (LV_PlayerConfigAgent* player = data->playerDataProxy())
        player->HintCount(player->HintCount() + kContinueHints);
    detail->__SendDetailBtnClickMsg(DetailBtnType::ContinuWithAd);
    detail->HideAtOnce();
  });
}

void Panel_PaintDetail::__OnEditChatBtnClick() {
  auto bag = std::make_shared<LV_WindowParam>();
  bag->Set(LV_WindowParam::KeyPicName, m_picName);
  if (UIManager* windows = UIManager::InstanceNotAutoCreate()) windows->ShowWindow("Panel_Chat", true, bag);
}

void Panel_PaintDetail::__OnGallery3DBtnClick() {
  // The room belongs to another screen family: reached by its manager's message.
  engine::SceneObject* room = engine::SceneObject::Find(kRoomManagerObject);
  // A result of 0 is treated like a missing room: it is logged, and no enter event is sent for a
  // room that did not open.
  if (!room || engine::SendMessageByName(room, "LoadScene", m_picName) == 0) {
    engine::WriteLog(engine::LogType::Log, "Panel_PaintDetail: no picture room to enter for '" + m_picName + "'");
    return;
  }
  EventMgr::SendEnterGallery("picture");
}

void Panel_PaintDetail::__SendDetailBtnClickMsg(DetailBtnType type, std::function<void()> onFinish) {
  panel_actions::SendDetailBtnClick(type, DetailViewType::Detail, MessagePicName(), std::move(onFinish));
}

bool Panel_PaintDetail::__IsShowWaterMark() const { return !DataHelper::IsPictureHasRemoveWatermark(MessagePicName()); }

void Panel_PaintDetail::__OnPicWatermarkRemoved(const PicWatermarkRemovedArgs& args) {
  // The event is broadcast for whichever picture lost its watermark, so other names are ignored.
  if (args.picNameID != m_picName) return;
  if (WaterMarkPanel* badge = m_waterMarkPanel.Get()) badge->Hide(true);
}

void Panel_PaintDetail::__SetAllBtnEnable(bool enable) { panel_actions::SetAllButtonsEnabled(sceneObject(), enable); }

void Panel_PaintDetail::OnBeforeHide(const LV_WindowParamPtr&) {
  m_visitConnections.clear();
  SetActive(btn_replay.Get(), false);
  SetActive(btn_imgPolicy.Get(), false);
  if (WaterMarkPanel* badge = m_waterMarkPanel.Get()) badge->Hide(false);
  SetActive(SkeletonAnim_Root.Get(), false);
  // Needs m_picName, so it has to happen here, before OnAfterHide clears the name.
  if (SkeletonAnimLoadMgr* skeletons = SkeletonAnimLoadMgr::InstanceNotAutoCreate()) skeletons->Destory(m_picName);
}

void Panel_PaintDetail::OnAfterHide(const LV_WindowParamPtr&) {
  // Makes callbacks still pending from this show fail their visit test. The cell then gets back
  // the picture that EnterAnimation hid; after a delete m_comeItem is already null, so that step
  // is skipped.
  ++m_visit;
  if (m_comeItem) m_comeItem->ShowPicture();
  m_comeItem = nullptr;
  m_picName.clear();
  if (LikeRoot_Detail* like = likeRoot.Get()) like->Hide();
  if (DetailPicturePanel* view = picturePanel.Get()) view->ReleasePicture();
  m_seq_enterAnimation.kill();
}

void Panel_PaintDetail::OnDestroyWindow() {
  m_visitConnections.clear();
  // The enter sequence is not auto-killed and its callback holds this window, so it must be ended
  // before the window goes.
  m_seq_enterAnimation.kill();
}

void Panel_PaintDetail::Register() {
  // The test keeps a repeated call from registering the type twice. Each string is independent of
  // its member's name, so renaming a member in code leaves the registered name as it was.
  if (!engine::TypeRegistry::Find("Panel_PaintDetail")) {
    using P = Panel_PaintDetail;
    engine::TypeRegistry::Register<P>("Panel_PaintDetail")
        .Field("m_PaintDetailLongItemFinish", &P::m_PaintDetailLongItemFinish)
        .Field("SkeletonAnim_Root", &P::SkeletonAnim_Root)
        .Field("panel", &P::panel)
        .Field("canvasGroup_bg", &P::canvasGroup_bg)
        .Field("btn_close", &P::btn_close)
        .Field("rect_picRoot", &P::rect_picRoot)
        .Field("picturePanel", &P::picturePanel)
        .Field("rect_waterMarkPanel", &P::rect_waterMarkPanel)
        .Field("template_waterMarkPanel", &P::template_waterMarkPanel)
        .Field("rect_bottomPanel", &P::rect_bottomPanel)
        .Field("likeRoot", &P::likeRoot)
        .Field("canvasGroup_enterAndShare", &P::canvasGroup_enterAndShare)
        .Field("btn_replay", &P::btn_replay)
        .Field("btn_imgPolicy", &P::btn_imgPolicy)
        .Field("btn_delete", &P::btn_delete)
        .Field("btn_restart", &P::btn_restart)
        .Field("btn_save", &P::btn_save)
        .Field("btn_enter", &P::btn_enter)
        .Field("btn_enter2", &P::btn_enter2)
        .Field("btn_share", &P::btn_share)
        .Field("btn_playnext", &P::btn_playnext)
        .Field("btn_editchat", &P::btn_editchat)
        .Field("btn_gallery3D", &P::btn_gallery3D)
        .Field("magnifyTime", &P::magnifyTime)
        .Field("shrinkTime", &P::shrinkTime);
  }
  UIWindowClassRegistry::Register<Panel_PaintDetail>("Panel_PaintDetail");
}
