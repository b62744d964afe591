// test_ui_panel.cpp: the dialog drawing kit on a small back buffer whose pieces name
// themselves: panel layouts and their variant cycles, inner panels, button borders, the
// opening strips and zoom panels by animation state, the menus' tint.
#include "ui_fixture.h"

#include <vector>

namespace {

using uit::Piece;

constexpr uint16_t BG = 0x0001;

class UiPanel : public uit::UiTest {
protected:
  void SetUp() override {
    uit::UiTest::SetUp();
    uit::installPieces();
  }
  void TearDown() override {
    uit::removePieces();
    uit::UiTest::TearDown();
  }
  // The piece whose pixel is at (x, y).
  Piece at(const gfxt::Surface& s, int x, int y) { return uit::decode(s.at(x, y)); }
  // The pieces of a grid of 16-pixel cells from (x, y), read at each cell's centre.
  std::vector<std::vector<int>> grid(const gfxt::Surface& s, int x, int y, int w, int h, int group) {
    std::vector<std::vector<int>> rows;
    for (int i = 0; i < h; i++) {
      std::vector<int> row;
      for (int j = 0; j < w; j++) {
        Piece p = at(s, x + 16 * j + 8, y + 16 * i + 8);
        row.push_back(p.group == group ? p.offset : -1);
      }
      rows.push_back(row);
    }
    return rows;
  }
};

TEST_F(UiPanel, LargePanelCyclesItsVariantsAndRowBases) {
  gfxt::Surface s(16 * 14 + 8, 16 * 14 + 8, BG);
  uiDrawPanel(4, 4, 13, 13);
  auto g = grid(s, 4, 4, 13, 13, UI_GROUP_PANEL);
  EXPECT_EQ(g[0], (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 11}));
  EXPECT_EQ(g[12], (std::vector<int>{132, 133, 134, 135, 136, 137, 138, 139, 140, 141, 142, 133, 143}));
  // Middle rows: the base grows by 12 and comes back to 0 after ten rows.
  const int bases[11] = {0, 12, 24, 36, 48, 60, 72, 84, 96, 108, 0};
  for (int i = 1; i <= 11; i++) {
    const int r = bases[i - 1];
    EXPECT_EQ(g[i], (std::vector<int>{12 + r, 13 + r, 14 + r, 15 + r, 16 + r, 17 + r, 18 + r, 19 + r, 20 + r, 21 + r,
                                      22 + r, 13 + r, 23 + r}))
        << "row " << i;
  }
  EXPECT_TRUE(s.changedOnlyInside(BG, 4, 4, 4 + 16 * 13, 4 + 16 * 13));
}

TEST_F(UiPanel, OneTileOneColumnAndOneRowPanels) {
  {
    gfxt::Surface s(64, 64, BG);
    uiDrawPanel(0, 0, 1, 1);
    EXPECT_EQ(at(s, 8, 8), (Piece{UI_GROUP_PANEL, 0}));
    EXPECT_EQ(s.countNot(BG), 256);
  }
  {
    gfxt::Surface s(64, 64, BG);
    uiDrawPanel(0, 0, 1, 3);
    EXPECT_EQ(grid(s, 0, 0, 1, 3, UI_GROUP_PANEL), (std::vector<std::vector<int>>{{0}, {12}, {132}}));
    uiDrawInnerPanel(16, 0, 3, 1);
    EXPECT_EQ(grid(s, 16, 0, 3, 1, UI_GROUP_INNER_PANEL), (std::vector<std::vector<int>>{{0, 1, 6}}));
  }
}

TEST_F(UiPanel, PanelFillDrawsOnlyInteriorPieces) {
  gfxt::Surface s(16 * 12, 16 * 12, BG);
  uiDrawPanelFill(0, 0, 12, 11);
  auto g = grid(s, 0, 0, 12, 11, UI_GROUP_PANEL);
  EXPECT_EQ(g[0], (std::vector<int>{13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 13, 14}));
  EXPECT_EQ(g[1][0], 25);
  EXPECT_EQ(g[9][0], 13 + 108);
  EXPECT_EQ(g[10][0], 13); // 12 x 10 reaches 120 and starts again
}

TEST_F(UiPanel, InnerPanelAndItsBottomRow) {
  gfxt::Surface s(16 * 8, 16 * 9, BG);
  uiDrawInnerPanel(0, 0, 8, 8);
  auto g = grid(s, 0, 0, 8, 8, UI_GROUP_INNER_PANEL);
  EXPECT_EQ(g[0], (std::vector<int>{0, 1, 2, 3, 4, 5, 1, 6}));
  EXPECT_EQ(g[1], (std::vector<int>{7, 8, 9, 10, 11, 12, 8, 13}));
  EXPECT_EQ(g[5], (std::vector<int>{35, 36, 37, 38, 39, 40, 36, 41}));
  EXPECT_EQ(g[6], (std::vector<int>{7, 8, 9, 10, 11, 12, 8, 13})); // 7 x 5 reaches 35: back to 0
  EXPECT_EQ(g[7], (std::vector<int>{42, 43, 44, 45, 46, 47, 43, 48}));
  uiDrawInnerPanelBottom(0, 128, 4);
  EXPECT_EQ(grid(s, 0, 128, 4, 1, UI_GROUP_INNER_PANEL)[0], (std::vector<int>{42, 43, 44, 48}));
}

TEST_F(UiPanel, ButtonBorderEndsExactlyAtItsSize) {
  gfxt::Surface s(80, 60, BG);
  uiDrawButtonBorder(10, 10, 40, 20, 0);
  // 3 columns and 2 rows: the right pieces start at x + 24, the bottom pieces at y + 4.
  EXPECT_EQ(at(s, 10, 10), (Piece{UI_GROUP_BUTTON_BORDER, 0}));
  EXPECT_EQ(at(s, 26, 10), (Piece{UI_GROUP_BUTTON_BORDER, 1}));
  EXPECT_EQ(at(s, 34, 10), (Piece{UI_GROUP_BUTTON_BORDER, 2}));
  EXPECT_EQ(at(s, 10, 14), (Piece{UI_GROUP_BUTTON_BORDER, 6}));
  EXPECT_EQ(at(s, 26, 29), (Piece{UI_GROUP_BUTTON_BORDER, 5}));
  EXPECT_EQ(at(s, 49, 29), (Piece{UI_GROUP_BUTTON_BORDER, 4}));
  EXPECT_EQ(at(s, 49, 13), (Piece{UI_GROUP_BUTTON_BORDER, 2}));
  EXPECT_TRUE(s.changedOnlyInside(BG, 10, 10, 50, 30));
  // Three rows leave the inside untouched; highlighted pieces are 8 further.
  gfxt::Surface t(80, 80, BG);
  uiDrawButtonBorder(0, 0, 48, 48, 1);
  EXPECT_EQ(at(t, 8, 24), (Piece{UI_GROUP_BUTTON_BORDER, 15}));
  EXPECT_EQ(at(t, 40, 24), (Piece{UI_GROUP_BUTTON_BORDER, 11}));
  EXPECT_EQ(t.at(24, 24), BG);
  // One row: the top row only; one column: the left pieces only.
  gfxt::Surface u(80, 80, BG);
  uiDrawButtonBorder(0, 0, 40, 10, 0);
  EXPECT_EQ(at(u, 2, 2), (Piece{UI_GROUP_BUTTON_BORDER, 0}));
  EXPECT_EQ(at(u, 30, 2), (Piece{UI_GROUP_BUTTON_BORDER, 2}));
  EXPECT_EQ(u.at(2, 17), BG);
  uiDrawButtonBorder(50, 0, 10, 40, 0);
  EXPECT_EQ(at(u, 52, 2), (Piece{UI_GROUP_BUTTON_BORDER, 0}));
  EXPECT_EQ(at(u, 52, 20), (Piece{UI_GROUP_BUTTON_BORDER, 7}));
  EXPECT_EQ(at(u, 52, 30), (Piece{UI_GROUP_BUTTON_BORDER, 6}));
}

// The pieces of strip group 15 in a row of w cells from x, -1 where nothing is drawn.
std::vector<int> stripRow(const gfxt::Surface& s, int x, int y, int w) {
  std::vector<int> out;
  for (int j = 0; j < w; j++) {
    Piece p = uit::decode(s.at(x + 16 * j + 8, y + 8));
    out.push_back(p.group == UI_GROUP_STRIPS ? p.offset : -1);
  }
  return out;
}

TEST_F(UiPanel, ButtonStripOpensWithItsSlot) {
  const int slot = UI_ANIM_SOUND_OPTIONS;
  struct Case {
    int state;
    int style;
    std::vector<int> row;
  } cases[] = {
      {4, 0, {-1, -1, -1, -1, -1, -1}},
      {15, 0, {-1, -1, 0, 2, -1, -1}},  // two pieces in the middle
      {16, 0, {-1, 0, 1, 2, -1, -1}},   // three: centred to the left
      {19, 0, {0, 1, 1, 1, 1, 2}},      // 13 + w: the whole strip
      {50, 1, {3, 4, 4, 4, 4, 5}},      // highlighted
  };
  for (const Case& c : cases) {
    gfxt::Surface s(16 * 8, 48, BG);
    ui_anim_state[slot] = c.state;
    uiDrawButtonStrip(slot, 16, 8, 6, c.style);
    EXPECT_EQ(stripRow(s, 16, 8, 6), c.row) << "state " << c.state;
  }
  // States 5 to 14 show one growing picture over the strip's middle.
  for (int v : {5, 7, 14}) {
    gfxt::Surface s(16 * 8, 48, BG);
    ui_anim_state[slot] = v;
    uiDrawButtonStrip(slot, 16, 8, 6, 0);
    const zoom_frame& f = zoom_frames[v - 5];
    const int px = 16 + f.dx + 16 * 2, py = 8 + f.dy;
    EXPECT_EQ(at(s, px, py), (Piece{UI_GROUP_STRIPS, 24 + f.frame})) << v;
    EXPECT_EQ(s.countNot(BG), 16) << v;
  }
  ui_anim_state[slot] = 7;
  gfxt::Surface s(16 * 8, 48, BG);
  uiDrawButtonStrip(slot, 0, 0, 2, 1);
  EXPECT_EQ(at(s, 13, 9), (Piece{UI_GROUP_STRIPS, 32 + 1}));
}

TEST_F(UiPanel, LabelStripWholeInModeOneOrFromStateTwenty) {
  const int slot = UI_ANIM_SPEED_OPTIONS;
  gfxt::Surface s(16 * 8, 64, BG);
  ui_anim_state[slot] = 0;
  uiDrawLabelStrip(slot, 0, 0, 5, 1, 0);
  EXPECT_EQ(stripRow(s, 0, 0, 5), (std::vector<int>{40, 41, 41, 41, 42}));
  uiDrawLabelStrip(slot, 0, 16, 5, 0, 0);
  EXPECT_EQ(s.countNot(BG), 5 * 256);
  ui_anim_state[slot] = 19;
  uiDrawLabelStrip(slot, 0, 16, 5, 0, 1);
  EXPECT_EQ(s.countNot(BG), 5 * 256);
  ui_anim_state[slot] = 20;
  uiDrawLabelStrip(slot, 0, 16, 5, 0, 1);
  EXPECT_EQ(stripRow(s, 0, 16, 5), (std::vector<int>{-1, 43, 45, -1, -1}));
  ui_anim_state[slot] = 23;
  uiDrawLabelStrip(slot, 0, 32, 5, 0, 1);
  EXPECT_EQ(stripRow(s, 0, 32, 5), (std::vector<int>{43, 44, 44, 44, 45}));
}

TEST_F(UiPanel, ZoomPanelGrowsFromTheCentre) {
  const int slot = UI_ANIM_GENERIC;
  gfxt::Surface s(16 * 8, 16 * 6, BG);
  ui_anim_state[slot] = 15;
  uiDrawZoomPanel(slot, 0, 0, 6, 4, 0);
  auto g = grid(s, 0, 0, 6, 4, UI_GROUP_STRIPS);
  EXPECT_EQ(g[0], (std::vector<int>{-1, -1, -1, -1, -1, -1}));
  EXPECT_EQ(g[1], (std::vector<int>{-1, -1, 6, 8, -1, -1}));
  EXPECT_EQ(g[2], (std::vector<int>{-1, -1, 12, 14, -1, -1}));
  gfxt::Surface t(16 * 8, 16 * 6, BG);
  ui_anim_state[slot] = 30;
  uiDrawZoomPanel(slot, 0, 0, 6, 4, 1);
  g = grid(t, 0, 0, 6, 4, UI_GROUP_STRIPS);
  EXPECT_EQ(g[0], (std::vector<int>{15, 16, 16, 16, 16, 17}));
  EXPECT_EQ(g[1], (std::vector<int>{18, 19, 19, 19, 19, 20}));
  EXPECT_EQ(g[3], (std::vector<int>{21, 22, 22, 22, 22, 23}));
  // The zoom picture is centred both ways.
  gfxt::Surface u(16 * 8, 16 * 6, BG);
  ui_anim_state[slot] = 14;
  uiDrawZoomPanel(slot, 0, 0, 6, 4, 0);
  EXPECT_EQ(at(u, 4 + 32, 0 + 16), (Piece{UI_GROUP_STRIPS, 31}));
}

TEST_F(UiPanel, MenuSlotTintsThePanelShapeIntoTheScreen) {
  const uint16_t city = 0x7BDE;
  gfxt::Surface s(16 * 4, 16 * 4, city);
  ui_anim_state[UI_ANIM_MENUS] = 40;
  uiDrawZoomPanel(UI_ANIM_MENUS, 0, 0, 3, 2, 0);
  for (int y = 0; y < 64; y++)
    for (int x = 0; x < 64; x++)
      ASSERT_EQ(s.at(x, y), x < 48 && y < 32 ? (uint16_t)(city & 0xF863) : city) << x << "," << y;
}

TEST_F(UiPanel, AnimDoneMarksTheGenericSlotAndResetClipRestoresTheScreen) {
  ui_anim_state[UI_ANIM_WARNING_FIRST] = 7;
  EXPECT_EQ(uiAnimDone(UI_ANIM_WARNING_FIRST), 1);
  EXPECT_EQ(ui_anim_state[UI_ANIM_GENERIC], 100);
  EXPECT_EQ(uiAnimDone(99), 1); // a slot beyond the table reads as state 0
  gfxt::Surface s(40, 30, BG);
  clip_left = 5, clip_top = 6, clip_right = 10, clip_bottom = 12;
  uiResetClip();
  EXPECT_EQ(clip_left, 0);
  EXPECT_EQ(clip_top, 0);
  EXPECT_EQ(clip_right, 40);
  EXPECT_EQ(clip_bottom, 30);
}

} // namespace
