/*
 * Shows the daily picks as one large cell for today above a scrolling grid of earlier days, with a
 * label naming the month in view. PanelInit lays out the grid, builds the reused cells and the
 * dated entries, then sets the label. Scrolling calls OnStoryPicIDChange, which repaints the moved
 * cell and changes the label at month borders. Update handles the one border those events can't
 * report, on the first day of a month.
 */
#include "home/discovery/DailyPicPage.h"

#include "content/catalogue/DataHelper.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/log.h"
#include "framework/GameUtil.h"
#include "framework/time/LocalTime.h"
#include "home/discovery/DailyPicEntries.h"
#include "home/discovery/DiscoveryLayout.h"
#include "home/discovery/DiscoveryPool.h"

// Fills the names that GetMonthMultiLanguage looks up and passes on for translation. It has to run
// before PanelInit sets the label, or the label shows a bare number such as "3".
void DailyPicPage::Awake() {
  static const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};
  for (int m = 1; m <= 12; ++m) m_month_multilanguage[m] = kMonths[m - 1];
}

std::string DailyPicPage::GetMonthMultiLanguage(int month) const {
  const auto it = m_month_multilanguage.find(month);
  return it == m_month_multilanguage.end() ? std::to_string(month) : DataHelper::GetLocalizationText(it->second);
}

void DailyPicPage::ShowMonth(int month) {
  currentMonth = month;
  if (engine::Text* t = curMonthText.Get()) t->set_text(GetMonthMultiLanguage(month));
}

void DailyPicPage::PanelInit() {
  SetUpHorizontalItems();
  if (LV_AttachSRTool* list = dailyPicScrollRect.Get()) list->onIDChanged.Add(this, &DailyPicPage::OnStoryPicIDChange);
  firstMonth = LocalTime::Now().Month();
  ShowMonth(firstMonth);
}

void DailyPicPage::SetUpHorizontalItems() {
  LV_AttachSRTool* list = dailyPicScrollRect.Get();
  engine::RectTransform* content = nullptr;
  if (list && list->sr.Get()) content = list->sr->content.Get();
  // Child 0 of the content is the cell template and child 1 the large cell, so both must exist.
  // Leaving here keeps isInit false, which also keeps Update idle.
  if (!list || !content || content->transform()->childCount() < 2) {
    engine::WriteLog(engine::LogType::Warning,
                     "DailyPicPage: the grid, its cell template or its large cell is missing");
    return;
  }
  const auto [W, H] = GameUtil::GetUICanvasSize();
  canvasSize = {W, H};
  auto* cellTemplate = content->transform()->GetChild(0)->sceneObject()->GetComponent<engine::RectTransform>();
  auto* bigCell = content->transform()->GetChild(1)->sceneObject()->GetComponent<engine::RectTransform>();
  const engine::Vector2 templateSize = cellTemplate ? cellTemplate->size_delta() : engine::Vector2{1, 1};
  // Width over height. A missing template counts as 1 by 1, and a height of zero falls back to 1
  // instead of dividing by it.
  const float aspect = templateSize.y > 0 ? templateSize.x / templateSize.y : 1.f;
  const DailyPicLayout layout = MakeDailyPicLayout(W, H, aspect, countPerLine);
  width = layout.w;
  height = layout.h;
  big_width = layout.big_width;
  big_height = layout.big_height;
  // A tab sets the page up before its window is placed, when no parent has a size yet: a grid stretched across its
  // parent spans the canvas by itself then, and a width taken against the zero parent would double it once placed.
  if (auto* own = list->sceneObject()->GetComponent<engine::RectTransform>())
    if (own->parent_rect() && own->parent_rect()->size().x > 0.f)
      own->set_size_with_current_anchors(engine::Axis::Horizontal, W);
  if (bigCell) {
    bigCell->set_size_delta({big_width, big_height});
    bigCell->set_anchored_position(layout.bigPosition);
    paintedBigItem = engine::Handle<DailyPicItem>(bigCell->sceneObject()->GetComponent<DailyPicItem>());
  }
  list->paddingHead = layout.paddingHead;
  list->paddingTail = layout.paddingTail;
  list->spacing = layout.spacing;
  list->maxShowCount = layout.PoolSize();
  list->countPerLine = countPerLine;
  paintedItems = BuildDiscoveryPool<DailyPicItem>(*list, cellTemplate, layout);
  // The entries have to be built before the next line counts them; the count includes
  // placeholders, because they take up slots in the grid.
  RefreshPictureInfos();
  list->realTarCount = static_cast<int>(myDailyChoicePicDatas2.size());
  list->Init();
  list->SetContentSize();
  SetStoryPicItems();
  list->Set2TargetPos(0);
  isInit = true;
}

void DailyPicPage::RefreshPictureInfos() {
  myDailyChoicePicDatas.clear();
  // Works on a copy, so the sorting in BuildDailyPicEntries leaves the catalogue's own list in its
  // order.
  if (const std::vector<PictureData*>* all = DataHelper::GetDailyChoicePicDatas()) myDailyChoicePicDatas = *all;
  DailyPicEntries built = BuildDailyPicEntries(myDailyChoicePicDatas, LocalTime::Now());
  myDailyChoicePicDatas.clear();
  myDailyChoicePicDatas2 = std::move(built.entries);
  m_check_month = std::move(built.checkMonth);
  isDayOne = built.isDayOne;
  // Remembered separately because bigDailyChoicePicData2 is a default entry when there are no
  // pictures.
  hasBigEntry = built.big.has_value();
  bigDailyChoicePicData2 = built.big.value_or(PictureData2Daily{});
  bigDailyChoicePicData = bigDailyChoicePicData2.m_data;
  currentMonth = LocalTime::Now().Month();
}

const PictureData2Daily* DailyPicPage::Entry(int index) const {
  if (index < 0 || index >= static_cast<int>(myDailyChoicePicDatas2.size())) return nullptr;
  // Points into the vector, so it holds only until RefreshPictureInfos replaces the entries.
  return &myDailyChoicePicDatas2[static_cast<size_t>(index)];
}

void DailyPicPage::SetStoryPicItems() {
  LV_AttachSRTool* list = dailyPicScrollRect.Get();
  if (myDailyChoicePicDatas2.empty()) {
    for (auto& item : paintedItems)
      if (DailyPicItem* cell = item.Get(); cell && cell->sceneObject()->ActiveSelf())
        cell->sceneObject()->SetActive(false);
    // With a single picture there are no grid entries, but today's large cell still has to be
    // painted.
    if (hasBigEntry)
      if (DailyPicItem* big = paintedBigItem.Get()) big->SetItem(&bigDailyChoicePicData2, true);
    return;
  }
  if (DailyPicItem* big = paintedBigItem.Get()) big->SetItem(&bigDailyChoicePicData2, true);
  const std::vector<int>* ids = list ? &list->itemsId() : nullptr;
  for (size_t k = 0; k < paintedItems.size(); ++k) {
    DailyPicItem* cell = paintedItems[k].Get();
    if (!cell) continue;
    const int p = ids && k < ids->size() ? (*ids)[k] : static_cast<int>(k);
    const PictureData2Daily* entry = Entry(p);
    // Placeholders are entries too, so their cell is switched on here and then hidden again by
    // SetItem.
    if (entry && !cell->sceneObject()->ActiveSelf()) cell->sceneObject()->SetActive(true);
    cell->SetItem(entry, false);
  }
}

void DailyPicPage::OnStoryPicIDChange(const AdsorbSrToolArgs& args) {
  if (args.itemIndex >= 0 && args.itemIndex < static_cast<int>(paintedItems.size()))
    if (DailyPicItem* cell = paintedItems[static_cast<size_t>(args.itemIndex)].Get())
      cell->SetItem(Entry(args.afterID), false);
  // The keys of m_check_month are the last slots of the month sections. Moving forward, a cell
  // that gives up such a slot means its month has left the view, so the label goes one month on
  // into the past: if slot 3 ends March, leaving it shows February. Moving back, a cell that takes
  // slot 3 again brings March back. The stored dates are firsts of a month, so January steps to
  // December.
  if (args.beforeID < args.afterID) {
    if (const auto it = m_check_month.find(args.beforeID); it != m_check_month.end())
      ShowMonth(it->second.AddMonths(-1).Month());
  } else if (const auto it = m_check_month.find(args.afterID); it != m_check_month.end()) {
    ShowMonth(it->second.Month());
  }
}

// On the 1st the current month consists of the large cell alone and has no key in m_check_month,
// so its border is found by the scroll offset. On 1 March the label turns to February once the
// content has moved further than the large cell's height, and back to March on return.
void DailyPicPage::Update() {
  if (!isInit || !isDayOne) return;
  LV_AttachSRTool* list = dailyPicScrollRect.Get();
  if (!list || !list->sr.Get() || !list->sr->content.Get()) return;
  const float offset = list->sr->content->anchored_position().y;
  const bool pastLargeCell = offset > big_height;
  // Acts only while the label still names the current month, so it neither rewrites the text every
  // frame nor overrides an older month set by OnStoryPicIDChange.
  if (pastLargeCell && currentMonth == firstMonth) ShowMonth(MonthBefore(firstMonth));
  else if (!pastLargeCell && currentMonth != firstMonth) ShowMonth(firstMonth);
}
