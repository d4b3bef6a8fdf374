/*
 * Translates a window class name into its template path through a fixed table.
 * UIWindowClassRegistry asks for the path while it inserts a class whose registration gave none,
 * and keeps the answer in the class record. The table is needed because names and paths do not
 * follow one pattern: LVWindow_SoundSelect, for example, lives at MusicChoose/Panel_MusicChoose.
 * The array's length is part of its type, so a new entry means raising the count too; a count that
 * is too high would leave empty pairs at the end.
 */
#include "ui/UIResPathAttribute.h"

#include <array>
#include <utility>

namespace {

// Below the template folder "UI/"; the developer panel alone lives in its own folder.
constexpr std::array<std::pair<std::string_view, std::string_view>, 57> kPaths = {{
    {"Panel_Chat", "Panel_Chat/Panel_Chat"},
    {"Panel_ChatMessage", "Panel_ChatMessage/Panel_ChatMessage"},
    {"Panel_EnterGalleryTip", "Panel_EnterGalleryTip/Panel_EnterGalleryTip"},
    {"Panel_GalleryJoy", "Panel_GalleryRoom/Panel_GalleryJoy"},
    {"Panel_GalleryRoom", "Panel_GalleryRoom/Panel_GalleryRoom"},
    {"Panel_GDPR", "Panel_GDPR/Panel_GDPR"},
    {"Panel_AdTokenTip", "purchase/Panel_AdTokenTip"},
    {"Panel_DailyCoin", "purchase/Panel_DailyCoin"},
    {"Panel_Notice", "purchase/Panel_Notice"},
    {"Panel_SavePicMessage", "Panel_SavePicMessage/Panel_SavePicMessage"},
    {"Panel_SavePicPolicyMessage", "Panel_SavePicMessage/Panel_SavePicPolicyMessage"},
    {"Panel_GameSetting", "Setting/Panel_GameSetting"},
    {"Panel_dailyReward", "Panel_dailyReward"},
    {"Panel_TopMaskWindow", "Panel_TopMaskWindow"},
    {"LVWindow_StoryDetail", "Story/Panel_StoryDetailView"},
    {"LVWindow_ActivityCheck", "_Test/Panel_ActivityTest"},
    {"LVWindow_SoundSelect", "MusicChoose/Panel_MusicChoose"},
    {"GameMainWindow", "NewPanel_GameMainWindow/GameMainWindow"},
    {"LV_DrawHighlightImg", "PaintHighlightTexture/Panel_PaintHighlightTexture"},
    {"LV_WindowActivityReward", "ChristmasActivity/Panel_FindNotice"},
    {"Panel_ActivityReward", "Panel_ActivityReward"},
    {"LV_WindowNoAdTip", "PopUpVideoPanel/Panel_NoAdNotice"},
    {"LV_WindowComment", "Panel_Comment/Panel_Comment"},
    {"LV_WindowCommentTip", "Panel_Comment/Panel_CommentTip"},
    {"PanelGame", "Panel_PaintView/Panel_game"},
    {"Panel_BucketTip", "Panel_BucketTip"},
    {"Panel_like", "PopUpVideoPanel/Panel_like"},
    {"Panel_PaintMinMap", "Panel_PaintMinMap"},
    {"Panel_InitView", "Panel_InitView"},
    {"Panel_loadFaild", "Panel_loadFaild"},
    {"Panel_CommonLoading", "Panel_CommonLoading"},
    {"Panel_Loading", "Panel_Loading"},
    {"Panel_PreLoading", "Panel_PreLoading"},
    {"Panel_PreLoading_New", "Panel_PreLoading_New"},
    {"Panel_RecordLoading", "Panel_loading/Panel_RecordLoading"},
    {"Panel_SharePicLoading", "Panel_loading/Panel_SharePicLoading"},
    {"Panel_NoAdCountDownNotice", "PopUpVideoPanel/Panel_NoAdCountDownNotice"},
    {"Panel_PaintDetail", "Panel_PaintDetail/Panel_PaintDetail"},
    {"Panel_PaintFinish", "Panel_PaintFinish/Panel_PaintFinish"},
    {"Panel_PaintView", "Panel_PaintView/Panel_PaintView"},
    {"Panel_PaintView_Third", "Panel_PaintView/Panel_PaintView_Third"},
    {"Panel_PaintSetting", "Setting/Panel_PaintSetting"},
    {"Panel_ShareTip", "Panel_ShareTip/Panel_ShareTip"},
    {"Panel_BonusTip", "NewPanel_Events/Panel_BonusTip"},
    {"Panel_RemoveWaterMarkTip", "Panel_WatchAdVideoTip/Panel_RemoveWaterMarkTip"},
    {"Panel_WatchAdLimitTip", "Panel_WatchAdVideoTip/Panel_WatchAdLimitTip"},
    {"Panel_WatchAdToGetHint", "Panel_WatchAdVideoTip/Panel_WatchAdToGetHint"},
    {"Panel_WatchAdToUnlockGalleryPos", "Panel_WatchAdVideoTip/Panel_WatchAdToUnlockGalleryPos"},
    {"Panel_WatchAdToUnlockGalleryWall", "Panel_WatchAdVideoTip/Panel_WatchAdToUnlockGalleryWall"},
    {"Panel_WatchAdToUnlockPic", "Panel_WatchAdVideoTip/Panel_WatchAdToUnlockPic"},
    {"Panel_RemoveMark", "RomoveMark/Panel_RemoveMark"},
    {"LVWindow_MessageBox", "Common/Panel_MessageBox"},
    {"LVWindow_Tips", "Common/Panel_Tips"},
    {"LVWindow_TopMask", "Common/Panel_TopMask"},
    {"Panel_LanguageTest", "_Test/Panel_LanguageTest"},
    {"Panel_Test", "_Test/Panel_Test"},
    {"GUI_Debug", "Debug/Panel_Debug"},
}};

}  // namespace

// The name must match in full and in case: "Panel_PaintView" does not pick up
// "Panel_PaintView_Third". For "GameMainWindow" the result is
// "UI/NewPanel_GameMainWindow/GameMainWindow". A class registered under a different name than the
// one listed here gets no path from the table.
std::string UIResPathAttribute::PathOf(std::string_view className) {
  // A plain scan from the top, so the first of two entries with the same name would win. The
  // registry does this while registering a class, not at each show.
  for (const auto& [name, path] : kPaths)
    if (name == className) return "UI/" + std::string(path);
  // The registry stores this empty result as it is, and an empty templatePath marks a class
  // without a template.
  return {};
}
