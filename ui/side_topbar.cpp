// side_topbar.cpp: the top bar over the city: its pieces per screen width, the menu bar, the
// treasury, population and date with their hover fields and help.
#include "ui/side.h"

#include "editor/ed.h"
#include "engine/gfx.h"
#include "engine/gfx_image.h"
#include "engine/sys.h"
#include "engine/txt.h"
#include "sim/city.h"
#include "sim/sim.h"
#include "ui/help.h"
#include "ui/ui_menu.h"
#include "ui/ui_window.h"

int32_t topbar_last_funds;
int32_t topbar_last_population;
int32_t topbar_last_month;
int32_t topbar_funds_x;
int32_t topbar_population_x;
int32_t topbar_date_x;

constexpr int32_t GROUP_TOPBAR = 11;
constexpr int32_t TOPBAR_PIECE = 24;    // pixels between piece slots
constexpr int32_t TOPBAR_TEXT_Y = 5;
constexpr int32_t TOPBAR_FIELD_WIDTH = 128;
constexpr uint16_t COLOUR_DARK = 0x30E2;
constexpr uint16_t COLOUR_LIGHT = 0xFFBB;
constexpr uint16_t COLOUR_RED = 0xF800;
constexpr uint16_t COLOUR_DATE = 0xE70B;

// A run of the bar's piece slots: count slots 24 pixels apart from x, showing pieces first,
// first + 1, ...; first -1 leaves the slots empty (a wide piece before them covers them).
struct topbar_run {
  int16_t x;
  int16_t first;
  int16_t count;
};

constexpr topbar_run topbar_pieces_640[] = {
    {0, 0, 9}, {216, 1, 5}, {336, 14, 1}, {360, -1, 4}, {456, 1, 6}, {600, 9, 1},
};
constexpr topbar_run topbar_pieces_800[] = {
    {0, 0, 9},   {216, 1, 5}, {336, 14, 1}, {360, -1, 4}, {456, 14, 1}, {480, -1, 4}, {576, 8, 1},
    {600, 1, 1}, {624, 2, 1}, {648, 14, 1}, {672, -1, 4}, {768, 10, 1},
};
constexpr topbar_run topbar_pieces_1024[] = {
    {0, 0, 9},   {216, 1, 8},  {408, 1, 3},  {480, 14, 1}, {504, -1, 4}, {600, 1, 1}, {624, 14, 1},
    {648, -1, 4}, {744, 7, 1}, {768, 8, 1},  {792, 1, 1},  {816, 2, 1},  {840, 14, 1}, {864, -1, 4},
    {960, 8, 1}, {984, 9, 1},
};

// Where the three fields stand at one screen width.
struct topbar_layout {
  int32_t funds_field, population_field, date_field; // left edges of the hover fields
  int32_t funds_label, funds_number;                 // the number at its x + the label's width
  int32_t population_label, population_number, population_font;
  int32_t month_x, year_x, date_font;                // the year at its x + the month's width
  uint16_t year_colour;
  int32_t year_style;                                // the era style of txtDrawYear
};

// At 640 pixels the year follows the month as at the other widths: 11 pixels further left it
// would overwrite the month's last character.
constexpr topbar_layout topbar_640 = {338, 453, 547, 350, 346, 458, 450, FONT_NORMAL_BROWN,
                                      552, 552, FONT_NORMAL_BROWN, COLOUR_DARK, 2};
constexpr topbar_layout topbar_800 = {338, 458, 652, 350, 346, 470, 466, FONT_NORMAL_PLAIN,
                                      655, 655, FONT_NORMAL_PLAIN, COLOUR_DATE, 0};
constexpr topbar_layout topbar_1024 = {493, 637, 852, 495, 501, 645, 651, FONT_NORMAL_PLAIN,
                                       850, 850, FONT_NORMAL_PLAIN, COLOUR_DATE, 0};

// The windows over the city that show the top bar.
static int showsTopBar(int32_t w) {
  return w == 1 || w == 2 || w == 3 || w == 6 || (w >= 8 && w <= 12) || (w >= 22 && w <= 39) || (w >= 47 && w <= 49);
}

template <size_t N> static void drawRuns(const topbar_run (&runs)[N]) {
  for (const topbar_run& r : runs) {
    if (r.first < 0)
      continue;
    for (int32_t i = 0; i < r.count; i++)
      gfxDrawImage(image_groups[GROUP_TOPBAR] + r.first + i, r.x + TOPBAR_PIECE * i, 0);
  }
}

void sideDrawTopBarBackground() {
  if (editor_mode == 1) {
    const int32_t end = screen_width == 1024 ? 984 : screen_width == 800 ? 768 : 600;
    for (int32_t i = 0; TOPBAR_PIECE * i < end; i++)
      gfxDrawImage(image_groups[GROUP_TOPBAR] + 1 + i % 8, TOPBAR_PIECE * i, 0);
    if (screen_width == 1024)
      gfxDrawImage(image_groups[GROUP_TOPBAR] + 11, 984, 0);
    else if (screen_width == 800)
      gfxDrawImage(image_groups[GROUP_TOPBAR] + 10, 736, 0);
    else
      gfxDrawImage(image_groups[GROUP_TOPBAR] + 9, 600, 0);
    return;
  }
  if (screen_width == 1024)
    drawRuns(topbar_pieces_1024);
  else if (screen_width == 800)
    drawRuns(topbar_pieces_800);
  else
    drawRuns(topbar_pieces_640);
}

static void sideDrawTopBarTexts(int32_t funds, int32_t population) {
  const topbar_layout& l = screen_width == 1024 ? topbar_1024 : screen_width == 800 ? topbar_800 : topbar_640;
  topbar_funds_x = l.funds_field;
  topbar_population_x = l.population_field;
  topbar_date_x = l.date_field;
  const int32_t plain = txtFont(FONT_NORMAL_PLAIN);
  const uint16_t funds_colour = funds < 0 ? COLOUR_RED : COLOUR_LIGHT;
  txtDrawGame(6, 0, l.funds_label, TOPBAR_TEXT_Y, plain, funds_colour);
  txtDrawNumber(funds, '@', " ", l.funds_number + txtGameWidth(6, 0, plain), TOPBAR_TEXT_Y, plain, funds_colour);
  const int32_t pfont = txtFont(l.population_font);
  txtDrawGame(6, 1, l.population_label, TOPBAR_TEXT_Y, pfont, COLOUR_LIGHT);
  txtDrawNumber(population, '@', " ", l.population_number + txtGameWidth(6, 1, pfont), TOPBAR_TEXT_Y, pfont,
                COLOUR_LIGHT);
  const int32_t dfont = txtFont(l.date_font);
  const int32_t m = month >= 0 && month < 12 ? month : 0;
  txtDrawGame(25, m, l.month_x, TOPBAR_TEXT_Y, dfont, COLOUR_DATE);
  txtDrawYear(l.year_style, year, l.year_x + txtGameWidth(25, m, dfont), TOPBAR_TEXT_Y, dfont, l.year_colour);
}

void sideDrawTopBar(int32_t force) {
  if (!showsTopBar(window_id))
    return;
  const city_record& c = cityPlayed();
  if (c.population != topbar_last_population || c.treasury != topbar_last_funds || month != topbar_last_month ||
      force)
    topbar_redraw = 1;
  if (!topbar_redraw)
    return;
  sideDrawTopBarBackground();
  topbar_redraw = 0;
  topbar_last_population = c.population;
  topbar_last_funds = c.treasury;
  topbar_last_month = month;
  if (editor_mode == 1) {
    uiDrawMenuBar(editor_menu_bar, MENU_BAR_TITLES);
    return;
  }
  uiDrawMenuBar(game_menu_bar, MENU_BAR_TITLES);
  sideDrawTopBarTexts(c.treasury, c.population);
}

void sideTopBarHover() {
  hovered_topbar_field = 0;
  if (mouse_y < 4 || mouse_y >= 18)
    return;
  if (topbar_funds_x < mouse_x && mouse_x < topbar_funds_x + TOPBAR_FIELD_WIDTH)
    hovered_topbar_field = 1;
  if (topbar_population_x < mouse_x && mouse_x < topbar_population_x + TOPBAR_FIELD_WIDTH)
    hovered_topbar_field = 2;
  if (topbar_date_x < mouse_x && mouse_x < topbar_date_x + TOPBAR_FIELD_WIDTH)
    hovered_topbar_field = 3;
}

void sideTopBarHelp() {
  if (hovered_topbar_field >= 1 && hovered_topbar_field <= 3)
    helpOpenTopic(14 + hovered_topbar_field, 0);
  full_redraw = 1;
}
