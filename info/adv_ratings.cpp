// adv_ratings.cpp: the ratings advisor: the four ratings as columns with their values and goals,
// and the explanation of the rating the player selects.
#include <iterator>

#include "engine/gfx.h"
#include "engine/gfx_image.h"
#include "engine/txt.h"
#include "info/adv_local.h"
#include "sim/city.h"
#include "sim/scn.h"
#include "ui/ui_panel.h"
#include "ui/ui_window.h"

namespace {

// Text group for the whole page: item 0 is the title, 1 to 4 name the ratings, 5 to 7 label the
// goals, and 8 upwards are the explanations.
constexpr int32_t TEXT = 53;
constexpr int32_t GROUP_BACKDROP = 195;
constexpr int32_t GROUP_COLUMN = 189; // base, slice, crown
constexpr int32_t RATINGS = 4;
constexpr int32_t TOP_RATING = 90;    // above it the rating's last text shows

// Hit box of rating i, relative to the advisor origin, matching the 110 by 66 border the page
// draws. For i = 2 it spans x 320 to 430 and passes 3, because selections count from 1 and leave 0
// for no selection.
constexpr generic_button ratingButton(int32_t i) {
  return {static_cast<int16_t>(80 + 120 * i), 286, static_cast<int16_t>(190 + 120 * i), 352, advRatingsSelect,
          uiNoAction, BUTTON_CLICK_PRESS, i + 1, 0};
}

// Copies one rating's fields out of the city and the scenario, so that the drawing code can treat
// the four alike.
struct rating_view {
  int32_t value;
  int32_t goal;
  int32_t enabled;
  int32_t reason;
  int32_t reason_base; // the explanation's item is reason + base
};

// Takes a 0-based index, while rating_selected is 1-based. Anything outside 0 to 2 falls through
// to favour, so callers check the range first.
rating_view ratingOf(int32_t i) {
  const city_record& c = cityPlayed();
  const scenario& s = scenario_active;
  switch (i) {
  case 0: return {c.rating_culture, s.goal_culture, s.goal_enabled[0], c.culture_reason, 9};
  case 1: return {c.rating_prosperity, s.goal_prosperity, s.goal_enabled[1], c.prosperity_reason, 16};
  case 2: return {c.rating_peace, s.goal_peace, s.goal_enabled[2], c.peace_reason, 41};
  default: return {c.rating_favour, s.goal_favour, s.goal_enabled[3], c.favour_reason, 27};
  }
}

// The reason codes' ranges, so that a stray code never names another rating's text.
constexpr int32_t REASON_MAX[RATINGS] = {5, 9, 8, 13};

int32_t clampRating(int32_t v) { return v < 0 ? 0 : v > 100 ? 100 : v; }

} // namespace

// The order must follow ratingOf, since entry i selects rating i + 1 and is drawn as hovered when
// hovered_button is i + 1.
const generic_button ratings_advisor_buttons[RATINGS] = {ratingButton(0), ratingButton(1), ratingButton(2),
                                                         ratingButton(3)};
static_assert(std::size(ratings_advisor_buttons) == RATINGS);

// Builds a column upwards from foot_y: the base, then two one-pixel steps of slice per rating
// point. A value of 45 stacks 90 slices; clamping keeps the column within 200.
void advDrawRatingColumn(int32_t x, int32_t foot_y, int32_t value, int32_t crown) {
  value = clampRating(value);
  const int32_t base = image_groups[GROUP_COLUMN];
  // An image number outside the table gives height 0 instead of reading past the array.
  const int32_t base_height = base > 0 && base < IMAGE_COUNT ? image_index.images[base].height : 0;
  const int32_t top = foot_y - base_height;
  gfxDrawImage(base, x, top);
  int32_t y = top;
  // y keeps the position of the topmost slice, or of the base when the value is 0, and the crown
  // is placed from it.
  for (int32_t i = 0; i < 2 * value; i++) {
    y = top - 1 - i;
    gfxDrawImage(base + 1, x + 11, y);
  }
  // Columns of 30 points or fewer get no crown, even when the caller asks for one.
  if (value > 30 && crown)
    gfxDrawImage(base + 2, x - 6, y);
}

void advDrawRatings() {
  advBeginPage(ADVISOR_RATINGS, 1);
  const int32_t ox = advisor_origin_x, oy = advisor_origin_y;
  const scenario& s = scenario_active;
  text_advance = 0;
  // The title's width is measured so that the population goal starts 20 pixels after it, however
  // long the title text is.
  const int32_t title_end = 60 + txtGameWidth(TEXT, 0, txtFont(FONT_LARGE_TIGHT));
  if (!s.population_goal_enabled || s.open_play) {
    advText(TEXT, 7, title_end + 20, 17, txtFont(FONT_SMALL_PLAIN));
  } else {
    const int32_t x = advText(TEXT, 6, title_end + 20, 17, txtFont(FONT_SMALL_PLAIN));
    advNumber(s.population_goal, ")", x, 17, txtFont(FONT_SMALL_PLAIN));
  }
  gfxDrawImage(image_groups[GROUP_BACKDROP], ox + 60, oy + 48);
  for (int32_t i = 0; i < RATINGS; i++) {
    const rating_view r = ratingOf(i);
    const int32_t x = 80 + 120 * i;
    const int32_t value = clampRating(r.value);
    uiDrawButtonBorder(ox + x, oy + 286, 110, 66, hovered_button == i + 1);
    txtDrawGameCentered(TEXT, i + 1, ox + x, oy + 294, 110, txtFont(FONT_SMALL_PLAIN), ADV_TEXT_COLOUR);
    txtDrawNumberCentered(value, '@', "", ox + x, oy + 309, 100, txtFont(FONT_LARGE_TIGHT), ADV_TEXT_COLOUR);
    // A rating without an active goal shows 0 as its goal, whatever number the scenario holds.
    const int32_t after = advNumber(r.enabled ? r.goal : 0, "", x + 5, 334, txtFont(FONT_SMALL_PLAIN));
    advText(TEXT, 5, after, 334, txtFont(FONT_SMALL_PLAIN));
    advDrawRatingColumn(ox + x + 30, oy + 274, value, !r.enabled || value > r.goal);
  }

  uiDrawInnerPanel(ox + 64, oy + 356, 32, 4);
  const int32_t selected = cityPlayed().rating_selected;
  // Without a valid selection the general text is shown, and the early return keeps the selection
  // from being used as an index below.
  if (selected < 1 || selected > RATINGS) {
    txtDrawGameCentered(TEXT, 8, ox + 72, oy + 380, 496, txtFont(FONT_NORMAL_CREAM), ADV_TEXT_COLOUR);
    return;
  }
  const rating_view r = ratingOf(selected - 1);
  advText(TEXT, selected, 72, 359, txtFont(FONT_NORMAL_CREAM));
  int32_t item = 49 + selected; // 50..53: the rating stands high
  // Up to 90 the text comes from the reason code. A prosperity reason of 12 is cut to 9 and gives
  // item 25, still short of favour's first item, 27.
  if (r.value <= TOP_RATING) {
    const int32_t reason = r.reason < 0 ? 0 : r.reason > REASON_MAX[selected - 1] ? REASON_MAX[selected - 1] : r.reason;
    item = reason + r.reason_base;
  }
  txtDrawGameWrapped(TEXT, item, ox + 72, oy + 374, 496, txtFont(FONT_NORMAL_CREAM), ADV_TEXT_COLOUR);
}

// Repeats just the borders, with the same rectangles as the page, so a change of hover needs no
// full page.
void advDrawRatingsButtons() {
  for (int32_t i = 0; i < RATINGS; i++)
    uiDrawButtonBorder(advisor_origin_x + 80 + 120 * i, advisor_origin_y + 286, 110, 66, hovered_button == i + 1);
}

int32_t advRatingsMouse() {
  hovered_button = uiFindButton(advisor_origin_x, advisor_origin_y, ratings_advisor_buttons, RATINGS);
  return uiHandleButtons(advisor_origin_x, advisor_origin_y, ratings_advisor_buttons, RATINGS);
}

// The new selection changes the explanation under the columns, which advDrawRatings draws, hence
// the full redraw.
void advRatingsSelect() {
  if (button_param1 < 1 || button_param1 > RATINGS)
    return;
  cityPlayed().rating_selected = button_param1;
  full_redraw = 1;
}
