// test_ui_sheet.cpp: the dialog kit's sheet: the kit's data set loaded as the game loads it,
// every piece of the drawing kit (panels, inner panels, button borders, strips and label
// strips at their opening states, zoom panels, the menus' tint), the menu bar with an open
// dropdown and the confirmation popup drawn into a headless back buffer in both languages,
// and written as "ui_sheet_zh.png" and "ui_sheet_en.png" into the folder QZ_UI_SHEET_DIR
// names (for a person to look at; without it nothing is written).
#include "ui_fixture.h"

#include <cstdlib>

namespace {

class UiSheet : public uit::KitUiTest {
protected:
  void drawSheet() {
    gfxFillRect(0, 0, 800, 600, 0x2108);
    gfxFillRect(0, 0, 800, 24, 0x5AB0); // where the top bar's pieces would lie
    // The menu bar with the Options dropdown open on its second item.
    uiDrawMenuBar(game_menu_bar, 4);
    window_id = WINDOW_TOP_MENU;
    menu_open_title = 2;
    menu_open_record = &game_menu_bar[1];
    menu_focus_item = 2;
    uiDrawMenuDropdown();
    // Panels.
    uiDrawPanel(260, 40, 12, 8);
    txtDrawGameCentered(5, 14, 260, 56, 192, txtFont(FONT_LARGE_TIGHT), 0x30E2);
    uiDrawInnerPanel(276, 90, 10, 4);
    txtDrawGame(3, 1, 286, 100, txtFont(FONT_NORMAL_CREAM), 0);
    uiDrawInnerPanelBottom(276, 160, 10);
    uiDrawPanel(460, 40, 1, 4);
    uiDrawPanel(480, 140, 4, 1);
    // Button borders, plain and highlighted, and one smaller than its pieces.
    uiDrawButtonBorder(500, 30, 160, 32, 0);
    uiDrawButtonBorder(500, 70, 160, 32, 1);
    uiDrawButtonBorder(680, 30, 40, 20, 0);
    uiDrawButtonBorder(680, 60, 40, 20, 1);
    // Text button strips opening: states 5 to 14 draw a picture, then the pieces grow.
    const int strip_states[] = {5, 8, 11, 14, 15, 17, 19, 21, 30};
    for (int k = 0; k < 9; k++) {
      ui_anim_state[UI_ANIM_SOUND_OPTIONS] = strip_states[k];
      uiDrawButtonStrip(UI_ANIM_SOUND_OPTIONS, 20 + (k % 3) * 160, 200 + (k / 3) * 34, 9, k == 8);
    }
    txtDrawGameCentered(30, 1, 340, 274, 144, txtFont(FONT_NORMAL_BROWN), 0x30E2);
    // Label strips: whole (mode 1) and opening, plain and highlighted.
    const int label_states[] = {20, 22, 26, 40};
    for (int k = 0; k < 4; k++) {
      ui_anim_state[UI_ANIM_SPEED_OPTIONS] = label_states[k];
      uiDrawLabelStrip(UI_ANIM_SPEED_OPTIONS, 520, 200 + 24 * k, 10, k == 3 ? 1 : 0, k & 1);
    }
    txtDrawGameCentered(3, 4, 520, 276, 160, txtFont(FONT_SMALL_TOOLTIP), 0x30E2);
    // Zoom panels at three states, and the menus' zoom panel tinting what lies under it.
    const int zoom_states[] = {12, 16, 40};
    for (int k = 0; k < 3; k++) {
      ui_anim_state[UI_ANIM_GENERIC] = zoom_states[k];
      uiDrawZoomPanel(UI_ANIM_GENERIC, 20 + 130 * k, 320, 7, 5, k == 2);
    }
    gfxFillRect(410, 320, 112, 80, 0x6B5A);
    ui_anim_state[UI_ANIM_MENUS] = 40;
    uiDrawZoomPanel(UI_ANIM_MENUS, 410, 320, 5, 4, 0);
    // The confirmation popup over the foot of the sheet, its OK button hovered.
    window_id = WINDOW_CITY;
    uiOpenPopup(14, nullptr, 2);
    popup_x = 300;
    popup_y = 430;
    uiDrawPopup();
    popup_buttons[0].hover_countdown = 2;
    redraw = 1;
    uiDrawPopupButtons();
    popup_buttons[0].hover_countdown = 0;
    uiPopupReset();
  }
  int inked(int x, int y, int w, int h) {
    int n = 0;
    for (int r = y; r < y + h; r++)
      for (int c = x; c < x + w; c++)
        n += screen().at(c, r) != 0x2108 && screen().at(c, r) != 0x5AB0;
    return n;
  }
  void writeSheet(const std::string& language) {
    const char* folder = getenv("QZ_UI_SHEET_DIR");
    if (!folder || !*folder)
      return;
    std::string path = std::string(folder) + "/ui_sheet_" + language + ".png";
    EXPECT_EQ(platWritePng(path.c_str(), screen().pixels.data(), screen().w, screen().h, screen().w * 2, 0x555), 1)
        << path;
  }
};

TEST_F(UiSheet, EveryPieceOfTheKitInBothLanguages) {
  for (const std::string language : {"zh", "en"}) {
    load(language);
    drawSheet();
    EXPECT_EQ(inked(260, 40, 192, 128), 192 * 128) << language;  // the panel covers its area
    EXPECT_GT(inked(20, 200, 140, 26), 0) << language;            // the first strip's picture
    EXPECT_EQ(inked(340, 268, 144, 26), 144 * 26) << language;    // the whole strip
    EXPECT_GT(inked(300, 430, 480, 160), 480 * 150) << language;  // the popup
    EXPECT_GT(inked(game_menu_bar[1].x_start, 24, 160, 96), 160 * 90) << language; // the dropdown
    writeSheet(language);
  }
}

} // namespace
