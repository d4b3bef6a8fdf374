/*
 * Collects the key texts under which preferences are stored, as compile-time constants. The text,
 * not the constant's name, identifies a saved value: renaming a constant keeps the value, while
 * changing its text leaves what was saved under the old text unread. Some names differ from their
 * text, so compare texts, not names, before adding a key.
 */
#pragma once

// Named preference keys. Constants that share a key text share one stored value (IsHideRemoveGetHintTip is
// WatchAdTipKey; IsHideWatchAdToUnLockPic and IsHideRemoveWaterMarkTip are IsHideWatchAdRemoveMark).
struct GamePrefsKey {
  static constexpr const char* WatchAdTipKey = "IsRemindWatchAd";
  static constexpr const char* FinishPicCountKey = "FinishPicCount";
  static constexpr const char* CommentStarCountKey = "CommentStarCount";
  // The stored text keeps the Key suffix here, unlike the two counts above.
  static constexpr const char* UseBucketCountKey = "UseBucketCountKey";
  // Stored under a short text that differs from the name; a new key must not reuse it.
  static constexpr const char* IsAutoSwitchColorBlock = "Switched";
  static constexpr const char* IsShowMiniMap = "IsShowMiniMap";
  // Writing this changes what WatchAdTipKey reads, and the other way round.
  static constexpr const char* IsHideRemoveGetHintTip = "IsRemindWatchAd";
  static constexpr const char* IsHideRemoveWaterMarkTip = "IsHideWatchAdRemoveMark";
  static constexpr const char* IsHideUnlockAdPicTip = "IsHideUnlockAdPicTip";
  static constexpr const char* IsHideUnlockAdGalleryPosTip = "IsHideUnlockAdGalleryPosTip";
  static constexpr const char* IsHideUnlockAdGalleryWallTip = "IsHideUnlockAdGalleryWallTip";
  static constexpr const char* FBActivityCount = "FBActivityCount";
  static constexpr const char* ClickedFBEventIds = "ClickedFBEventIds";
  static constexpr const char* IsHadClickNewActivity = "IsHadClickNewActivity";
  static constexpr const char* OldActivityCount = "OldActivityCount";
  static constexpr const char* OldActivityEventsIds = "OldActivityEventsIds";
  static constexpr const char* OldDailyPicCount = "OldDailyPicCount";
  static constexpr const char* IsHadClickNewDaily = "IsHadClickNewDaily";
  static constexpr const char* IsHideFinishedColorBlock = "IsHideFinishedColorBlock";
  static constexpr const char* IsHideEventMsg = "IsHideEventMsg";
  static constexpr const char* isHideEventByConfig = "isHideEventByConfig";
  static constexpr const char* ShakeSwitchStatus = "ShakeSwitchStatus";
  // Stored as "Filled", so a search for the constant's name in saved data finds nothing.
  static constexpr const char* HideColoredStatus = "Filled";
  static constexpr const char* PlaySoundStatus = "PlaySoundStatus";
  static constexpr const char* RecordPicName = "RecordPicName";
  static constexpr const char* IsHideTopBanner = "IsHideTopBanner";
  static constexpr const char* IsHideWatchAdRemoveMark = "IsHideWatchAdRemoveMark";
  // Setting or deleting the value through one of its three names affects the other two.
  static constexpr const char* IsHideWatchAdToUnLockPic = "IsHideWatchAdRemoveMark";
  static constexpr const char* IsFirstShowRemoveMarkPanel = "IsFirstShowRemoveMarkPanel";
  static constexpr const char* IsFirstShowWatchAdUnLockPic = "IsFirstShowWatchAdUnLockPic";
  // The spelling is part of the stored text and must stay as it is for saved values to be found.
  static constexpr const char* IsCanShowStroyBookGuide = "IsCanShowStroyBookGuide";
  static constexpr const char* EnterGameIsByStroyBook = "EnterGameIsByStroyBook";
  static constexpr const char* testKey = "testKey";
};
