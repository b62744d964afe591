// adv_services.cpp: the health, education, entertainment and religion advisors: the service
// buildings with their counts, what they serve and the city's coverage, one piece of advice each;
// the entertainment page's festival panel and the festival dialog.
#include <cstdint>
#include <iterator>

#include "engine/gfx.h"
#include "engine/gfx_image.h"
#include "engine/txt.h"
#include "info/adv_local.h"
#include "sim/city.h"
#include "sim/city_count.h"
#include "sim/god.h"
#include "sim/house.h"
#include "sim/store.h"
#include "ui/help.h"
#include "ui/ui_panel.h"
#include "ui/ui_window.h"

namespace {

constexpr int32_t TEXT_HEALTH = 56;
constexpr int32_t TEXT_EDUCATION = 57; // also the coverage words
constexpr int32_t TEXT_FUN = 58;
constexpr int32_t TEXT_RELIGION = 59;
constexpr int32_t GROUP_PIECES = 95;   // + 15 the festival picture, + 16 the gods, + 21 the chosen god
constexpr int32_t GROUP_BOLT = 225;
constexpr int32_t GROUP_RESOURCES = 129;
constexpr int32_t GROUP_DIALOG_BUTTONS = 96;
constexpr int32_t GROUP_HELP = 134;
constexpr int32_t HELP_FESTIVAL = 28;
constexpr int32_t SMALL_CITY = 200;     // below it the health page gives the small-city text
constexpr int32_t FESTIVAL_MIN_TREASURY = -5000; // at or below it no festival can be chosen

// Positions here are relative to the advisor origin. advText, advNumber and advCount take them as
// they are, while the gfx and ui drawing calls need them converted by atX and atY.
int32_t atX(int32_t x) { return advisor_origin_x + x; }
int32_t atY(int32_t y) { return advisor_origin_y + y; }

void centredNumber(int32_t value, int32_t x, int32_t y, int32_t width, int32_t font) {
  txtDrawNumberCentered(value, '@', "", atX(x), atY(y), width, font, ADV_TEXT_COLOUR);
}

void centredText(int32_t group, int32_t item, int32_t x, int32_t y, int32_t width, int32_t font) {
  txtDrawGameCentered(group, item, atX(x), atY(y), width, font, ADV_TEXT_COLOUR);
}

void wrapped(int32_t group, int32_t item, int32_t x, int32_t y, int32_t width, int32_t font) {
  txtDrawGameWrapped(group, item, atX(x), atY(y), width, font, ADV_TEXT_COLOUR);
}

// Sums and products are worked out in 64 bits and cut here, so that a huge count or treasury stops
// at the 32-bit limit instead of wrapping round.
int32_t clamp32(int64_t v) { return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : static_cast<int32_t>(v); }

// A product of counts and capacities that stays on the page.
int32_t timesCapacity(int32_t working, int32_t capacity) { return clamp32(static_cast<int64_t>(working) * capacity); }

// Makes both kinds of choice in the festival dialog from one index: 0 to 4 are the god pictures in
// a row, passing the 0-based god, and 5 to 7 are the size rows, passing a size of 1 to 3.
constexpr generic_button choiceButton(int32_t i) {
  if (i < 5)
    return {static_cast<int16_t>(70 + 100 * i), 96, static_cast<int16_t>(150 + 100 * i), 186, advFestivalPickGod,
            uiNoAction, BUTTON_CLICK_PRESS, i, 0};
  // Entry 7 becomes size 3, with its box from y 276 to 302, the same row that
  // advDrawFestivalOptions draws for its index 2.
  const int32_t s = i - 4;
  return {102, static_cast<int16_t>(186 + 30 * s), 532, static_cast<int16_t>(212 + 30 * s), advFestivalPickSize,
          uiNoAction, BUTTON_CLICK_PRESS, s, 0};
}

// Builds a square button that acts on the left click alone. The countdowns start at zero, and the
// table holding these buttons is not const.
constexpr image_button dialogButton(int16_t x, int16_t y, int16_t side, uint16_t group, uint16_t offset,
                                    ui_handler handler) {
  return {.x = x, .y = y, .width = side, .height = side, .type = IMAGE_BUTTON_CLICK, .image_group = group,
          .image_offset = offset, .on_left = handler, .on_right = uiNoAction, .enabled = 1, .press_countdown = 0,
          .hover_countdown = 0, .param1 = 0, .param2 = 0};
}

// Pointers rather than values, so the religion page reads the counts as they stand when it is
// drawn. The order must match the god index used for names, moods and wrath.
int32_t* const small_temples[5] = {&count_small_temple_farm, &count_small_temple_ship, &count_small_temple_comm,
                                   &count_small_temple_war, &count_small_temple_love};
int32_t* const large_temples[5] = {&count_large_temple_farm, &count_large_temple_ship, &count_large_temple_comm,
                                   &count_large_temple_war, &count_large_temple_love};

// A size above zero marks a festival as planned. advFestivalConfirm sets it, and from then on the
// dialog cannot be opened or confirmed again until the size is back at zero.
int32_t festivalPlanned() { return cityPlayed().festival_size > 0; }
// The test is strict: a treasury of -4999 still allows a festival, -5000 does not. The festival's
// own cost plays no part in it.
int32_t festivalAffordable() { return cityPlayed().treasury > FESTIVAL_MIN_TREASURY; }

} // namespace

// Covers the same 300 by 20 area as the border drawn by advDrawFestivalButton.
const generic_button entertainment_festival_button[1] = {
    {102, 280, 402, 300, advFestivalOpen, uiNoAction, BUTTON_CLICK_PRESS, 0, 0},
};

// Gods first, then sizes. The drawing code relies on this order, taking hovered_button 6 to 8 as
// the three size rows.
const generic_button festival_choice_buttons[8] = {choiceButton(0), choiceButton(1), choiceButton(2),
                                                   choiceButton(3), choiceButton(4), choiceButton(5),
                                                   choiceButton(6), choiceButton(7)};
static_assert(std::size(festival_choice_buttons) == 8);

// From the left: help, confirm, cancel and, at the far right, close, though the table lists close
// second. Cancel and close both return to the advisor without planning anything.
image_button festival_buttons[4] = {
    dialogButton(58, 316, 27, GROUP_HELP, 0, advFestivalHelp),
    dialogButton(558, 319, 24, GROUP_HELP, 4, advBackToAdvisor),
    dialogButton(358, 317, 34, GROUP_DIALOG_BUTTONS, 0, advFestivalConfirm),
    dialogButton(400, 317, 34, GROUP_DIALOG_BUTTONS, 4, advBackToAdvisor),
};
static_assert(std::size(festival_buttons) == 4);

// Turns a coverage percentage into an item of the education text group. Zero or less gives 10, 1
// to 9 gives 11, 45 gives 15, 99 gives 20, and 100 or more gives 21, so full and absent coverage
// have words of their own.
int32_t advCoverageWord(int32_t coverage) {
  if (coverage <= 0)
    return 10;
  if (coverage >= 100)
    return 21;
  return coverage / 10 + 11;
}

// ============================================================================
// Health
// ============================================================================

int32_t advHealthAdvice() {
  // Picks one of items 7 to 14. The city's advice code names the service, and the count of houses
  // requiring it chooses between two texts: code 2 with houses requiring a barber gives 3, so item
  // 10. An unknown code falls back to item 14.
  const city_record& c = cityPlayed();
  int32_t a = 7;
  switch (c.advice_health) {
  case 1: a = c.houses_requiring_bathhouse ? 1 : 0; break;
  case 2: a = c.houses_requiring_barber ? 3 : 2; break;
  case 3: a = c.houses_requiring_health ? 5 : 4; break;
  case 4: a = 6; break;
  default: break;
  }
  return 7 + a;
}

// Draws the health summary, the table of four buildings and the advice. The bath, barber and
// clinic rows show a fixed text where the hospital row has figures.
void advDrawHealth() {
  advBeginPage(ADVISOR_HEALTH, 1);
  const city_record& c = cityPlayed();
  // Clamping keeps the summary within items 16 to 26.
  const int32_t health = c.health < 0 ? 0 : c.health > 100 ? 100 : c.health;
  // From 200 people upwards each ten points of health has its own text: 57 gives item 21.
  wrapped(TEXT_HEALTH, c.population < SMALL_CITY ? 15 : health / 10 + 16, 60, 46, 512, txtFont(FONT_SMALL_PLAIN));
  advText(TEXT_HEALTH, 3, 180, 94, txtFont(FONT_SMALL_TOOLTIP));
  advText(TEXT_HEALTH, 4, 290, 94, txtFont(FONT_SMALL_TOOLTIP));
  advText(TEXT_HEALTH, 5, 478, 94, txtFont(FONT_SMALL_TOOLTIP));
  uiDrawInnerPanel(atX(32), atY(108), 36, 5);
  const struct {
    int32_t item, count, working;
  } rows[4] = {{24, count_baths, count_baths_working},
               {26, count_barber, count_barber_working},
               {28, count_clinic, count_clinic_working},
               {30, count_hospital, count_hospital_working}};
  for (int32_t r = 0; r < 4; r++) {
    const int32_t y = 112 + 20 * r;
    advCount(8, rows[r].item, rows[r].count, 40, y, txtFont(FONT_NORMAL_BROWN));
    centredNumber(rows[r].working, 150, y, 100, txtFont(FONT_NORMAL_BROWN));
    // Hospitals are the last row and the one service here with a capacity and a coverage word;
    // three working hospitals show 3000.
    if (r < 3) {
      advText(TEXT_HEALTH, 2, 300, y, txtFont(FONT_NORMAL_BROWN));
      advText(TEXT_HEALTH, 2, 504, y, txtFont(FONT_NORMAL_BROWN));
    } else {
      const int32_t x = advNumber(timesCapacity(rows[r].working, 1000), "", 280, y, txtFont(FONT_NORMAL_BROWN));
      advText(TEXT_HEALTH, 6, x, y, txtFont(FONT_NORMAL_BROWN));
      centredText(TEXT_EDUCATION, advCoverageWord(coverage_hospital), 420, y, 200, txtFont(FONT_NORMAL_BROWN));
    }
  }
  wrapped(TEXT_HEALTH, advHealthAdvice(), 60, 194, 512, txtFont(FONT_SMALL_PLAIN));
}

// ============================================================================
// Education
// ============================================================================

int32_t advEducationAdvice() {
  const city_record& c = cityPlayed();
  // Short names for the three coverages, which are compared with one another when the city gives
  // no specific advice code.
  const int32_t s = coverage_school, a = coverage_academy, l = coverage_library;
  int32_t advice;
  // Codes 1 to 3 decide the advice directly; the coverages matter for other codes alone.
  switch (c.advice_education) {
  case 1: advice = c.houses_requiring_school ? 1 : 0; break;
  case 2: advice = c.houses_requiring_library ? 3 : 2; break;
  case 3: advice = 4; break;
  default:
    // Without a code the weakest coverage gets the advice, and ties go to the school first, then
    // the academy. With school 60, academy 40 and library 80 the result is 8, so item 30. When no
    // house requires a library, its coverage is left out of the comparison.
    if (c.houses_requiring_school == 0)
      advice = 5;
    else if (c.houses_requiring_library == 0)
      advice = s >= 100 && a >= 100 ? 6 : s <= a ? 7 : 8;
    else if (s >= 100 && a >= 100 && l >= 100)
      advice = 6;
    else if (s <= a && s <= l)
      advice = 7;
    else if (a < s && a <= l)
      advice = 8;
    else
      advice = 9;
    break;
  }
  return 22 + advice;
}

// The opening sentence is put together from numbers and text pieces, each starting at the x that
// the piece before it returned, so their order is the order of the words.
void advDrawEducation() {
  advBeginPage(ADVISOR_EDUCATION, 1);
  const city_record& c = cityPlayed();
  int32_t x = advNumber(c.population, "", 60, 50, txtFont(FONT_SMALL_PLAIN));
  x = advText(TEXT_EDUCATION, 1, x, 50, txtFont(FONT_SMALL_PLAIN));
  x = advNumber(c.school_age, "", x, 50, txtFont(FONT_SMALL_PLAIN));
  x = advText(TEXT_EDUCATION, 2, x, 50, txtFont(FONT_SMALL_PLAIN));
  x = advNumber(c.academy_age, "", x, 50, txtFont(FONT_SMALL_PLAIN));
  advText(TEXT_EDUCATION, 3, x, 50, txtFont(FONT_SMALL_PLAIN));
  advText(TEXT_EDUCATION, 4, 180, 86, txtFont(FONT_SMALL_TOOLTIP));
  advText(TEXT_EDUCATION, 5, 290, 86, txtFont(FONT_SMALL_TOOLTIP));
  advText(TEXT_EDUCATION, 6, 478, 86, txtFont(FONT_SMALL_TOOLTIP));
  uiDrawInnerPanel(atX(32), atY(100), 36, 4);
  // One row per building type: capacity is the number served by one working building, and text is
  // the item printed after the product. Two working libraries show 1600.
  const struct {
    int32_t item, count, working, capacity, text, coverage;
  } rows[3] = {{18, count_school, count_school_working, 75, 7, coverage_school},
               {20, count_academy, count_academy_working, 100, 8, coverage_academy},
               {22, count_library, count_library_working, 800, 9, coverage_library}};
  for (int32_t r = 0; r < 3; r++) {
    const int32_t y = 105 + 20 * r;
    advCount(8, rows[r].item, rows[r].count, 40, y, txtFont(FONT_NORMAL_CREAM));
    centredNumber(rows[r].working, 150, y, 100, txtFont(FONT_NORMAL_CREAM));
    x = advNumber(timesCapacity(rows[r].working, rows[r].capacity), "", 280, y, txtFont(FONT_NORMAL_CREAM));
    advText(TEXT_EDUCATION, rows[r].text, x, y, txtFont(FONT_NORMAL_CREAM));
    centredText(TEXT_EDUCATION, advCoverageWord(rows[r].coverage), 420, y, 200, txtFont(FONT_NORMAL_CREAM));
  }
  wrapped(TEXT_EDUCATION, advEducationAdvice(), 60, 180, 512, txtFont(FONT_SMALL_PLAIN));
}

// ============================================================================
// Entertainment and the festival panel
// ============================================================================

int32_t advEntertainmentAdvice() {
  // Compares the houses lacking entertainment with those lacking more of it. If the second count
  // is smaller, the advice is the general text 3; if it is zero, the average decides; otherwise
  // the most wanted venue does.
  const city_record& c = cityPlayed();
  int32_t a;
  if (c.houses_lacking_more_entertainment < c.houses_lacking_entertainment)
    a = 3;
  else if (c.houses_lacking_more_entertainment == 0)
    a = c.average_entertainment ? 1 : 0;
  else {
    // Indexed by the most wanted venue, with 3 left out because the first branch uses it. Venue 3
    // gives 6, so item 13. A value outside the table counts as venue 0.
    static constexpr int32_t by_need[5] = {2, 4, 5, 6, 7};
    const int32_t need = c.venue_most_wanted >= 0 && c.venue_most_wanted < 5 ? c.venue_most_wanted : 0;
    a = by_need[need];
  }
  return 7 + a;
}

// Draws the venue table and, below it, the festival panel. The god and house updates run before
// anything is read from the city, so the page shows the figures they leave behind.
void advDrawEntertainment() {
  godUpdate(0);
  houseUpdateServiceAverages();
  advBeginPage(ADVISOR_ENTERTAINMENT, 1);
  const city_record& c = cityPlayed();
  advText(TEXT_FUN, 1, 180, 46, txtFont(FONT_SMALL_TOOLTIP));
  advText(TEXT_FUN, 2, 260, 46, txtFont(FONT_SMALL_TOOLTIP));
  advText(TEXT_FUN, 3, 340, 46, txtFont(FONT_SMALL_TOOLTIP));
  advText(TEXT_FUN, 4, 480, 46, txtFont(FONT_SMALL_TOOLTIP));
  uiDrawInnerPanel(atX(32), atY(60), 36, 5);
  // Each row carries its own y because the last stands 19 pixels below its neighbour, not 20. The
  // hippodrome's capacity of 0 is never printed, as its row takes the other branch below.
  const struct {
    int32_t y, item, count, working, capacity, shows, coverage;
  } rows[4] = {{64, 34, count_theatre, count_theatre_working, 500, c.theatres_showing, coverage_theatre},
               {84, 36, count_ampitheatre, count_ampitheatre_working, 800, c.amphitheatres_showing,
                coverage_ampitheatre},
               {104, 38, count_colloseum, count_colloseum_working, 1500, c.colosseums_showing, coverage_colloseum},
               {123, 40, count_hippodrome, count_hippodrome_working, 0, c.hippodromes_showing, coverage_hippodrome}};
  for (int32_t r = 0; r < 4; r++) {
    const int32_t y = rows[r].y;
    advCount(8, rows[r].item, rows[r].count, 40, y, txtFont(FONT_NORMAL_CREAM));
    centredNumber(rows[r].working, 150, y, 100, txtFont(FONT_NORMAL_CREAM));
    centredNumber(rows[r].shows, 230, y, 100, txtFont(FONT_NORMAL_CREAM));
    if (r < 3) {
      const int32_t x = advNumber(timesCapacity(rows[r].working, rows[r].capacity), "", 340, y, txtFont(FONT_NORMAL_CREAM));
      advText(TEXT_FUN, 5, x, y, txtFont(FONT_NORMAL_CREAM));
      centredText(TEXT_EDUCATION, advCoverageWord(rows[r].coverage), 470, y, 100, txtFont(FONT_NORMAL_CREAM));
    } else {
      advText(TEXT_FUN, 6, 360, y, txtFont(FONT_NORMAL_CREAM));
      // The hippodrome's coverage is all or nothing: any value above zero gets the word for full
      // coverage.
      centredText(TEXT_EDUCATION, rows[r].coverage > 0 ? 21 : 10, 470, y, 100, txtFont(FONT_NORMAL_CREAM));
    }
  }
  wrapped(TEXT_FUN, advEntertainmentAdvice(), 60, 148, 512, txtFont(FONT_SMALL_PLAIN));

  uiDrawInnerPanel(atX(48), atY(252), 34, 6);
  gfxDrawImage(image_groups[GROUP_PIECES] + 15, atX(460), atY(255));
  advText(TEXT_FUN, 17, 52, 224, txtFont(FONT_LARGE_TIGHT));
  const int32_t x = advCount(8, 4, c.months_since_festival, 112, 260, txtFont(FONT_NORMAL_CREAM));
  advText(TEXT_FUN, 15, x, 260, txtFont(FONT_NORMAL_CREAM));
  // Once a festival is planned, the button's place shows item 34 instead of the invitation, and
  // advDrawFestivalButton stops drawing the border.
  centredText(TEXT_FUN, festivalPlanned() ? 34 : 16, 102, 284, 300, txtFont(FONT_NORMAL_CREAM));
  const int32_t m = c.months_since_festival;
  // Sorts the months since the last festival into seven steps, for items 18 to 24. The steps begin
  // at 0, 2, 7, 13, 19, 25 and 31 months, so 14 months gives step 3 and item 21.
  const int32_t k = m < 2 ? 0 : m < 7 ? 1 : m < 13 ? 2 : m < 19 ? 3 : m < 25 ? 4 : m <= 30 ? 5 : 6;
  wrapped(TEXT_FUN, 18 + k, 56, 305, 380, txtFont(FONT_NORMAL_CREAM));
}

void advDrawFestivalButton() {
  if (!festivalPlanned())
    uiDrawButtonBorder(atX(102), atY(280), 300, 20, hovered_button == 1);
}

// Clicks are handled even while a festival is planned; advFestivalOpen is what turns them down.
int32_t advEntertainmentMouse() {
  hovered_button = uiFindButton(advisor_origin_x, advisor_origin_y, entertainment_festival_button, 1);
  return uiHandleButtons(advisor_origin_x, advisor_origin_y, entertainment_festival_button, 1);
}

// ============================================================================
// Religion
// ============================================================================

int32_t advReligionAdvice() {
  const city_record& c = cityPlayed();
  // god_shown counts from 1, so 0 can mean that no god is singled out, and the wrath array is read
  // at shown - 1.
  const int32_t shown = c.god_shown >= 1 && c.god_shown <= GOD_COUNT ? c.god_shown : 0;
  int32_t a;
  // A god with wrath above 4 comes before all other advice. If god 3 is shown, the result is 8 and
  // the text is item 29.
  if (shown && c.god_wrath[shown - 1] > 4) {
    a = 5 + shown;
  } else {
    switch (c.advice_religion) {
    case 1: a = c.houses_requiring_religion ? 1 : 0; break;
    case 2: a = 2; break;
    case 3: a = 3; break;
    // With no code and houses that require religion, the shown god's text is used; with no god
    // shown this comes to item 26.
    default: a = c.houses_requiring_religion == 0 ? 4 : 5 + shown; break;
    }
  }
  return 21 + a;
}

void advDrawReligion() {
  advBeginPage(ADVISOR_RELIGION, 1);
  const city_record& c = cityPlayed();
  advText(TEXT_RELIGION, 5, 270, 32, txtFont(FONT_SMALL_TOOLTIP));
  advText(TEXT_RELIGION, 1, 240, 46, txtFont(FONT_SMALL_TOOLTIP));
  advText(TEXT_RELIGION, 2, 300, 46, txtFont(FONT_SMALL_TOOLTIP));
  advText(TEXT_RELIGION, 3, 450, 46, txtFont(FONT_SMALL_TOOLTIP));
  advText(TEXT_RELIGION, 6, 370, 18, txtFont(FONT_SMALL_TOOLTIP));
  advText(TEXT_RELIGION, 9, 370, 32, txtFont(FONT_SMALL_TOOLTIP));
  advText(TEXT_RELIGION, 7, 370, 46, txtFont(FONT_SMALL_TOOLTIP));
  uiDrawInnerPanel(atX(32), atY(60), 36, 8);
  // One row per god, where g indexes the names, the temple tables and the god arrays of the city
  // alike.
  for (int32_t g = 0; g < GOD_COUNT; g++) {
    const int32_t y = 66 + 20 * g;
    advText(TEXT_RELIGION, 11 + g, 40, y, txtFont(FONT_NORMAL_CREAM));
    advText(TEXT_RELIGION, 16 + g, 120, y + 1, txtFont(FONT_SMALL_TOOLTIP));
    centredNumber(*small_temples[g], 230, y, 50, txtFont(FONT_NORMAL_CREAM));
    centredNumber(*large_temples[g], 290, y, 50, txtFont(FONT_NORMAL_CREAM));
    centredNumber(c.god_months_since_festival[g], 360, y, 50, txtFont(FONT_NORMAL_CREAM));
    // The cap keeps a mood above 100 on the last text: 57 gives item 37, and 100 or more gives
    // item 42.
    const int32_t mood = c.god_mood[g] > 100 ? 100 : c.god_mood[g];
    const int32_t x = advText(TEXT_RELIGION, mood / 10 + 32, 460, y, txtFont(FONT_NORMAL_CREAM));
    // One bolt for every full ten points of wrath, set 10 pixels apart after the mood text. A
    // wrath of 25 draws two, and below 10 none appear.
    for (int32_t bolt = 0; bolt < c.god_wrath[g] / 10; bolt++)
      gfxDrawImage(image_groups[GROUP_BOLT], atX(x + 10 * bolt), atY(y - 4));
  }
  advText(TEXT_RELIGION, 8, 40, 166, txtFont(FONT_NORMAL_CREAM));
  centredNumber(count_oracle, 230, 166, 50, txtFont(FONT_NORMAL_CREAM));
  // Runs before advReligionAdvice, which reads god_shown from the city at the moment it is called.
  godPickMostAngry();
  wrapped(TEXT_RELIGION, advReligionAdvice(), 60, 196, 512, txtFont(FONT_SMALL_PLAIN));
}

// ============================================================================
// The festival dialog
// ============================================================================

void advFestivalOpen() {
  // The page's button can still be clicked while a festival is planned, so the refusal belongs
  // here.
  if (festivalPlanned())
    return;
  city_record& c = cityPlayed();
  // Earlier choices are kept between openings. Values out of range are replaced with the first god
  // and the smallest festival, so the dialog starts from a choice it can show.
  if (c.festival_god_chosen < 0 || c.festival_god_chosen >= GOD_COUNT)
    c.festival_god_chosen = 0;
  if (c.festival_size_chosen < 1 || c.festival_size_chosen > 3)
    c.festival_size_chosen = 1;
  // A grand festival chosen while there was wine cannot stand once the wine is short.
  if (c.festival_size_chosen == 3 && c.festival_grand_blocked)
    c.festival_size_chosen = 2;
  // From here the dialog is the current window; the full redraw replaces the advisor page with it.
  window_id = WINDOW_FESTIVAL;
  full_redraw = 1;
}

void advDrawFestivalDialog() {
  const city_record& c = cityPlayed();
  uiDrawPanel(atX(48), atY(48), 34, 20);
  // Drawing does not alter the city, so invalid choices are replaced in local copies for the sake
  // of the picture and text indexes.
  const int32_t god = c.festival_god_chosen >= 0 && c.festival_god_chosen < GOD_COUNT ? c.festival_god_chosen : 0;
  const int32_t size = c.festival_size_chosen >= 1 && c.festival_size_chosen <= 3 ? c.festival_size_chosen : 1;
  centredText(TEXT_FUN, 25 + god, 48, 60, 544, txtFont(FONT_LARGE_TIGHT));
  for (int32_t k = 0; k < GOD_COUNT; k++) {
    // The chosen god gets a frame and a picture from the second set, 21 onwards; the others use
    // the set from 16. Both are drawn at the same place.
    if (k == god) {
      uiDrawButtonBorder(atX(66 + 100 * k), atY(92), 90, 100, 1);
      gfxDrawImage(image_groups[GROUP_PIECES] + 21 + k, atX(70 + 100 * k), atY(96));
    } else {
      gfxDrawImage(image_groups[GROUP_PIECES] + 16 + k, atX(70 + 100 * k), atY(96));
    }
  }
  advDrawFestivalOptions();
  // Names the chosen size beside the confirm button. Size counts from 1 here, so 30 + size gives
  // the same items, 31 to 33, as the size rows.
  advText(TEXT_FUN, 30 + size, 180, 322, txtFont(FONT_SMALL_PLAIN));
}

// The origin has to be set before anything is drawn, because atX and atY read it for every
// position in the dialog.
void advDrawFestivalBackground() {
  advisor_origin_x = screen_offset_x;
  advisor_origin_y = screen_offset_y;
  advDrawFrame();
  advDrawFestivalDialog();
}

// Draws the size rows and the image buttons. It also forms the last part of the whole dialog, so
// both ways of drawing give the same rows.
void advDrawFestivalOptions() {
  const city_record& c = cityPlayed();
  for (int32_t s = 0; s < 3; s++) {
    const int32_t y = 216 + 30 * s;
    // The size rows are entries 5 to 7 of festival_choice_buttons, so their hover numbers are 6 to
    // 8.
    uiDrawButtonBorder(atX(102), atY(y), 430, 26, hovered_button == 6 + s);
    int32_t x = advText(TEXT_FUN, 31 + s, 110, y + 8, txtFont(FONT_SMALL_PLAIN));
    x = advCount(8, 0, c.festival_costs[s], x, y + 8, txtFont(FONT_SMALL_PLAIN));
    // The grand festival also needs wine, so its row goes on with the amount and the wine picture.
    if (s == 2) {
      x = advCount(8, 10, c.festival_wine_needed, x + 10, y + 8, txtFont(FONT_SMALL_PLAIN));
      gfxDrawImage(image_groups[GROUP_RESOURCES] + RESOURCE_WINE, atX(x), atY(279));
    }
  }
  // Greying comes after the texts so that it covers them. A treasury at or below the limit greys
  // all three rows; otherwise a blocked grand festival greys the third, whose y of 278 is 218 + 2
  // * 30.
  if (!festivalAffordable()) {
    for (int32_t s = 0; s < 3; s++)
      gfxGreyRect(atX(104), atY(218 + 30 * s), 426, 22, 0);
  } else if (c.festival_grand_blocked) {
    gfxGreyRect(atX(104), atY(278), 426, 22, 0);
  }
  uiDrawImageButtons(advisor_origin_x, advisor_origin_y, festival_buttons, 4);
}

// The order sets the priority: leaving by the right button first, then the image buttons, then the
// choices. A click used by one step returns before the next, so it cannot act twice.
void advHandleFestivalDialog() {
  if (uiLeaveOnRightRelease(WINDOW_ADVISORS))
    return;
  uiFindImageButton(advisor_origin_x, advisor_origin_y, festival_buttons, 4, 10);
  if (uiHandleImageButtons(advisor_origin_x, advisor_origin_y, festival_buttons, 4))
    return;
  hovered_button = uiFindButton(advisor_origin_x, advisor_origin_y, festival_choice_buttons, 8);
  uiHandleButtons(advisor_origin_x, advisor_origin_y, festival_choice_buttons, 8);
}

// Any god can be picked, whatever the treasury; money and wine limit the size alone.
void advFestivalPickGod() {
  if (button_param1 < 0 || button_param1 >= GOD_COUNT)
    return;
  cityPlayed().festival_god_chosen = button_param1;
  full_redraw = 1;
}

void advFestivalPickSize() {
  const int32_t s = button_param1;
  const city_record& c = cityPlayed();
  // Greyed rows still have live buttons, so the conditions that grey them are tested again here
  // and the old choice stays.
  if (s < 1 || s > 3 || !festivalAffordable() || (s == 3 && c.festival_grand_blocked))
    return;
  cityPlayed().festival_size_chosen = s;
  full_redraw = 1;
}

// Plans the festival and pays for it. If any condition fails, nothing is changed and the dialog
// stays open.
void advFestivalConfirm() {
  city_record& c = cityPlayed();
  const int32_t size = c.festival_size_chosen;
  if (!festivalAffordable() || festivalPlanned() || size < 1 || size > 3 ||
      (size == 3 && c.festival_grand_blocked))
    return;
  // An invalid choice becomes the first god, the same one the dialog shows in that case.
  c.festival_god = c.festival_god_chosen >= 0 && c.festival_god_chosen < GOD_COUNT ? c.festival_god_chosen : 0;
  c.festival_size = size;
  // Larger festivals take longer to prepare: size 1 waits 2 months and size 3 waits 4.
  c.festival_months_left = size + 1;
  // The costs are indexed from 0 and sizes from 1. The treasury was tested before paying, so this
  // cost may take it below the limit.
  const int32_t cost = c.festival_costs[size - 1];
  c.treasury = clamp32(static_cast<int64_t>(c.treasury) - cost);
  // The same cost goes into the year's sundries, which keeps the ledger in step with the treasury.
  c.ledger_sundries_this_year = clamp32(static_cast<int64_t>(c.ledger_sundries_this_year) + cost);
  // Wine is taken from the stores for the grand festival, in the amount its row displays.
  if (size == 3)
    storeRemoveLoads(city_index, RESOURCE_WINE, c.festival_wine_needed);
  advBackToAdvisor();
}

// Asks for a full redraw because the help topic is opened over the dialog's picture.
void advFestivalHelp() {
  helpOpenTopic(HELP_FESTIVAL, 0);
  full_redraw = 1;
}
