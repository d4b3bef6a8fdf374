/*
 * Runs the paint window: the row of colour swatches, the progress display, hints, the video and
 * bucket offers, the notice and the way out. OnInit records the template's measures, OnBeforeShow
 * takes over the picture and its progress, and OnAfterShow subscribes to the game's events before
 * it builds the swatches, because the first choice of a colour travels as such an event. From
 * there painting results arrive as events, and clicks go out as events or open popups. Swatches
 * are found by group id minus one, so list order and ids must agree. Delayed callbacks hold the
 * window by handle, and OnBeforeHide drops the subscriptions and swatches again.
 */
#include "paint_ui/windows/PanelGame.h"

#include <algorithm>
#include <cmath>

#include "ads_analytics/LV_AdMgr.h"
#include "ads_analytics/LV_SDKMgrr.h"
#include "app_shell/JudgementClass.h"
#include "app_shell/UILogicController.h"
#include "content/catalogue/DataHelper.h"
#include "content/configuration/ServerConfigHelper.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/text.h"
#include "engine/core/destroy.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_shortcuts.h"
#include "framework/GamePrefs.h"
#include "framework/GamePrefsKey.h"
#include "framework/IExtraConfig.h"
#include "framework/JsonHelper.h"
#include "framework/SpTools.h"
#include "framework/hubs/GameResponse.h"
#include "framework/hubs/UIAction.h"
#include "framework/hubs/UIBridge.h"
#include "framework/hubs/UIEventAction.h"
#include "paint_ui/tools/PaintRoomTool.h"
#include "paint_ui/tools/PopVideoController.h"
#include "paint_ui/widgets/GameScrollViewItem.h"
#include "paint_ui/widgets/ProgressValue.h"
#include "paint_ui/widgets/ShowNotice.h"
#include "paint_ui/windows/Panel_BucketTip.h"
#include "ui/LV_TweenTool.h"
#include "ui/UIManager.h"
#include "ui/widgets/HelpTool.h"

namespace {

constexpr int kFinishFrames = 6;  // "BlockFinish_0".."BlockFinish_5" of the atlas, the last the finished look

// Accepts null, so a part that is not bound in the template is passed over without a test at the
// call.
template <class C>
void SetActiveOf(C* c, bool on) {
  if (c) c->sceneObject()->SetActive(on);
}

// Changes the alpha only and keeps the colour the image has.
void SetAlpha(engine::Image* image, float a) {
  if (!image) return;
  engine::Color c = image->color();
  c.a = a;
  image->set_color(c);
}

engine::RectTransform* RectOf(engine::Component* c) {
  return c ? c->sceneObject()->GetComponent<engine::RectTransform>() : nullptr;
}

// Can be null, because asking does not create the manager; the callers in this file test for that.
UIManager* Windows() { return UIManager::InstanceNotAutoCreate(); }

}  // namespace

// Layout ---------------------------------------------------------------------------------------------------------

std::optional<PanelGame::Layout> PanelGame::LayoutFor(int hintPosition) {
  using A = Placement::Anchor;
  switch (hintPosition) {
    case 0:
      return Layout{{A::TopRightRoot, {0, 30}},
                    {A::BottomRightDown, {0, 0}},
                    {A::BottomLeftUp, {-51, 0}},
                    {A::BottomLeftDown, {0, -20}}};
    case 1:
      return Layout{{A::BottomRightDown, {0, 30}},
                    {A::TopRightRoot, {0, 13}},
                    {A::BottomRightUp, {-51, 0}},
                    {A::BottomLeftDown, {0, -20}}};
    case 2:
      return Layout{{A::BottomLeftDown, {0, 30}},
                    {A::TopRightRoot, {0, 13}},
                    {A::BottomLeftUp, {-51, 0}},
                    {A::BottomRightDown, {0, 14}}};
    // Without a layout ApplyLayout returns at once, and the elements stay where they are.
    default: return std::nullopt;
  }
}

// The height is tested before the division, so a height of zero or below gives the plain
// kBannerHeight. The extra is added only when the ratio is above kWideAspect, not when it equals
// it.
float PanelGame::BannerHeightFor(float width, float height) {
  return height > 0.f && width / height > kWideAspect ? kBannerHeight + kWideBannerExtra : kBannerHeight;
}

// True means the background is bright and the label should be black. The weights follow perceived
// brightness: pure green gives 0.587 and a black label, pure blue 0.114 and a white one. Exactly
// 0.5 still gets white.
bool PanelGame::IsDarkLabelFor(engine::Color c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b > 0.5f; }

void PanelGame::ApplyLayout(int hintPosition) {
  const std::optional<Layout> layout = LayoutFor(hintPosition);
  if (!layout) return;
  // Turns the layout's anchor name into the bound corner object. The result is null when that
  // corner is not bound, and `place` then leaves the element alone.
  auto anchor = [this](Placement::Anchor a) -> engine::RectTransform* {
    switch (a) {
      case Placement::Anchor::TopRightRoot: return topRightRoot.Get();
      case Placement::Anchor::BottomRightUp: return bottomRightUp.Get();
      case Placement::Anchor::BottomRightDown: return bottomRightDown.Get();
      case Placement::Anchor::BottomLeftUp: return bottomLeftUp.Get();
      case Placement::Anchor::BottomLeftDown: return bottomLeftDown.Get();
    }
    return nullptr;
  };
  auto place = [&](engine::RectTransform* element, const Placement& p) {
    engine::RectTransform* parent = anchor(p.anchor);
    if (!element || !parent) return;
    // Moving to the new parent keeps the old local values, which belonged to another corner. They
    // are therefore zeroed first, and the layout's own offset is set last.
    element->transform()->SetParent(parent->transform(), engine::Keep::Local);
    element->transform()->SetLocalPosition({0, 0, 0});
    element->set_anchored_position(p.position);
  };
  place(RectOf(m_helpTool.Get()), layout->hint);
  place(progressRoot.Get(), layout->progress);
  // The video offer and the bucket share one slot. That works because OnADAwardHintShow and
  // OnTriggerPaintBucket each refuse to start while the other's object is active.
  place(RectOf(m_PopVideoController.Get()), layout->offers);
  place(RectOf(m_paintRoomTool.Get()), layout->offers);
  place(RectOf(locateBtn.Get()), layout->resetView);
}

// Life cycle -----------------------------------------------------------------------------------------------------

void PanelGame::OnInitProperty(UIWindowProperty& property) {
  property.windowType = UIWindowType::Normal;
  property.bgMaskMode = UIWindowBgMaskMode::None;
}

void PanelGame::OnInit() {
  auto y = [](const engine::Handle<engine::RectTransform>& h) { return h.Get() ? h->anchored_position().y : 0.f; };
  // The resting heights of the four corners, taken once before anything is lifted. IsHaveAdBanner
  // counts from these, so showing the window again does not lift the corners further.
  old_bottomRightUp = y(bottomRightUp);
  old_bottomRightDown = y(bottomRightDown);
  old_bottomLeftUp = y(bottomLeftUp);
  old_bottomLeftDown = y(bottomLeftDown);
  if (engine::Image* notice = _noticeImg.Get()) _showNotice = notice->sceneObject()->GetComponent<ShowNotice>();
  if (GameScrollViewItem* item = itemTemplate.Get())
    if (engine::RectTransform* rect = RectOf(item)) itemSize = rect->size_delta();
  // Loads the frames only if the template brought none. A sprite that is not found is skipped, so
  // the list can be shorter than kFinishFrames; later code goes by its real size and its last
  // entry.
  if (finishSprite.empty())
    for (int i = 0; i < kFinishFrames; ++i)
      if (auto sprite = SpTools::GetSprite("BlockFinish_" + std::to_string(i), "ui_main"))
        finishSprite.push_back(sprite);
  engine::Handle<PanelGame> self(this);
  // Wraps a method of this window as a plain callback. The widgets may keep it longer than the
  // window lives, so it goes through the handle and does nothing once the window is gone.
  auto bind = [self](void (PanelGame::*handler)()) {
    return [self, handler] {
      if (PanelGame* w = self.Get()) (w->*handler)();
    };
  };
  if (PopVideoController* offer = m_PopVideoController.Get()) {
    offer->BtnHandler = bind(&PanelGame::OnPopVideoBtnClick);
    offer->TimeEndHandler = bind(&PanelGame::OnPopVideoTimeEnd);
  }
  if (PaintRoomTool* bucket = m_paintRoomTool.Get()) {
    bucket->BtnHandler = bind(&PanelGame::__OnPaintToolClick);
    bucket->TimeEndHandler = bind(&PanelGame::__OnPaintToolTimeEnd);
  }
  // The strip's height without the banner, again the base from which IsHaveAdBanner counts.
  if (engine::RectTransform* area = RectOf(scroll.Get())) originalScrollheight = area->size().y;
  // Position 0 stands unless the lookup writes another value. The value is kept because
  // OnHintCountChanged picks the flight path of the hint icon by it.
  helpBtnPostion_ = 0;
  IExtraConfig::Current().GetInt_NoSubKey("hintpostion", helpBtnPostion_);
  ApplyLayout(helpBtnPostion_);
  // Without a UI manager the banner height is worked out for a 1080 by 1920 screen.
  const engine::Vector2 screen = Windows() ? Windows()->GetCanvasActiveSize() : engine::Vector2{1080, 1920};
  banerHeight_ = BannerHeightFor(screen.x, screen.y);
  LoadRecordPicNames();
}

// Replaces the shared list of pictures that IsFirstToEnter consults and adds to. Text that fails
// to parse is logged, and both that case and a result without a list leave it empty, so the window
// still opens.
void PanelGame::LoadRecordPicNames() {
  const std::string stored = GamePrefs::GetString(GamePrefsKey::RecordPicName, "");
  std::optional<std::vector<std::string>> list;
  try {
    list = JsonHelper::ToObject<std::vector<std::string>>(stored);
  } catch (const std::exception& e) {
    LOG_WARNING(std::string("PanelGame: \"RecordPicName\" is not a list of pictures (") + e.what() +
                "); the list starts empty");
  }
  UIAction::ClickedPicNameLists = list ? std::move(*list) : std::vector<std::string>{};
}

void PanelGame::OnBeforeShow(const LV_WindowParamPtr& showData) {
  // These two are reset even when there is no show data. If m_leaving stayed set from the last
  // visit, BackEvents would return at once and the window could not be left.
  UIAction::_isCanClickItem = true;
  m_leaving = false;
  if (!showData) return;
  const std::string* pic = showData->Get<std::string>(LV_WindowParam::KeyPicName);
  m_picName = pic ? *pic : std::string();
  UIAction::_gamePic = m_picName;
  ShowBackButton(true);
  isFinish = false;
  isCanClickReturnBtn = true;
  if (engine::ScrollRect* list = scroll.Get()) list->set_horizontal_normalized_position(0.f);
  const auto* runtime = showData->Get<std::shared_ptr<const IPaintRuntimeData>>(LV_WindowParam::KeyRuntimeData);
  m_runtime = runtime ? *runtime : nullptr;
  runtimeRoomGroup.clear();
  // Missing progress is not fatal: the window opens with no swatches and a progress of 0.
  if (!m_runtime) LOG_WARNING("PanelGame: shown without the picture's progress; the colour list stays empty");
  if (m_runtime) {
    runtimeRoomGroup = m_runtime->GetFinishedGroups(false);
    const auto remain = m_runtime->GetRemainGroups(false);
    runtimeRoomGroup.insert(runtimeRoomGroup.end(), remain.begin(), remain.end());
    // Has to come before the sort, whose comparison reads groupID without testing for null.
    runtimeRoomGroup.erase(std::remove(runtimeRoomGroup.begin(), runtimeRoomGroup.end(), nullptr),
                           runtimeRoomGroup.end());
    // The order the rest of the window relies on: with ids 1, 2, 3 and so on, group 5 lands at
    // index 4, which is where ItemAt(5 - 1) looks for it.
    std::stable_sort(
        runtimeRoomGroup.begin(), runtimeRoomGroup.end(),
        [](const RuntimeRoomGroupPtr& a, const RuntimeRoomGroupPtr& b) { return a->groupID < b->groupID; });
  }
  AllCount = static_cast<int>(runtimeRoomGroup.size());
  if (ProgressValue* progress =
          progressRoot.Get() ? progressRoot->sceneObject()->GetComponent<ProgressValue>() : nullptr)
    progress->SetFinishPercent(m_runtime ? m_runtime->CalculateTotalPaintProgress() : 0.f);
  ForceCheckState();
  m_HasAlreadyChooseColorItem = false;
  // ShowBackButton(true) above made the images fully visible. They go back to 0 here so that the
  // fade to 1 has something to show.
  SetAlpha(backbtnImg.Get(), 0.f);
  SetAlpha(backbtnImgBg.Get(), 0.f);
  for (engine::Image* image : {backbtnImg.Get(), backbtnImgBg.Get()})
    if (image) engine::tweens::fade(image, 1.f, 0.2f);
  if (engine::Image* bg = backbtnImgBg.Get()) {
    // Grows the button's background to 1.1 and lets it settle at 1, 0.2 seconds each way, beside
    // the fade.
    engine::Tween pop = engine::TweenManager::sequence();
    pop.append(engine::tweens::scale(bg->transform(), 1.1f, 0.2f).set_ease(engine::Ease::OutQuad));
    pop.append(engine::tweens::scale(bg->transform(), 1.f, 0.2f).set_ease(engine::Ease::OutQuad));
  }
  // A finished picture has nothing left to hint at, so the button is hidden.
  SetActiveOf(m_helpTool.Get(), !DataHelper::IsPictureHasFinished(m_picName));
  SetHelpCount(DataHelper::GetAwardHintCount());
  LoadPopVideoConfig();
  IsHaveAdBanner(true);
  // This count outlives the visit: while it is 0, a click on the bucket opens the explaining tip
  // first. The armed flag below does not outlive it, so a bucket armed earlier is not carried into
  // this picture.
  m_useBucketCount = GamePrefs::GetInt(kUseBucketCountKey, 0);
  m_isCanUseBucket = false;
}

// Takes the offer's length from the configuration, but only when the whole text is a finite number
// above zero. "12.5" is accepted; "12s" is refused because parsing stops after 2 of 3 characters,
// and "0" and "-3" are refused by the range test. A missing entry returns without a warning.
void PanelGame::LoadPopVideoConfig() {
  const std::optional<std::string> text = IExtraConfig::Current().GetConfigStr("PopupAdControl", "Duration");
  if (!text) return;
  // std::stof throws on text that is no number and on one out of range. The empty handler lets
  // both fall through to the same warning as a refused value.
  try {
    std::size_t used = 0;
    const float value = std::stof(*text, &used);
    if (used == text->size() && std::isfinite(value) && value > 0.f) {
      if (PopVideoController* offer = m_PopVideoController.Get()) offer->InitTimePara(value);
      return;
    }
  } catch (const std::exception&) {
  }
  LOG_WARNING("PanelGame: \"PopupAdControl\"/\"Duration\" '" + *text + "' is not a length; the offer keeps its own");
}

// Makes room for the banner and asks for it. The strip grows by the full banner height and the
// four corners rise by half of it: a banner of 100 gives 100 and 50. Passing false changes
// nothing; hiding the banner is done in OnBeforeHide.
void PanelGame::IsHaveAdBanner(bool show) {
  if (!show) return;
  if (engine::RectTransform* area = RectOf(scroll.Get()))
    area->set_size_with_current_anchors(engine::Axis::Vertical, originalScrollheight + banerHeight_);
  auto lift = [this](const engine::Handle<engine::RectTransform>& h, float oldY) {
    if (engine::RectTransform* rt = h.Get())
      rt->set_anchored_position({rt->anchored_position().x, oldY + banerHeight_ / 2});
  };
  lift(bottomRightUp, old_bottomRightUp);
  lift(bottomRightDown, old_bottomRightDown);
  lift(bottomLeftUp, old_bottomLeftUp);
  lift(bottomLeftDown, old_bottomLeftDown);
  LV_AdMgr::ShowOrHideBannerAD(true);
}

void PanelGame::OnAfterShow(const LV_WindowParamPtr& showData) {
  static_cast<void>(showData);
  static_cast<void>(LV_AdMgr::CheckVideoStateNow());
  // Must come before initScrollItem, which announces the first colour by event. This window's own
  // handler does the choosing, so without the subscription no swatch would be selected.
  Subscribe();
  initScrollItem();
}

void PanelGame::Subscribe() {
  // Clears what an earlier show may have left, so that no event is handled twice. The handlers
  // below capture the bare `this`, which is why they must be dropped before the window goes;
  // OnDestroyWindow sees to that.
  Unsubscribe();
  using Paint = GameResponse::Paint;
  m_connections.push_back(Paint::onPaintRoom.Connect([this](const std::shared_ptr<PaintRoomArgs>& a) {
    if (a) OnPaintRoom(*a);
  }));
  m_connections.push_back(Paint::onFinishRoomGroup.Connect([this](const std::shared_ptr<FinishRoomGroupArgs>& a) {
    if (a) OnFinishRoomGroup(a->groupID);
  }));
  m_connections.push_back(Paint::onPreFinishAllPaint.Connect([this](const auto&) { OnPreFinishAllPaint(); }));
  // Finish news without details is still acted on, using the name of the picture on screen.
  m_connections.push_back(Paint::onFinishAllPaint.Connect(
      [this](const std::shared_ptr<FinishAllPaintArgs>& a) { OnFinishAllPaint(a ? a->picNameID : m_picName); }));
  m_connections.push_back(Paint::onTriggerPaintBucket.Connect([this](const std::shared_ptr<TriggerPaintBucketArgs>& a) {
    if (a) OnTriggerPaintBucket(*a);
  }));
  m_connections.push_back(Paint::onADAwardHintShow.Connect([this](const std::shared_ptr<ADAwardHintShowArgs>& a) {
    if (a) OnADAwardHintShow(a->awardCount, a->shouldKeepStay);
  }));
  m_connections.push_back(GameResponse::Data::onHintCountChanged.Connect(
      [this](const std::shared_ptr<HintCountChangedArgs>& a) { OnHintCountChanged(a.get()); }));
  m_connections.push_back(
      UIAction::onClickColorBlock_Orgin.Connect([this](const std::shared_ptr<ClickColorBlock_OrginArgs>& a) {
        if (a) onClickColorBlock_Orgin(*a);
      }));
  m_connections.push_back(UIAction::onLikeViewClickQuit.Connect([this](const auto&) { OnLikeViewClickQuit(); }));
  // Kept apart from m_connections: this listener is removed by its owner pointer, and
  // m_adListening remembers whether there is one to remove.
  LV_AdMgr::AddVideoStateChangedListener(this, [this](bool can) { OnVideoChanged(can); });
  m_adListening = true;
  // The listener reports changes only: a video already loaded would otherwise read as none until the next change,
  // and the hint button would say the ad is not ready while one is.
  m_CanWatchVideoAD = LV_AdMgr::CanWatchVideoADQuiet();
  UpdateHelpCount();
}

// Can be called repeatedly: hiding and destroying both do so, and the second call finds an empty
// list and a cleared flag.
void PanelGame::Unsubscribe() {
  m_connections.clear();
  if (m_adListening) {
    LV_AdMgr::RemoveVideoStateChangedListener(this);
    m_adListening = false;
  }
}

void PanelGame::OnBeforeHide(const LV_WindowParamPtr&) {
  Unsubscribe();
  DestroyItems();
  // Zero means no colour is chosen. OnClickHelpBtn then ignores clicks, and the first choice of
  // the next show counts as new even if it is the same colour.
  colorBlock_ = 0;
  // A time far in the past, so the first click on the next offer is not swallowed by the cooldown.
  clickPopVideoTime = -1e9;
  LV_AdMgr::ShowOrHideBannerAD(false);
  SetActiveOf(locateBtn.Get(), false);
}

// Also clears m_adFlag, so a video answer that arrives after the window was hidden arms nothing.
void PanelGame::OnAfterHide(const LV_WindowParamPtr&) { StopBucketVideoGuard(); }

// A window can be destroyed without this code relying on an earlier hide, so the subscriptions are
// dropped here as well, along with the timers and the two tweens that are kept as members.
void PanelGame::OnDestroyWindow() {
  Unsubscribe();
  CloseNoticImg();
  StopBucketVideoGuard();
  for (engine::Tween* t : {&m_centre, &m_hintFlight})
    if (t->is_active()) t->kill();
}

// Finds the button by comparing scene objects. Clicks on the video offer and the bucket do not
// come this way; they use the handlers bound in OnInit.
void PanelGame::OnClickButton(engine::SceneObject* button) {
  if (!button) return;
  if (backMenuebtn.Get() && button == backMenuebtn->sceneObject()) OnClickBackMeneuBtn(false);
  else if (m_helpTool.Get() && m_helpTool->btn.Get() && button == m_helpTool->btn->sceneObject()) OnClickHelpBtn();
  else if (locateBtn.Get() && button == locateBtn->sceneObject()) LocateEvents();
}

void PanelGame::OnAndroidBackDown() { OnClickBackMeneuBtn(true); }

// Hides by alpha and switches the click off separately, because the object stays active and an
// invisible button could still be pressed.
void PanelGame::ShowBackButton(bool on) {
  SetAlpha(backbtnImg.Get(), on ? 1.f : 0.f);
  SetAlpha(backbtnImgBg.Get(), on ? 1.f : 0.f);
  if (engine::Button* back = backMenuebtn.Get()) back->set_interactable(on);
}

// Swatches -------------------------------------------------------------------------------------------------------

float PanelGame::ProgressOf(const RuntimeRoomGroupPtr& group) const {
  // A group without rooms counts as finished, which also avoids dividing by zero. With 8 rooms of
  // which 2 remain, the result is 0.75.
  if (!group || group->allRooms.empty()) return 1.f;
  const float all = static_cast<float>(group->allRooms.size());
  return (all - static_cast<float>(group->remainRooms.size())) / all;
}

// Gives null for an index outside the list and for a swatch that has been destroyed. Callers may
// therefore pass colorBlock_ - 1 while no colour is chosen, which is -1.
GameScrollViewItem* PanelGame::ItemAt(int index) const {
  return index >= 0 && index < static_cast<int>(itemList.size()) ? itemList[static_cast<std::size_t>(index)].Get()
                                                                 : nullptr;
}

// Rebuilds the row from the groups sorted in OnBeforeShow, then lays it out and picks the first
// colour. The old swatches go first, so a repeated call does not double the row.
void PanelGame::initScrollItem() {
  DestroyItems();
  GameScrollViewItem* proto = itemTemplate.Get();
  engine::RectTransform* content = _content.Get();
  if (!proto || !content) return;
  const bool hideFinished = JudgementClass::GetIsHideFinishedColorBlockSwitch();
  for (std::size_t i = 0; i < runtimeRoomGroup.size(); ++i) {
    const RuntimeRoomGroupPtr& group = runtimeRoomGroup[i];
    engine::SceneObject* copy = engine::Instantiate(proto->sceneObject(), content->transform());
    GameScrollViewItem* item = copy ? copy->GetComponent<GameScrollViewItem>() : nullptr;
    if (!item) continue;
    copy->SetName("Swatch" + std::to_string(group->groupID));
    copy->SetActive(true);
    item->RegisterBtnEvent();
    // The first room's colour is preferred; the group's own colour serves when the group has no
    // rooms.
    const engine::Color colour = group->allRooms.empty() ? group->color : group->allRooms.front()->color;
    if (engine::Text* label = item->_text.Get()) {
      label->set_text(std::to_string(group->groupID));
      label->set_color(IsDarkLabelFor(colour) ? engine::Color::Black() : engine::Color::White());
    }
    if (engine::Image* disc = item->colorImg.Get()) disc->set_color(colour);
    if (engine::Image* tween = item->_tweenImg.Get()) tween->set_color(colour);
    const float progress = ProgressOf(group);
    item->SetProgressFillAmount(progress);
    // Puts a finished swatch straight into its finished look, with the last frame and a disc faded
    // out, since its animation is not played again on opening.
    if (progress >= GameScrollViewItem::kFinishedFrom) {
      SetActiveOf(item->_text.Get(), false);
      SetActiveOf(item->_finishImg.Get(), true);
      SetActiveOf(item->_progressImg.Get(), false);
      SetActiveOf(item->_progressImgWhite.Get(), false);
      if (engine::Image* small = item->_progressImgSmall.Get()) {
        small->sceneObject()->SetActive(true);
        if (engine::RectTransform* r = RectOf(small); r && item->colorImg.Get())
          r->set_size_delta(RectOf(item->colorImg.Get())->size_delta());
        small->set_color(colour);
      }
      if (engine::Image* finish = item->_finishImg.Get()) {
        finish->set_color(colour);
        if (!finishSprite.empty()) finish->set_sprite(finishSprite.back());
      }
      SetActiveOf(item->_tweenImg.Get(), false);
      SetAlpha(item->colorImg.Get(), 0.f);
      // Hidden, yet still added to itemList. Leaving it out would shift the later swatches and
      // break the rule that index is id minus one.
      if (hideFinished) copy->SetActive(false);
    }
    // Placed from the content's lower left corner, as the row's layout counts.
    if (engine::RectTransform* r = RectOf(item)) {
      // A first placing by template width. __AdjustGameScrollViewItemPos below then moves the
      // active swatches to their final places, closing the gaps of the hidden ones.
      r->set_anchor_min({0, 0});
      r->set_anchor_max({0, 0});
      r->set_anchored_position({itemSize.x * static_cast<float>(i), r->anchored_position().y});
    }
    itemList.emplace_back(item);
  }
  __AdjustGameScrollViewItemPos();
  // A finished picture gets a notice that stays, and no colour is chosen, so colorBlock_ keeps 0
  // after a fresh show.
  if (DataHelper::IsPictureHasFinished(m_picName)) {
    ShowNoticeImg(kNoticeCompleted, false, 0.f);
    return;
  }
  HideNoticeImg();
  for (std::size_t i = 0; i < runtimeRoomGroup.size(); ++i) {
    if (ProgressOf(runtimeRoomGroup[i]) >= 1.f) continue;
    _curSelectedItem = itemList.size() > i ? itemList[i] : engine::Handle<GameScrollViewItem>{};
    const int gid = static_cast<int>(i) + 1;
    // Announced as an event instead of called directly, so that other listeners learn of it too.
    // It returns through onClickColorBlock_Orgin, which selects the swatch and scrolls to it.
    RaiseEvent(UIAction::onClickColorBlock_Orgin, [gid](ClickColorBlock_OrginArgs& a) {
      a.groudId = gid;
      a.isRefreshItemPos = true;
      a.isInit = true;
      a.triggerType = ClickColorBlockArgs::TriggerType::FirstAutoSelected;
    });
    break;
  }
}

// Clears the selection together with the list, so nothing goes on pointing at a swatch that is
// being destroyed.
void PanelGame::DestroyItems() {
  for (const auto& h : itemList)
    if (GameScrollViewItem* item = h.Get()) engine::Destroy(item->sceneObject());
  itemList.clear();
  _curSelectedItem = {};
}

// Lines up the active swatches with a gap before, between and after them. With a width of 100 and
// a gap of 10, three swatches have their left edges at 10, 120 and 230, and the content becomes
// 340 wide. The pivot shifts the position within a swatch: at 0.5 the first is placed at 60.
void PanelGame::__AdjustGameScrollViewItemPos() {
  GameScrollViewItem* first = ItemAt(0);
  engine::RectTransform* firstRect = first ? RectOf(first) : nullptr;
  if (!firstRect) return;
  const float w = firstRect->size().x, h = firstRect->size().y;
  float x = kItemGap;
  for (const auto& handle : itemList) {
    GameScrollViewItem* item = handle.Get();
    if (!item || !item->sceneObject()->ActiveSelf()) continue;
    engine::RectTransform* r = RectOf(item);
    r->set_anchored_position({x + w * r->pivot().x, h * r->pivot().y});
    x += w + kItemGap;
  }
  if (engine::RectTransform* content = _content.Get())
    content->set_size_with_current_anchors(engine::Axis::Horizontal, x);
}

// The same layout, but swatches from fromIndex on glide to their places. Those before it do not
// move and still count towards the width. With an empty list or an index past the end it returns
// without calling onFinish.
void PanelGame::__AdjustGameScrollViewItemPosWithEffect(int fromIndex, std::function<void()> onFinish) {
  if (itemList.empty() || fromIndex >= static_cast<int>(itemList.size())) return;
  float x = kItemGap;
  engine::Tween moves = engine::TweenManager::sequence();
  for (std::size_t i = 0; i < itemList.size(); ++i) {
    GameScrollViewItem* item = itemList[i].Get();
    if (!item || !item->sceneObject()->ActiveSelf()) continue;
    engine::RectTransform* r = RectOf(item);
    if (static_cast<int>(i) >= fromIndex)
      moves.join(engine::tweens::anchor_pos_x(r, x + itemSize.x * r->pivot().x, kCloseTime));
    x += itemSize.x + kItemGap;
  }
  // The content takes its new width at once, while the swatches are still moving.
  if (engine::RectTransform* content = _content.Get())
    content->set_size_with_current_anchors(engine::Axis::Horizontal, x);
  // An entry at kCloseTime even when no swatch joined the sequence, so that onFinish waits the
  // usual time instead of coming at once.
  moves.insert_callback(kCloseTime, [] {});
  moves.on_complete(std::move(onFinish));
}

void PanelGame::__AdjustScrollViewPosToCurItem() {
  GameScrollViewItem* cur = _curSelectedItem.Get();
  engine::RectTransform* content = _content.Get();
  engine::ScrollRect* list = scroll.Get();
  if (!cur || !content || !list) return;
  engine::RectTransform* viewport = list->viewport.Get() ? list->viewport.Get() : RectOf(list);
  const float V = viewport->size().x, C = content->anchored_position().x;
  const float P = RectOf(cur)->anchored_position().x, width = content->size().x;
  // The shift that brings the chosen swatch to the middle, then limited so the row shows no empty
  // edge. With a view of 400, content of 1000 and C = 0, a swatch at 600 gives a target of -400.
  // One at 900 would need -700 and is held at -600; one at 50 would need +150 and is held at 0.
  float d = V / 2 - (P + C);
  if (C + d > 0) d = -C;
  else if (C + d < V - width) d = V - width - C;
  // An earlier glide or the player's own swing would move the same content, so both are stopped
  // before the new glide starts.
  if (m_centre.is_active()) m_centre.kill();
  list->stop_movement();
  // A row narrower than the view can't be centred on a swatch and rests at 0.
  m_centre = engine::tweens::anchor_pos_x(content, V > width ? 0.f : C + d, kCentreTime);
}

// The one place where a colour becomes the chosen one; events and SelectNextColour both end here.
// An id without a swatch is logged and leaves the present choice as it was.
void PanelGame::__OnClickColorBlock(int gid, ClickColorBlockArgs::TriggerType triggerType) {
  GameScrollViewItem* next = ItemAt(gid - 1);
  if (!next) {
    LOG_WARNING("PanelGame: colour " + std::to_string(gid) + " has no swatch; the choice is dropped");
    return;
  }
  // Looked up while colorBlock_ still holds the previous id; it is overwritten at the end.
  GameScrollViewItem* old = ItemAt(colorBlock_ - 1);
  bool isRepeat = true;
  // Choosing the same colour again leaves frames and label alone, but the event still goes out
  // with isRepeat set and the swatch plays its effect again.
  if (gid != colorBlock_) {
    // A finished swatch can be chosen, but it gets no selection frame.
    if (next->ProgressFillAmount() != 1.f) SetActiveOf(next->_bgImg.Get(), true);
    if (old) SetActiveOf(old->_bgImg.Get(), false);
    const RuntimeRoomGroupPtr& group = runtimeRoomGroup[static_cast<std::size_t>(gid - 1)];
    if (engine::Text* label = next->_text.Get())
      label->set_color(IsDarkLabelFor(group->color) ? engine::Color::Black() : engine::Color::White());
    _curSelectedItem = next;
    isRepeat = false;
  }
  RaiseEvent(UIAction::onClickColorBlock, [&](ClickColorBlockArgs& a) {
    a.isRepeat = isRepeat;
    a.groupId = gid;
    a.triggerType = triggerType;
  });
  // On a repeat `old` and `next` are the same swatch, which must not shrink and grow at once.
  if (old && old != next) old->PlayEffect(GameScrollViewItem::EffectType::Shrink);
  next->PlayEffect(GameScrollViewItem::EffectType::Amplify);
  colorBlock_ = gid;
  m_HasAlreadyChooseColorItem = true;
}

// Handles a choice that came as an event, from this window or from elsewhere, and scrolls to it.
// Direct calls of __OnClickColorBlock leave the scrolling to their caller.
void PanelGame::onClickColorBlock_Orgin(const ClickColorBlock_OrginArgs& args) {
  __OnClickColorBlock(args.groudId, args.triggerType);
  __AdjustScrollViewPosToCurItem();
}

// Looks for an unfinished colour from fromGroupId to the end, then backwards from the end. With 8
// colours, fromGroupId 5 and only 2 and 3 open, the first pass finds nothing and the second picks
// 3. If all are finished, the choice stays as it is.
void PanelGame::SelectNextColour(int fromGroupId, bool byEvent) {
  if (!UIAction::onClickColorBlock_Orgin.HasHandlers()) return;
  const int n = static_cast<int>(itemList.size());
  // A missing or destroyed swatch counts as not available, so the search goes past it.
  auto unfinished = [this](int gid) {
    GameScrollViewItem* item = ItemAt(gid - 1);
    return item && item->ProgressFillAmount() < 1.f;
  };
  for (int gid = std::max(1, fromGroupId); gid <= n; ++gid) {
    if (!unfinished(gid)) continue;
    if (!byEvent) {
      __OnClickColorBlock(gid, ClickColorBlockArgs::TriggerType::AutoSelected);
      return;
    }
    // Through the event the row also scrolls to the new colour. The direct call above is for
    // AfterFinishAnimation, which scrolls later, once the row has closed up.
    RaiseEvent(UIAction::onClickColorBlock_Orgin, [gid](ClickColorBlock_OrginArgs& a) {
      a.groudId = gid;
      a.isRefreshItemPos = true;
      a.triggerType = ClickColorBlockArgs::TriggerType::AutoSelected;
    });
    return;
  }
  for (int gid = n; gid >= 1; --gid)
    if (unfinished(gid)) {
      __OnClickColorBlock(gid, ClickColorBlockArgs::TriggerType::AutoSelected);
      return;
    }
}

// Painting -------------------------------------------------------------------------------------------------------

void PanelGame::OnPaintRoom(const PaintRoomArgs& args) {
  // The progress that came with the event is preferred to the one stored when the window was
  // shown.
  const std::shared_ptr<const IPaintRuntimeData> data = args.runtimeData ? args.runtimeData : m_runtime;
  if (ProgressValue* progress =
          progressRoot.Get() ? progressRoot->sceneObject()->GetComponent<ProgressValue>() : nullptr)
    if (data) progress->SetFinishPercent(data->CalculateTotalPaintProgress());
  if (GameScrollViewItem* item = ItemAt(colorBlock_ - 1); item && data)
    if (const RuntimeRoomGroupPtr group = data->GetRoomGroup(colorBlock_))
      item->SetProgressFillAmount(ProgressOf(group));
  if (args.result != PaintResultType::Success) return;
  HideNoticeImg();
  PopVideoController* offer = m_PopVideoController.Get();
  PaintRoomTool* bucket = m_paintRoomTool.Get();
  // An offer that was shown without a countdown, through shouldKeepStay or dontCountdown, gets its
  // countdown here, once the player has filled something. The video offer goes first, and only one
  // of the two is started.
  if (offer && offer->sceneObject()->ActiveSelf()) offer->OpenEffect();
  else if (bucket && bucket->sceneObject()->ActiveSelf()) bucket->OpenTimer();
  // Only a fill that took counts: a wrong tap leaves the bucket armed, as the paint engine keeps it.
  if (m_isCanUseBucket) {
    // Stored at once, so that later clicks on the bucket go past the explaining tip even after a
    // restart.
    ++m_useBucketCount;
    GamePrefs::SetInt(kUseBucketCountKey, m_useBucketCount);
    m_isCanUseBucket = false;
  }
}

// Marks a colour as finished on its swatch at once and leaves the choice of the next colour to the
// end of the animation. An id outside the row is logged and changes nothing.
void PanelGame::OnFinishRoomGroup(int groupID) {
  if (JudgementClass::GetShakeSwitch())
    if (SDK::LV_SDKMgrr* sdk = SDK::LV_SDKMgrr::Instance()) sdk->DeviceVibrate(SDK::DeviceVibrateLevel::level1);
  const int index = groupID - 1;
  GameScrollViewItem* item = ItemAt(index);
  if (!item) {
    LOG_ERROR("PanelGame: finished colour " + std::to_string(groupID) + " is outside the " +
              std::to_string(itemList.size()) + " swatches");
    return;
  }
  SetActiveOf(item->_text.Get(), false);
  SetActiveOf(item->_progressImg.Get(), false);
  SetActiveOf(item->_finishImg.Get(), true);
  // Must be 1 before SelectNextColour runs, which would otherwise take this swatch for an open
  // one.
  item->SetProgressFillAmount(1.f);
  SetActiveOf(item->_bgImg.Get(), false);
  isFinish = true;
  engine::Handle<PanelGame> self(this);
  PlayTweenting(index, [self, groupID] {
    if (PanelGame* w = self.Get()) w->AfterFinishAnimation(groupID);
  });
}

// Plays the finish animation: the frames run while the tween image grows to 1.5 and fades, and the
// disc fades with it. onFinish comes after kFinishTime. If the index has no swatch, nothing plays
// and onFinish is not called.
void PanelGame::PlayTweenting(int index, std::function<void()> onFinish) {
  GameScrollViewItem* item = ItemAt(index);
  if (!item) return;
  const engine::Color colour = item->colorImg.Get() ? item->colorImg->color() : engine::Color::White();
  if (engine::Image* white = item->_progressImgWhite.Get()) {
    white->sceneObject()->SetActive(true);
    white->set_color({0, 1, 0, 1});
  }
  engine::Tween seq = engine::TweenManager::sequence();
  if (engine::Image* finish = item->_finishImg.Get()) {
    finish->set_color(colour);
    // The animation keeps its own copy of the frame list and a handle to the image, so it depends
    // neither on the window nor on the swatch staying alive.
    const std::vector<engine::SpritePtr> frames = finishSprite;
    engine::Handle<engine::Image> img(finish);
    if (!frames.empty()) {
      finish->set_sprite(frames.front());
      seq.join(engine::TweenManager::from_to<float>(
                   [] { return 0.f; },
                   [img, frames](const float& t) {
                     engine::Image* i = img.Get();
                     if (!i) return;
                     const auto n = frames.size();
                     // Spreads the time evenly over the frames. With 6 frames, t = 0.5 shows index
                     // 3; t = 1 would give 6, one past the end, and is held at 5.
                     i->set_sprite(frames[std::min(n - 1, static_cast<std::size_t>(t * static_cast<float>(n)))]);
                   },
                   0.f, 1.f, kFinishTime)
                   .set_ease(engine::Ease::Linear));
    }
  }
  if (engine::Image* tween = item->_tweenImg.Get()) {
    seq.join(engine::tweens::scale(tween->transform(), 1.5f, kFinishTime));
    seq.join(engine::tweens::fade(tween, 0.f, kFinishTime));
  }
  if (engine::Image* disc = item->colorImg.Get()) seq.join(engine::tweens::fade(disc, 0.f, kFinishTime));
  // Keeps the sequence kFinishTime long even when none of the swatch's images is bound.
  seq.insert_callback(kFinishTime, [] {});
  engine::Handle<GameScrollViewItem> h(item);
  // Starts a second set of tweens that colour the progress images, and does not wait for them:
  // onFinish runs right away. It runs as well when the swatch has meanwhile been destroyed.
  seq.on_complete([h, colour, onFinish = std::move(onFinish)] {
    GameScrollViewItem* i = h.Get();
    if (i) {
      if (engine::Image* white = i->_progressImgWhite.Get()) {
        engine::tweens::color(white, colour, kFinishTime);
        engine::tweens::fade(white, 0.f, kFinishTime);
      }
      if (engine::Image* small = i->_progressImgSmall.Get()) {
        small->sceneObject()->SetActive(true);
        SetAlpha(small, 0.f);
        // The small image starts at alpha 0, so the target needs a full alpha of its own for it to
        // appear.
        engine::Color c = colour;
        c.a = 1.f;
        engine::tweens::color(small, c, kFinishTime);
        if (engine::RectTransform* disc = RectOf(i->colorImg.Get()))
          engine::tweens::size_delta(RectOf(small), disc->size_delta(), kFinishTime);
      }
    }
    if (onFinish) onFinish();
  });
}

// What happens next depends on two switches. With finished colours kept in the row, the next one
// is chosen only if auto-switch is on. With finished colours hidden, the next one is chosen in any
// case, since the present swatch disappears.
void PanelGame::AfterFinishAnimation(int groupID) {
  if (!JudgementClass::GetIsHideFinishedColorBlockSwitch()) {
    if (JudgementClass::GetAutoSwitchStatus()) SelectNextColour(groupID + 1, true);
    return;
  }
  GameScrollViewItem* item = ItemAt(groupID - 1);
  if (!item) return;
  engine::Handle<PanelGame> self(this);
  engine::Handle<GameScrollViewItem> h(item);
  engine::tweens::scale(item->transform(), 0.f, kCloseTime).on_complete([self, h, groupID] {
    PanelGame* w = self.Get();
    if (!w) return;
    // Must be inactive before the row is laid out again, because the layout passes over inactive
    // swatches only.
    if (GameScrollViewItem* i = h.Get()) i->sceneObject()->SetActive(false);
    // Scrolling waits for the end of the moves, since it reads the swatch's position. By then
    // SelectNextColour below has already set the new selection, so the row scrolls to the new
    // colour and not to the hidden one.
    w->__AdjustGameScrollViewItemPosWithEffect(groupID - 1, [self] {
      if (PanelGame* w2 = self.Get()) w2->__AdjustScrollViewPosToCurItem();
    });
    w->SelectNextColour(groupID + 1, false);
  });
}

// Closes the way back from here until the next show, so the player can't leave while the finish is
// still running.
void PanelGame::OnPreFinishAllPaint() {
  isCanClickReturnBtn = false;
  ShowBackButton(false);
  // Called for its side effect: it notes the picture as visited where the like prompt is allowed.
  // The answer is not needed.
  static_cast<void>(IsFirstToEnter());
}

// Opens the finish window first and then leaves this one. BackEvents does not look at
// isCanClickReturnBtn, so the block set by OnPreFinishAllPaint does not stop it.
void PanelGame::OnFinishAllPaint(const std::string& picNameID) {
  auto bag = std::make_shared<LV_WindowParam>();
  bag->Set(LV_WindowParam::KeyPicName, picNameID);
  if (UIManager* windows = Windows()) windows->ShowWindow("Panel_PaintFinish", true, bag);
  HideNoticeImg();
  SetActiveOf(locateBtn.Get(), false);
  BackEvents(false);
}

// Leaving --------------------------------------------------------------------------------------------------------

void PanelGame::BackEvents(bool isClickBack) {
  // Leaving happens once per show: a further request, such as a quit from the like prompt after
  // the finish, is dropped until OnBeforeShow clears the flag.
  if (m_leaving) return;
  m_leaving = true;
  // Filled once and copied into both events, so listeners before and after the hiding are told the
  // same reason.
  PaintViewExitArgs args;
  args.exitReason = isClickBack ? PaintViewExitArgs::ExitReason::ClickBack : PaintViewExitArgs::ExitReason::PaintFinish;
  RaiseEvent(UIBridge::onBeforePaintViewExit, [&](PaintViewExitArgs& a) { a = args; });
  SetAlpha(backbtnImg.Get(), 0.f);
  SetAlpha(backbtnImgBg.Get(), 0.f);
  Hide(false);
  RaiseEvent(UIBridge::onAfterPaintViewExit, [&](PaintViewExitArgs& a) { a = args; });
}

// A question with a side effect: a true answer also adds the picture to the shared list, so the
// next call for it says false. While the configuration does not allow the prompt, nothing is noted
// and the picture keeps its chance.
bool PanelGame::IsFirstToEnter() {
  if (!ServerConfigHelper::ShouldPopupLike() || !ServerConfigHelper::CanPopupLikeNow_OnExitPaint()) return false;
  auto& list = UIAction::ClickedPicNameLists;
  if (std::find(list.begin(), list.end(), m_picName) != list.end()) return false;
  list.push_back(m_picName);
  return true;
}

void PanelGame::OnClickBackMeneuBtn(bool fromBackKey) {
  // False from OnPreFinishAllPaint on; the back key needs this test as well, since it does not go
  // through the button.
  if (!isCanClickReturnBtn) return;
  // The back key leaves out the story-book test: a story picture can open the like prompt from it.
  if (!IsFirstToEnter() || DataHelper::IsPicMyLike(m_picName) ||
      (!fromBackKey && DataHelper::CheckPicIsStoryPic(m_picName))) {
    BackEvents(true);
    return;
  }
  // The window stays open under the prompt and leaves when OnLikeViewClickQuit is told to. A
  // second press of back leaves directly, because the picture is on the list by then.
  if (UIManager* windows = Windows()) windows->ShowWindow("Panel_like", true, nullptr);
}

void PanelGame::OnLikeViewClickQuit() { BackEvents(true); }

void PanelGame::LocateEvents() {
  const double now = engine::Time::Game();
  // Clicks within kClickColdTime of the last accepted one are ignored. An ignored click does not
  // renew the wait, because the time is stored only below.
  if (now - clickLocateTime < kClickColdTime) return;
  clickLocateTime = now;
  RaiseEvent(UIAction::onClickResetEvent);
}

// Hints ----------------------------------------------------------------------------------------------------------

void PanelGame::ForceCheckState() { static_cast<void>(LV_AdMgr::CheckVideoStateNow()); }

void PanelGame::ReturnBackBtnStatus() {
  SetAlpha(backbtnImg.Get(), 0.f);
  SetAlpha(backbtnImgBg.Get(), 0.f);
}

void PanelGame::SetHelpCount(int count) {
  m_helpCount = count;
  UpdateHelpCount();
}

// Shows one of three states: the number of hints if it is not zero, the picture that offers a
// video if there are none but one can be watched, or else "0". Called whenever either of the two
// values changes.
void PanelGame::UpdateHelpCount() {
  HelpTool* tool = m_helpTool.Get();
  if (!tool) return;
  if (m_helpCount != 0) {
    tool->SetTipTextActive(true);
    tool->SetTipImageActive(false);
    tool->SetTipText(std::to_string(m_helpCount));
  } else if (m_CanWatchVideoAD) {
    tool->SetTipTextActive(false);
    tool->SetTipImageActive(true);
  } else {
    tool->SetTipTextActive(true);
    tool->SetTipImageActive(false);
    tool->SetTipText("0");
  }
}

// Works down a list: no colour chosen, nothing happens; a hint in stock is used; no video ready, a
// notice says so. Otherwise the player is asked first, unless the reminder was turned off.
void PanelGame::OnClickHelpBtn() {
  if (colorBlock_ == 0) return;
  if (m_helpCount > 0) {
    SendUseHelpMsg();
    return;
  }
  if (!m_CanWatchVideoAD) {
    ShowNoticeImg(kNoticeAdNotReady, true, kNoticeSeconds);
    return;
  }
  if (!GamePrefs::GetBool(kRemindWatchAdKey, true)) {
    // Sends the same request as with a hint in stock, although the count is 0; the watch action of
    // the popup below does just the same.
    SendUseHelpMsg();
    return;
  }
  engine::Handle<PanelGame> self(this);
  auto bag = std::make_shared<LV_WindowParam>();
  bag->AddAction(UILogicController::kWatchBtnHandlerKey, [self] {
    if (PanelGame* w = self.Get()) w->SendUseHelpMsg();
  });
  if (UIManager* windows = Windows()) windows->ShowWindow("Panel_WatchAdToGetHint", true, bag);
}

void PanelGame::SendUseHelpMsg() {
  // The chosen colour is copied here, so the event carries the one that was current at the click.
  const int group = colorBlock_;
  RaiseEvent(UIAction::onClickHelpGame, [group](ClickHelpGameArgs& a) { a.groupId = group; });
}

// Brings the hint button to a new count. A gain sends a copy of the icon flying from the window's
// middle to the button and sets the count when it lands; a loss, or a button without an icon, sets
// the count right away.
void PanelGame::OnHintCountChanged(const HintCountChangedArgs* args) {
  if (!args) {
    LOG_ERROR("PanelGame: a hint-count change without its counts");
    return;
  }
  const int oldCount = args->hintCount_old, newCount = args->hintCount_new;
  engine::Handle<PanelGame> self(this);
  HelpTool* tool = m_helpTool.Get();
  if (tool)
    tool->PlayEffect(oldCount, newCount, [self, newCount] {
      if (PanelGame* w = self.Get()) w->SetHelpCount(newCount);
    });
  if (newCount <= oldCount || !tool || !tool->icon.Get()) {
    SetHelpCount(newCount);
    return;
  }
  engine::RectTransform* icon = tool->icon.Get();
  engine::SceneObject* copy = engine::Instantiate(icon->sceneObject(), transform());
  engine::RectTransform* rect = copy ? copy->GetComponent<engine::RectTransform>() : nullptr;
  if (!rect) return;
  copy->SetName("HintIconFlight");
  // Centre anchors together with local position zero start the copy in the middle of the window.
  rect->set_anchor_min({0.5f, 0.5f});
  rect->set_anchor_max({0.5f, 0.5f});
  rect->transform()->SetLocalPosition({0, 0, 0});
  // The path works in local coordinates of the copy's parent, which is this window, so the
  // button's world position has to be converted.
  const engine::Vector3 target = transform()->InverseTransformPoint(icon->transform()->position());
  engine::Handle<engine::SceneObject> flying(copy);
  engine::Handle<engine::RectTransform> iconHandle(icon);
  // Each part is tested on its own, since the copy, the icon or the window may be gone by the time
  // of landing.
  auto landed = [self, flying, iconHandle, newCount] {
    if (engine::SceneObject* o = flying.Get()) engine::Destroy(o);
    if (engine::RectTransform* i = iconHandle.Get()) LV_TweenTool::DoScaleEffect(i->transform(), 1.2f, nullptr);
    if (PanelGame* w = self.Get()) w->SetHelpCount(newCount);
  };
  if (m_hintFlight.is_active()) m_hintFlight.kill();
  const engine::Ease ease = engine::Ease::InOutCubic;
  // The hint button sits in another corner for each layout, so the path goes by the same position
  // number that ApplyLayout was given.
  if (helpBtnPostion_ == 1)
    m_hintFlight = LV_TweenTool::DoLocalPathToTargetPos1(copy->transform(), target, ease, landed);
  else if (helpBtnPostion_ == 2)
    m_hintFlight = LV_TweenTool::DoLocalPathToTargetPos2(copy->transform(), target, ease, landed);
  else m_hintFlight = LV_TweenTool::DoLocalPathToTargetPos(copy->transform(), target, ease, landed);
}

void PanelGame::OnVideoChanged(bool canWatchVideo) {
  m_CanWatchVideoAD = canWatchVideo;
  PopVideoController* offer = m_PopVideoController.Get();
  // The offer promises a video, so it is withdrawn as soon as there is none to watch.
  if (!canWatchVideo && offer && offer->sceneObject()->ActiveSelf()) {
    offer->Hide(true, nullptr);
    offer->StopAnimation();
  }
  UpdateHelpCount();
}

// Hint offer -----------------------------------------------------------------------------------------------------

void PanelGame::OnADAwardHintShow(int awardCount, bool shouldKeepStay) {
  PaintRoomTool* bucket = m_paintRoomTool.Get();
  // The bucket has the slot that both offers share, so the hint offer is dropped.
  if (bucket && bucket->sceneObject()->ActiveSelf()) return;
  PopVideoController* offer = m_PopVideoController.Get();
  if (!offer) return;
  offer->SetCount(awardCount);
  engine::Handle<PopVideoController> h(offer);
  // The animation waits until the offer is fully shown. With shouldKeepStay the countdown is not
  // started here but by the next successful fill in OnPaintRoom.
  offer->Show(true, [h, shouldKeepStay] {
    PopVideoController* o = h.Get();
    if (!o) return;
    o->PlayAnimation();
    if (!shouldKeepStay) o->OpenEffect();
  });
}

void PanelGame::OnPopVideoBtnClick() {
  const double now = engine::Time::Game();
  if (now - clickPopVideoTime < kClickPopVideoColdTime) return;
  clickPopVideoTime = now;
  PopVideoController* offer = m_PopVideoController.Get();
  if (!offer) return;
  // The player took an offer, so the tally of offers left unused, which OnPopVideoTimeEnd raises,
  // starts again.
  UIEventAction::PopVideoUnuseCount = 0;
  const int count = offer->Count();
  engine::Handle<PopVideoController> h(offer);
  RaiseEvent(UIEventAction::onPopVideoClick, [&](PopVideoClickArgs& a) {
    a.count = count;
    // The offer is closed right below, while the video's result comes later; the handle covers the
    // case that the widget is gone by then.
    a.onPlayVideo = [h](bool result) {
      if (PopVideoController* o = h.Get()) o->OnPlayVideo(result);
    };
  });
  offer->StopAnimation();
  offer->CloseEffect();
  offer->Hide(true, nullptr);
}

void PanelGame::OnPopVideoTimeEnd() {
  PopVideoController* offer = m_PopVideoController.Get();
  if (!offer) return;
  offer->set_Count(0);
  offer->StopAnimation();
  offer->CloseEffect();
  offer->Hide(true, nullptr);
  // The tally is raised before the event, so the event carries a number that includes this offer.
  ++UIEventAction::PopVideoUnuseCount;
  const int count = UIEventAction::PopVideoUnuseCount;
  RaiseEvent(UIEventAction::onPopVideoTimerEnd, [count](PopVideoTimerEndArgs& a) { a.unUseCount = count; });
}

// Bucket offer ---------------------------------------------------------------------------------------------------

void PanelGame::SendPaintToolClose(bool use) {
  RaiseEvent(UIEventAction::onPaintRoomToolClose, [use](PaintRoomToolCloseArgs& a) {
    a.closeReason =
        use ? PaintRoomToolCloseArgs::PaintToolCloseReason::Use : PaintRoomToolCloseArgs::PaintToolCloseReason::UnUse;
  });
}

// Answers a request to offer the bucket. When the offer can't be shown because the hint offer is
// up or the needed video is missing, it is reported as closed unused, so that the asking side gets
// an answer.
void PanelGame::OnTriggerPaintBucket(const TriggerPaintBucketArgs& args) {
  PopVideoController* offer = m_PopVideoController.Get();
  if (offer && offer->sceneObject()->ActiveSelf()) {
    SendPaintToolClose(false);
    return;
  }
  // Remembered for __OnUseBucket, which decides by it whether the click costs a video.
  m_isNeedWatchAd = args.shouldShowAD;
  if (m_isNeedWatchAd && !LV_AdMgr::CanWatchVideoAD()) {
    SendPaintToolClose(false);
    return;
  }
  PaintRoomTool* bucket = m_paintRoomTool.Get();
  if (!bucket) return;
  bucket->InitTimePara(args.duration);
  engine::Handle<PaintRoomTool> h(bucket);
  // Copied out because `args` is a reference, and the callback runs after the offer has been
  // shown.
  const bool dontCountdown = args.dontCountdown;
  bucket->Show(true, [h, dontCountdown] {
    if (PaintRoomTool* b = h.Get(); b && !dontCountdown) b->OpenTimer();
  });
}

void PanelGame::__OnPaintToolClick() {
  LOG_INFO("__OnPaintToolClick");
  if (m_useBucketCount == 0) __OnFirstUseBucket();
  else __OnUseBucket();
}

// Explains the bucket before its first use. The countdown is paused meanwhile, so the offer does
// not run out behind the tip. OK goes on to __OnUseBucket; closing the tip resumes the countdown.
void PanelGame::__OnFirstUseBucket() {
  if (PaintRoomTool* bucket = m_paintRoomTool.Get()) bucket->PauseTimer();
  UIManager* windows = Windows();
  auto* tip = windows ? dynamic_cast<Panel_BucketTip*>(windows->ShowWindow("Panel_BucketTip", true, nullptr)) : nullptr;
  if (!tip) return;
  engine::Handle<PanelGame> self(this);
  engine::Handle<Panel_BucketTip> tipHandle(tip);
  tip->okBtnHandler = [self] {
    if (PanelGame* w = self.Get()) w->__OnUseBucket();
  };
  tip->closeBtnHandler = [self] {
    if (PanelGame* w = self.Get())
      if (PaintRoomTool* bucket = w->m_paintRoomTool.Get()) bucket->ResumeTimer();
  };
  // The tip may have been closed, or destroyed, during the delay, so both are tested before its
  // animation starts.
  engine::TweenManager::delayed_call(kBucketTipAnimationDelay, [tipHandle] {
    if (Panel_BucketTip* t = tipHandle.Get(); t && t->IsShown()) t->PlayAnimation();
  });
}

// Reports the offer as used, then arms the bucket. The use itself is counted later, by the first
// successful fill in OnPaintRoom.
void PanelGame::__OnBucketArmed() {
  ShowNoticeImg(kNoticeBucket, true, kNoticeSeconds);
  SendPaintToolClose(true);
  m_isCanUseBucket = true;
}

void PanelGame::__OnUseBucket() {
  // The offer goes away whatever the outcome, so the player can't click it again while a video is
  // pending.
  if (PaintRoomTool* bucket = m_paintRoomTool.Get()) {
    bucket->CloseTimer();
    bucket->Hide(true, nullptr);
  }
  if (!m_isNeedWatchAd) {
    __OnBucketArmed();
    return;
  }
  // Asked again, since the video that was there when the offer came up may be gone by the time of
  // the click.
  if (!LV_AdMgr::CanWatchVideoAD()) {
    ShowNoticeImg(kNoticeAdNotReady, true, kNoticeSeconds);
    SendPaintToolClose(false);
    return;
  }
  StopBucketVideoGuard();
  // True while the video's answer is awaited. The guard timer and the answer both clear it, and
  // whichever comes second finds it false and returns, so the offer is closed once and not twice.
  m_adFlag = true;
  engine::Handle<PanelGame> self(this);
  // If no answer arrives within kBucketVideoGuardSeconds, the offer is reported as unused, so the
  // asking side is not left waiting.
  m_bucketVideoGuard = engine::TweenManager::delayed_call(
      kBucketVideoGuardSeconds,
      [self] {
        PanelGame* w = self.Get();
        if (!w || !w->m_adFlag) return;
        w->m_adFlag = false;
        w->SendPaintToolClose(false);
      },
      true);
  LV_AdMgr::WatchVideoAD([self](bool success) {
    PanelGame* w = self.Get();
    // An answer after the guard gave up comes too late: the offer was already dropped.
    if (!w || !w->m_adFlag) return;
    // Stops the timer before the result is handled, or the guard could still report the offer as
    // unused after the bucket was armed.
    w->StopBucketVideoGuard();
    if (success) {
      w->__OnBucketArmed();
      return;
    }
    w->ShowNoticeImg(kNoticeAdNotReady, true, kNoticeSeconds);
    w->SendPaintToolClose(false);
  });
}

// Ends the waiting altogether: with the flag cleared, an answer that is still on its way is
// ignored. It can be called when no guard is running.
void PanelGame::StopBucketVideoGuard() {
  if (m_bucketVideoGuard.is_active()) m_bucketVideoGuard.kill();
  m_bucketVideoGuard = engine::Tween{};
  m_adFlag = false;
}

// The offer ran out without a click: it is emptied, hidden and reported as unused.
void PanelGame::__OnPaintToolTimeEnd() {
  PaintRoomTool* bucket = m_paintRoomTool.Get();
  if (!bucket) return;
  bucket->set_Count(0);
  bucket->CloseTimer();
  bucket->Hide(true, nullptr);
  SendPaintToolClose(false);
}

// Notice ---------------------------------------------------------------------------------------------------------

bool PanelGame::isNoticeShown() const {
  const engine::Image* notice = _noticeImg.Get();
  return notice && notice->sceneObject()->ActiveSelf();
}

// Shows the language text found under `text`. With isCloseByTime false, `time` is not used and no
// closing is scheduled, so the notice stays until something else calls HideNoticeImg.
void PanelGame::ShowNoticeImg(const std::string& text, bool isCloseByTime, float time) {
  if (ShowNotice* notice = _showNotice.Get()) {
    notice->ShowOrHideNoticeImg(true);
    notice->SetNoticeTextValue(DataHelper::GetLocalizationText(text));
  }
  if (!isCloseByTime) return;
  // Stops the timer of an earlier notice, which would otherwise close this one too soon.
  CloseNoticImg();
  engine::Handle<PanelGame> self(this);
  m_noticeTimer = engine::TweenManager::delayed_call(time, [self] {
    if (PanelGame* w = self.Get()) w->HideNoticeImg();
  });
}

// Goes through the ShowNotice widget if there is one; without it the image's object is simply
// switched off.
void PanelGame::HideNoticeImg() {
  if (ShowNotice* notice = _showNotice.Get()) notice->ShowOrHideNoticeImg(false);
  else SetActiveOf(_noticeImg.Get(), false);
}

// Stops the closing timer only. The notice itself stays as it is, shown or hidden.
void PanelGame::CloseNoticImg() {
  if (m_noticeTimer.is_active()) m_noticeTimer.kill();
  m_noticeTimer = engine::Tween{};
}
