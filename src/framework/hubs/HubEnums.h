/*
 * Gives the hubs' payloads and shared interface values a common set of named choices with explicit
 * numbers. They are scoped enumerations, so none converts to an int or to another enumeration
 * without a cast.
 */
#pragma once

// Enumerations carried by the event hubs' payloads (values are part of stored and analytics data: keep them).
// Enumerations that belong to one payload record are nested in that record.

enum class PaintResultType { Success = 0, WrongColor = 1, AlreadyPaint = 2 };

enum class BottomMainMenuType {
  Gallery = 0,
  Daily = 1,
  Mine = 2,
  Activity = 3,
  Story = 4,
  Discovery = 5,
  FaceBookAct = 6
};
// Has the same names and numbers as BottomMainMenuType but is a separate type; code that casts
// between the two relies on both lists staying in step.
enum class GameMainPanelType {
  Gallery = 0,
  Daily = 1,
  Mine = 2,
  Activity = 3,
  Story = 4,
  Discovery = 5,
  FaceBookAct = 6
};

// No is 2, so a zero-initialised value means watchVideo; a field that should start without an ad
// has to say so, as RequestPaintPictureArgs does for PictureAdType.
enum class DetailView_ClickBtn_Type { watchVideo = 0, watchInterstitialAD = 1, No = 2 };
enum class PictureAdType { watchVideo = 0, watchInterstitialAD = 1, No = 2 };

enum class ClickDetailBtnName {
  clickClose = 0,
  clickRestart = 1,
  clickPlay = 2,
  clickSave = 3,
  clickShare = 4,
  clickDelete = 5
};
enum class ClickFinshBtnName { clickSave = 0, clickReplay = 1, clickClose = 2, clickShare = 3 };
enum class ClickRetryBtnName { tryAgain = 0, cancel = 1 };
enum class RefreshViewName { topbanner = 0, mainview = 1, dailyview = 2, dailyupdate = 3, mineview = 4 };
enum class ActivityName { christmas = 0, christmas1 = 1, _default = 2 };

enum class PicViewType {
  TopBanner = 0,
  Gallery = 1,
  StoryBook = 2,
  DailyCalendar = 3,
  Daily = 4,
  MyPaint = 5,
  Commend = 6,
  StoryBookDetail = 7
};

enum class DetailBtnType {
  Continue = 0,
  ContinuWithAd = 1,
  Share = 2,
  SharePhoto = 3,
  ShareVideo = 4,
  Save = 5,
  Delete = 6,
  Restart = 7,
  Close = 8,
  Like = 9,
  Replay = 10,
  WaterMark = 11
};
enum class DetailViewType { Detail = 0, Finish = 1, Story = 2 };

enum class ActivityPictureType { Christmas = 0 };
enum class ChristmasActivityPictureStatus { Lock = 0, UnLock = 1, Get = 2 };
enum class ChristmasActivityStatus { UnOpen = 0, CommingSoon = 1, Open = 2, Close = 3 };

// Starts at 1, so a zero-initialised value matches no named step. Numbers overlap between the
// funnel types: 1 is show here but likeUnFinish in the special type.
enum class StatisticsImageFunnelOperationNormalType { show = 1, click = 2, finish = 3, download = 4, share = 5 };
enum class StatisticsImageFunnelOperationSpecialType { likeUnFinish = 1, likeFinish = 2, clikc_ad = 3 };
enum class StatisticsStoryBookOperationType { show = 1, no_cover_click = 2, click = 3, enter = 4 };
// Numbered differently from PicViewType, so a cast between them mislabels the place:
// PicViewType::Daily is 4, which is banner here.
enum class StatisticsImageShowEventType {
  none = 0,
  gallery = 1,
  daily = 2,
  mypainting = 3,
  banner = 4,
  finishFeature = 5,
  story = 6,
  detailStory = 7
};
