/*
 * Shows whether the player likes the current picture and how many likes it has, and lets the
 * player toggle the like or leave. The data is read afresh before each show, and a count event for
 * the same picture repaints the mark and count and starts a text float. Positions captured at init
 * are the rest places that later calls return to, so they must be read before anything moves. Both
 * exit buttons and the back key end in the same hide and report step.
 */
#include "paint_ui/windows/Panel_like.h"

#include <memory>
#include <utility>

#include "content/catalogue/DataHelper.h"
#include "content/catalogue/DynamicDataHelper.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_shortcuts.h"
#include "framework/LVMETHODExt.h"
#include "framework/hubs/GameResponse.h"
#include "framework/hubs/UIAction.h"
#include "ui/LV_TweenTool.h"
#include "ui/widgets/LV_BigValueTool.h"

namespace {

constexpr const char* kAtlas = "ui_main";

// An unset button handle matches nothing, so a click cannot be taken for a missing button.
bool Is(const engine::Handle<engine::Button>& button, const engine::SceneObject* clicked) {
  const engine::Button* b = button.Get();
  return b && b->sceneObject() == clicked;
}

engine::RectTransform* RectOf(engine::Component* c) {
  return c ? c->sceneObject()->GetComponent<engine::RectTransform>() : nullptr;
}

}  // namespace

void Panel_like::OnInitProperty(UIWindowProperty& property) {
  property.windowType = UIWindowType::Top;
  property.bgMaskMode = UIWindowBgMaskMode::Black;
}

// The subscription lasts until OnDestroyWindow, not just while the window is shown, so count
// events can also arrive while it is hidden.
void Panel_like::OnInit() {
  GameResponse::Data::onPicLikeCountChanged.Add(this, &Panel_like::OnPicLikeCountChanged);
  m_isSubscribed = true;
  if (engine::Text* t = _text.Get()) m_orginalTextHeight = t->transform()->localPosition().y;
  if (engine::RectTransform* mark = RectOf(likeImg.Get())) m_orginalLikeImgAnchorPos = mark->anchored_position();
}

void Panel_like::OnDestroyWindow() {
  StopFloat();
  // The flag ties the removal to a subscription made in OnInit and keeps a second call from
  // removing it again.
  if (m_isSubscribed) GameResponse::Data::onPicLikeCountChanged.Remove(this, &Panel_like::OnPicLikeCountChanged);
  m_isSubscribed = false;
}

void Panel_like::OnBeforeShow(const LV_WindowParamPtr&) {
  // A float left from the previous show is stopped before its text is hidden.
  StopFloat();
  if (engine::Text* t = _text.Get()) t->sceneObject()->SetActive(false);
  const std::string& pic = UIAction::_gamePic;
  const LikeData* record = pic.empty() ? nullptr : DynamicDataHelper::GetPicLikeData(pic);
  ShowCount(record != nullptr, record ? record->likeCount : 0);
  ShowLikeState(!pic.empty() && DataHelper::IsPicMyLike(pic));
}

void Panel_like::ShowCount(bool hasRecord, int count) {
  engine::Text* label = likeCount.Get();
  engine::RectTransform* mark = RectOf(likeImg.Get());
  if (label) label->set_text(hasRecord ? LV_BigValueTool::ChangeBigValue_To_String(count) : "0");
  // The mark goes back to its rest place first, which undoes an earlier centring. A count of 1
  // then leaves it there beside the label; a count of 0 hides the label and moves the mark to (0,
  // 0).
  if (mark) mark->set_anchored_position(m_orginalLikeImgAnchorPos);
  const bool shown = hasRecord && count >= 1;
  if (label) label->sceneObject()->SetActive(shown);
  if (!shown && mark) mark->set_anchored_position({0.f, 0.f});
}

void Panel_like::ShowLikeState(bool liked) {
  engine::Image* mark = likeImg.Get();
  if (!mark) return;
  (void)LVMETHODExt::SetSprite(mark, liked ? kLikedSprite : kNotLikedSprite, kAtlas);
  mark->set_color(engine::Color::White());
}

void Panel_like::OnClickButton(engine::SceneObject* button) {
  if (Is(likeBtn, button)) OnClickLikeBtn();
  else if (Is(closeBtn, button) || Is(quitBtn, button)) HideAndReport();
}

void Panel_like::OnClickLikeBtn() {
  if (!UIAction::isLoadLikeDataFinish) return;
  // A copy keeps one picture name for the whole toggle, even if the hub's current picture changes
  // during the calls below.
  const std::string pic = UIAction::_gamePic;
  if (pic.empty()) return;
  // The player's like state decides, not the look of the mark: a mark set by anything else cannot turn a like
  // into a second like.
  if (DataHelper::IsPicMyLike(pic)) {
    ShowLikeState(false);
    DynamicDataHelper::UnAddLike(pic);
  } else {
    DynamicDataHelper::AddLike(pic, StatisticsKinds::LikeType::list);
    ShowLikeState(true);
  }
}

void Panel_like::OnAndroidBackDown() {
  LV_AWindow::OnAndroidBackDown();
  HideAndReport();
}

void Panel_like::HideAndReport() {
  // The quit event is handed to Hide as its callback instead of being raised here, so its timing
  // follows Hide.
  Hide(std::function<void()>([] { RaiseEvent(UIAction::onLikeViewClickQuit); }));
}

void Panel_like::OnPicLikeCountChanged(std::shared_ptr<PicLikeCountChangedArgs> args) {
  // The empty check matters on its own: with no current picture, an empty id would equal the empty
  // _gamePic and pass.
  if (!args || args->picNameID.empty() || args->picNameID != UIAction::_gamePic) return;
  if (engine::Text* t = _text.Get()) {
    t->sceneObject()->SetActive(true);
    t->set_text("");
  }
  ShowCount(true, args->likeCount);
  ShowLikeState(DataHelper::IsPicMyLike(args->picNameID));
  DoMoveText();
}

// Each float starts from the rest height, so repeated events do not pile up. With a rest y of 100
// the text rises to 140; an event arriving at 120 puts it back to 100 and starts again.
void Panel_like::DoMoveText() {
  StopFloat();
  engine::Text* t = _text.Get();
  if (!t) return;
  engine::Transform* tr = t->transform();
  engine::Vector3 p = tr->localPosition();
  p.y = m_orginalTextHeight;
  tr->SetLocalPosition(p);
  // The tween can outlive the window, so its callback holds a handle and checks it before touching
  // any member.
  engine::Handle<Panel_like> self(this);
  m_textTween = engine::tweens::local_move_y(tr, m_orginalTextHeight + kTextRise, kTextRiseTime)
                    .set_unscaled(true)
                    .on_complete([self] {
                      Panel_like* w = self.Get();
                      if (!w) return;
                      if (engine::Text* text = w->_text.Get()) text->sceneObject()->SetActive(false);
                      w->m_textTween = engine::Tween();
                    });
}

void Panel_like::StopFloat() {
  if (m_textTween.is_active()) m_textTween.kill();
  // Dropping the old tween leaves isTextFloating false until a new float starts.
  m_textTween = engine::Tween();
}

void Panel_like::EnterAnimation(const LV_WindowParamPtr&, std::function<void()> onComplete) {
  engine::RectTransform* p = bg.Get();
  LV_TweenTool::PopupOpen2(p ? p->transform() : nullptr, BgMaskImage(), std::move(onComplete));
}

void Panel_like::ExitAnimation(const LV_WindowParamPtr&, std::function<void()> onComplete) {
  engine::RectTransform* p = bg.Get();
  LV_TweenTool::PopupClose2(p ? p->transform() : nullptr, BgMaskImage(), std::move(onComplete));
}
