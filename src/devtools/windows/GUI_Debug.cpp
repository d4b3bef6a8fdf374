/*
 * Shows the log buffer as a virtual list: lines outside the view count towards the content height
 * but need no row of their own. Build lays out the buffered lines, OnNewLine extends the list, and
 * OnScroll moves rows between m_itemList and m_poolList as the content moves. Rows in m_itemList
 * are kept in index order, and each new position is derived from a neighbour's position and text
 * height. RefreshEnds must follow changes to m_itemList, because the next scroll or new line
 * starts from the cached end rows.
 */
#include "devtools/windows/GUI_Debug.h"

#include <algorithm>
#include <string>

#include "devtools/log/LorviDebug.h"
#include "engine/core/instantiate.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

void GUI_Debug::OnInitProperty(UIWindowProperty& property) {
  property.windowType = UIWindowType::Debug;
  property.bgMaskMode = UIWindowBgMaskMode::None;
  property.allowBecomeTopWindow = false;
}

// The pool goes inactive so that rows parked under it are not displayed, and the template is only
// ever copied. The list itself starts closed until debugBtn toggles it.
void GUI_Debug::OnInit() {
  if (engine::RectTransform* p = pool.Get()) p->sceneObject()->SetActive(false);
  if (engine::ScrollRect* s = scrollRect.Get()) s->sceneObject()->SetActive(false);
  if (LV_LogText* t = template_item.Get()) t->sceneObject()->SetActive(false);
}

void GUI_Debug::OnInitEnd() {
  LV_LogText* tmpl = template_item.Get();
  engine::RectTransform* p = pool.Get();
  // The measuring row must exist before Build, which otherwise gets a height of 0 for the lines
  // beyond the viewport. It takes the content's width so that text wraps, and therefore measures,
  // as it would in a visible row.
  if (tmpl && p) {
    auto* backup = engine::Instantiate(tmpl, p->transform());
    backup->sceneObject()->SetName("backupItem");
    backup->Init();
    if (engine::RectTransform* rt = backup->rectTransform())
      rt->set_size_delta({Content() ? Content()->rect().width : rt->rect().width, rt->size_delta().y});
    m_backupItem = backup;
  }
  Build();
  // Both subscriptions come after Build: lines already in the buffer are laid out there, and only
  // later ones arrive through OnNewLine, so none is counted twice.
  if (engine::ScrollRect* s = scrollRect.Get())
    m_ScrollConnection = s->on_value_changed.Connect([this](engine::Vector2) {
      if (engine::RectTransform* c = Content()) OnScroll(c->anchored_position());
    });
  m_LogHandler = LorviDebug::AddLogTextChanged([this](const LV_LogData& data) { OnNewLine(data); });
}

// Both callbacks capture this window, so they have to be detached before it goes away. Zeroing the
// handler id makes a second call harmless.
void GUI_Debug::OnDestroyWindow() {
  if (m_LogHandler) LorviDebug::RemoveLogTextChanged(m_LogHandler);
  m_LogHandler = 0;
  m_ScrollConnection.Disconnect();
}

void GUI_Debug::OnClickButton(engine::SceneObject* button) {
  if (!button) return;
  if (debugBtn.Get() && button == debugBtn->sceneObject()) {
    if (engine::ScrollRect* s = scrollRect.Get()) s->sceneObject()->SetActive(!s->sceneObject()->ActiveSelf());
  } else if (clearBtn.Get() && button == clearBtn->sceneObject()) {
    ClearList();
  }
}

engine::RectTransform* GUI_Debug::Content() {
  engine::ScrollRect* s = scrollRect.Get();
  return s ? s->content.Get() : nullptr;
}

// Uses the scroll rect's own height when no viewport is assigned, and 0 when there is nothing to
// measure.
float GUI_Debug::ViewportHeight() {
  engine::ScrollRect* s = scrollRect.Get();
  if (!s) return 0;
  if (engine::RectTransform* v = s->viewport.Get()) return v->rect().height;
  auto* own = s->sceneObject()->GetComponent<engine::RectTransform>();
  return own ? own->rect().height : 0;
}

// Fills the hidden row just long enough to read its text height, without taking a row from the
// pool. Spacing is not included; callers add spaceY themselves.
float GUI_Debug::MeasureLine(const LV_LogData& data) {
  LV_LogText* backup = m_backupItem.Get();
  if (!backup) return 0;
  backup->RefreshData(data);
  const float h = backup->textHeight();
  backup->Clear();
  return h;
}

// Reuses the most recently returned row, discarding pool handles whose row no longer exists, and
// instantiates the template only when the pool runs out. The result can be null, and the caller
// must set the data and position, since a reused row keeps its old index and place.
LV_LogText* GUI_Debug::TakeRow() {
  engine::RectTransform* content = Content();
  while (!m_poolList.empty()) {
    LV_LogText* row = m_poolList.back().Get();
    m_poolList.pop_back();
    if (!row) continue;
    row->transform()->SetParent(content ? content->transform() : nullptr, engine::Keep::Local);
    row->sceneObject()->SetActive(true);
    return row;
  }
  LV_LogText* tmpl = template_item.Get();
  if (!tmpl || !content) return nullptr;
  LV_LogText* row = engine::Instantiate(tmpl, content->transform());
  row->sceneObject()->SetActive(true);
  row->Init();
  // The row is stretched to the content's width because its text height depends on where lines
  // wrap.
  if (engine::RectTransform* rt = row->rectTransform()) rt->set_size_delta({content->rect().width, rt->size_delta().y});
  ++m_RowsMade;
  return row;
}

// Does not touch m_itemList: the caller must remove the row there as well, or it would be both in
// use and available for reuse.
void GUI_Debug::GiveBack(LV_LogText* row) {
  if (!row) return;
  row->Clear();
  if (engine::RectTransform* p = pool.Get()) row->transform()->SetParent(p->transform(), engine::Keep::Local);
  m_poolList.emplace_back(row);
}

void GUI_Debug::RefreshEnds() {
  m_firstItem = m_itemList.empty() ? engine::Handle<LV_LogText>() : m_itemList.front();
  m_lastItem = m_itemList.empty() ? engine::Handle<LV_LogText>() : m_itemList.back();
}

// The height is the running total plus a bottom margin: with bottomOffsetY 100 and m_curHeight 270
// the content is 370 high, and an empty list still keeps the 100.
void GUI_Debug::SetContentHeight() {
  if (engine::RectTransform* c = Content()) c->set_size_delta({c->size_delta().x, bottomOffsetY + m_curHeight});
}

void GUI_Debug::ShowCount() {
  if (engine::Text* t = lb_count.Get()) t->set_text(std::to_string(LorviDebug::LogCacheCount()));
}

void GUI_Debug::Build() {
  engine::RectTransform* content = Content();
  if (content) content->set_anchored_position({0, 0});
  const float viewport = ViewportHeight();
  float h = 0;
  for (int i = 0;; ++i) {
    const LV_LogData* line = LorviDebug::GetLogText(i);
    if (!line) break;
    float lineHeight = 0;
    if (h < viewport) {
      LV_LogText* row = TakeRow();
      if (!row) break;
      row->RefreshData(i, *line);
      // Rows hang from the top of the content, so positions further down are negative.
      row->rectTransform()->set_anchored_position({0, -h});
      m_itemList.emplace_back(row);
      lineHeight = row->textHeight();
    } else {
      lineHeight = MeasureLine(*line);
    }
    h += lineHeight + spaceY;
  }
  RefreshEnds();
  m_curHeight = h;
  SetContentHeight();
  ShowCount();
}

void GUI_Debug::OnNewLine(const LV_LogData& data) {
  engine::RectTransform* content = Content();
  const float contentY = content ? content->anchored_position().y : 0;
  LV_LogText* last = m_lastItem.Get();
  float lineHeight = 0;
  if (last && last->rectTransform()->anchored_position().y + contentY < -ViewportHeight()) {
    lineHeight = MeasureLine(data);
  } else if (LV_LogText* row = TakeRow()) {
    const int index = last ? last->index() + 1 : 0;
    row->RefreshData(index, data);
    const float y = last ? last->rectTransform()->anchored_position().y - last->textHeight() - spaceY : 0;
    row->rectTransform()->set_anchored_position({0, y});
    m_itemList.emplace_back(row);
    RefreshEnds();
    lineHeight = row->textHeight();
  }
  m_curHeight += lineHeight + spaceY;
  SetContentHeight();
  ShowCount();
}

void GUI_Debug::OnScroll(engine::Vector2 position) {
  // Blocks re-entry, since moving rows during a pass could raise another position event while
  // m_itemList is half updated.
  if (m_Scrolling) return;
  m_Scrolling = true;
  const float viewport = ViewportHeight();
  const int count = LorviDebug::LogCacheCount();
  auto y = [](LV_LogText* r) { return r->rectTransform()->anchored_position().y; };
  // Adding position.y converts a row's place in the content to its place relative to the
  // viewport's top. A row at -300 that is 40 high, with the content at 350, has its bottom at 10,
  // so it has left the view at the top.
  auto bottomAboveTop = [&](LV_LogText* r) { return y(r) - r->textHeight() + position.y > 0; };
  // In a viewport of 600, a row at -700 with the content at 50 has its top at -650, which is below
  // the bottom edge.
  auto topBelowBottom = [&](LV_LogText* r) { return y(r) + position.y < -viewport; };
  auto dropAboveTop = [&] {
    // At least one row always stays, because the fill loops need its index and position to place
    // the next one. The same holds at the other end.
    while (m_itemList.size() > 1 && bottomAboveTop(m_itemList.front().Get())) {
      GiveBack(m_itemList.front().Get());
      m_itemList.erase(m_itemList.begin());
    }
  };
  auto dropBelowBottom = [&] {
    while (m_itemList.size() > 1 && topBelowBottom(m_itemList.back().Get())) {
      GiveBack(m_itemList.back().Get());
      m_itemList.pop_back();
    }
  };
  // A growing y moves the content up and reveals later lines, so rows are released at the top and
  // appended at the bottom. An unchanged position does neither.
  if (position.y > m_lastPos.y) {
    LV_LogText* last = m_lastItem.Get();
    if (last && last->index() != count - 1) {
      dropAboveTop();
      while (!m_itemList.empty()) {
        last = m_itemList.back().Get();
        // Stops once the last row already lies beyond the bottom edge or shows the buffer's final
        // line.
        if (topBelowBottom(last) || last->index() + 1 >= count) break;
        const LV_LogData* line = LorviDebug::GetLogText(last->index() + 1);
        LV_LogText* row = line ? TakeRow() : nullptr;
        if (!row) break;
        const float at = y(last) - last->textHeight() - spaceY;
        row->RefreshData(last->index() + 1, *line);
        row->rectTransform()->set_anchored_position({0, at});
        m_itemList.emplace_back(row);
        dropAboveTop();  // a long jump keeps the rows alive bounded
      }
    }
  } else if (position.y < m_lastPos.y) {
    LV_LogText* first = m_firstItem.Get();
    if (first && first->index() != 0) {
      dropBelowBottom();
      while (!m_itemList.empty()) {
        first = m_itemList.front().Get();
        if (bottomAboveTop(first) || first->index() <= 0) break;
        const LV_LogData* line = LorviDebug::GetLogText(first->index() - 1);
        LV_LogText* row = line ? TakeRow() : nullptr;
        if (!row) break;
        row->RefreshData(first->index() - 1, *line);
        row->transform()->SetAsFirstSibling();
        // The new row sits above the old first one, so its own height sets the offset and its data
        // must be filled in first. With the first row at -90, spaceY 50 and a height of 40, it
        // lands at 0.
        row->rectTransform()->set_anchored_position({0, y(first) + spaceY + row->textHeight()});
        m_itemList.insert(m_itemList.begin(), engine::Handle<LV_LogText>(row));
        dropBelowBottom();
      }
    }
  }
  RefreshEnds();
  m_lastPos = position;
  m_Scrolling = false;
}

void GUI_Debug::ScrollContentTo(float y) {
  engine::RectTransform* content = Content();
  if (!content) return;
  content->set_anchored_position({content->anchored_position().x, y});
  // Handles the move directly, whether or not setting the position raises the scroll event. If it
  // did, this second pass finds the position unchanged and moves no rows.
  OnScroll(content->anchored_position());
}

void GUI_Debug::ClearList() {
  LorviDebug::ClearAllLog();
  // GiveBack leaves m_itemList alone, so the loop can walk it safely and clear it afterwards. The
  // rows stay in the pool for the next lines.
  for (auto& h : m_itemList) GiveBack(h.Get());
  m_itemList.clear();
  if (engine::RectTransform* c = Content()) c->set_anchored_position({0, 0});
  m_curHeight = 0;
  SetContentHeight();
  RefreshEnds();
  // Scroll direction is judged against m_lastPos, so it has to return to the top together with the
  // content.
  m_lastPos = {0, 0};
  ShowCount();
}
