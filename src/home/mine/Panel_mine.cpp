/*
 * Shows the player's pictures as a scrolling grid that reuses its cells. LoadMyInfo fills myinfo,
 * and a cell's currentIndex, set by PlaceCell, says which record Fill draws in it. Rows live in
 * _dictToShowingItem under keys that count from 1; scrolling moves rows that leave the window into
 * tempItemList, and BuildRow takes cells from there for the rows that come in. Start must run
 * before any refresh, because it sets the column count and cell sizes that the layout divides by
 * and multiplies with. After a deletion or a repaint the list is reloaded and the rows are
 * renumbered from the top.
 */
#include "home/mine/Panel_mine.h"

#include <cmath>
#include <cstdio>

#include "content/catalogue/DataHelper.h"
#include "content/catalogue/DynamicDataHelper.h"
#include "content/catalogue/LikeData.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "framework/GameUtil.h"
#include "framework/SpTools.h"
#include "framework/hubs/UIAction.h"
#include "framework/hubs/UIActionArgs.h"
#include "storage/LV_PicExtension.h"
#include "storage/LV_PlayerSaveConfig.h"
#include "ui/LV_CornerRadius.h"
#include "ui/widgets/LV_BigValueTool.h"

namespace {

// Number of rows created up front, whatever the record count; with two columns that is 12 cells,
// and the surplus ones are inactive.
constexpr int kFirstRows = 6;
const engine::Color kLikedColor{0.98039216f, 0.5254902f, 0.74509805f, 1.f};

engine::RectTransform* RectOf(engine::Component* c) {
  return c ? c->sceneObject()->GetComponent<engine::RectTransform>() : nullptr;
}

// Compares first, so an object already in the wanted state isn't switched again.
void SetActive(engine::Component* c, bool shown) {
  if (c && c->sceneObject()->ActiveSelf() != shown) c->sceneObject()->SetActive(shown);
}

}  // namespace

// The first enable just sets the flag, since the first load belongs to Start, which sets the
// column count. Later enables reload the list and redraw the cells.
void Panel_mine::OnEnable() {
  if (!isInit) {
    isInit = true;
    return;
  }
  LoadMyInfo();
  RefreshData();
}

void Panel_mine::Start() {
  likeColor = {0.3137255f, 0.3137255f, 0.3137255f, 1.f};
  const auto [W, H] = GameUtil::GetUICanvasSize();
  // A wide canvas gets a third column: 1536 x 2048 gives 0.75 and three, 1080 x 1920 gives 0.5625
  // and two. A height of 0 falls back to two.
  _columnMax = H > 0 && W / H > 0.65f ? 3 : 2;
  UIAction::onClickBottomMenue.Add(this, &Panel_mine::OnClickBottomMenue);
  UIAction::onClickDeleteMyPaint.Add(this, &Panel_mine::OnClickDeleteMyPaint);
  UIAction::onClickRePaint.Add(this, &Panel_mine::OnClickRePaint);
  UIAction::onClickBackMenue.Add(this, &Panel_mine::OnClickBackMenue);
  UIAction::onRefreshViewData.Add(this, &Panel_mine::OnRefreshViewData);
  UIAction::onBottomMenuDoubleClick.Add(this, &Panel_mine::OnBottomMenuDoubleClick);
  screenWidth = W;
  contentPaddingX = 50;
  menuGoHeight += 110;
  if (GameUtil::IsIPhoneX() == UIAction::isOpenIphoneXContent) menuGoHeight += 102;
  // There is one 50-unit gap more than there are columns, counting both edges: (1080 - 150) / 2 =
  // 465 for two columns. The cell is then 465 x 530, the extra 65 being height below the square.
  const float c = (screenWidth - 50.f * static_cast<float>(_columnMax + 1)) / static_cast<float>(_columnMax);
  // The two start equal but part below: m_itemSize stays the size given to a cell, while
  // _itemSize.y becomes the distance between rows, here 530 + 50 = 580.
  m_itemSize = _itemSize = {c, 65 + c};
  if (engine::ScrollRect* sr = _scrollRect.Get()) sr->on_value_changed.Add(this, &Panel_mine::OnScrollValueChanged);
  LoadMyInfo();
  // 25 units of room above and below each row: the row pitch is set once; later recounts keep it.
  _itemSize.y += 50;
  UpdateContentHeight();
  InitScrollView();
  // The cells were just filled as First; this pass fills them again as Refresh and also sets the
  // empty-list image.
  RefreshData();
  if (engine::Image* bg = mineBg.Get(); bg && UIAction::activityClass) {
    switch (UIAction::activityClass->activityName) {
      case ActivityName::christmas: bg->set_color({0.8666667f, 0.89411765f, 0.94509804f, 1.f}); break;
      case ActivityName::christmas1: bg->set_color({0.9254902f, 0.8784314f, 0.9098039f, 1.f}); break;
      default: break;
    }
  }
}

// Mirrors the UIAction subscriptions made in Start; one added there needs its removal here, or the
// hub would keep calling a destroyed panel.
void Panel_mine::OnDestroy() {
  UIAction::onClickBottomMenue.Remove(this, &Panel_mine::OnClickBottomMenue);
  UIAction::onClickDeleteMyPaint.Remove(this, &Panel_mine::OnClickDeleteMyPaint);
  UIAction::onClickRePaint.Remove(this, &Panel_mine::OnClickRePaint);
  UIAction::onClickBackMenue.Remove(this, &Panel_mine::OnClickBackMenue);
  UIAction::onRefreshViewData.Remove(this, &Panel_mine::OnRefreshViewData);
  UIAction::onBottomMenuDoubleClick.Remove(this, &Panel_mine::OnBottomMenuDoubleClick);
}

// Cleared first, so a load without a result leaves an empty list rather than the old records.
void Panel_mine::LoadMyInfo() {
  myinfo.clear();
  if (auto all = DataHelper::GetAllMyPic(false)) myinfo = std::move(*all);
}

void Panel_mine::UpdateContentHeight() {
  const int count = static_cast<int>(myinfo.size());
  // Rounds up, so a partial last row counts: 7 pictures in 2 columns give (7 + 1) / 2 = 4 rows,
  // and none give 0.
  _itemAllRowCount = (count + _columnMax - 1) / _columnMax;
  if (engine::RectTransform* content = _content.Get())
    content->set_size_delta(
        {content->size_delta().x, myTopViewHeight + menuGoHeight + _itemSize.y * static_cast<float>(_itemAllRowCount)});
}

MinePrafabs* Panel_mine::NewCell() {
  MinePrafabs* cell = engine::Instantiate(_item.Get(), _content.Get() ? _content->transform() : nullptr);
  if (!cell) return nullptr;
  if (engine::RectTransform* r = RectOf(cell)) r->set_size_delta(m_itemSize);
  return cell;
}

void Panel_mine::PlaceCell(MinePrafabs& cell, int key, int column) {
  cell.currentIndex = column + _columnMax * (key - 1);
  const float centre = static_cast<float>(_columnMax - 1) / 2.f;
  const float x = (static_cast<float>(column) - centre) * (_itemSize.x + static_cast<float>(contentPaddingX));
  const float y = -static_cast<float>(key) * _itemSize.y - topOffset;
  if (engine::RectTransform* r = RectOf(&cell)) r->set_anchored_position({x, y});
}

void Panel_mine::InitScrollView() {
  if (!_item.Get() || !_content.Get()) {
    engine::WriteLog(engine::LogType::Warning, "Panel_mine: the cell template or the content is missing");
    return;
  }
  const int count = static_cast<int>(myinfo.size());
  for (int k = 1; k <= kFirstRows; ++k) {
    std::vector<engine::Handle<MinePrafabs>> row;
    for (int j = 0; j < _columnMax; ++j) {
      MinePrafabs* cell = NewCell();
      if (!cell) continue;
      // The thumbnail is a square as wide as the picture root, or as the cell if there is no root.
      // That side is kept in picSizeData, which Fill uses to restore the size of unfinished
      // pictures.
      float w = m_itemSize.x;
      if (engine::Transform* root = cell->imgRoot.Get())
        if (auto* r = root->sceneObject()->GetComponent<engine::RectTransform>()) w = r->size().x;
      if (engine::RectTransform* thumb = RectOf(cell->_rawImage.Get())) {
        thumb->set_size_delta({w, w});
        thumb->set_anchored_position({0, -w / 2 + 6.5f});
      }
      picSizeData = {w, w};
      PlaceCell(*cell, k, j);
      // Publishes the position of the very first cell's background for use outside this panel.
      if (cell->currentIndex == 0)
        if (engine::Image* bg = cell->_imgBg.Get()) UIAction::mineViewFirstPos = bg->transform()->position();
      if (cell->currentIndex < count) Fill(*cell, FillKind::First);
      else cell->sceneObject()->SetActive(false);
      row.emplace_back(cell);
    }
    _dictToShowingItem[k] = std::move(row);
  }
}

void Panel_mine::Fill(MinePrafabs& cell, FillKind kind) {
  const int index = cell.currentIndex;
  // A stale or out-of-range index leaves the cell as it was; hiding such cells is up to the
  // callers.
  if (index < 0 || index >= static_cast<int>(myinfo.size()) || !myinfo[static_cast<size_t>(index)]) return;
  const MyPictureInfo& info = *myinfo[static_cast<size_t>(index)];
  const std::string id = SaveTextOf(info.picNameID);
  // Set before the load starts, because the callback compares it with its own id to detect that
  // the cell has been bound to another picture meanwhile.
  cell._index = id;
  // Off until OnTexture decides again, so a reused cell doesn't apply the last picture's colour
  // lookup to the new one.
  if (LV_CornerRadius* corner = cell.m_uiCornerRadius.Get()) corner->set_replacementEnable(false);
  engine::RawImage* view = cell._rawImage.Get();
  // A reused cell may still show another picture, so it is emptied and the loading mark shown
  // until the texture arrives. A First fill works on a new cell and skips this.
  if (kind != FillKind::First) {
    LV_PicExtension::SetTexture(view, nullptr);
    SetActive(cell.loadingImg.Get(), true);
  }
  if (view) {
    engine::Handle<MinePrafabs> self(&cell);
    engine::Handle<Panel_mine> page(this);
    // Passed on to OnTexture, where a First fill allows colour replacement just for the
    // NoPaint_Low kind of texture.
    const bool needLineArt = kind == FillKind::First;
    auto arrived = [self, page, id, needLineArt](engine::Texture2DPtr texture, PicTextureType type) {
      MinePrafabs* c = self.Get();
      Panel_mine* p = page.Get();
      // A thumbnail of an earlier binding is not this cell's picture any more.
      if (!c || !p || c->_index != id) return;
      p->OnTexture(*c, std::move(texture), type, needLineArt);
    };
    LV_PicExtension::LoadPictureSmart(view, id, PicSourceType::Default,
                                      kind == FillKind::Refresh ? LV_LoadSort::High : LV_LoadSort::Normal, arrived);
  }
  const LikeData* like = DynamicDataHelper::GetPicLikeData(id);
  // A picture without like data shows "0".
  if (engine::Text* t = cell.likeCount.Get())
    t->set_text(like ? LV_BigValueTool::ChangeBigValue_To_String(like->likeCount) : "0");
  if (engine::Image* heart = cell.likeImg.Get()) {
    const bool liked = DataHelper::IsPicMyLike(id);
    heart->set_sprite(SpTools::GetSprite(liked ? "已点赞" : "未点赞", "ui_main"));
    heart->set_color(liked ? kLikedColor : likeColor);
  }
  engine::RectTransform* thumb = RectOf(view);
  // Both branches set every state the other one changes (mark, progress, flag, thumbnail size),
  // because a recycled cell may come from either kind.
  if (DataHelper::IsPictureHasFinished(id)) {
    SetActive(cell._finishImg.Get(), true);
    if (thumb) thumb->set_size_delta({picSizeData.x - finishOffset, picSizeData.y - finishOffset});
    SetActive(cell._progressImg.Get(), false);
    cell.isFinish = true;
  } else {
    SetActive(cell._finishImg.Get(), false);
    cell.isFinish = false;
    if (thumb) thumb->set_size_delta(picSizeData);
    SetActive(cell._progressImg.Get(), true);
    char percent[32];
    // Progress is a fraction: 0.256 is shown as "25.6%".
    std::snprintf(percent, sizeof percent, "%.1f%%", static_cast<double>(info.paintProgress) * 100.0);
    if (engine::Text* t = cell.progressText.Get()) t->set_text(percent);
  }
}

void Panel_mine::OnTexture(MinePrafabs& cell, engine::Texture2DPtr texture, PicTextureType kind, bool needLineArt) {
  // Without a texture the loading mark stays and, through the test below, the replacement is
  // switched off.
  if (texture) {
    LV_PicExtension::SetTexture(cell._rawImage.Get(), texture);
    SetActive(cell.loadingImg.Get(), false);
  }
  LV_CornerRadius* corner = cell.m_uiCornerRadius.Get();
  if (!corner) return;
  const IPicData* data = DataHelper::GetGenericPicData(cell._index);
  const int type = data ? data->GetColorReplacementType() : -1;
  // Replacement type t takes lookup t - 1: a type below 1, or a cell without lookups, has none to take.
  const bool on = data && texture && type >= 1 && !cell.m_templateTexs.empty() &&
                  !DataHelper::IsPictureHasPainted(cell._index) &&
                  (!needLineArt || kind == PicTextureType::NoPaint_Low);
  if (on) {
    const size_t n = cell.m_templateTexs.size();
    // Types beyond the number of lookups wrap round: with 3 lookups, type 5 takes (5 - 1) % 3 = 1,
    // the second one.
    corner->set_colorReplacementTex(cell.m_templateTexs[static_cast<size_t>(type - 1) % n]);
    corner->set_replacementEnable(true);
  } else {
    corner->set_replacementEnable(false);
  }
}

// Redraws the cells where they stand and hides those past the end of the list; it neither moves
// nor creates any. It uses myinfo as it is, so callers that need new records run LoadMyInfo first.
void Panel_mine::RefreshData() {
  const int count = static_cast<int>(myinfo.size());
  if (engine::SceneObject* empty = m_emptyImage.Get()) empty->SetActive(count == 0);
  UpdateContentHeight();
  for (auto& [key, row] : _dictToShowingItem) {
    for (auto& handle : row) {
      MinePrafabs* cell = handle.Get();
      if (!cell) continue;
      if (cell->currentIndex >= count) {
        cell->sceneObject()->SetActive(false);
      } else {
        cell->sceneObject()->SetActive(true);
        Fill(*cell, FillKind::Refresh);
      }
    }
  }
}

// The map runs in key order, so rows 4, 5 and 6 become 1, 2 and 3 without changing their sequence.
// A cell that no longer exists takes up no column. The new indices need new contents, hence the
// refresh at the end.
void Panel_mine::RefreshItemIndex() {
  std::map<int, std::vector<engine::Handle<MinePrafabs>>> renumbered;
  int key = 1;
  for (auto& [oldKey, row] : _dictToShowingItem) {
    int column = 0;
    for (auto& handle : row)
      if (MinePrafabs* cell = handle.Get()) PlaceCell(*cell, key, column++);
    renumbered[key++] = std::move(row);
  }
  _dictToShowingItem = std::move(renumbered);
  RefreshData();
}

void Panel_mine::OnScrollValueChanged(engine::Vector2 /*value*/) {
  engine::RectTransform* content = _content.Get();
  // The pitch is a divisor below, so zero or less stops here.
  if (!content || RowPitch() <= 0) return;
  const float viewHeight = _viewRect.Get() ? _viewRect->size().y : 0.f;
  const float o = content->anchored_position().y;
  // Offsets beyond either end, as in an elastic overscroll, don't change the rows.
  if (o < 0 || o > content->size().y - viewHeight) return;
  // Rounds up: with a pitch of 580, offset 0 gives 0, 1 to 580 give 1, and 600 gives 2.
  OnItemListChange(static_cast<int>(std::ceil(o / RowPitch())));
}

// The cells go into the pool as they are, still active and in place, until BuildRow moves them. A
// key without a row is ignored.
void Panel_mine::RecycleRow(int key) {
  auto it = _dictToShowingItem.find(key);
  if (it == _dictToShowingItem.end()) return;
  for (auto& cell : it->second) tempItemList.push_back(cell);
  _dictToShowingItem.erase(it);
}

void Panel_mine::BuildRow(int key) {
  const int count = static_cast<int>(myinfo.size());
  std::vector<engine::Handle<MinePrafabs>> row;
  for (int j = 0; j < _columnMax; ++j) {
    MinePrafabs* cell = nullptr;
    // Skips pooled handles whose cell is gone; a new cell is made once the pool has run dry.
    while (!cell && !tempItemList.empty()) {
      cell = tempItemList.front().Get();
      tempItemList.pop_front();
    }
    if (!cell) cell = NewCell();
    if (!cell) continue;
    PlaceCell(*cell, key, j);
    if (cell->currentIndex < count) {
      cell->sceneObject()->SetActive(true);
      Fill(*cell, FillKind::Scrolled);
    } else {
      // The places after the last record of a partial row keep their cells, hidden, so the row
      // remains complete for its next use.
      cell->sceneObject()->SetActive(false);
    }
    row.emplace_back(cell);
  }
  _dictToShowingItem[key] = std::move(row);
}

void Panel_mine::OnItemListChange(int first) {
  if (first == lastIndex) return;
  const int H = _hideRowCount, S = _showRowCount;
  bool complete = true;
  if (lastIndex < first) {
    // Rows are recycled before new ones are built, so their cells can be reused at once. With H =
    // 1, S = 4 and first = 5, rows up to 3 are released and 4 to 8 are ensured.
    for (int k = first - H - (S + 2 * H); k <= first - H - 1; ++k) RecycleRow(k);
    for (int k = first - H; k <= first + S - 1; ++k) {
      if (k < 1 || k > _itemAllRowCount) {
        complete = false;
        break;
      }
      if (!_dictToShowingItem.contains(k)) BuildRow(k);
    }
  } else {
    // The way up mirrors this: with the same numbers, rows 10 and 11 are released and 9 down to 5
    // are ensured.
    for (int k = first + H + S; k <= first + 3 * H + S - 1; ++k) RecycleRow(k);
    for (int k = first + S; k >= first; --k) {
      if (k < 1 || k > _itemAllRowCount) {
        complete = false;
        break;
      }
      if (!_dictToShowingItem.contains(k)) BuildRow(k);
    }
  }
  // If the loop met a row number outside the list, lastIndex stays, so the next scroll event at
  // this position runs through the rows again. Rows already in the map aren't built twice.
  if (complete) lastIndex = first;
}

void Panel_mine::ScrollToTop() {
  if (engine::ScrollRect* sr = _scrollRect.Get()) sr->set_vertical_normalized_position(1.f);
}

void Panel_mine::OnClickBottomMenue(std::shared_ptr<ClickBottomMenueArgs> args) {
  if (!args || args->munueIndex != 2) return;
  if (engine::ScrollRect* sr = _scrollRect.Get()) {
    // A running scroll is stopped first, so the list doesn't glide on while its contents are
    // replaced.
    sr->set_velocity({0, 0});
    sr->stop_movement();
  }
  LoadMyInfo();
  RefreshData();
}

// The height comes before the scroll, because the normalised position is relative to it, and the
// rows are renumbered last so that row 1 stands where the view now is.
void Panel_mine::AfterListChange() {
  LoadMyInfo();
  UpdateContentHeight();
  ScrollToTop();
  RefreshItemIndex();
}

void Panel_mine::OnClickDeleteMyPaint(std::shared_ptr<ClickDeleteMyPaintArgs> /*args*/) { AfterListChange(); }
void Panel_mine::OnClickRePaint(std::shared_ptr<ClickRePaintArgs> /*args*/) { AfterListChange(); }

void Panel_mine::OnBottomMenuDoubleClick(std::shared_ptr<BottomMenuDoubleClickArgs> args) {
  // The signal goes out for other menu entries too, and may come while this panel is hidden; both
  // cases are ignored. The redraw below uses the records already loaded.
  if (!args || !sceneObject()->ActiveInHierarchy() || args->menuType != BottomMainMenuType::Mine) return;
  ScrollToTop();
  RefreshData();
}

void Panel_mine::OnClickBackMenue(std::shared_ptr<ClickBackMenueArgs> /*args*/) {}
void Panel_mine::OnRefreshViewData(std::shared_ptr<RefreshViewDataArgs> /*args*/) {}
