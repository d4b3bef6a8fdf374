/*
 * Runs the window shown when a painting is completed: the card flies from the canvas to its place
 * and flips, the painting replays on it, and similar pictures are offered below. OnBeforeShow
 * resets the panel for the new picture, __PlayEnterAnimation moves it in with the buttons
 * disabled, and OnAfterShow starts the replay. Replays and the enter sequence finish later through
 * callbacks, so they carry the number of the visit that started them and are ignored once m_visit
 * has moved on. Button actions mostly go out as messages, and __Exit wraps the hiding in a before
 * and an after event.
 */
#include "paint_ui/windows/Panel_PaintFinish.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "ads_analytics/EventMgr.h"
#include "ads_analytics/VelmoPluginAndroid.h"
#include "app_shell/GameHelper.h"
#include "app_shell/SkeletonAnimLoadMgr.h"
#include "app_shell/UILogicController.h"
#include "content/catalogue/DataHelper.h"
#include "engine/core/send_message.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_shortcuts.h"
#include "framework/GameUtil.h"
#include "framework/hubs/GameResponse.h"
#include "framework/hubs/LorviResponse.h"
#include "framework/hubs/UIBridge.h"
#include "paint/replay/LV_DrawPlaybackHelper.h"
#include "paint/session/LV_DrawMgr.h"
#include "paint_ui/detail/LikeRoot_Detail.h"
#include "ui/shared/WaterMarkPanel.h"
#include "paint_ui/finish/FinishPicturePanel.h"
#include "paint_ui/finish/LongPicturePair.h"
#include "paint_ui/finish/MoreLikeThis.h"
#include "paint_ui/finish/PanelActions.h"
#include "paint_ui/share/PicSaver.h"
#include "ui/UIManager.h"
#include "ui/shared/GalleryPictureList.h"

namespace {

// Accepts null, so callers can pass the result of a handle's Get() directly even when the template
// lacks that part.
void SetActive(const engine::Component* c, bool active) {
  if (c) c->sceneObject()->SetActive(active);
}

// Hides the paint manager and resets its painting, so that the next picture it is asked for starts free.
void FreePaintManager() {
  // InstanceNotAutoCreate is used because a manager that does not exist has no painting to reset
  // and should not be created just for this.
  if (LV_DrawMgr* draw = LV_DrawMgr::InstanceNotAutoCreate()) {
    draw->Hide();
    draw->ResetPaint();
  }
}

}  // namespace

namespace {
// The picture room's manager, a scene singleton of the main scene.
constexpr const char* kRoomManagerObject = "[RoomManager]";
}  // namespace

void Panel_PaintFinish::OnInitProperty(UIWindowProperty& property) {
  property.windowType = UIWindowType::Popup;
  property.bgMaskMode = UIWindowBgMaskMode::None;
}

void Panel_PaintFinish::OnInit() {
  // The subscription is made before the first request, so an answer that arrives at once is still
  // received. It lasts until the window is destroyed, not just for one visit.
  m_recommendConnection = LorviResponse::OnGetRecommendPics_FinishPanle.Connect(
      [this](std::vector<std::string> ids) { OnGetRecommendPics(ids); });
  AskRecommendations();
}

void Panel_PaintFinish::OnDestroyWindow() {
  // Assigning an empty connection drops the old one. All three steps stop callbacks that captured
  // this panel from running after it is gone.
  m_recommendConnection = engine::ScopedConnection();
  m_visitConnections.clear();
  m_enterSequence.kill();
}

// The callback captures nothing of the panel, so it may arrive after the window was destroyed; the
// list reaches the panel through the hub event and its connection. A failed or empty answer raises
// no event, which leaves the earlier recommendations in place.
void Panel_PaintFinish::AskRecommendations() {
  VelmoPluginAndroid::GetRecommendPicture(kRecommendCount, [](bool success, const std::vector<std::string>& ids) {
    if (!success) {
      engine::WriteLog(engine::LogType::Warning, "获取到finish界面的推荐图失败");
      return;
    }
    LOG_INFO("成功获取到finish界面的推荐图");
    if (!ids.empty()) LorviResponse::OnGetRecommendPics_FinishPanle.Raise(ids);
  });
}

void Panel_PaintFinish::__Adapt() {
  m_paddingTop = 200.f;
  m_paddingBottom = 0.f;
  if (GameUtil::IsIPhoneX()) {
    m_paddingTop += kNotchHeight;
    if (engine::RectTransform* bar = bottomPanel.Get()) {
      engine::Vector2 size = bar->size_delta();
      bar->set_size_delta({size.x, size.y + m_paddingBottom});
    }
  }
}

void Panel_PaintFinish::OnInitEnd() {
  // The adaptation runs first so that the bar size recorded below is the adapted one.
  __Adapt();
  // The resting positions are read once, before any animation has moved the parts. The enter
  // animation uses them as its targets, so reading them later could record a position in
  // mid-flight.
  if (engine::RectTransform* r = rect_picRoot.Get()) m_originPos_picRoot = r->anchored_position();
  if (FinishPicturePanel* card = finishPicPanel.Get())
    if (engine::RectTransform* r = card->rectTransform()) m_originPos_finishPicPanel = r->anchored_position();
  if (LV_BtnScale* b = btn_continue.Get())
    if (engine::RectTransform* r = b->rectTransform()) m_originPos_btnContinue = r->anchored_position();
  if (engine::RectTransform* bar = bottomPanel.Get()) m_originSize_bottomPanel = bar->size_delta();
  if (WaterMarkPanel* templ = template_waterMarkPanel.Get()) {
    engine::Transform* parent = rect_waterMarkPanel.Get() ? rect_waterMarkPanel->transform() : nullptr;
    // The copy is made before the template is switched off, so the badge in use is a separate
    // object that can be shown and hidden on its own.
    m_waterMarkPanel = engine::Instantiate(templ, parent);
    templ->sceneObject()->SetActive(false);
  }
  if (WaterMarkPanel* badge = m_waterMarkPanel.Get()) {
    badge->sceneObject()->SetName("WaterMarkPanel");
    badge->Init();
    badge->btnHandler = [this] { __OnWaterMarkClick(); };
  }
  // The search includes inactive cells, since the cells are hidden between visits, and the parent
  // test keeps only direct children of the grid. Their order here decides which picture each cell
  // receives later.
  if (engine::GridLayoutGroup* grid = m_GridLayoutGroup.Get())
    for (LV_GalleryImgItem* cell : grid->sceneObject()->GetComponentsInChildren<LV_GalleryImgItem>(true))
      if (cell->transform()->parent() == grid->transform()) m_moreLikeGalleryItems.emplace_back(cell);
  BindButtons();
}

void Panel_PaintFinish::BindButtons() {
  // Buttons missing from the template are skipped, so a layout may leave some of them out.
  const auto bind = [this](const engine::Handle<LV_BtnScale>& handle, void (Panel_PaintFinish::*handler)()) {
    if (LV_BtnScale* b = handle.Get()) b->on_click.Add([this, handler] { (this->*handler)(); });
  };
  if (LV_BtnScale* replay = btn_replay.Get()) {
    // The click interval is set up for the replay button alone, as each accepted click breaks off
    // the running playback and prepares a new one.
    replay->m_clickIntervalEnable = true;
    replay->m_clickInterval = kReplayClickInterval;
  }
  bind(btn_replay, &Panel_PaintFinish::__OnReplayBtnClick);
  bind(btn_imgPolicy, &Panel_PaintFinish::__OnImgPolicyBtnClick);
  bind(btn_save, &Panel_PaintFinish::__OnSaveBtnClick);
  bind(btn_restart, &Panel_PaintFinish::__OnRestartBtnClick);
  bind(btn_share, &Panel_PaintFinish::__OnShareBtnClick);
  bind(btn_shareVideo, &Panel_PaintFinish::__OnShareVideoBtnClick);
  bind(btn_continue, &Panel_PaintFinish::__OnContinueBtnClick);
  bind(btn_back, &Panel_PaintFinish::__OnContinueBtnBack);
  // In this panel the names go the other way round: the speech-bubble button is btn_gallery3D and opens the comment
  // window; btn_editchat (kept transparent for the visit) is the room's.
  bind(btn_gallery3D, &Panel_PaintFinish::__OnGallery3DBtnClick);
  bind(btn_editchat, &Panel_PaintFinish::__OnEditChatBtnClick);
  if (LikeRoot_Detail* like = likeRoot.Get()) like->btnHandler = [this] { __OnLikeBtnClick(); };
  if (FinishPicturePanel* card = finishPicPanel.Get()) card->btnHandler = [this] { __OnFinishPicClick(); };
}

void Panel_PaintFinish::OnBeforeShow(const LV_WindowParamPtr& showData) {
  // Raising the number first makes callbacks left over from an earlier visit stale before any
  // state is reset.
  ++m_visit;
  m_isFinishPlayback = false;
  m_picName.clear();
  // The name was cleared above, so a missing parameter gives an empty name rather than the
  // previous visit's picture.
  if (showData)
    if (const std::string* pic = showData->Get<std::string>(LV_WindowParam::KeyPicName)) m_picName = *pic;
  if (m_picName.empty()) LOG_WARNING("Panel_PaintFinish: shown without a picture id; the card stays empty");
  if (LikeRoot_Detail* like = likeRoot.Get()) {
    like->Init(m_picName);
    // The like control appears only when the controller exists and reports its like data as
    // loaded; otherwise it stays hidden for this picture.
    const UILogicController* flow = UILogicController::InstanceNotAutoCreate();
    if (flow && flow->isFinishLikeDataLoad()) like->Show();
    else like->Hide();
  }
  if (FinishPicturePanel* card = finishPicPanel.Get()) card->SwitchToFront();
  if (engine::RectTransform* bar = bottomPanel.Get()) {
    // The height is computed from the recorded original, not from the current size, so the cut
    // cannot add up. With an original height of 400 and a cut of 100, a wallpaper gets 300 and the
    // next ordinary picture gets 400 again.
    const bool wallpaper = DataHelper::IsWallpaperPic(m_picName);
    bar->set_size_delta(
        {m_originSize_bottomPanel.x, m_originSize_bottomPanel.y - (wallpaper ? kWallpaperBarCut : 0.f)});
  }
  PlaceTitle();
  if (FinishPicturePanel* card = finishPicPanel.Get()) card->LoadPicture(m_picName, nullptr);
  // The badge stays hidden during the flight; OnAfterShow brings it back if the picture still
  // carries a watermark.
  if (WaterMarkPanel* badge = m_waterMarkPanel.Get()) badge->Hide(false);
  SetActive(btn_replay.Get(), false);
  SetActive(btn_imgPolicy.Get(), false);
  // Cells of the previous visit are hidden here and filled again only after the enter animation.
  ShowMoreLikeGallery(false);
  if (engine::ScrollRect* scroll = m_ScrollView.Get()) scroll->set_vertical_normalized_position(1.f);
  EventMgr::SendImageFinish(m_picName);
  SetActive(SkeletonAnimRoot.Get(), false);
  if (SkeletonAnimLoadMgr* skeletons = SkeletonAnimLoadMgr::InstanceNotAutoCreate())
    skeletons->CheckLoadIfNeed(m_picName);
  // Asks for a fresh list on each visit. The list is read when the enter animation ends, so an
  // answer that comes later than that serves the next visit.
  AskRecommendations();
  // This has to precede the enter animation: it may switch the replay button on, and the button
  // row animates only children that are active when the sequence is built.
  FormLongPair();
}

// Centres the title between the picture's top edge and the top of the panel, less the notch. With
// the picture at y 100, 800 high and pivot 0.5, its top is 100 + 800 * 0.5 = 500; a panel 1920
// high without a notch has its upper edge at 960, so the title goes to 500 + 460 / 2 = 730. This
// assumes that y 0 is the panel's middle for both parts.
void Panel_PaintFinish::PlaceTitle() {
  engine::RectTransform* pic = rect_picRoot.Get();
  engine::RectTransform* title = titleRoot.Get();
  engine::RectTransform* whole = panel.Get();
  if (!pic || !title || !whole) return;
  const float top = pic->transform()->localPosition().y + pic->size().y * (1.f - pic->pivot().y);
  const float half = whole->size().y / 2.f - (GameUtil::IsIPhoneX() ? kNotchHeight : 0.f);
  engine::Vector3 p = title->transform()->localPosition();
  p.y = top + (half - top) / 2.f;
  title->transform()->SetLocalPosition(p);
}

// Works out whether the picture is half of a long pair, whichever half was passed in. The flag and
// both names are cleared first, since save, share and the replay button depend on them and must
// not see the previous picture's pair.
void Panel_PaintFinish::FormLongPair() {
  islongItemTag = false;
  m_leftPicName.clear();
  m_rightPicName.clear();
  const PictureData* record = DataHelper::GetPicData(m_picName);
  if (const auto pair = LongPicturePair::FromEitherHalf(m_picName, LongPicturePair::Catalogue())) {
    m_leftPicName = pair->left;
    m_rightPicName = pair->right;
    islongItemTag = true;
  }
  // The view is also called with empty names when there is no pair, so it does not keep the names
  // of an earlier one.
  if (PaintDetail_LongItemFinish* view = m_PaintDetailLongItemFinish.Get())
    view->SetItem(m_leftPicName, m_rightPicName);
  if (!record) return;  // the replay button's line needs the record
  SetActive(btn_replay.Get(), !record->isLongItemTag);
}

void Panel_PaintFinish::EnterAnimation(const LV_WindowParamPtr&, std::function<void()> onComplete) {
  __PlayEnterAnimation(std::move(onComplete));
}

void Panel_PaintFinish::ExitAnimation(const LV_WindowParamPtr&, std::function<void()> onComplete) {
  // Leaving has no motion of its own, so completion is reported at once; without this call the
  // hide would have nothing to tell it that the exit is over.
  if (onComplete) onComplete();
}

// Builds one sequence on a shared clock: the card flies from the canvas to its resting place and
// gets a light sweep, then at kButtonsAt it flips while the buttons, the continue button and the
// title come in. Start values are set directly before each tween is added, so the first frame
// already shows the starting state.
void Panel_PaintFinish::__PlayEnterAnimation(std::function<void()> onComplete) {
  using engine::Ease;
  namespace tw = engine::tweens;
  m_isPlayingAnimation = true;
  // Buttons stay disabled until __OnAfterEnterAnimation, so a tap cannot start an action while the
  // parts are still moving.
  __SetAllBtnEnable(false);
  // Only the alpha is changed, which keeps the colours set in the template.
  if (engine::Graphic* g = bg.Get()) g->set_color({g->color().r, g->color().g, g->color().b, 0.f});
  if (engine::Text* t = lb_title_perfect.Get()) t->set_color({t->color().r, t->color().g, t->color().b, 0.f});
  if (engine::CanvasGroup* g = canvasGroup_continue.Get()) g->alpha = 0.f;
  // Unlike the continue group, this group has no fade in the sequence below, so it stays
  // transparent.
  if (engine::CanvasGroup* g = canvasGroup_editchat.Get()) g->alpha = 0.f;

  FinishPicturePanel* card = finishPicPanel.Get();
  engine::RectTransform* cardRect = card ? card->rectTransform() : nullptr;
  // An unfinished sequence from an earlier visit would keep moving the same parts, so it is ended
  // before the new one is built.
  m_enterSequence.kill();
  engine::Tween seq = engine::TweenManager::sequence();
  if (card && cardRect) {
    card->Show();
    card->ResetPanel();
    // Over the picture where the player finished it: its four scene corners in the card's parent space.
    // Without a paint manager (a panel opened by itself) the card starts where it stands.
    std::array<engine::Vector3, 4> corners{};
    if (LV_DrawMgr::InstanceNotAutoCreate()) corners = LV_DrawPlaybackHelper::ConvertScenePaintTexCornerToUIPos();
    engine::Transform* parent = cardRect->transform()->parent();
    // Corners 0 and 2 are used as bottom left and top right. They are converted to the parent's
    // space because the card's scale and position are set relative to that parent.
    const engine::Vector3 bl = parent ? parent->InverseTransformPoint(corners[0]) : corners[0];
    const engine::Vector3 tr = parent ? parent->InverseTransformPoint(corners[2]) : corners[2];
    const engine::Vector2 size = cardRect->size();
    // Guards the divisions and rejects an empty or reversed rectangle. When there is no paint
    // manager the corners are all zero, the test fails, and the card keeps its present scale and
    // position.
    if (size.x > 0 && size.y > 0 && tr.x > bl.x && tr.y > bl.y) {
      // The scale makes the card cover the painted area: a card of 800 by 800 over corners (-300,
      // -200) and (100, 200) gets 400 / 800 = 0.5 on both axes.
      card->transform()->SetLocalScale({(tr.x - bl.x) / size.x, (tr.y - bl.y) / size.y, 1.f});
      // The card's pivot is its centre: the midpoint of the corners in the parent, less the anchor's place.
      const engine::Vector3 local = card->transform()->localPosition();
      const engine::Vector2 anchored = cardRect->anchored_position();
      const engine::Vector2 mid{(bl.x + tr.x) / 2.f, (bl.y + tr.y) / 2.f};
      // Local and anchored positions differ by a constant offset, so the anchored position is
      // shifted by the distance the local one has to travel. With midpoint (-100, 0), local (0,
      // 150) and anchored (0, 50), the new anchored position is (-100, -100), which puts the local
      // position on the midpoint.
      cardRect->set_anchored_position({anchored.x + mid.x - local.x, anchored.y + mid.y - local.y});
    }
    // Scale and position share start and duration, so the card grows or shrinks evenly on its way
    // to the resting place.
    seq.insert(0.f, tw::scale(card->transform(), 1.f, kCardFlyTime));
    seq.insert(0.f, tw::anchor_pos(cardRect, m_originPos_finishPicPanel, kCardFlyTime));
    seq.insert(kCardFlyTime, card->DoFlowLightTweener(kSweepTime, nullptr));
    // The callbacks below keep a handle and look the card up again, because it may be destroyed
    // before the sequence reaches them.
    engine::Handle<FinishPicturePanel> cardHandle(card);
    // First half of the flip: the width shrinks to zero, and the sides are swapped at that moment,
    // when the card is edge-on and the change cannot be seen.
    seq.insert(kButtonsAt,
               tw::scale_x(card->transform(), 0.f, kFlipHalfTime).set_ease(Ease::InQuad).on_complete([cardHandle] {
                 if (FinishPicturePanel* c = cardHandle.Get()) c->SwitchToBack();
               }));
    engine::Handle<engine::ParticleSystem> p1 = particle1;
    // Second half of the flip: it starts exactly when the first ends and opens the new side. The
    // image is marked dirty on each update and once more at the end, so the final width is covered
    // as well.
    seq.insert(kButtonsAt + kFlipHalfTime, tw::scale_x(card->transform(), 1.f, kFlipHalfTime)
                                               .set_ease(Ease::OutQuad)
                                               .on_update([cardHandle] {
                                                 if (FinishPicturePanel* c = cardHandle.Get()) c->MarkImageDirty();
                                               })
                                               .on_complete([cardHandle, p1] {
                                                 if (FinishPicturePanel* c = cardHandle.Get()) c->MarkImageDirty();
                                                 if (engine::ParticleSystem* p = p1.Get()) p->Play();
                                               }));
  }
  if (engine::Graphic* g = bg.Get()) seq.insert(0.f, tw::fade(g, 1.f, 0.1f));
  engine::Handle<engine::ParticleSystem> p2 = particle2;
  seq.insert_callback(1.0f, [p2] {
    if (engine::ParticleSystem* p = p2.Get()) p->Play();
  });
  // The button row: the active children of the like root's parent, popping in one after another.
  if (LikeRoot_Detail* like = likeRoot.Get()) {
    // Inactive children are skipped without using up a slot, so the pops stay evenly spaced. With
    // five children of which the second is inactive, the last one starts three intervals after
    // kButtonsAt.
    if (engine::Transform* row = like->transform()->parent()) {
      int i = 0;
      for (engine::Transform* child : row->children()) {
        if (!child->sceneObject()->ActiveSelf()) continue;
        child->SetLocalScale({0, 0, 0});
        const float at = kButtonsAt + intervalTime * static_cast<float>(i);
        // Each button overshoots to 1.3 and then settles at 1; the second tween begins where the
        // first one ends.
        seq.insert(at, tw::scale(child, 1.3f, magnifyTime));
        seq.insert(at + magnifyTime, tw::scale(child, 1.f, shrinkTime));
        ++i;
      }
    }
  }
  if (LV_BtnScale* cont = btn_continue.Get()) {
    if (engine::RectTransform* r = cont->rectTransform()) {
      // The button starts 115 units above its recorded place and drops into it while its group
      // fades in.
      r->set_anchored_position({m_originPos_btnContinue.x, m_originPos_btnContinue.y + 115.f});
      seq.insert(kButtonsAt, tw::anchor_pos_y(r, m_originPos_btnContinue.y, 0.26f));
    }
  }
  if (engine::CanvasGroup* g = canvasGroup_continue.Get()) seq.insert(kButtonsAt, tw::fade(g, 1.f, 0.26f));
  if (engine::Text* t = lb_title_perfect.Get()) {
    engine::Transform* tt = t->transform();
    const float y = tt->localPosition().y;
    // The title is lowered by 40 and rises back to the y it had when the sequence was built.
    tt->SetLocalPosition({tt->localPosition().x, y - 40.f, tt->localPosition().z});
    seq.insert(kButtonsAt, tw::local_move_y(tt, y, 0.2f));
    seq.insert(kButtonsAt, tw::fade(t, 1.f, 0.2f));
  }
  const int visit = m_visit;
  seq.on_complete([this, visit, onComplete = std::move(onComplete)] {
    // The panel's own follow-up is skipped for a visit that has ended, but the completion callback
    // still runs, because the caller waits for it in either case.
    if (visit == m_visit) __OnAfterEnterAnimation();
    if (onComplete) onComplete();
  });
  seq.set_target(engine::tweens::TargetOf(this));
  m_enterSequence = seq;
}

void Panel_PaintFinish::__OnAfterEnterAnimation() {
  m_isPlayingAnimation = false;
  __SetAllBtnEnable(true);
  // The similar pictures are chosen here rather than in OnBeforeShow, which gives the
  // recommendation request the length of the animation to answer.
  CheckMoreLikeThisMode();
}

void Panel_PaintFinish::OnAfterShow(const LV_WindowParamPtr&) {
  if (WaterMarkPanel* badge = m_waterMarkPanel.Get(); badge && __IsShowWaterMark()) badge->Show(true);
  __ReplayFinishPicture();
  // Connections from before are dropped first, so one watermark event is not handled twice.
  m_visitConnections.clear();
  m_visitConnections.push_back(
      GameResponse::Data::onPicWatermarkRemoved.Connect([this](const std::shared_ptr<PicWatermarkRemovedArgs>& a) {
        if (a) __OnPicWatermarkRemoved(*a);
      }));
  // A long pair gets no replay button; this uses the result of FormLongPair for the current
  // picture.
  SetActive(btn_replay.Get(), !islongItemTag);
  SetActive(btn_imgPolicy.Get(), true);
}

// Replays the painting on the card and calls onEnd when it finishes or when nothing can be
// replayed. Preparation is tried with the painting just finished and then, if that fails, with the
// picture's normal source. For a visit that has ended, onEnd is not called.
void Panel_PaintFinish::ReplayOnCard(std::function<void()> onEnd) {
  // Playback is a shared facility, so whatever it is still doing is broken off before a new
  // picture is prepared.
  LV_DrawPlaybackHelper::BreakAndResetPlayback();
  const int visit = m_visit;
  // The name is copied because the callbacks run later, when m_picName may already belong to
  // another picture.
  const std::string pic = m_picName;
  auto play = [this, visit, pic, onEnd](bool ok) {
    if (visit != m_visit || !IsShown()) return;  // an earlier visit's picture, or the panel left
    if (ok) {
      // The card is given the playback texture before Play, so it shows the replay from its start.
      if (FinishPicturePanel* card = finishPicPanel.Get())
        card->SetTexture(LV_DrawPlaybackHelper::GetPlaybackTexture());
      LV_DrawPlaybackHelper::Play(pic, [this, visit, onEnd] {
        if (visit == m_visit && onEnd) onEnd();
      });
    } else if (onEnd) {
      onEnd();  // nothing to replay: the replay's end still comes, once
    }
  };
  // The paint manager's picture is taken over when it still holds it; a paint manager already reset (a cancelled
  // restart) or never used for this picture leaves only the picture's own file to replay from.
  m_lastReplayType = LV_DrawPlaybackDef::OnPaintFinish;
  LV_DrawPlaybackHelper::Preprocess(pic, LV_DrawPlaybackDef::OnPaintFinish, [this, visit, pic, play](bool ok) {
    // A stale visit is also passed to play, which returns at once; this avoids preparing the
    // second source for a picture that is no longer shown.
    if (ok || visit != m_visit) {
      play(ok);
      return;
    }
    m_lastReplayType = LV_DrawPlaybackDef::Normal;
    LV_DrawPlaybackHelper::Preprocess(pic, LV_DrawPlaybackDef::Normal, play);
  });
}

void Panel_PaintFinish::__ReplayFinishPicture() {
  // The flag is shared with __SendExitPlaybackMsg, so the finished message goes out once per
  // visit, from the replay's end or from the exit, whichever comes first.
  ReplayOnCard([this] {
    if (m_isFinishPlayback) return;
    m_isFinishPlayback = true;
    if (engine::ParticleSystem* p = particle1.Get()) p->Stop();
    if (engine::ParticleSystem* p = particle3.Get()) p->Play();
    __SendFinishPlaybackMsg();
    ShowSkeletonIfAnimated();
  });
}

void Panel_PaintFinish::ShowSkeletonIfAnimated() {
  if (!DataHelper::IsAnimatePic(m_picName)) return;
  engine::RectTransform* root = SkeletonAnimRoot.Get();
  if (!root) return;
  // The root is switched on before the skeleton is shown under it, because children of an inactive
  // object are not displayed. OnBeforeShow and OnBeforeHide switch it off again.
  root->sceneObject()->SetActive(true);
  if (SkeletonAnimLoadMgr* skeletons = SkeletonAnimLoadMgr::InstanceNotAutoCreate())
    skeletons->Show(m_picName, root->transform());
}

// A tap on the card jumps the replay to its end instead of stopping it halfway.
void Panel_PaintFinish::__OnFinishPicClick() { LV_DrawPlaybackHelper::PlayToEnd(); }

void Panel_PaintFinish::__OnReplayBtnClick() {
  // The skeleton shown after the last replay is hidden first, or it would lie over the new one; it
  // comes back when this replay ends.
  if (SkeletonAnimLoadMgr* skeletons = SkeletonAnimLoadMgr::InstanceNotAutoCreate()) skeletons->Hide(m_picName);
  if (engine::ParticleSystem* p = particle1.Get()) p->Stop();
  if (engine::ParticleSystem* p = particle3.Get()) p->Stop();
  LOG_INFO("重放");
  // This replay's end does not send the finished message. If the first replay was cut short before
  // reporting, __SendExitPlaybackMsg still sends it on leaving.
  ReplayOnCard([this] { ShowSkeletonIfAnimated(); });
  __SendDetailBtnClickMsg(DetailBtnType::Replay);
  EventMgr::SendReplayClick(m_picName);
}

void Panel_PaintFinish::__OnRestartBtnClick() {
  // Playback is broken off before the paint manager is reset, since a replay may be using the
  // picture the manager holds.
  LV_DrawPlaybackHelper::BreakAndResetPlayback();
  FreePaintManager();
  // The panel closes from the message's callback, not right away. If that callback does not come,
  // the panel stays open with the manager already reset, and a later replay can fall back to the
  // normal source.
  __SendDetailBtnClickMsg(DetailBtnType::Restart, [this] { __Exit(false, false); });
  EventMgr::SendPaintAgain(m_picName);
}

void Panel_PaintFinish::__OnSaveBtnClick() {
  if (!m_picName.empty()) EventMgr::SendImageSave(m_picName);
  // A pair is saved directly under both names, because the button message carries a single name;
  // other pictures go through the message.
  if (islongItemTag) PicSaver::Instance()->SaveLongPictureToPhotoAlbum(m_leftPicName, m_rightPicName);
  else __SendDetailBtnClickMsg(DetailBtnType::Save);
}

void Panel_PaintFinish::__OnShareBtnClick() {
  EventMgr::SendSharePic(m_picName, "finish");
  __OnSharePhotoBtnClick();
}

void Panel_PaintFinish::__OnSharePhotoBtnClick() {
  // As with saving, a pair needs both names and bypasses the button message.
  if (islongItemTag) GameHelper::ShareLongPicToSocial(m_leftPicName, m_rightPicName, false, nullptr);
  else __SendDetailBtnClickMsg(DetailBtnType::SharePhoto);
}

void Panel_PaintFinish::__OnShareVideoBtnClick() { __SendDetailBtnClickMsg(DetailBtnType::ShareVideo); }
void Panel_PaintFinish::__OnLikeBtnClick() { __SendDetailBtnClickMsg(DetailBtnType::Like); }
void Panel_PaintFinish::__OnWaterMarkClick() { __SendDetailBtnClickMsg(DetailBtnType::WaterMark); }

void Panel_PaintFinish::__OnImgPolicyBtnClick() {
  if (UIManager* windows = UIManager::InstanceNotAutoCreate()) windows->ShowWindow("Panel_SavePicPolicyMessage");
}

void Panel_PaintFinish::__OnGallery3DBtnClick() {
  // The comment window gets the picture's name in a parameter bag, under the same key this panel
  // reads in OnBeforeShow.
  auto bag = std::make_shared<LV_WindowParam>();
  bag->Set(LV_WindowParam::KeyPicName, m_picName);
  if (UIManager* windows = UIManager::InstanceNotAutoCreate()) windows->ShowWindow("Panel_Chat", true, bag);
}

void Panel_PaintFinish::__OnEditChatBtnClick() {
  // The room belongs to another screen family: reached by its manager's message.
  engine::SceneObject* room = engine::SceneObject::Find(kRoomManagerObject);
  // A result of 0 is treated as nobody having taken the message, so the attempt is logged and the
  // analytics event for entering is not sent.
  if (!room || engine::SendMessageByName(room, "LoadScene", m_picName) == 0) {
    engine::WriteLog(engine::LogType::Log, "Panel_PaintFinish: no picture room to enter for '" + m_picName + "'");
    return;
  }
  EventMgr::SendEnterGallery("picture");
}

void Panel_PaintFinish::__OnContinueBtnBack() {
  // The close message is sent while the panel is still shown, before __Exit hides it and raises
  // the exit events.
  __SendDetailBtnClickMsg(DetailBtnType::Close);
  __Exit(false, false);
}

// The system back key uses the same exit but does not send the button's Close message.
void Panel_PaintFinish::OnAndroidBackDown() { __Exit(false, false); }

void Panel_PaintFinish::__SendDetailBtnClickMsg(DetailBtnType type, std::function<void()> onFinish) {
  panel_actions::SendDetailBtnClick(type, DetailViewType::Finish, MessagePicName(), std::move(onFinish));
}

void Panel_PaintFinish::__SendFinishPlaybackMsg() {
  RaiseEvent(UIBridge::onReplayFinished, [&](ReplayFinishArgs& a) { a.picName = m_picName; });
}

// Covers a player who leaves before the replay has ended, so that listeners waiting for the
// finished message still get it.
void Panel_PaintFinish::__SendExitPlaybackMsg() {
  if (m_isFinishPlayback) return;
  m_isFinishPlayback = true;  // once per visit, even when the replay ends after the exit began
  __SendFinishPlaybackMsg();
}

// The badge depends on whether the watermark of the picture named in messages has been removed.
bool Panel_PaintFinish::__IsShowWaterMark() const { return !DataHelper::IsPictureHasRemoveWatermark(MessagePicName()); }

void Panel_PaintFinish::__SetAllBtnEnable(bool enable) { panel_actions::SetAllButtonsEnabled(sceneObject(), enable); }

void Panel_PaintFinish::__OnPicWatermarkRemoved(const PicWatermarkRemovedArgs& args) {
  if (args.picNameID != m_picName) return;
  if (WaterMarkPanel* badge = m_waterMarkPanel.Get()) badge->Hide(true);
}

void Panel_PaintFinish::__Exit(bool isClickCommend, bool isAnimate) {
  // A second exit request, such as another tap after the panel was hidden, stops here, so the exit
  // events are not raised twice.
  if (!IsShown()) return;
  __SendExitPlaybackMsg();
  // Filled once and copied into both events, so listeners before and after the hide see the same
  // reason. The hide stands between them: the first event finds the panel still open.
  PaintFinishViewExitArgs args;
  args.exitReason = isClickCommend ? PaintFinishViewExitArgs::ExitReason::ClickCommendPicture
                                   : PaintFinishViewExitArgs::ExitReason::ClickExit;
  RaiseEvent(UIBridge::onBeforePaintFinishViewExit, [&](PaintFinishViewExitArgs& a) { a = args; });
  Hide(isAnimate);
  RaiseEvent(UIBridge::onAfterPaintFinishViewExit, [&](PaintFinishViewExitArgs& a) { a = args; });
}

void Panel_PaintFinish::OnBeforeHide(const LV_WindowParamPtr&) {
  m_visitConnections.clear();
  SetActive(SkeletonAnimRoot.Get(), false);
  // Replaying merely hides the skeleton because it will be needed again; leaving the picture
  // removes it.
  if (SkeletonAnimLoadMgr* skeletons = SkeletonAnimLoadMgr::InstanceNotAutoCreate()) skeletons->Destory(m_picName);
}

void Panel_PaintFinish::OnAfterHide(const LV_WindowParamPtr&) {
  ++m_visit;  // a replay or a load still under way belongs to the visit that ended
  m_enterSequence.kill();
  // Playback ends before the card lets go of its texture, since the card may still be displaying
  // the playback's own texture.
  LV_DrawPlaybackHelper::BreakAndResetPlayback();
  if (FinishPicturePanel* card = finishPicPanel.Get()) card->ClearTexture();
  if (LikeRoot_Detail* like = likeRoot.Get()) like->Hide();
}

void Panel_PaintFinish::ShowMoreLikeGallery(bool show) {
  // The heading and the cells are switched together, so the heading does not stand above an empty
  // grid.
  SetActive(m_moreListThisText.Get(), show);
  for (const auto& cell : m_moreLikeGalleryItems) SetActive(cell.Get(), show);
}

// Turns an answer into the recommended pictures, leaving out unknown ids, long pictures and those
// already painted. The earlier list is replaced, not extended.
void Panel_PaintFinish::OnGetRecommendPics(const std::vector<std::string>& ids) {
  m_recommendPictures.clear();
  for (size_t k = 0; k < ids.size(); ++k) {
    const PictureData* record = DataHelper::GetPicData(ids[k]);
    if (!record || record->isLongItemTag || DataHelper::IsPictureHasPainted(ids[k])) continue;
    // k is the position in the answer, not in the filtered list: if the second of three ids is
    // dropped, the remaining two carry 0 and 2.
    m_recommendPictures.emplace_back(ids[k], record->className, static_cast<int>(k), static_cast<int>(k),
                                     record->unlockType, record->IsSpecialPic(), false, false, false, false);
  }
  // A list that filtering left too short is topped up from the gallery. Without a gallery it stays
  // short, and an empty one is dealt with in CheckMoreLikeThisMode.
  if (static_cast<int>(m_recommendPictures.size()) < moreLikeThisMax)
    if (const std::vector<SinglePictureInfo>* gallery = GalleryPictureList::AllClassPictures())
      MoreLikeThis(*gallery, moreLikeThisMax, MoreLikeThis::CatalogueFacts()).CollectAll(m_recommendPictures);
}

void Panel_PaintFinish::CheckMoreLikeThisMode() {
  // With no recommendations at hand, a selection is drawn from the gallery instead. The old
  // selection is cleared first, so a missing gallery leaves it empty rather than outdated.
  if (m_recommendPictures.empty()) {
    m_morelikethisPictures.clear();
    if (const std::vector<SinglePictureInfo>* gallery = GalleryPictureList::AllClassPictures())
      m_morelikethisPictures =
          MoreLikeThis(*gallery, moreLikeThisMax, MoreLikeThis::CatalogueFacts()).Choose(MoreLikeThisDraw());
  }
  // A copy is used because the cells are given addresses of its elements. A late answer rewrites
  // m_recommendPictures and leaves these untouched; whenever this list is assigned again, the
  // cells have to be bound again, as happens just below.
  m_finalRecommendPictures = m_recommendPictures.empty() ? m_morelikethisPictures : m_recommendPictures;
  SetActive(m_moreListThisText.Get(), !m_finalRecommendPictures.empty());
  InitMoreLikeThisNew();
}

// Binds the chosen pictures to the grid's cells and then sizes the scroll content to fit. Cells
// beyond the bound ones stay inactive, as OnBeforeShow left them.
void Panel_PaintFinish::InitMoreLikeThisNew() {
  const std::vector<SinglePictureInfo>* gallery = GalleryPictureList::AllClassPictures();
  if (!gallery || gallery->empty()) return;
  // Cell i is bound only when there is both a picture i and a cell i.
  const size_t n = std::min({m_finalRecommendPictures.size(), m_moreLikeGalleryItems.size(),
                             static_cast<size_t>(std::max(0, moreLikeThisMax))});
  size_t filled = 0;
  for (size_t i = 0; i < n; ++i) {
    LV_GalleryImgItem* cell = m_moreLikeGalleryItems[i].Get();
    if (!cell) continue;
    cell->sceneObject()->SetActive(true);
    cell->SetItem(&m_finalRecommendPictures[i]);
    if (engine::Button* b = cell->totalBtn.Get()) {
      // The paint manager is freed before the cell's own click enters the picture.
      b->on_click.Clear();
      engine::Handle<LV_GalleryImgItem> self(cell);
      // The cell's listeners are removed on each visit because they would otherwise pile up, and
      // one tap would enter the picture several times. The order of the two additions matters:
      // entering first would let the reset hit the newly opened painting.
      b->on_click.Add([] { FreePaintManager(); });
      b->on_click.Add([self] {
        if (LV_GalleryImgItem* c = self.Get()) c->OnClickTotalBtn();
      });
    }
    ++filled;
  }
  engine::RectTransform* content = m_contentSizeRect.Get();
  if (!content) return;
  // True when there are fewer cells than pictures to show. With 10 pictures, a maximum of 8 and 6
  // cells, n is 6 and less than 8, so the content takes the canvas height instead of a height
  // computed from rows.
  const bool lastMissing =
      n < std::min(m_finalRecommendPictures.size(), static_cast<size_t>(std::max(0, moreLikeThisMax)));
  float height = 0.f;
  if (lastMissing) {
    height = GameUtil::GetUICanvasSize().second;
  } else {
    const engine::GridLayoutGroup* grid = m_GridLayoutGroup.Get();
    const float cellHeight = grid ? grid->cell_size.y : 0.f;
    const float spacing = grid ? grid->spacing.y : 0.f;
    // The grid is counted as two cells per row, rounded up, so 5 filled cells make 3 rows.
    const int rows = static_cast<int>((filled + 1) / 2);
    // The root's offset is taken without its sign, because a part placed below the top anchor has
    // a negative y while the height needs the distance.
    const float rootY = m_moreLikeThisRoot.Get() ? std::fabs(m_moreLikeThisRoot->anchored_position().y) : 0.f;
    // The last row has no spacing after it. With an offset of 1200, cells 400 high, spacing 20 and
    // 3 rows, the height is 1200 + 3 * 420 - 20 = 2440; with no rows it is just the offset.
    height = rootY + (rows > 0 ? rows * (cellHeight + spacing) - spacing : 0.f);
  }
  content->set_size_delta({content->size_delta().x, height});
}

void Panel_PaintFinish::Register() {
  // The check lets Register be called again without registering the type's fields twice. The
  // strings are the names by which template data finds the members, so renaming one means changing
  // that data as well.
  if (!engine::TypeRegistry::Find("Panel_PaintFinish")) {
    using P = Panel_PaintFinish;
    engine::TypeRegistry::Register<P>("Panel_PaintFinish")
        .Field("m_PaintDetailLongItemFinish", &P::m_PaintDetailLongItemFinish)
        .Field("SkeletonAnimRoot", &P::SkeletonAnimRoot)
        .Field("m_ScrollView", &P::m_ScrollView)
        .Field("m_contentSizeRect", &P::m_contentSizeRect)
        .Field("m_moreLikeThisRoot", &P::m_moreLikeThisRoot)
        .Field("m_GridLayoutGroup", &P::m_GridLayoutGroup)
        .Field("m_moreListThisText", &P::m_moreListThisText)
        .Field("moreLikeThisMax", &P::moreLikeThisMax)
        .Field("bg", &P::bg)
        .Field("panel", &P::panel)
        .Field("titleRoot", &P::titleRoot)
        .Field("lb_title_perfect", &P::lb_title_perfect)
        .Field("rect_picRoot", &P::rect_picRoot)
        .Field("finishPicPanel", &P::finishPicPanel)
        .Field("rect_waterMarkPanel", &P::rect_waterMarkPanel)
        .Field("template_waterMarkPanel", &P::template_waterMarkPanel)
        .Field("bottomPanel", &P::bottomPanel)
        .Field("btn_replay", &P::btn_replay)
        .Field("btn_imgPolicy", &P::btn_imgPolicy)
        .Field("btn_restart", &P::btn_restart)
        .Field("btn_save", &P::btn_save)
        .Field("btn_share", &P::btn_share)
        .Field("btn_shareVideo", &P::btn_shareVideo)
        .Field("btn_continue", &P::btn_continue)
        .Field("btn_editchat", &P::btn_editchat)
        .Field("btn_back", &P::btn_back)
        .Field("btn_gallery3D", &P::btn_gallery3D)
        .Field("likeRoot", &P::likeRoot)
        .Field("canvasGroup_continue", &P::canvasGroup_continue)
        .Field("canvasGroup_editchat", &P::canvasGroup_editchat)
        .Field("particle1", &P::particle1)
        .Field("particle2", &P::particle2)
        .Field("particle3", &P::particle3)
        .Field("intervalTime", &P::intervalTime)
        .Field("magnifyTime", &P::magnifyTime)
        .Field("shrinkTime", &P::shrinkTime);
  }
  // Registered under the same name as the type, which is the name used to ask for the window.
  UIWindowClassRegistry::Register<Panel_PaintFinish>("Panel_PaintFinish");
}
