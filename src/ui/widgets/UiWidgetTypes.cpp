/*
 * Ties type names and field names used in templates to the C++ widget classes. One call to
 * RegisterUiWidgetTypes fills the type registry with the components, their base classes where
 * given and their template fields, then adds the main window to the separate window registry.
 * Ordinary fields are bound by member pointer; the texture list of MinePrafabs needs its own copy,
 * write and read functions, which TemplateTexturesField supplies. A repeated call ends at the
 * first check.
 */
#include "ui/widgets/UiWidgetTypes.h"

#include "engine/core/type_registry.h"
#include "engine/io/resources.h"
#include "engine/io/codec/json_math.h"
#include "ui/LV_CornerRadius.h"
#include "ui/UIWindowClassRegistry.h"
#include "ui/widgets/AutoSetAnchorPosForIphonex.h"
#include "ui/widgets/AwardAnimation.h"
#include "ui/widgets/HelpTool.h"
#include "ui/widgets/TemplateScripts.h"
#include "ui/widgets/DoubleClick.h"
#include "ui/widgets/FrameAnimationPlayer.h"
#include "ui/widgets/LVBtnClickStateSync.h"
#include "ui/widgets/LVBtnTargetEnableCtr.h"
#include "ui/widgets/LVGraphic.h"
#include "ui/widgets/LVProgressBar.h"
#include "ui/widgets/LVSpState.h"
#include "ui/widgets/LVTextSpaceFixed.h"
#include "ui/widgets/LVUIAdaptDesign.h"
#include "ui/widgets/LV_ABanner.h"
#include "ui/widgets/LV_BtnClickScale.h"
#include "ui/widgets/LV_BtnScale.h"
#include "ui/widgets/LV_CustomProgressBar.h"
#include "ui/widgets/LV_DragBtn.h"
#include "ui/widgets/LV_LikeBase.h"
#include "ui/widgets/MainEntry.h"
#include "ui/widgets/RadioButton.h"
#include "ui/widgets/UIAdaptor.h"

namespace {

// "m_templateTexs": [{"asset": path}, ...], the colour-replacement lookups of a works cell.
engine::FieldInfo TemplateTexturesField() {
  // The three functions below cast the component to MinePrafabs without a check, so this field may
  // be attached to no other type than MinePrafabs or one derived from it.
  engine::FieldInfo f;
  f.name = "m_templateTexs";
  // Copies the list of texture pointers and loads nothing again, so the target ends up with the
  // same entries in the same order.
  f.copy = [](engine::Component& to, const engine::Component& from) {
    static_cast<MinePrafabs&>(to).m_templateTexs = static_cast<const MinePrafabs&>(from).m_templateTexs;
  };
  // Writes how many lookups the cell holds, not their paths. The result is a number, while
  // from_json accepts an array, so it serves as a summary and not as input for a reload.
  f.to_json = [](const engine::Component& c) {
    return nlohmann::json(static_cast<const MinePrafabs&>(c).m_templateTexs.size());
  };
  // Replaces the list as a whole or not at all. A value that is not an array gives false; an empty
  // array is valid and clears the list.
  f.from_json = [](engine::Component& c, const nlohmann::json& j) {
    if (!j.is_array()) return false;
    // Textures are gathered here first, so a bad entry leaves the component untouched: for
    // [{"asset": "a"}, {}] the first texture is loaded, the second entry returns false, and the
    // cell keeps its old list.
    std::vector<engine::Texture2DPtr> textures;
    for (const auto& e : j) {
      if (!e.is_object() || !e.contains("asset") || !e["asset"].is_string()) return false;
      // One push for each array entry keeps a texture's index equal to its position in the
      // template. Lookups go by replacement type - 1, so type 2 uses the second entry, and
      // skipping an entry would shift the later ones.
      textures.push_back(engine::Resources::Load<engine::Texture2D>(e["asset"].get<std::string>()));
    }
    static_cast<MinePrafabs&>(c).m_templateTexs = std::move(textures);
    return true;
  };
  return f;
}

}  // namespace

void RegisterUiWidgetTypes() {
  using engine::TypeRegistry;
  // The first name registered below stands for the whole set: once it is found, nothing is
  // registered twice. If LV_BtnScale were registered elsewhere beforehand, everything below would
  // be skipped, MainEntry included.
  if (TypeRegistry::Find("LV_BtnScale")) return;
  // The strings are the keys used by templates. Renaming a member is harmless as long as its
  // string stays; changing the string breaks templates that use it. The second template argument
  // names the base class.
  TypeRegistry::Register<LV_BtnScale, engine::Button>("LV_BtnScale")
      .Field("m_clickScale", &LV_BtnScale::m_clickScale)
      .Field("m_clickTweenTime", &LV_BtnScale::m_clickTweenTime)
      .Field("m_tweenerEnable", &LV_BtnScale::m_tweenerEnable)
      .Field("m_clickIntervalEnable", &LV_BtnScale::m_clickIntervalEnable)
      .Field("m_clickInterval", &LV_BtnScale::m_clickInterval);
  TypeRegistry::Register<LV_DragBtn, engine::Button>("LV_DragBtn");
  TypeRegistry::Register<LV_BtnClickScale>("LV_BtnClickScale")
      .Field("clickDownScale", &LV_BtnClickScale::clickDownScale)
      .Field("normalScale", &LV_BtnClickScale::normalScale)
      .Field("smooth", &LV_BtnClickScale::smooth)
      .Field("scaleTar", &LV_BtnClickScale::scaleTar);
  TypeRegistry::Register<DoubleClick>("DoubleClick").Field("menuType", &DoubleClick::menuType);
  TypeRegistry::Register<LVBtnClickStateSync>("LVBtnClickStateSync");
  TypeRegistry::Register<LVBtnTargetEnableCtr>("LVBtnTargetEnableCtr")
      .Field("enableTarget", &LVBtnTargetEnableCtr::enableTarget)
      .Field("disableTarget", &LVBtnTargetEnableCtr::disableTarget)
      .Field("m_CheckClick", &LVBtnTargetEnableCtr::m_CheckClick)
      .Field("m_IsEnable", &LVBtnTargetEnableCtr::m_IsEnable);
  // The two background colours and the tween time are not listed, so templates do not set them:
  // the colours stay white until code assigns them, and the time stays at 0.2 s.
  TypeRegistry::Register<RadioButton>("RadioButton")
      .Field("img_bg", &RadioButton::img_bg)
      .Field("btn", &RadioButton::btn)
      .Field("radio", &RadioButton::radio)
      .Field("pos_open", &RadioButton::pos_open)
      .Field("pos_close", &RadioButton::pos_close)
      .Field("isMoveEffect", &RadioButton::isMoveEffect);
  TypeRegistry::Register<LV_LikeBase>("LV_LikeBase")
      .Field("btn", &LV_LikeBase::btn)
      .Field("img_icon", &LV_LikeBase::img_icon)
      .Field("lb_count", &LV_LikeBase::lb_count)
      .Field("likeType", &LV_LikeBase::likeType);
  TypeRegistry::Register<LV_CustomProgressBar>("LV_CustomProgressBar")
      .Field("mask", &LV_CustomProgressBar::mask)
      .Field("bar_front", &LV_CustomProgressBar::bar_front)
      .Field("lb_percent", &LV_CustomProgressBar::lb_percent);
  TypeRegistry::Register<LVTextSpaceFixed>("LVTextSpaceFixed");
  TypeRegistry::Register<LVProgressBar>("LVProgressBar")
      .Field("foreground", &LVProgressBar::foreground)
      .Field("progressStartPos", &LVProgressBar::progressStartPos)
      .Field("progressEndPos", &LVProgressBar::progressEndPos);
  TypeRegistry::Register<LVSpState>("LVSpState")
      .Field("targetSprite", &LVSpState::targetSprite)
      .Field("scale_selected", &LVSpState::scale_selected);
  TypeRegistry::Register<LVGraphic>("LVGraphic");
  TypeRegistry::Register<LVUIAdaptDesign>("LVUIAdaptDesign")
      .Field("adaptX", &LVUIAdaptDesign::adaptX)
      .Field("adaptY", &LVUIAdaptDesign::adaptY);
  // The key "order" differs from its member m_order; templates have to use the key.
  TypeRegistry::Register<LV_ABanner>("LV_ABanner")
      .Field("targetBtn", &LV_ABanner::targetBtn)
      .Field("bnType", &LV_ABanner::bnType)
      .Field("order", &LV_ABanner::m_order);
  // Comes after its base LV_ABanner, and lists no fields of its own.
  TypeRegistry::Register<CommonBanner, LV_ABanner>("CommonBanner");
  TypeRegistry::Register<FrameAnimationPlayer>("FrameAnimationPlayer")
      .Field("Fps", &FrameAnimationPlayer::Fps)
      .Field("loopType", &FrameAnimationPlayer::loopType);
  // Needs no fields: it looks up its scaler on its own object in Awake.
  TypeRegistry::Register<UIAdaptor>("UIAdaptor");
  TypeRegistry::Register<AutoSetAnchorPosForIphonex>("AutoSetAnchorPosForIphonex")
      .Field("mCanvas", &AutoSetAnchorPosForIphonex::mCanvas);
  TypeRegistry::Register<HelpTool>("HelpTool")
      .Field("icon", &HelpTool::icon)
      .Field("btn", &HelpTool::btn)
      .Field("tipText", &HelpTool::tipText)
      .Field("tipImage", &HelpTool::tipImage)
      .Field("aniTextGo", &HelpTool::aniTextGo)
      .Field("signText", &HelpTool::signText)
      .Field("numText", &HelpTool::numText);
  TypeRegistry::Register<AwardAnimation>("AwardAnimation")
      .Field("m_particleObj", &AwardAnimation::m_particleObj)
      .Field("m_light", &AwardAnimation::m_light)
      .Field("m_delayFactor", &AwardAnimation::m_delayFactor)
      .Field("m_animationFactor", &AwardAnimation::m_animationFactor)
      .Field("m_animationPart0Time", &AwardAnimation::m_animationPart0Time)
      .Field("m_animationPart1Time", &AwardAnimation::m_animationPart1Time)
      .Field("m_intervalTime", &AwardAnimation::m_intervalTime);
  // The two rotation counters are running state and not template data, so they are left out and
  // start at 0.
  TypeRegistry::Register<loading_Img>("loading_Img")
      .Field("image_middle", &loading_Img::image_middle)
      .Field("image_big", &loading_Img::image_big);
  TypeRegistry::Register<PreLoading>("PreLoading").Field("loadingText", &PreLoading::loadingText);
  // This class and ClassPool are empty, but a template can name them only if they are registered.
  TypeRegistry::Register<PaintProgress>("PaintProgress");
  TypeRegistry::Register<ClassPool>("ClassPool");
  TypeRegistry::Register<OnJumpLink>("OnJumpLink").Field("Link", &OnJumpLink::Link);
  TypeRegistry::Register<dialogPos>("dialogPos").Field("dialogPosRootGo", &dialogPos::dialogPosRootGo);
  // currentIndex, isFinish and likeColor are not template fields; likeColor is overwritten in
  // Awake anyway.
  TypeRegistry::Register<MinePrafabs>("MinePrafabs")
      .Field("_index", &MinePrafabs::_index)
      .Field("_rawImage", &MinePrafabs::_rawImage)
      .Field("_finishImg", &MinePrafabs::_finishImg)
      .Field("_progressImg", &MinePrafabs::_progressImg)
      .Field("_bgImg", &MinePrafabs::_bgImg)
      .Field("loadingImg", &MinePrafabs::loadingImg)
      .Field("_imgBg", &MinePrafabs::_imgBg)
      .Field("likeImg", &MinePrafabs::likeImg)
      .Field("progressText", &MinePrafabs::progressText)
      .Field("likeCount", &MinePrafabs::likeCount)
      .Field("likeBtn", &MinePrafabs::likeBtn)
      .Field("imgRoot", &MinePrafabs::imgRoot)
      .Field("m_uiCornerRadius", &MinePrafabs::m_uiCornerRadius)
      .CustomField(TemplateTexturesField());
  // Windows go into their own registry, so MainEntry cannot be found through TypeRegistry by this
  // call.
  UIWindowClassRegistry::Register<MainEntry>("MainEntry");
}
