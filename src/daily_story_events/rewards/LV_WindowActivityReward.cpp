/*
 * Shows a notice for a collected item, with its title, text and icon, and a confirm action
 * supplied by the caller. ShowView packs the arguments into a window parameter; OnBeforeShow
 * unpacks them and OnRefreshNotice fills the view. The background's height follows the text,
 * measured against the two heights that OnInit stores, so OnInit must run before any notice is
 * filled.
 */
#include "daily_story_events/rewards/LV_WindowActivityReward.h"

#include <memory>

#include "content/catalogue/DataHelper.h"
#include "content/configuration/LV_ConfigExtension.h"
#include "engine/canvas/layout_group.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "storage/LV_PicExtension.h"
#include "ui/UIManager.h"

LV_WindowActivityReward* LV_WindowActivityReward::ShowView(const PaintCollectionNewItemArgs& args,
                                                           std::function<void()> sureHandle) {
  UIManager* mgr = UIManager::Instance();
  if (!mgr) return nullptr;
  auto bag = std::make_shared<LV_WindowParam>();
  bag->Set(LV_WindowParam::KeyCollects, args);
  // The cast gives null when no window of this type comes back; the caller then gets null and the
  // confirm action is dropped.
  auto* window = dynamic_cast<LV_WindowActivityReward*>(mgr->ShowWindow(kClassName, true, std::move(bag)));
  // Set on each successful call, even to an empty function, so a window shown again cannot run the
  // previous caller's action.
  if (window) window->sureBtnCallBack = std::move(sureHandle);
  return window;
}

// Measures the size an object wants along one axis, 0 for width and 1 for height, without changing
// it. The minimum size is used when the fitter asks for it; other modes, or no fitter, give the
// preferred size.
float LV_WindowActivityReward::HandleSelfFittingAlongAxis(int axis, engine::SceneObject* obj) {
  if (!obj) return 0.f;
  const auto* rect = obj->GetComponent<engine::RectTransform>();
  if (!rect) return 0.f;
  const auto* fitter = obj->GetComponent<engine::ContentSizeFitter>();
  using Fit = engine::ContentSizeFitter::FitMode;
  const Fit mode = fitter ? (axis == 0 ? fitter->horizontal_fit : fitter->vertical_fit) : Fit::Unconstrained;
  return mode == Fit::MinSize ? engine::LayoutUtility::GetMinSize(*rect, axis)
                              : engine::LayoutUtility::GetPreferredSize(*rect, axis);
}

void LV_WindowActivityReward::OnInitProperty(UIWindowProperty& property) {
  property.windowType = UIWindowType::Popup;
  property.bgMaskMode = UIWindowBgMaskMode::Black;
}

void LV_WindowActivityReward::OnInit() {
  engine::Handle<LV_WindowActivityReward> self(this);
  if (engine::Button* b = sureBtn.Get())
    b->on_click.Add([self] {
      if (LV_WindowActivityReward* w = self.Get()) w->OnSureBtnClick();
    });
  if (engine::Button* b = closeBtn.Get())
    b->on_click.Add([self] {
      if (LV_WindowActivityReward* w = self.Get()) w->OnCloseBtnClick();
    });
  // Taken before a notice sets its text, so these are the layout's own heights and serve as the
  // baseline for CalTextHeight.
  if (engine::Text* t = contentText.Get()) oldTextHeight = HandleSelfFittingAlongAxis(1, t->sceneObject());
  if (engine::RectTransform* body = bg.Get()) oldBgHeight = body->rect().height;
}

void LV_WindowActivityReward::OnBeforeShow(const LV_WindowParamPtr& showData) {
  const auto* args = showData ? showData->Get<PaintCollectionNewItemArgs>(LV_WindowParam::KeyCollects) : nullptr;
  if (args) OnRefreshNotice(*args);
}

void LV_WindowActivityReward::OnRefreshNotice(const PaintCollectionNewItemArgs& args) {
  if (const StoryItemConfig* page = DataHelper::GetStoryItem_FromPic(args.picNameID)) {
    // A page without text for this item clears the label, so the last notice's words do not
    // remain. When no page is found, the label is left alone.
    const std::string* key = LV_ConfigExtension::GetCollectionText(page, args.collectedItemName);
    if (engine::Text* t = contentText.Get()) t->set_text(key ? DataHelper::GetLocalizationText(*key) : std::string());
  }
  if (engine::RawImage* icon = awardImg.Get()) {
    LV_PicExtension::SetTexture(icon, nullptr);
    icon->SetEnabled(false);  // an empty picture would draw as a white square over the placeholder
    m_loadingIcon = args.collectedItemName;
    engine::Handle<LV_WindowActivityReward> self(this);
    // If a second notice replaces the icon before the first has loaded, the names differ and the
    // first answer is dropped.
    const std::string bound = m_loadingIcon;
    LV_PicExtension::LoadPicture(icon, bound, PicTextureType::NetImageIcon, PicSourceType::Story_Net,
                                 [self, bound](engine::Texture2DPtr tex) {
                                   LV_WindowActivityReward* w = self.Get();
                                   if (!w || w->m_loadingIcon != bound) return;
                                   engine::RawImage* view = w->awardImg.Get();
                                   LV_PicExtension::SetTexture(view, tex);
                                   // A failed load leaves the image disabled, so the placeholder
                                   // stays visible.
                                   if (view) view->SetEnabled(tex != nullptr);
                                 });
  }
  if (engine::Text* t = titleText.Get()) t->set_text(DataHelper::GetLocalizationText(args.collectedItemName));
  // Measured last, because the height depends on the text set above.
  CalTextHeight();
}

void LV_WindowActivityReward::CalTextHeight() {
  engine::Text* text = contentText.Get();
  engine::RectTransform* body = bg.Get();
  if (!text || !body) return;
  const float h = HandleSelfFittingAlongAxis(1, text->sceneObject());
  // The background grows by as much as the text exceeds its baseline: with baselines of 100 for
  // text and 400 for background, a text of 160 gives 160 + 400 - 100 = 460. Text that fits the
  // baseline leaves the height untouched.
  if (h > oldTextHeight) body->set_size_with_current_anchors(engine::Axis::Vertical, h + oldBgHeight - oldTextHeight);
}

void LV_WindowActivityReward::OnSureBtnClick() {
  // The confirm action is optional; without one the button just hides the window.
  if (sureBtnCallBack) {
    const std::function<void()> call = sureBtnCallBack;  // the callback may show the notice again
    call();
  }
  Hide(true);
}

void LV_WindowActivityReward::OnUpdate() {
  // Runs the fitting again on a key press. The height comes from the stored baselines and not from
  // the current background, so repeated presses do not add up.
  if (engine::Input::instance().key_down(engine::Key::A)) CalTextHeight();
}
