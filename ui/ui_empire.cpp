// ui_empire.cpp: the empire map screen: the map picture, the objects and their animations, the
// frame and bottom panel, picking an object, and opening a trade route.
#include "ui/ui_empire.h"

#include "editor/ed.h"
#include "engine/gfx.h"
#include "engine/gfx_image.h"
#include "engine/sys.h"
#include "engine/txt.h"
#include "figures/mil.h"
#include "info/adv.h"
#include "sim/city.h"
#include "sim/emp.h"
#include "sim/fin.h"
#include "sim/scn.h"
#include "sim/store.h"
#include "sim/trade.h"
#include "ui/help.h"
#include "ui/side_build.h"
#include "ui/ui_panel.h"
#include "ui/ui_popup.h"
#include "ui/ui_window.h"
#include "view/anim.h"

namespace {

// The GROUP_ constants up to GROUP_ADVISOR_BUTTON index image_groups or fill a button's
// image_group; GROUP_NAMES is a text group passed to txtDrawGameCentered.
constexpr int32_t GROUP_PICTURE = 47;        // the 2000 x 1000 empire picture
constexpr int32_t GROUP_FRAME = 172;         // +0 vertical, +1 horizontal border, +2 corner, +3 panel, +6..+8 frame
constexpr int32_t GROUP_RESOURCE_ICONS = 173;
constexpr int32_t GROUP_CITY_GONE = 223;     // cities that do not trade or vanish
constexpr int32_t GROUP_LIMIT_MARKS = 243;   // route limits 15, 25 and 40
constexpr int32_t GROUP_HELP_BUTTON = 134;
constexpr int32_t GROUP_ADVISOR_BUTTON = 199;
constexpr int32_t GROUP_NAMES = 21;          // the cities' names
constexpr int32_t ADVISOR_TRADE_PAGE = 5;

constexpr uint16_t COLOUR_DARK = 0x30E2;
constexpr uint16_t COLOUR_LIGHT = 0xFFBB;
constexpr uint16_t COLOUR_RED = 0xF800;
// Sharing the byte leaves seven bits for the number: 0x05 is frame 5 counting up, 0x85 the same
// frame counting down. Mask the bit off before adding the frame to an image number.
constexpr uint8_t FRAME_BACKWARD = 0x80;     // the high bit of an animation frame
constexpr int32_t PICK_MARGIN = 8;           // an object is picked this far around its box

// Texts of group 47.
enum empire_text : int32_t {
  TEXT_NOT_TRADING = 0,
  TEXT_OUR_CITY = 1,
  TEXT_BUYS = 4,
  TEXT_SELLS = 5,
  TEXT_OPEN_ROUTE = 6,
  TEXT_NOTHING_CHOSEN = 8,
  TEXT_BUYS_OPEN = 9,
  TEXT_SELLS_OPEN = 10,
  TEXT_OF = 11,
  TEXT_ROMAN_CITY = 12,
  TEXT_BATTLE_CITY = 13,
  TEXT_ENEMY_ARMY = 14,
  TEXT_ARMY_MARCHING = 15,
  TEXT_ARMY_RETURNING = 16,
};

int32_t W() { return surface_width; }
int32_t H() { return surface_height; }
int32_t font(int32_t offset) { return txtFont(offset); }

// The chosen object, or null when none (or the index is outside the table).
const empire_object* chosenObject() {
  // The selection is 1-based so that 0 can mean nothing chosen; number 1 is empire_objects[0].
  if (empire_selected_object < 1 || empire_selected_object > EMP_OBJECTS)
    return nullptr;
  return &empire_objects[empire_selected_object - 1];
}

// The kind of the trade city built from an object; a city object without one (past the last
// slot) counts as a city that does not trade.
int32_t cityKindOf(int32_t slot) {
  // Slot 0 counts as no city here, matching the 0 that uiHandleEmpireMouse stores when the chosen
  // object is not a city.
  if (slot <= 0 || slot >= EMPIRE_CITY_COUNT || !empire_cities[slot].in_use)
    return EMPIRE_CITY_NONE;
  return empire_cities[slot].city_kind;
}

// Whether objects show at their expanded place: window 20 once the empire has expanded, the
// editor while its expansion switch is on.
int expandedView() {
  return window_id == WINDOW_ED_EMPIRE ? scenario_edit.empire_expansion != 0 : scenario_active.empire_expansion != 0;
}

// The place comes back in map pixels; callers add the map's screen corner and subtract the scroll.
// A caller that needs no picture passes null for image.
void objectPlace(const empire_object& o, int expanded, int32_t* x, int32_t* y, int32_t* image) {
  *x = expanded ? o.expanded_x : o.x;
  *y = expanded ? o.expanded_y : o.y;
  if (image)
    *image = expanded ? o.expanded_image_id : o.image_id;
}

// Guards the lookups in images[]; number 0 counts as no image.
int imageValid(int32_t n) { return n > 0 && n < IMAGE_COUNT; }

// The number is drawn twice: dark first, then in the second colour one pixel left and one down, so
// the dark copy shows as an edge on the upper right.
void drawShadowedNumber(int32_t value, int32_t x, int32_t y, uint16_t second) {
  const int32_t f = font(FONT_SMALL_TOOLTIP);
  txtDrawNumber(value, 0, "", x, y, f, COLOUR_DARK);
  txtDrawNumber(value, 0, "", x - 1, y + 1, f, second);
}

// Whether the army object is the step its army stands at now (window 20 draws only that one).
int armyStepShown(const empire_object& o) {
  const city_record& c = cityPlayed();
  // Our army uses one step counter for both directions, so either month count makes it visible;
  // the enemy army has its own months and step.
  if (o.kind == EMPIRE_OBJECT_ARMY_STEP)
    return (c.battle_army_months > 0 || c.battle_return_months > 0) && c.battle_army_step == o.path_step;
  return c.battle_enemy_months > 0 && c.battle_enemy_step == o.path_step;
}

// The object is taken by writable reference because drawing also advances its anim_frame. In the
// game, routes that are not open, invasion steps and army steps where no army stands return before
// anything is drawn; the editor shows them all, with numbers on the steps.
void drawObject(empire_object& o, int editor, int expanded) {
  if (!editor) {
    if ((o.kind == EMPIRE_OBJECT_LAND_ROUTE || o.kind == EMPIRE_OBJECT_SEA_ROUTE) && !empRouteOpen(o.route_id))
      return;
    if (o.kind == EMPIRE_OBJECT_INVASION_STEP)
      return;
  }
  int32_t mx, my, image;
  objectPlace(o, expanded, &mx, &my, &image);
  if (o.kind == EMPIRE_OBJECT_CITY) {
    // The pointer difference gives the table index, so o must be an element of empire_objects
    // itself; a copy would yield a meaningless index.
    const int32_t kind = cityKindOf(empCityOfObject(static_cast<int32_t>(&o - empire_objects)));
    if (kind == EMPIRE_CITY_NO_TRADE || kind == EMPIRE_CITY_VANISHES)
      image = image_groups[GROUP_CITY_GONE];
  }
  // Map to screen: a map x equal to empire_scroll_x lands on EMPIRE_MAP_LEFT.
  // uiEmpireObjectAtMouse applies the reverse, so the two must change together.
  const int32_t x = mx + EMPIRE_MAP_LEFT - empire_scroll_x, y = my + EMPIRE_MAP_TOP - empire_scroll_y;
  if (editor && o.kind == EMPIRE_OBJECT_INVASION_STEP) {
    drawShadowedNumber(o.invasion_path, x - 8, y - 10, COLOUR_LIGHT);
    drawShadowedNumber(o.invasion_step, x + 16, y - 10, COLOUR_RED);
  }
  if (o.kind == EMPIRE_OBJECT_ARMY_STEP || o.kind == EMPIRE_OBJECT_ENEMY_STEP) {
    if (editor)
      drawShadowedNumber(o.path_step, x + 8, y - 10, o.kind == EMPIRE_OBJECT_ARMY_STEP ? COLOUR_LIGHT : COLOUR_RED);
    else if (!armyStepShown(o))
      return;
  }
  // The still picture goes down first and the animation frame is laid over it at the image's own
  // offset.
  gfxDrawImage(image, x, y);
  if (!imageValid(image) || images[image].anim_speed == 0 || images[image].anim_frames <= 0)
    return;
  // The stepped value is stored with its direction bit, but the draw masks it: 0x83 draws image +
  // 3.
  o.anim_frame = uiEmpireAnimStep(image, o.anim_frame);
  const ::image& img = images[image];
  gfxDrawImage(image + (o.anim_frame & ~FRAME_BACKWARD), x + img.anim_offset_x, y + img.anim_offset_y);
}

// A resource's icon with its sunken bevel (from bevel_dx left of the icon) and the mark of the
// route's yearly limit.
void drawResourceIcon(int32_t r, int32_t x, int32_t y, int32_t bevel_dx, int32_t route) {
  // The bevel stays at the same size while bevel_dx shifts its left edge; the sells row and both
  // open rows pass 1, the closed buys row 0.
  gfxDrawBevelSunken(x - bevel_dx, y - 1, 26, 26);
  gfxDrawImage(image_groups[GROUP_RESOURCE_ICONS] + r + storeResourceImageOffset(r, 3), x, y);
  // A route outside the table reads as limit 0, which has no mark.
  const int32_t limit = route >= 0 && route < EMP_ROUTES ? route_limits[route][r] : 0;
  // Limits 15, 25 and 40 choose marks 0, 1 and 2, drawn at x + 20, x + 16 and x + 12. Any other
  // limit gives -1 and no mark.
  const int32_t mark = limit == 15 ? 0 : limit == 25 ? 1 : limit == 40 ? 2 : -1;
  if (mark >= 0)
    gfxDrawImage(image_groups[GROUP_LIMIT_MARKS] + mark, x + 20 - 4 * mark, y - 2);
}

// One row of an open route's goods: the icons 100 pixels apart with traded loads of the limit.
void drawOpenRouteRow(const uint8_t* trades, int32_t route, int32_t icon_y, int32_t text_y) {
  const int32_t f = font(FONT_NORMAL_BROWN);
  // The first icon starts 121 pixels into the centred 500-pixel panel: on a screen 800 wide, 150 +
  // 121 = 271, then 371, 471 and so on for the goods traded.
  int32_t x = (W() - 500) / 2 + 121;
  for (int32_t r = 1; r < RESOURCE_COUNT; r++) {
    if (!trades[r])
      continue;
    drawResourceIcon(r, x, icon_y, 1, route);
    const int32_t traded = route_traded[route][r], limit = route_limits[route][r];
    // Each good starts its own run of text; without the reset its "of" and limit would be pushed
    // right by the texts of the good before.
    text_advance = 0;
    txtDrawNumber(traded, 0, "", x + 29, text_y, f, COLOUR_DARK);
    txtDrawGame(EMPIRE_TEXT_GROUP, TEXT_OF, x + 27 + text_advance, text_y, f, COLOUR_DARK);
    // The total shown does not fall below the traded amount: 12 loads against a limit of 10 read
    // as 12 of 12.
    txtDrawNumber(limit > traded ? limit : traded, 0, "", x + 17 + text_advance, text_y, f, COLOUR_DARK);
    x += 100;
  }
}

void drawTradePanel(int32_t slot) {
  const empire_city& c = empire_cities[slot];
  // A route number past the table falls back to route 0, because drawOpenRouteRow indexes
  // route_traded and route_limits without a check of its own.
  const int32_t X = (W() - 500) / 2, route = c.route_id < EMP_ROUTES ? c.route_id : 0;
  // An open route has two rows of amounts and no button; a closed one lists its goods on one line
  // above the price and the button.
  if (c.is_open) {
    txtDrawGame(EMPIRE_TEXT_GROUP, TEXT_SELLS_OPEN, X + 40, H() - 78, font(FONT_NORMAL_BROWN), COLOUR_DARK);
    drawOpenRouteRow(c.sells, route, H() - 86, H() - 78);
    txtDrawGame(EMPIRE_TEXT_GROUP, TEXT_BUYS_OPEN, X + 40, H() - 48, font(FONT_NORMAL_BROWN), COLOUR_DARK);
    drawOpenRouteRow(c.buys, route, H() - 56, H() - 48);
    return;
  }
  // The goods follow their texts: text_advance carries the run along, 32 pixels an icon.
  const int32_t f = font(FONT_NORMAL_BROWN);
  text_advance = 0;
  txtDrawGame(EMPIRE_TEXT_GROUP, TEXT_SELLS, X + 50, H() - 66, f, COLOUR_DARK);
  for (int32_t r = 1; r < RESOURCE_COUNT; r++)
    if (c.sells[r]) {
      drawResourceIcon(r, X + 61 + text_advance, H() - 74, 1, route);
      // The icon's width is added by hand so that the next icon, and later the buys text, starts
      // to its right: two goods sold move the run 64 pixels.
      text_advance += 32;
    }
  txtDrawGame(EMPIRE_TEXT_GROUP, TEXT_BUYS, X + 100 + text_advance, H() - 66, f, COLOUR_DARK);
  for (int32_t r = 1; r < RESOURCE_COUNT; r++)
    if (c.buys[r]) {
      drawResourceIcon(r, X + 110 + text_advance, H() - 74, 0, route);
      text_advance += 32;
    }
  // uiDrawEmpireWindow repeats this border without the rest of the panel, so the hover highlight
  // can change while the texts stay as they are. Keep both calls on the same rectangle.
  uiDrawButtonBorder(X + 50, H() - 40, 400, 20, hovered_button2 != 0);
  txtDrawCount(8, 0, c.cost_to_open, X + 60, H() - 35, f, COLOUR_DARK);
  txtDrawGame(EMPIRE_TEXT_GROUP, TEXT_OPEN_ROUTE, X + 60 + text_advance, H() - 35, f, COLOUR_DARK);
}

// The line is centred in a 240-pixel column in the middle of the screen: at width 800 it runs from
// x 280 to 520.
void drawPanelLine(int32_t item) {
  txtDrawGameCentered(EMPIRE_TEXT_GROUP, item, (W() - 240) / 2, H() - 46, 240, font(FONT_NORMAL_BROWN), COLOUR_DARK);
}

void drawPanelWrapped(int32_t item) {
  txtDrawGameWrapped(EMPIRE_TEXT_GROUP, item, (W() - 240) / 2, H() - 68, 240, font(FONT_SMALL_PLAIN), COLOUR_DARK);
}

void drawCityPanel(int32_t slot) {
  // EMPIRE_CITY_NONE has no case of its own, so a city object without a slot in use gets the
  // default Roman city line.
  switch (cityKindOf(slot)) {
  case EMPIRE_CITY_OURS: drawPanelLine(TEXT_OUR_CITY); break;
  case EMPIRE_CITY_TRADE: drawTradePanel(slot); break;
  case EMPIRE_CITY_FUTURE_TRADE:
  case EMPIRE_CITY_NO_TRADE:
  case EMPIRE_CITY_VANISHES: drawPanelLine(TEXT_NOT_TRADING); break;
  case EMPIRE_CITY_DISTANT_BATTLE:
    // The same city changes its text while battle_recapture_months is above 0 and goes back to the
    // Roman city line at 0.
    drawPanelLine(cityPlayed().battle_recapture_months > 0 ? TEXT_BATTLE_CITY : TEXT_ROMAN_CITY);
    break;
  default: drawPanelLine(TEXT_ROMAN_CITY); break;
  }
}

// The three image buttons' places from the screen size.
int32_t helpX() { return 20; }
// These places are computed on each call, so drawing and mouse handling agree after a change of
// screen size. The button tables hold 0, 0 and get their place from here.
int32_t helpY() { return H() - 44; }
int32_t closeX() { return W() - 44; }
int32_t closeY() { return H() - 44; }
int32_t advisorX() { return W() - 48; }
int32_t advisorY() { return H() - 100; }
// Origin of empire_open_route_button, whose box is relative to it; the find and handle calls must
// both use this origin.
int32_t offerX() { return (W() - 500) / 2; }
int32_t offerY() { return H() - 105; }

} // namespace

// 1-based number of the chosen object, 0 for none. The mouse handler sets it and the drawing
// routines read it through chosenObject.
int32_t empire_selected_object;
// Slot of the chosen object's city, 0 when the choice is not a city. It is derived from
// empire_selected_object by uiHandleEmpireMouse, so it follows a new choice only once that has
// run.
int32_t empire_selected_city;

image_button empire_help_button[1] = {
    {.x = 0, .y = 0, .width = 27, .height = 27, .type = IMAGE_BUTTON_CLICK, .image_group = GROUP_HELP_BUTTON,
     .image_offset = 0, .on_left = uiEmpireHelp, .on_right = uiNoAction, .enabled = 1, .press_countdown = 0,
     .hover_countdown = 0, .param1 = 0, .param2 = 0},
};
image_button empire_close_button[1] = {
    {.x = 0, .y = 0, .width = 24, .height = 24, .type = IMAGE_BUTTON_CLICK, .image_group = GROUP_HELP_BUTTON,
     .image_offset = 4, .on_left = uiCloseEmpireMap, .on_right = uiNoAction, .enabled = 1, .press_countdown = 0,
     .hover_countdown = 0, .param1 = 0, .param2 = 0},
};
// The page number travels as param1, which is in button_param1 by the time advOpen runs.
image_button empire_trade_advisor_button[1] = {
    {.x = 0, .y = 0, .width = 28, .height = 28, .type = IMAGE_BUTTON_CLICK, .image_group = GROUP_ADVISOR_BUTTON,
     .image_offset = 12, .on_left = advOpen, .on_right = uiNoAction, .enabled = 1, .press_countdown = 0,
     .hover_countdown = 0, .param1 = ADVISOR_TRADE_PAGE, .param2 = 0},
};

// At 800 x 600 the origin is 150, 495, so the box covers x 200 to 599 and y 566 to 585; the right
// and bottom edges are outside.
const generic_button empire_open_route_button[1] = {
    {50, 71, 450, 91, uiEmpireOpenRoute, uiNoAction, BUTTON_CLICK_PRESS, 0, 0},
};

// ============================================================================
// Opening and closing
// ============================================================================

void uiOpenEmpireMap() {
  // The editor has its own window number, which the drawing code tests to show hidden objects and
  // leave out the frame.
  if (editor_mode == 1) {
    window_id = WINDOW_ED_EMPIRE;
    editor_empire_mode = 4;
    editor_empire_new_kind = 0;
    empClampScroll();
  } else {
    window_id = WINDOW_EMPIRE;
  }
  full_redraw = 1;
}

void uiCloseEmpireMap() {
  if (editor_mode == 1) {
    // An index outside the table skips saving the scroll position, but the index itself is still
    // written to the scenario below.
    if (empire_index >= 0 && empire_index < EMP_EMPIRES) {
      empire_headers[empire_index].scroll_x = static_cast<int16_t>(empire_scroll_x);
      empire_headers[empire_index].scroll_y = static_cast<int16_t>(empire_scroll_y);
    }
    scenario_edit.empire_index = static_cast<int16_t>(empire_index);
    empClampScroll();
  }
  window_id = WINDOW_CITY;
  full_redraw = 1;
}

// Sets the game's empire window directly, without the editor test of uiOpenEmpireMap; the chosen
// object and the scroll stay as they were.
void uiBackToEmpire() {
  window_id = WINDOW_EMPIRE;
  full_redraw = 1;
}

void uiEmpireHelp() { helpOpenTopic(EMPIRE_HELP_TOPIC, 1); }

// Nothing is charged or opened here; that waits for the callback, which runs its work when
// popup_result is 1.
void uiEmpireOpenRoute() { uiOpenPopup(EMPIRE_POPUP_OPEN_ROUTE, uiEmpireOpenRouteConfirmed, 2); }

void uiEmpireOpenRouteConfirmed() {
  if (popup_result != 1)
    return;
  const int32_t slot = empire_selected_city;
  // The slot is checked again before any money moves. The is_open test keeps a second confirmation
  // from charging for the same route twice.
  if (slot <= 0 || slot >= EMPIRE_CITY_COUNT || !empire_cities[slot].in_use || empire_cities[slot].is_open)
    return;
  empire_city& c = empire_cities[slot];
  finChargeConstruction(city_index, c.cost_to_open);
  c.is_open = 1;
  sideUpdateBuildAvailability();
  sideUpdateBuildButtons();
  popup_return_window = WINDOW_TRADE_ROUTE;
  full_redraw = 1;
}

// ============================================================================
// Drawing
// ============================================================================

uint8_t uiEmpireAnimStep(int32_t image_number, uint8_t f) {
  // The byte is split into frame and direction. Frame 0, an object not yet animated, becomes 1
  // first, so if the timer has fired this same call already returns 2 when the image has at least
  // two frames.
  int32_t n = f & ~FRAME_BACKWARD;
  int backward = (f & FRAME_BACKWARD) != 0;
  if (n == 0)
    n = 1;
  if (!imageValid(image_number))
    return static_cast<uint8_t>(n | (backward ? FRAME_BACKWARD : 0));
  const image& img = images[image_number];
  // A speed past the end of the timer table uses the last timer instead of reading outside it.
  const int32_t timer = img.anim_speed < ANIM_TIMER_COUNT ? img.anim_speed : ANIM_TIMER_COUNT - 1;
  // Seven bits hold the frame: a longer animation stops at frame 127.
  const int32_t last = img.anim_frames < 1 ? 1 : img.anim_frames > 127 ? 127 : img.anim_frames;
  // The frame moves only when the timer for the image's speed has fired; in other calls it comes
  // back unchanged, so the speed does not depend on how often the map is drawn.
  if (anim_timer_fired[timer]) {
    // One-way animations wrap: with 4 frames, 4 is followed by 1. Any leftover direction bit is
    // cleared.
    if (!img.anim_reverse) {
      if (++n > last)
        n = 1;
      backward = 0;
    } else if (!backward) {
      // Animations that reverse hold each end for two ticks: with 3 frames the run is 1, 2, 3, 3
      // backward, 2, 1 backward, 1 forward, 2. The turn changes the direction bit and leaves the
      // frame where it is.
      if (++n > last) {
        n = last;
        backward = 1;
      }
    } else if (--n < 1) {
      n = 1;
      backward = 0;
    }
  }
  return static_cast<uint8_t>(n | (backward ? FRAME_BACKWARD : 0));
}

void uiDrawEmpireMap() {
  gfxCycleSelectionColour();
  // The map view is what remains of the screen inside the side borders, the top border and the
  // bottom panel.
  const int32_t view_w = W() - 2 * EMPIRE_MAP_LEFT, view_h = H() - EMPIRE_MAP_TOP - EMPIRE_MAP_BOTTOM;
  // The upper limit is applied before the lower one. When the view is as large as the map or
  // larger, the first step gives a negative scroll, which the second brings back to 0.
  if (empire_scroll_x >= EMP_MAP_WIDTH - view_w)
    empire_scroll_x = EMP_MAP_WIDTH - 1 - view_w;
  if (empire_scroll_y >= EMP_MAP_HEIGHT - view_h)
    empire_scroll_y = EMP_MAP_HEIGHT - 1 - view_h;
  if (empire_scroll_x < 0)
    empire_scroll_x = 0;
  if (empire_scroll_y < 0)
    empire_scroll_y = 0;
  // The crop selects the part of the large picture to show, so it must be set from the limited
  // scroll and before the draw.
  picture_crop_x = empire_scroll_x;
  picture_crop_y = empire_scroll_y;
  picture_crop_width = view_w;
  picture_crop_height = view_h;
  gfxDrawImage(image_groups[GROUP_PICTURE], EMPIRE_MAP_LEFT, EMPIRE_MAP_TOP);
  // Objects near the edge may reach past the view; the clip keeps them off the borders and the
  // panel until uiResetClip at the end.
  clip_left = EMPIRE_MAP_LEFT;
  clip_top = EMPIRE_MAP_TOP;
  clip_right = W() - EMPIRE_MAP_LEFT;
  clip_bottom = H() - EMPIRE_MAP_BOTTOM;

  const int editor = window_id == WINDOW_ED_EMPIRE, expanded = expandedView();
  for (empire_object& o : empire_objects) {
    // Used records are packed at the front of the table, so the first free one ends the loop; a
    // gap would hide all objects after it.
    if (!o.in_use)
      break;
    drawObject(o, editor, expanded);
  }
  // The editor's selection is a 0-based index, unlike the 1-based empire_selected_object, hence
  // the test for 0 or more.
  if (editor && editor_empire_selected >= 0 && editor_empire_selected < EMP_OBJECTS &&
      empire_objects[editor_empire_selected].in_use) {
    const empire_object& o = empire_objects[editor_empire_selected];
    int32_t mx, my;
    objectPlace(o, expanded, &mx, &my, nullptr);
    const int32_t image = o.image_id;
    const int32_t w = imageValid(image) ? images[image].width : 0, h = imageValid(image) ? images[image].height : 0;
    // The rectangle stands 4 pixels outside the picture on each side. Without a valid image, width
    // and height are 0 and an 8 x 8 mark remains.
    gfxDrawSelectionRect(mx + EMPIRE_MAP_LEFT - empire_scroll_x - 4, my + EMPIRE_MAP_TOP - empire_scroll_y - 4, w + 8,
                         h + 8);
  }
  // Warnings are drawn after the objects and so lie on top of them; one that is in use but not yet
  // announced stays hidden from the player.
  if (!editor)
    for (const invasion_warning& w : invasion_warnings)
      if (w.in_use && w.announced)
        gfxDrawImage(w.image_id, w.x + EMPIRE_MAP_LEFT - empire_scroll_x, w.y + EMPIRE_MAP_TOP - empire_scroll_y);
  uiResetClip();
}

void uiDrawEmpireFrame() {
  if (editor_mode == 1)
    return;
  const int32_t frame = image_groups[GROUP_FRAME];
  gfxDrawImage(frame + 6, 2, H() - 199);
  gfxDrawImage(frame + 7, W() - 84, H() - 199);
  gfxDrawImage(frame + 8, (W() - 332) / 2, H() - 181);
  const empire_object* o = chosenObject();
  const int32_t slot = empire_selected_city;
  // The slot is tested as well as the kind, since a city object can have no slot and empire_cities
  // must not be read outside its range.
  if (o && o->kind == EMPIRE_OBJECT_CITY && slot > 0 && slot < EMPIRE_CITY_COUNT)
    txtDrawGameCentered(GROUP_NAMES, empire_cities[slot].name_id, (W() - 332) / 2 + 64, H() - 118, 268,
                        font(FONT_LARGE_TIGHT), COLOUR_DARK);
}

void uiDrawEmpireBorders() {
  const int32_t frame = image_groups[GROUP_FRAME];
  const int32_t w = W(), h = H();
  // Whole tiles run from the left, and one more is set flush with the right edge to cover the
  // rest: at width 800, 11 tiles reach 770 and the last covers 730 to 800.
  for (int32_t i = 0; i < w / 70; i++)
    for (int32_t y : {h - 120, h - 80, h - 40})
      gfxDrawImage(frame + 3, 70 * i, y);
  for (int32_t y : {h - 120, h - 80, h - 40})
    gfxDrawImage(frame + 3, w - 70, y);
  // The horizontal borders use the same scheme with 86-pixel steps, and are drawn over the panel
  // tiles.
  for (int32_t i = 0; i < w / 86; i++)
    for (int32_t y : {0, h - 120, h - 16})
      gfxDrawImage(frame + 1, 86 * i, y);
  for (int32_t y : {0, h - 120, h - 16})
    gfxDrawImage(frame + 1, w - 86, y);
  // The side borders start below the 16-pixel top border; the extra piece after the loop closes
  // the gap at the bottom.
  for (int32_t i = 0; i < h / 86; i++) {
    gfxDrawImage(frame + 0, 0, 16 + 86 * i);
    gfxDrawImage(frame + 0, w - 16, 16 + 86 * i);
  }
  gfxDrawImage(frame + 0, 0, h - 86);
  gfxDrawImage(frame + 0, w - 16, h - 86);
  // The corners come last so that they cover the ends of the borders where these meet.
  for (int32_t x : {0, w - 16})
    for (int32_t y : {0, h - 120, h - 16})
      gfxDrawImage(frame + 2, x, y);
}

void uiDrawEmpireInfoPanel() {
  // The borders repaint the panel background, which wipes the text of the previous choice before
  // the new one is written.
  uiDrawEmpireBorders();
  const empire_object* o = chosenObject();
  if (!o) {
    txtDrawGameCentered(EMPIRE_TEXT_GROUP, TEXT_NOTHING_CHOSEN, 0, H() - 46, W(), font(FONT_SMALL_PLAIN), COLOUR_DARK);
    return;
  }
  const city_record& c = cityPlayed();
  switch (o->kind) {
  // The slot is looked up from the object here, not taken from empire_selected_city, so the panel
  // does not depend on the mouse handler having run since the choice.
  case EMPIRE_OBJECT_CITY: drawCityPanel(empCityOfObject(empire_selected_object - 1)); break;
  case EMPIRE_OBJECT_ARMY_STEP:
    // A chosen step shows its text only while the army stands on it; once the army has moved on,
    // the panel stays empty.
    if (armyStepShown(*o))
      drawPanelWrapped(c.battle_army_months > 0 ? TEXT_ARMY_MARCHING : TEXT_ARMY_RETURNING);
    break;
  case EMPIRE_OBJECT_ENEMY_STEP:
    if (armyStepShown(*o))
      drawPanelWrapped(TEXT_ENEMY_ARMY);
    break;
  default: break;
  }
}

void uiDrawEmpireWindow() {
  // uiDrawImageButtons skips its work unless a redraw is asked for. The map and frame are painted
  // anew on each call, so the buttons must be drawn again on top.
  redraw = 1;
  uiDrawEmpireMap();
  uiDrawEmpireFrame();
  uiDrawImageButtons(helpX(), helpY(), empire_help_button, 1);
  uiDrawImageButtons(closeX(), closeY(), empire_close_button, 1);
  uiDrawImageButtons(advisorX(), advisorY(), empire_trade_advisor_button, 1);
  if (uiEmpireOfferedCity())
    uiDrawButtonBorder(offerX() + 50, H() - 40, 400, 20, hovered_button2 != 0);
}

// ============================================================================
// Mouse
// ============================================================================

int32_t uiEmpireObjectAtMouse() {
  // The result -1 means no pick was made and the choice stays; 0 means a press on empty map, which
  // clears it. The bottom area is excluded, so pressing the open-route button does not lose the
  // chosen city.
  if (!mouse_left_pressed || mouse_x < EMPIRE_MAP_LEFT || mouse_x > W() - 33 || mouse_y < EMPIRE_MAP_TOP ||
      mouse_y > H() - 137)
    return -1;
  const int32_t mx = mouse_x + empire_scroll_x - EMPIRE_MAP_LEFT, my = mouse_y + empire_scroll_y - EMPIRE_MAP_TOP;
  const int expanded = scenario_active.empire_expansion != 0;
  int32_t best = 0, best_distance = 0;
  for (int32_t i = 0; i < EMP_OBJECTS && empire_objects[i].in_use; i++) {
    const empire_object& o = empire_objects[i];
    int32_t x, y;
    objectPlace(o, expanded, &x, &y, nullptr);
    // With the margin of 8, an object at x 100 and 40 wide is picked from 92 up to and including
    // 147.
    if (mx < x - PICK_MARGIN || mx >= x + o.width + PICK_MARGIN || my < y - PICK_MARGIN ||
        my >= y + o.height + PICK_MARGIN)
      continue;
    const int32_t dx = mx - (x + o.width / 2), dy = my - (y + o.height / 2);
    const int32_t ax = dx < 0 ? -dx : dx, ay = dy < 0 ? -dy : dy;
    // Distance is the larger of the two axis offsets: 6 left and 4 down of the centre counts as 6.
    const int32_t distance = ax > ay ? ax : ay;
    // Among overlapping objects the one with the nearest centre wins; on a tie the earlier record
    // stays, as the comparison is strict.
    if (!best || distance < best_distance) {
      best = i + 1;
      best_distance = distance;
    }
  }
  return best;
}

int32_t uiEmpireOfferedCity() {
  const empire_object* o = chosenObject();
  if (!o || o->kind != EMPIRE_OBJECT_CITY)
    return 0;
  const int32_t slot = empire_selected_city;
  if (slot <= 0 || slot >= EMPIRE_CITY_COUNT || !empire_cities[slot].in_use)
    return 0;
  const empire_city& c = empire_cities[slot];
  // The slot number doubles as the yes answer, which works because slot 0 was ruled out above.
  return c.city_kind == EMPIRE_CITY_TRADE && !c.is_open ? slot : 0;
}

void uiHandleEmpireMouse() {
  // Scrolling comes first so that a pick in the same frame uses the position now in force.
  empScroll(sysScrollDirection());
  uiFindImageButton(helpX(), helpY(), empire_help_button, 1, 10);
  // A nonzero result also comes from a mere hover change. The frame then ends here, which keeps a
  // press on the button from also reaching the map, and leaves the choice and hovered_button2 as
  // they were.
  if (uiHandleImageButtons(helpX(), helpY(), empire_help_button, 1))
    return;
  uiFindImageButton(closeX(), closeY(), empire_close_button, 1, 11);
  if (uiHandleImageButtons(closeX(), closeY(), empire_close_button, 1))
    return;
  uiFindImageButton(advisorX(), advisorY(), empire_trade_advisor_button, 1, 12);
  if (uiHandleImageButtons(advisorX(), advisorY(), empire_trade_advisor_button, 1))
    return;
  const int32_t picked = uiEmpireObjectAtMouse();
  if (picked >= 0) {
    empire_selected_object = picked;
    full_redraw = 1;
  }
  // Handled after the left press, so when both arrive in one frame the choice ends up cleared.
  if (mouse_right_pressed) {
    empire_selected_object = 0;
    full_redraw = 1;
  }
  const empire_object* o = chosenObject();
  // The city is derived anew before the offer is tested, because uiEmpireOfferedCity reads both
  // globals. empCityOfObject takes the 0-based index, hence the minus 1.
  empire_selected_city = o && o->kind == EMPIRE_OBJECT_CITY ? empCityOfObject(empire_selected_object - 1) : 0;
  const int32_t offered = uiEmpireOfferedCity();
  // Without an offer the hover is set to 0, so no highlight is carried over to the next city. The
  // handler runs under the same condition, so the invisible box cannot act while no route is
  // offered.
  hovered_button2 = offered ? uiFindButton(offerX(), offerY(), empire_open_route_button, 1) : 0;
  if (offered)
    uiHandleButtons(offerX(), offerY(), empire_open_route_button, 1);
}
