#pragma once

// The UI effects' CPU programs, registered by RegisterUiEffectPrograms() from the UI module's registration (the
// formulas are in UiEffectFormulas.h). Effects find them by these names.
namespace ui_fx {
inline constexpr const char* kHsv = "Game/UI/UIHSV";
inline constexpr const char* kColorReplacement = "Game/UI/UIColorReplacement";
inline constexpr const char* kDiffuseOverlay = "Game/UI/UIDiffuseOverlay";
inline constexpr const char* kToColor = "Game/UI/UIToColor";
inline constexpr const char* kGray = "Game/UI/UIGray";
inline constexpr const char* kMask = "Game/UI/UIMask";
inline constexpr const char* kProgressMask = "Game/UI/UIProgressMask";
inline constexpr const char* kFillAmount = "Game/UI/FillAmount";
inline constexpr const char* kCornerRadius = "Game/UI/UICornerRadius";
inline constexpr const char* kCornerRadiusRectangle = "Game/UI/UICornerRadius_Rectangle";
inline constexpr const char* kFillAmountRoundCorner = "Game/UI/FillAmount_RoundCorner";
inline constexpr const char* kFlowLight = "Game/UI/UIFlowLight";
inline constexpr const char* kFlowLightProcedural = "Game/UI/UIFlowLightProcedural";
inline constexpr const char* kFrostedGlass = "Game/UI/UIFrostedGlass";
}  // namespace ui_fx

// Registers every program above; a second call changes nothing.
void RegisterUiEffectPrograms();
