/*
 * Checks row, column, grid and content-fitting layouts by the sizes and edges their children end
 * up with. The group tests add children, call force_rebuild_immediate() on the group's rect and
 * read the results at once, while the fitter test goes through the ordinary update(). Edges are
 * computed as local position plus the rect's own offset, because the local position is that of the
 * pivot, not of a corner.
 */
#include "canvas_fixture.h"
#include "engine/canvas/layout_group.h"
#include "engine/canvas/layout_rebuilder.h"
#include "engine/canvas/text.h"

namespace engine {
namespace {

class LayoutTest : public CanvasTest {
 protected:
  // Gives both axes the same minimum, preferred and flexible size. The initial 10 x 10 matters
  // only on an axis the group does not control.
  RectTransform* child(RectTransform* parent, const std::string& name, float min, float pref, float flex) {
    RectTransform* rt = ui(name, {}, {10, 10}, parent->sceneObject());
    auto* le = rt->sceneObject()->AddComponent<LayoutElement>();
    le->min_w = le->min_h = min;
    le->preferred_w = le->preferred_h = pref;
    le->flexible_w = le->flexible_h = flex;
    return rt;
  }
};

TEST_F(LayoutTest, HorizontalGroupLerpsBetweenMinAndPreferredThenSharesFlexibleSpace) {
  RectTransform* row = ui("row", {0, 0}, {0, 100});
  auto* g = row->sceneObject()->AddComponent<HorizontalLayoutGroup>();
  // With forced expansion the surplus at width 420 would be shared out, and a and b would not stay
  // at their preferred sizes.
  g->child_force_expand_width = false;
  g->spacing = 10;
  g->padding = {5, 5, 0, 0};
  RectTransform* a = child(row, "a", 50, 100, 0);
  RectTransform* b = child(row, "b", 50, 200, 0);
  struct Case {
    float width;
    float a, b;
  };
  // Totals: min 5+50+10+50+5 = 120, preferred 5+100+10+200+5 = 320.
  const Case cases[] = {{120, 50, 50}, {220, 75, 125}, {320, 100, 200}, {420, 100, 200}};
  // At width 220 the row is (220 - 120) / (320 - 120) = 0.5 of the way from minimum to preferred,
  // so a gets 50 + 25 = 75 and b gets 50 + 75 = 125. At 420 the extra 100 stays unused.
  for (const Case& c : cases) {
    row->set_size_delta({c.width, 100});
    LayoutRebuilder::force_rebuild_immediate(row);
    EXPECT_NEAR(a->size().x, c.a, 1e-3f) << c.width;
    EXPECT_NEAR(b->size().x, c.b, 1e-3f) << c.width;
    EXPECT_NEAR(
        b->rect().x + b->transform()->localPosition().x - (a->rect().xMax() + a->transform()->localPosition().x), 10.f,
        1e-3f);
  }
  // With a flexible child the surplus goes to it.
  child(row, "c", 0, 0, 1);
  row->set_size_delta({500, 100});
  LayoutRebuilder::force_rebuild_immediate(row);
  // The third child also brings another gap of 10, so 500 - 320 - 10 = 170 is left for it.
  EXPECT_NEAR(canvas_obj->transform()->GetChild(0)->GetChild(2)->sceneObject()->GetComponent<RectTransform>()->size().x,
              500.f - 320.f - 10.f, 1e-3f);
}

TEST_F(LayoutTest, VerticalGroupPlacesFromTheTopAndAlignsAcross) {
  RectTransform* col = ui("col", {0, 0}, {300, 400});
  auto* g = col->sceneObject()->AddComponent<VerticalLayoutGroup>();
  // Width control is off, so a keeps the 100 set below and, centred, has its left edge at -50.
  g->child_control_width = false;
  g->child_force_expand_height = false;
  g->child_alignment = TextAnchor::UpperCenter;
  RectTransform* a = child(col, "a", 40, 40, 0);
  a->set_size_delta({100, 10});
  RectTransform* b = child(col, "b", 60, 60, 0);
  // Forced height expansion is off, so the children take 40 and 60 of the 400 and the rest stays
  // empty below them.
  LayoutRebuilder::force_rebuild_immediate(col);
  // Top of the column is y = 200 in its local space; a takes 40, then b.
  EXPECT_NEAR(a->transform()->localPosition().y + a->rect().yMax(), 200.f, 1e-3f);
  EXPECT_NEAR(b->transform()->localPosition().y + b->rect().yMax(), 160.f, 1e-3f);
  EXPECT_NEAR(a->transform()->localPosition().x + a->rect().x, -50.f, 1e-3f);  // centred across
}

TEST_F(LayoutTest, GridFillsRowsFromTheStartCorner) {
  RectTransform* grid = ui("grid", {0, 0}, {330, 500});
  auto* g = grid->sceneObject()->AddComponent<GridLayoutGroup>();
  g->cell_size = {100, 50};
  g->spacing = {10, 10};
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(ui("c" + std::to_string(i), {}, {1, 1}, grid->sceneObject()));
  // Three columns need 3 * 100 + 2 * 10 = 320 and a fourth would need 430. Steps are 110 across
  // and 60 down, so the third cell starts 220 to the right and the fourth wraps to 250 - 60 = 190.
  LayoutRebuilder::force_rebuild_immediate(grid);
  auto top_left = [](RectTransform* rt) {
    return Vector2{rt->transform()->localPosition().x + rt->rect().x,
                   rt->transform()->localPosition().y + rt->rect().yMax()};
  };
  EXPECT_EQ(top_left(cells[0]), (Vector2{-165, 250}));
  EXPECT_EQ(top_left(cells[2]), (Vector2{-165 + 220, 250}));
  EXPECT_EQ(top_left(cells[3]), (Vector2{-165, 190}));  // three columns fit in 330
  EXPECT_EQ(cells[4]->size(), (Vector2{100, 50}));
}

TEST_F(LayoutTest, ContentSizeFitterTakesTheTextsPreferredSize) {
  RectTransform* rt = ui("label", {0, 0}, {400, 10});
  auto* t = rt->sceneObject()->AddComponent<Text>();
  t->set_font_size(30);
  t->set_text("one two three four five six seven eight nine ten");
  auto* fit = rt->sceneObject()->AddComponent<ContentSizeFitter>();
  // Only the height is fitted at first, so the width stays at 400 and the text has to wrap.
  fit->vertical_fit = ContentSizeFitter::FitMode::PreferredSize;
  update();
  EXPECT_NEAR(rt->size().y, t->preferred_height(), 1e-3f);
  EXPECT_GT(rt->size().y, 60.f);  // wrapped over more than one line at 400 wide
  fit->horizontal_fit = ContentSizeFitter::FitMode::PreferredSize;
  update();
  EXPECT_NEAR(rt->size().x, t->preferred_width(), 1e-3f);
  // The height must follow the new width within the same update(), since the wider rect no longer
  // wraps the text.
  EXPECT_LT(rt->size().y, 60.f);  // one line now
}

}  // namespace
}  // namespace engine
