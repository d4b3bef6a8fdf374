#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/canvas/text.h"
#include "engine/core/behaviour.h"
#include "engine/core/date_time.h"
#include "engine/core/handle.h"
#include "engine/core/vector.h"
#include "home/discovery/DailyPicItem.h"
#include "home/discovery/PictureData2Daily.h"
#include "ui/lists/AdsorbSrToolArgs.h"
#include "ui/lists/LV_AttachSRTool.h"
#include "ui/shared/IDailyPicksPage.h"

class PictureData;

// The discovery tab's daily picks: today's pick large on top, then the earlier picks in a recycled two-column grid
// by month, newest first, with a month label that follows the scroll. Built once (PanelInit) against the date of
// that moment; every show rebinds the cells, so unlocks and paintings of the meantime show.
//
// On the first day of a month the current month has no section, so no renumbering tells that the list left the
// large cell: there the label follows the content's vertical offset instead, today's month while the large cell
// is in view, the month before (December before January) once the list has scrolled past it.
class DailyPicPage : public engine::Behaviour, public IDailyPicksPage {
 public:
  static constexpr int kCountPerLine = 2;
  static inline engine::Vector2 canvasSize{1080.f, 1920.f};

  engine::Handle<LV_AttachSRTool> dailyPicScrollRect;
  engine::Handle<engine::Text> curMonthText;
  std::vector<engine::Handle<DailyPicItem>> paintedItems;
  engine::Handle<DailyPicItem> paintedBigItem;
  std::vector<PictureData*> myDailyChoicePicDatas;
  std::vector<PictureData2Daily> myDailyChoicePicDatas2;
  PictureData* bigDailyChoicePicData = nullptr;
  PictureData2Daily bigDailyChoicePicData2;
  bool hasBigEntry = false;
  std::map<int, engine::DateTime> m_check_month;
  std::map<int, std::string> m_month_multilanguage;
  float width = 0, height = 0, big_width = 0, big_height = 0;
  bool isDayOne = false;
  bool isInit = false;
  int firstMonth = 1, currentMonth = 1;
  int countPerLine = kCountPerLine;

  void Awake() override;
  void PanelInit() override;
  void OnBeforeShow() override { SetStoryPicItems(); }
  std::string GetMonthMultiLanguage(int month) const;
  void OnStoryPicIDChange(const AdsorbSrToolArgs& args);
  void SetStoryPicItems();
  void Update() override;

 private:
  void SetUpHorizontalItems();
  void RefreshPictureInfos();
  void ShowMonth(int month);
  const PictureData2Daily* Entry(int index) const;
};
