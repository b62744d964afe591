// ed_empire.cpp: the empire map editor (window 21) over the empire screen's map drawing, its
// tool strip and property panel, and the city trade window (36). Objects are edited in place in
// empire_objects; nothing reaches the empire file before the save button.
#include "editor/ed_empire.h"

#include "editor/ed.h"
#include "engine/gfx.h"
#include "engine/gfx_image.h"
#include "engine/sys.h"
#include "engine/txt.h"
#include "engine/util.h"
#include "figures/mil.h"
#include "sim/emp.h"
#include "sim/scn.h"
#include "sim/store.h"
#include "sim/trade.h"
#include "ui/ui_empire.h"
#include "ui/ui_panel.h"
#include "ui/ui_window.h"

#include <cstdio>
#include <iterator>

// Each pass of the editor refreshes the object count, offers the click to the tool strip and then,
// by editor_empire_mode, to placing (1), editing (2) or layout settings (4). The button tables
// give each handler its case through button_param1, and the property handlers write straight into
// the selected slot of empire_objects, or hand a keypad or list a pointer into it. The drawing
// half reads the same mode, selection and image, and its pixel positions must agree with the
// tables, which count from the strip's or panel's origin. scenario_edit.empire_expansion decides
// whether the plain or the expanded image and position of an object is shown and changed.
int32_t editor_empire_new_image;
// Route number of the route object last handled in edit mode. A new land or sea route object
// starts with it, so pieces of one route can be laid in a row without retyping the number.
int32_t editor_empire_route_id;
// Nonzero while there is nothing to save. Changes clear it, a successful save sets it, and
// edDrawUnsavedWarning shows its text while it is 0.
int32_t empire_data_saved = 1;

namespace {

constexpr int32_t GROUP_TEXTS = 44;
constexpr int32_t GROUP_CITY_KINDS = 39;
constexpr int32_t GROUP_CITY_NAMES = 21;
constexpr int32_t GROUP_RAW_GOODS = 27;
constexpr int32_t GROUP_GOODS = 23;
constexpr int32_t GROUP_ON_OFF = 18;
constexpr int32_t GROUP_CANCEL = 13;
constexpr int32_t GROUP_GOOD_ICONS = 129; // the goods' icons, one after another from good 0
constexpr uint16_t COLOUR_TEXT = 0x30E2;
constexpr uint16_t COLOUR_RED = 0xF800;
constexpr uint16_t COLOUR_BOX = 0xFFBB;
constexpr uint16_t COLOUR_BAND = 0xC618;
constexpr int32_t IMAGE_ARROW_UP = 15; // the arrows' pictures (their pressed ones + 1)
constexpr int32_t IMAGE_ARROW_DOWN = 17;
// Bounds both ways of looking for an image: the steps taken from the current one, and the range 1
// to 200 scanned for the second and last choices.
constexpr int32_t IMAGE_WALK_STEPS = 200;
// Pixels added on each side of an object when picking, so small images are easier to hit.
constexpr int32_t PICK_MARGIN = 8;

// The first image of each object kind's group.
constexpr int32_t kind_image_groups[8] = {179, 174, 180, 177, 181, 182, 178, 224};

int32_t W() { return surface_width; }
int32_t H() { return surface_height; }
int32_t font(int32_t offset) { return txtFont(offset); }
int expanded() { return scenario_edit.empire_expansion != 0; }

// Null only for a slot number outside the array. A slot that is not in use is still returned, so
// callers that change properties go through editedObject instead.
empire_object* selectedObject() {
  if (editor_empire_selected < 0 || editor_empire_selected >= EMP_OBJECTS)
    return nullptr;
  return &empire_objects[editor_empire_selected];
}

// The selected object when it is placed: the object property handlers work on it only.
empire_object* editedObject() {
  empire_object* o = selectedObject();
  return o && o->in_use ? o : nullptr;
}

// Returns a reference because edEmpireImageArrow assigns through it; the other layout's image
// stays as it was.
int16_t& shownImage(empire_object& o) { return expanded() ? o.expanded_image_id : o.image_id; }

// Copies the selection's image into the preview, so the image arrows step on from what the object
// shows. Needed after each change of selection or of layout.
void takeSelectedImage() {
  if (empire_object* o = selectedObject())
    editor_empire_new_image = shownImage(*o);
}

// A property handler changed the object: the own-city check leaves it alone for a while.
void touched(empire_object& o) {
  o.timer = ED_OBJECT_TIMER;
  empire_data_saved = 0;
  full_redraw = 1;
}

// Image 0 counts as having no size, so imageWidth and imageHeight give 0 for it as well as for
// numbers outside the table.
int imageOk(int32_t n) { return n > 0 && n < IMAGE_COUNT; }
int32_t imageWidth(int32_t n) { return imageOk(n) ? images[n].width : 0; }
int32_t imageHeight(int32_t n) { return imageOk(n) ? images[n].height : 0; }
// The mark of an image the editor offers: the byte after the animation frame is 0.
int selectable(int32_t n) { return images[n].reserved_3d[0] == 0; }

// The low bound is tested first, so it wins if the bounds ever cross.
int32_t clampTo(int32_t v, int32_t low, int32_t high) { return v < low ? low : v > high ? high : v; }

// Positions stay on the map and values in the ranges the empire file's reader accepts, so that a
// saved empire is never refused when a game starts on it.
void keepOnMap(int16_t* x, int16_t* y) {
  *x = static_cast<int16_t>(clampTo(*x, 0, EMP_MAP_WIDTH - 1));
  *y = static_cast<int16_t>(clampTo(*y, 0, EMP_MAP_HEIGHT - 1));
}

// Runs in edit mode before the buttons are handled. Keypads write into these fields through
// pointers with no check here, so a value typed too high is pulled back on a later pass: a
// route_id of EMP_ROUTES or more becomes EMP_ROUTES - 1.
void keepInRange(empire_object& o) {
  if (o.route_id >= EMP_ROUTES)
    o.route_id = EMP_ROUTES - 1;
  if (o.trade_cost < 0)
    o.trade_cost = 0;
}

// The map area without its frame and the tool area at the bottom. With a surface 768 high the last
// row is 631, above the strip, which starts at 652. Placing and selecting both depend on this
// test, so clicks on the panel do not reach the map.
int mouseInView() {
  return mouse_x >= EMPIRE_MAP_LEFT && mouse_x <= W() - 33 && mouse_y >= EMPIRE_MAP_TOP && mouse_y <= H() - 137;
}

// Origins of the two button areas, measured from the bottom edge so that both follow the surface
// height. The drawing code uses absolute numbers instead: panel x 170 is drawn at 393, and panel y
// 2 at H() - 112.
int32_t stripX() { return 15; }
int32_t stripY() { return H() - 116; }
int32_t panelX() { return 223; }
int32_t panelY() { return H() - 114; }

void deleteSelected() {
  empire_object* o = selectedObject();
  if (!o || !o->in_use)
    return;
  empDeleteObject(editor_empire_selected);
  milNumberRomanRoute(0);
  milNumberEnemyRoute(0);
  // The count must be fresh before the next line uses it as the limit. If slot 9 was deleted and 9
  // objects remain, 10 is clamped to 8; with none left the selection becomes 0.
  empCountObjects();
  editor_empire_selected = clampTo(editor_empire_selected + 1, 0, empire_object_count > 0 ? empire_object_count - 1 : 0);
  takeSelectedImage();
  empire_data_saved = 0;
}

// Handles the table at the panel's origin: 1 when one of its buttons acted.
int panelButtons(const generic_button* table, int32_t count) {
  return uiHandleButtons(panelX(), panelY(), table, count) != 0;
}

// A right press on an object selects it for editing.
void selectAtMouse() {
  if (!mouse_right_pressed || !mouseInView())
    return;
  // The result is the slot plus one, so that 0 can mean no object; hence the subtraction below.
  const int32_t hit = edEmpireFindObject(mouse_x, mouse_y);
  if (!hit)
    return;
  editor_empire_mode = 2;
  editor_empire_selected = hit - 1;
  takeSelectedImage();
  full_redraw = 1;
}

// One pass of edit mode: image arrows first, then the buttons that fit the object's kind, then
// dragging, then picking. A button that acted ends the pass, so the same click cannot also move
// the object or select another.
void handleEditMode() {
  // While the guard is positive each pass only lowers it: a guard of 3 makes three passes ignore
  // the mouse here.
  if (editor_click_guard > 0) {
    editor_click_guard--;
    return;
  }
  if (uiHandleArrowButtons(panelX(), panelY(), editor_empire_image_arrows, ED_EMPIRE_IMAGE_ARROWS))
    return;
  empire_object* o = selectedObject();
  if (o && o->in_use) {
    const int32_t n = editor_empire_selected;
    switch (o->kind) {
    case EMPIRE_OBJECT_CITY:
      keepInRange(*o);
      if (panelButtons(editor_empire_city_buttons, ED_EMPIRE_CITY_BUTTONS))
        return;
      // The slot buttons share a row with the goods buttons and overlap them, so the city kind
      // must decide which table is live.
      if (o->city_kind == EMPIRE_CITY_OURS && panelButtons(editor_empire_slot_buttons, ED_EMPIRE_SLOT_BUTTONS))
        return;
      if ((o->city_kind == EMPIRE_CITY_TRADE || o->city_kind == EMPIRE_CITY_FUTURE_TRADE) &&
          panelButtons(editor_empire_goods_buttons, ED_EMPIRE_GOODS_BUTTONS))
        return;
      if (o->city_kind >= EMPIRE_CITY_OURS && o->city_kind <= EMPIRE_CITY_FUTURE_TRADE)
        empCompactResourceLists(n);
      empCheckOwnCity();
      break;
    case EMPIRE_OBJECT_INVASION_STEP:
      if (panelButtons(editor_empire_army_buttons, ED_EMPIRE_ARMY_BUTTONS))
        return;
      break;
    case EMPIRE_OBJECT_LAND_ROUTE:
    case EMPIRE_OBJECT_SEA_ROUTE:
      keepInRange(*o);
      if (panelButtons(editor_empire_number_button, 1))
        return;
      // Reached only on passes where the number button did not act, so it works with the route
      // number after keepInRange has corrected it.
      empLinkRouteCity(n);
      empCopyRouteOpenFlags();
      editor_empire_route_id = o->route_id;
      break;
    default: break;
    }
  }
  // A left press anywhere in the map view moves the selected object there; it need not begin on
  // the object. The 1 marks a drag, which in the expanded layout leaves the plain position alone.
  edEmpirePlaceObject(editor_empire_selected, 1);
  selectAtMouse();
}

// ---- drawing helpers ----

void drawText(int32_t item, int32_t x, int32_t y, int32_t f = FONT_NORMAL_PLAIN, uint16_t colour = COLOUR_TEXT) {
  txtDrawGame(GROUP_TEXTS, item, x, y, font(f), colour);
}

void bevelText(int32_t group, int32_t item, int32_t x, int32_t y, int32_t w) {
  gfxDrawBevelRaised(x, y, w, 20);
  txtDrawGameCentered(group, item, x, y + 5, w, font(FONT_NORMAL_PLAIN), COLOUR_TEXT);
}

void bevelNumber(int32_t value, int32_t x, int32_t y, int32_t w) {
  gfxDrawBevelRaised(x, y, w, 20);
  txtDrawNumberCentered(value, 0, "", x, y + 5, w, font(FONT_NORMAL_PLAIN), COLOUR_TEXT);
}

// The sunken frame is drawn for any value; good 0 or a number outside the goods leaves it empty,
// which is how an unused slot looks.
void goodIcon(int32_t r, int32_t x, int32_t y) {
  gfxDrawBevelSunken(x - 1, y - 1, 26, 26);
  if (r > 0 && r < RESOURCE_COUNT)
    gfxDrawImage(image_groups[GROUP_GOOD_ICONS] + r + storeResourceImageOffset(r, 3), x, y);
}

void drawCityPanel(const empire_object& o) {
  const int32_t h = H();
  // Kinds above 5 share text 6, so an unexpected value still shows a label from the group.
  bevelText(GROUP_CITY_KINDS, o.city_kind > 5 ? 6 : o.city_kind, 393, h - 112, 180);
  bevelText(GROUP_CITY_NAMES, o.name_id, 593, h - 112, 180);
  drawText(32, 393, h - 83);
  bevelNumber(o.route_id, 453, h - 87, 50);
  gfxDrawBevelRaised(523, h - 87, 100, 20);
  txtDrawGameCentered(GROUP_TEXTS, 33, 523, h - 82, 100, font(FONT_NORMAL_PLAIN), COLOUR_TEXT);
  drawText(34, 653, h - 83);
  bevelNumber(o.trade_cost, 703, h - 87, 80);
  // Our own city shows one row of items kept in sells. Trade cities use sells for the goods they
  // sell and buys for those they buy, EMP_BUYS of each. Icon k at 474 + 30k lies inside the button
  // that starts at 223 + 250 + 30k = 473, the left edge of its frame.
  if (o.city_kind == EMPIRE_CITY_OURS) {
    drawText(35, 393, h - 55);
    for (int32_t k = 0; k < EMP_SELLS; k++)
      goodIcon(o.sells[k], 474 + 30 * k, h - 61);
  } else if (o.city_kind == EMPIRE_CITY_TRADE || o.city_kind == EMPIRE_CITY_FUTURE_TRADE) {
    drawText(36, 393, h - 55);
    for (int32_t k = 0; k < EMP_BUYS; k++)
      goodIcon(o.sells[k], 524 + 30 * k, h - 61);
    drawText(5, 393, h - 27);
    for (int32_t k = 0; k < EMP_BUYS; k++)
      goodIcon(o.buys[k], 524 + 30 * k, h - 33);
  }
}

void drawObjectPanel(const empire_object& o) {
  const int32_t h = H();
  switch (o.kind) {
  case EMPIRE_OBJECT_CITY: drawCityPanel(o); break;
  case EMPIRE_OBJECT_INVASION_STEP:
    drawText(69, 393, h - 100, FONT_LARGE_PLAIN);
    drawText(70, 423, h - 64);
    drawText(71, 423, h - 34);
    bevelNumber(o.invasion_path, 523, h - 68, 50);
    bevelNumber(o.invasion_step, 523, h - 38, 50);
    break;
  case EMPIRE_OBJECT_LAND_ROUTE:
  case EMPIRE_OBJECT_SEA_ROUTE:
    drawText(o.kind == EMPIRE_OBJECT_LAND_ROUTE ? 28 : 29, 393, h - 100, FONT_LARGE_PLAIN);
    bevelNumber(o.route_id, 393, h - 54, 50);
    txtDrawGame(GROUP_CITY_NAMES, o.name_id, 493, h - 50, font(FONT_SMALL_PLAIN), COLOUR_TEXT);
    // text_advance gathers the width of drawn text, so it is cleared just before the label whose
    // width is wanted. The on or off word then follows 10 pixels after that label, whatever the
    // language.
    text_advance = 0;
    drawText(33, 623, h - 50);
    txtDrawGame(GROUP_ON_OFF, o.trade_open ? 1 : 0, 633 + text_advance, h - 50, font(FONT_NORMAL_PLAIN), COLOUR_TEXT);
    break;
  case EMPIRE_OBJECT_ARMY_STEP:
  case EMPIRE_OBJECT_ENEMY_STEP:
    text_advance = 0;
    drawText(o.kind == EMPIRE_OBJECT_ARMY_STEP ? 30 : 31, 393, h - 100, FONT_LARGE_PLAIN);
    txtDrawNumber(o.path_step, 0, "", 403 + text_advance, h - 100, font(FONT_LARGE_PLAIN), COLOUR_TEXT);
    txtDrawGameWrapped(GROUP_TEXTS, 106, 393, h - 64, 350, font(FONT_NORMAL_PLAIN), COLOUR_TEXT);
    break;
  default: break;
  }
}

} // namespace

// Corners are relative to the origin given to uiHandleButtons, and p is what the handler reads as
// button_param1.
#define BTN(x1, y1, x2, y2, handler, p) {x1, y1, x2, y2, handler, uiNoAction, BUTTON_CLICK_PRESS, p, 0}
// Parameters 1 to 4 are also the numbers edEmpireDrawTools uses to light the labels, so the two
// must be changed together.
const generic_button editor_empire_buttons[ED_EMPIRE_BUTTONS] = {
    BTN(0, 30, 100, 48, edEmpireModeButton, 1),  BTN(0, 50, 100, 68, edEmpireModeButton, 2),
    BTN(0, 70, 100, 88, edEmpireModeButton, 3),  BTN(0, 90, 100, 108, edEmpireModeButton, 4),
    BTN(104, 30, 204, 68, edEmpireSave, 0),      BTN(104, 70, 204, 108, edEmpireModeButton, 8),
};
// Two columns of four, filled downwards. Kind 5 gets x 370 to 550 and y 33 to 53, which at the
// panel's origin is the box edEmpireDrawPanel draws at 593, h - 81.
#define KIND(k) BTN(170 + 200 * ((k) / 4), 8 + 25 * ((k) % 4), 350 + 200 * ((k) / 4), 28 + 25 * ((k) % 4), \
                    edEmpireChooseObjectKind, k)
const generic_button editor_empire_type_buttons[ED_EMPIRE_TYPE_BUTTONS] = {
    KIND(0), KIND(1), KIND(2), KIND(3), KIND(4), KIND(5), KIND(6), KIND(7),
};
#undef KIND
const generic_button editor_empire_layout_buttons[ED_EMPIRE_LAYOUT_BUTTONS] = {
    BTN(8, 50, 128, 70, edEmpireLayoutButton, 1),
    BTN(350, 50, 470, 70, edEmpireLayoutButton, 2),
    BTN(350, 80, 410, 100, edEmpireLayoutButton, 3),
};
const generic_button editor_empire_city_buttons[ED_EMPIRE_CITY_BUTTONS] = {
    BTN(170, 2, 350, 22, edEmpireChooseCityKind, 0), BTN(370, 2, 550, 22, edEmpireChooseCityName, 0),
    BTN(230, 27, 280, 47, edEmpireEditRouteId, 0),   BTN(300, 27, 400, 47, edEmpireOpenCityTrade, 0),
    BTN(480, 27, 540, 47, edEmpireEditTradeCost, 0),
};
#define SLOT(k) BTN(250 + 30 * (k), 52, 276 + 30 * (k), 78, edEmpireChooseCityItem, k)
const generic_button editor_empire_slot_buttons[ED_EMPIRE_SLOT_BUTTONS] = {
    SLOT(0), SLOT(1), SLOT(2), SLOT(3), SLOT(4), SLOT(5), SLOT(6), SLOT(7), SLOT(8), SLOT(9),
};
#undef SLOT
// The parameter is an index into the object's list, not a good. The sold row reads sells and the
// bought row below it reads buys.
#define SOLD(k) BTN(300 + 30 * (k), 52, 326 + 30 * (k), 78, edEmpireChooseSoldResource, k)
#define BOUGHT(k) BTN(300 + 30 * (k), 80, 326 + 30 * (k), 106, edEmpireChooseBoughtResource, k)
const generic_button editor_empire_goods_buttons[ED_EMPIRE_GOODS_BUTTONS] = {
    SOLD(0),   SOLD(1),   SOLD(2),   SOLD(3),   SOLD(4),   SOLD(5),   SOLD(6),   SOLD(7),
    BOUGHT(0), BOUGHT(1), BOUGHT(2), BOUGHT(3), BOUGHT(4), BOUGHT(5), BOUGHT(6), BOUGHT(7),
};
#undef SOLD
#undef BOUGHT
const generic_button editor_empire_army_buttons[ED_EMPIRE_ARMY_BUTTONS] = {
    BTN(300, 46, 350, 66, edEmpireEditPathNumber, 0),
    BTN(300, 76, 350, 96, edEmpireEditPathStep, 0),
};
const generic_button editor_empire_number_button[1] = {BTN(170, 60, 220, 80, edEmpireEditRouteId, 0)};
// The parameter is the good itself, starting at 1, with eight in the first row and seven in the
// second. Good 10 in row 1 gets x 75 to 125 and y 150 to 172; with the panel's offset of 16 and 32
// this is the frame edDrawCityTrade draws at 91, 182.
#define TRADE(r, row) BTN(25 + 50 * ((r) - 1 - 8 * (row)), 90 + 60 * (row), 75 + 50 * ((r) - 1 - 8 * (row)), \
                          112 + 60 * (row), edEmpireCycleTradeLevel, r)
const generic_button editor_city_trade_buttons[ED_CITY_TRADE_BUTTONS] = {
    TRADE(1, 0),  TRADE(2, 0),  TRADE(3, 0),  TRADE(4, 0),  TRADE(5, 0),  TRADE(6, 0),  TRADE(7, 0), TRADE(8, 0),
    TRADE(9, 1),  TRADE(10, 1), TRADE(11, 1), TRADE(12, 1), TRADE(13, 1), TRADE(14, 1), TRADE(15, 1),
};
#undef TRADE
#undef BTN
static_assert(std::size(editor_city_trade_buttons) == ED_CITY_TRADE_BUTTONS);

// Arrow tables are not const like the button tables, because each entry carries its own press
// countdown and repeat count.
#define ARROW(ax, ay, picture, action, p)                                                                     \
  {.x = ax, .y = ay, .image = picture, .size = 24, .handler = action, .press_countdown = 0, .repeat_count = 0, \
   .kind = ARROW_BUTTON_REPEAT, .param1 = p, .param2 = 0}
// The parameters are the cases of edEmpireImageStep: 1 steps back, 0 forward, 2 goes to image 0, 3
// to the second selectable image and 4 to the last one found.
arrow_button editor_empire_image_arrows[ED_EMPIRE_IMAGE_ARROWS] = {
    ARROW(8, 8, IMAGE_ARROW_DOWN, edEmpireImageArrow, 1), ARROW(8, 32, IMAGE_ARROW_UP, edEmpireImageArrow, 0),
    ARROW(32, 8, IMAGE_ARROW_DOWN, edEmpireImageArrow, 2), ARROW(32, 32, IMAGE_ARROW_UP, edEmpireImageArrow, 3),
    ARROW(32, 56, IMAGE_ARROW_UP, edEmpireImageArrow, 4),
};
arrow_button editor_empire_layout_arrows[ED_EMPIRE_LAYOUT_ARROWS] = {
    ARROW(8, 8, IMAGE_ARROW_DOWN, edEmpireStepEmpire, 1),
    ARROW(32, 8, IMAGE_ARROW_UP, edEmpireStepEmpire, 0),
};
#undef ARROW

// ============================================================================
// Handlers
// ============================================================================

void edEmpireModeButton() {
  full_redraw = 1;
  switch (button_param1) {
  case 1:
  case 4: editor_empire_mode = button_param1; break;
  case 2:
    // With no objects there is nothing to edit, so the mode stays as it was.
    if (empire_object_count > 0) {
      editor_empire_mode = 2;
      takeSelectedImage();
    }
    break;
  // Acts at once and does not change the mode, so several objects can be deleted in a row.
  case 3: deleteSelected(); break;
  case 8: uiCloseEmpireMap(); break; // keeps the view in the empire and the scenario
  default: break;
  }
}

void edEmpireSave() {
  // A failed save leaves the flag alone, so the warning stays on screen.
  if (empSave())
    empire_data_saved = 1;
  full_redraw = 1;
}

// Choosing a kind also resets the preview to the first image of that kind's group, dropping any
// image reached with the arrows.
void edEmpireChooseObjectKind() {
  if (button_param1 < 0 || button_param1 >= (int32_t)std::size(kind_image_groups))
    return;
  editor_empire_new_kind = button_param1;
  editor_empire_new_image = image_groups[kind_image_groups[button_param1]];
  empire_data_saved = 0;
  full_redraw = 1;
}

// Works out the image an arrow leads to without changing anything. An unknown parameter returns
// the starting image.
int32_t edEmpireImageStep(int32_t param, int32_t from) {
  if (param == 2)
    return 0;
  // Walks past images that are not selectable. Going back from 50, with 49 and 48 unmarked and 47
  // selectable, gives 47. Passing below 0 gives 0, while meeting the table's end or an image
  // without data keeps the starting image. If 200 steps find nothing, the image reached is
  // returned.
  if (param == 0 || param == 1) {
    int32_t n = from;
    for (int32_t i = 0; i < IMAGE_WALK_STEPS; i++) {
      n += param == 1 ? -1 : 1;
      if (n < 0)
        return 0;
      if (n >= IMAGE_COUNT || images[n].data_length == 0)
        return from;
      if (selectable(n))
        return n;
    }
    return n;
  }
  if (param != 3 && param != 4)
    return from;
  // Scans upwards from image 1. If 1, 5 and 9 are the selectable ones, parameter 3 gives 5 and
  // parameter 4 gives 9; with fewer than two, parameter 3 gives 0.
  int32_t met = 0, second = 0, last = 0;
  for (int32_t n = 1; n <= IMAGE_WALK_STEPS && n < IMAGE_COUNT; n++) {
    // This test comes before the one for data, so an unmarked image without data is skipped, and
    // only a selectable one without data ends the scan.
    if (!selectable(n))
      continue;
    if (images[n].data_length == 0)
      break;
    if (++met == 2)
      second = n;
    last = n;
  }
  return param == 3 ? second : last;
}

void edEmpireImageArrow() {
  editor_empire_new_image = edEmpireImageStep(button_param1, editor_empire_new_image);
  if (editor_empire_mode == 2) {
    if (empire_object* o = editedObject()) {
      shownImage(*o) = static_cast<int16_t>(editor_empire_new_image);
      // Picking and centring work from the object's own size, so it must follow the image. There
      // is one pair of sizes for both layouts.
      o->width = static_cast<int16_t>(imageWidth(editor_empire_new_image));
      o->height = static_cast<int16_t>(imageHeight(editor_empire_new_image));
      empire_data_saved = 0;
    }
  }
  full_redraw = 1;
}

void edEmpireStepEmpire() {
  // At either end the index stays put, but the empire is still loaded again.
  empire_index = clampTo(empire_index + (button_param1 == 1 ? -1 : 1), 0, EMP_EMPIRES - 1);
  empLoad(1);
  empBuildCities();
  tradeClearTraders();
  milInvasionWarningsInit();
  empFindBattleCity();
  empTakeHeaderScroll();
  empClampScroll();
  empCountObjects();
  // The old slot number belonged to the previous empire's objects.
  editor_empire_selected = 0;
  full_redraw = 1;
}

void edEmpireLayoutButton() {
  full_redraw = 1;
  switch (button_param1) {
  // Of the three pointers exactly one is given, the one matching the field's type. Here it is
  // editor_empire_pick, not empire_index itself.
  case 1: edKeypadOpen(200, 200, 4, nullptr, nullptr, &editor_empire_pick, KEYPAD_MODE_EMPIRE); break;
  case 2:
    edKeypadOpen(200, 200, 4, nullptr, nullptr, &scenario_edit.empire_expansion_year_offset, KEYPAD_MODE_PLAIN);
    break;
  case 3:
    // Switching on fills the expanded layout before anything reads it. The preview is taken again
    // either way, since the selected object may have a different image in each layout.
    scenario_edit.empire_expansion = !scenario_edit.empire_expansion;
    if (scenario_edit.empire_expansion)
      empFillExpandedDefaults();
    takeSelectedImage();
    empire_data_saved = 0;
    break;
  default: break;
  }
}

void edEmpireChooseCityKind() {
  empire_object* o = editedObject();
  if (!o)
    return;
  // Runs when the list opens, before a kind is picked, so its effect remains even if the same kind
  // is chosen again.
  empClearObjectTrade(editor_empire_selected);
  edListChoiceOpen(443, H() - 314, 7, GROUP_CITY_KINDS, &o->city_kind, nullptr, nullptr, LIST_MODE_PLAIN, 1);
  touched(*o);
}

void edEmpireChooseCityName() {
  empire_object* o = editedObject();
  if (!o)
    return;
  edListChoiceOpen(373, H() - 534, 40, GROUP_CITY_NAMES, &o->name_id, nullptr, nullptr, LIST_MODE_PLAIN, 1);
  touched(*o);
}

void edEmpireEditRouteId() {
  empire_object* o = editedObject();
  if (!o)
    return;
  edKeypadOpen(453, H() - 314, 1, &o->route_id, nullptr, nullptr, KEYPAD_MODE_PLAIN);
  touched(*o);
}

void edEmpireOpenCityTrade() {
  empire_object* o = editedObject();
  if (!o)
    return;
  tradeNormaliseAmountLevels();
  // Changing window_id is what hands control to the trade window. The selection is kept, and that
  // window works on the same slot.
  window_id = WINDOW_ED_CITY_TRADE;
  touched(*o);
}

void edEmpireEditTradeCost() {
  empire_object* o = editedObject();
  if (!o)
    return;
  edKeypadOpen(653, H() - 314, 2, nullptr, &o->trade_cost, nullptr, KEYPAD_MODE_PLAIN);
  touched(*o);
}

void edEmpireChooseCityItem() {
  empire_object* o = editedObject();
  if (!o || button_param1 < 0 || button_param1 >= EMP_SELLS)
    return;
  edListChoiceOpen(400, 220, SELECT_LIST_SHORT_BUTTONS, GROUP_RAW_GOODS, &o->sells[button_param1], nullptr, nullptr,
                   LIST_MODE_RESOURCES, 1);
  touched(*o);
}

// Serves both lists of a trade city. The index is checked against EMP_BUYS, the number of slots
// shown for either list, and an index outside it opens nothing.
static void chooseGood(uint8_t* list) {
  if (button_param1 < 0 || button_param1 >= EMP_BUYS)
    return;
  edListChoiceOpen(400, 220, RESOURCE_COUNT, GROUP_GOODS, &list[button_param1], nullptr, nullptr, LIST_MODE_PLAIN, 1);
}

void edEmpireChooseSoldResource() {
  if (empire_object* o = editedObject()) {
    chooseGood(o->sells);
    touched(*o);
  }
}

void edEmpireChooseBoughtResource() {
  if (empire_object* o = editedObject()) {
    chooseGood(o->buys);
    touched(*o);
  }
}

void edEmpireEditPathNumber() {
  empire_object* o = editedObject();
  if (!o)
    return;
  edKeypadOpen(453, H() - 314, 1, &o->invasion_path, nullptr, nullptr, KEYPAD_MODE_PLAIN);
  touched(*o);
}

void edEmpireEditPathStep() {
  empire_object* o = editedObject();
  if (!o)
    return;
  edKeypadOpen(453, H() - 314, 1, &o->invasion_step, nullptr, nullptr, KEYPAD_MODE_PLAIN);
  touched(*o);
}

void edEmpireCycleTradeLevel() {
  const int32_t r = button_param1;
  if (!editedObject() || r < 1 || r >= RESOURCE_COUNT)
    return;
  // Levels run 0, 1, 2, 3 and back to 0: from 3 the sum is 4, which is stored as 0.
  int32_t level = tradeRouteAmountLevel(editor_empire_selected, r) + 1;
  tradeSetRouteAmountLevel(editor_empire_selected, r, level > 3 ? 0 : level);
  empire_data_saved = 0;
  full_redraw = 1;
}

// Directions count clockwise in steps of two: 0 up, 2 right, 4 down, 6 left; other values do
// nothing. Only the layout being shown moves. An object at y 3 nudged up by 5 reaches -2 and is
// put back at 0.
void edEmpireNudgeObject(int32_t direction, int32_t step) {
  if (window_id != WINDOW_ED_EMPIRE || editor_empire_mode != 2)
    return;
  empire_object* o = editedObject();
  if (!o)
    return;
  int16_t* x = expanded() ? &o->expanded_x : &o->x;
  int16_t* y = expanded() ? &o->expanded_y : &o->y;
  switch (direction) {
  case 0: *y = static_cast<int16_t>(*y - step); break;
  case 2: *x = static_cast<int16_t>(*x + step); break;
  case 4: *y = static_cast<int16_t>(*y + step); break;
  case 6: *x = static_cast<int16_t>(*x - step); break;
  default: return;
  }
  keepOnMap(x, y);
  empire_data_saved = 0;
  full_redraw = 1;
}

// ============================================================================
// Placing and picking
// ============================================================================

void edEmpirePlaceObject(int32_t slot, int drag_only) {
  // Called on every pass, but acts only while the left button is held and on its release, so the
  // object follows the mouse. A slot equal to EMP_OBJECTS, as when the array is full, is refused
  // here.
  if (slot < 0 || slot >= EMP_OBJECTS || !(mouse_left_down || mouse_left_released) || !mouseInView())
    return;
  empire_object& o = empire_objects[slot];
  const int on = expanded();
  // Image, kind and route are set only on the first pass of a new object. Later passes find the
  // slot in use and just move it.
  if (!o.in_use) {
    o.image_id = static_cast<int16_t>(editor_empire_new_image);
    if (on)
      o.expanded_image_id = static_cast<int16_t>(editor_empire_new_image);
    o.kind = static_cast<uint8_t>(editor_empire_new_kind);
    if (o.kind == EMPIRE_OBJECT_LAND_ROUTE || o.kind == EMPIRE_OBJECT_SEA_ROUTE)
      o.route_id = static_cast<uint8_t>(clampTo(editor_empire_route_id, 0, EMP_ROUTES - 1));
  }
  editor_empire_selected = slot;
  // 1 while the button is held and 2 on release. Both are nonzero, so the object counts as in use
  // for editing and picking from the first pass.
  o.in_use = mouse_left_down ? 1 : 2;
  if (o.kind == EMPIRE_OBJECT_ARMY_STEP)
    milNumberRomanRoute(0);
  else if (o.kind == EMPIRE_OBJECT_ENEMY_STEP)
    milNumberEnemyRoute(0);
  const int32_t image = on ? o.expanded_image_id : o.image_id;
  const int32_t w = imageWidth(image), h = imageHeight(image);
  // Turns the mouse position into map coordinates and centres the image under it. With mouse_x
  // 400, scroll 100 and a width of 40, x is 480 less the map's left edge.
  int16_t x = static_cast<int16_t>(mouse_x + empire_scroll_x - w / 2 - EMPIRE_MAP_LEFT);
  int16_t y = static_cast<int16_t>(mouse_y + empire_scroll_y - h / 2 - EMPIRE_MAP_TOP);
  // Only the top left corner is held on the map; the image itself may reach past the right or
  // bottom edge.
  keepOnMap(&x, &y);
  if (on) {
    o.expanded_x = x;
    o.expanded_y = y;
    // A newly placed object gets the same position in both layouts, so it has a place if the
    // expansion is turned off.
    if (!drag_only) {
      o.x = x;
      o.y = y;
    }
  } else {
    o.x = x;
    o.y = y;
  }
  o.width = static_cast<int16_t>(w);
  o.height = static_cast<int16_t>(h);
  empire_data_saved = 0;
  full_redraw = 1;
}

// Returns the slot plus one of the object whose centre is nearest to the mouse, or 0 for none. It
// undoes the scroll just as edEmpirePlaceObject does; on equal distance the lower slot wins.
int32_t edEmpireFindObject(int32_t mx, int32_t my) {
  const int32_t px = mx + empire_scroll_x - EMPIRE_MAP_LEFT, py = my + empire_scroll_y - EMPIRE_MAP_TOP;
  const int on = expanded();
  int32_t best = 0, best_distance = 0;
  // Stops at the first free slot, so it relies on the used slots being packed from 0 without gaps.
  for (int32_t i = 0; i < EMP_OBJECTS && empire_objects[i].in_use; i++) {
    const empire_object& o = empire_objects[i];
    const int32_t x = on ? o.expanded_x : o.x, y = on ? o.expanded_y : o.y;
    // An object at x 100 with width 20 is hit from 92 to 127.
    if (px < x - PICK_MARGIN || px >= x + o.width + PICK_MARGIN || py < y - PICK_MARGIN ||
        py >= y + o.height + PICK_MARGIN)
      continue;
    const int32_t d = utilTileDistance(px, py, x + o.width / 2, y + o.height / 2);
    if (!best || d < best_distance) {
      best = i + 1;
      best_distance = d;
    }
  }
  return best;
}

// ============================================================================
// Window 21
// ============================================================================

void edHandleEmpireMouse() {
  // Done first because placing uses the count as the number of the next free slot.
  empCountObjects();
  empSetCityImages();
  empScroll(sysScrollDirection());
  // A click on the strip ends the pass, so a newly chosen mode gets its first input on the next
  // one.
  if (uiHandleButtons(stripX(), stripY(), editor_empire_buttons, ED_EMPIRE_BUTTONS))
    return;
  switch (editor_empire_mode) {
  case 1:
    if (uiHandleArrowButtons(panelX(), panelY(), editor_empire_image_arrows, ED_EMPIRE_IMAGE_ARROWS) ||
        panelButtons(editor_empire_type_buttons, ED_EMPIRE_TYPE_BUTTONS))
      return;
    edEmpirePlaceObject(empire_object_count, 0);
    // A right press on an object leaves placing mode for editing that object.
    selectAtMouse();
    break;
  case 4:
    if (uiHandleArrowButtons(panelX(), panelY(), editor_empire_layout_arrows, ED_EMPIRE_LAYOUT_ARROWS))
      return;
    panelButtons(editor_empire_layout_buttons, ED_EMPIRE_LAYOUT_BUTTONS);
    break;
  case 2: handleEditMode(); break;
  default: break;
  }
}

void edDrawUnsavedWarning() {
  if (empire_data_saved)
    return;
  // The dark copy one pixel lower and to the right goes first, as a shadow that keeps the red text
  // readable over the map.
  txtDraw("UNSAVED DATA ", 40, 40, font(FONT_LARGE_PLAIN), COLOUR_TEXT);
  txtDraw("UNSAVED DATA ", 39, 39, font(FONT_LARGE_PLAIN), COLOUR_RED);
}

void edEmpireDrawTools() {
  const int32_t h = H(), f = font(FONT_NORMAL_PLAIN);
  const int32_t ys[4] = {h - 84, h - 64, h - 44, h - 24};
  // Text i belongs to mode i + 1. The delete button, 3, is never stored as the mode by
  // edEmpireModeButton, so it does not light up its own label.
  for (int32_t i = 0; i < 4; i++)
    txtDrawGameCentered(GROUP_TEXTS, i, 15, ys[i], 100, f, editor_empire_mode == i + 1 ? COLOUR_RED : COLOUR_TEXT);
  txtDrawGameCentered(GROUP_TEXTS, 75, 119, h - 74, 100, f, COLOUR_TEXT);
  txtDrawGameCentered(GROUP_TEXTS, 7, 119, h - 34, 100, f, COLOUR_TEXT);
}

void edEmpireDrawPanel() {
  const int32_t h = H();
  const int32_t f = font(FONT_NORMAL_PLAIN);
  if (editor_empire_mode == 1 || editor_empire_mode == 2) {
    gfxFillRect(293, h - 104, 90, 90, COLOUR_BOX);
    const int32_t image = editor_empire_new_image;
    // Keeps a large image inside the preview box. The clip must be reset before the band and the
    // rest of the panel are drawn, or they would be cut off too.
    clip_left = 294;
    clip_right = 383;
    clip_top = h - 103;
    clip_bottom = h - 14;
    gfxDrawImage(image, 294, h - 103);
    if (imageOk(image) && images[image].anim_speed != 0 && images[image].anim_frames > 0) {
      const ::image& img = images[image];
      // Animation frames follow the base image, and the low seven bits give the current one. A
      // value of 0x83 on image 500 draws 503; 0 draws frame 1.
      const int32_t frame = img.anim_frame & 0x7F;
      gfxDrawImage(image + (frame ? frame : 1), 294 + img.anim_offset_x, h - 103 + img.anim_offset_y);
    }
    uiResetClip();
    gfxFillRect(387, h - 110, W() - 408, 98, COLOUR_BAND);
    // Shown counting from 1, so image 0 appears as 1; the object number in edit mode does the
    // same.
    txtDrawNumberCentered(image + 1, 0, "", 225, h - 28, 48, f, COLOUR_TEXT);
    uiDrawArrowButtons(panelX(), panelY(), editor_empire_image_arrows, ED_EMPIRE_IMAGE_ARROWS);
  }
  if (editor_empire_mode == 1) {
    for (int32_t k = 0; k < 8; k++) {
      const int32_t x = k < 4 ? 393 : 593, y = h - 106 + 25 * (k % 4);
      gfxDrawBevelRaised(x, y, 180, 20);
      // The labels lie in two runs of texts, 8 to 11 and 28 to 31. Kind 5 uses 28 + 5 - 4 = 29.
      txtDrawGameCentered(GROUP_TEXTS, k < 4 ? 8 + k : 28 + k - 4, x, y + 5, 180, f,
                          editor_empire_new_kind == k ? COLOUR_RED : COLOUR_TEXT);
    }
  } else if (editor_empire_mode == 2) {
    gfxFillRect(225, h - 54, 48, 20, COLOUR_BAND);
    txtDrawNumberCentered(editor_empire_selected + 1, 0, "", 225, h - 49, 48, f, COLOUR_TEXT);
    if (const empire_object* o = editedObject())
      drawObjectPanel(*o);
  } else if (editor_empire_mode == 4) {
    text_advance = 0;
    drawText(18, 283, h - 100, FONT_LARGE_PLAIN);
    txtDrawNumber(empire_index + 1, 0, "", 293 + text_advance, h - 100, font(FONT_LARGE_PLAIN), COLOUR_TEXT);
    uiDrawArrowButtons(panelX(), panelY(), editor_empire_layout_arrows, ED_EMPIRE_LAYOUT_ARROWS);
    bevelText(GROUP_TEXTS, 4, 231, h - 64, 120);
    drawText(81, 423, h - 60);
    gfxDrawBevelRaised(573, h - 64, 160, 20);
    const int32_t offset = scenario_edit.empire_expansion_year_offset;
    char line[24];
    std::snprintf(line, sizeof line, "+%d", offset);
    text_advance = 0;
    txtDraw(line, 583, h - 59, f, COLOUR_TEXT);
    // Shows the year the offset leads to: with a start year of -300 and an offset of 20 it draws
    // -280, placed 16 pixels after the offset's own text.
    txtDrawYear(1, scenario_edit.start_year + offset, 583 + text_advance + 16, h - 59, f, COLOUR_TEXT);
    drawText(82, 383, h - 30);
    bevelText(GROUP_ON_OFF, scenario_edit.empire_expansion ? 1 : 0, 573, h - 34, 60);
  }
}

// Back to front: the map and its borders first, then the tools over them, and the warning last so
// that nothing covers it.
void edDrawEmpireWindow() {
  uiDrawEmpireMap();
  uiDrawEmpireBorders();
  edEmpireDrawTools();
  edEmpireDrawPanel();
  edDrawUnsavedWarning();
}

// ============================================================================
// Window 36: the city trade window
// ============================================================================

void edDrawCityTrade() {
  const int32_t x0 = screen_offset_x, y0 = screen_offset_y;
  uiDrawPanel(x0 + 16, y0 + 32, 30, 14);
  txtDrawGameCentered(GROUP_TEXTS, 83, x0 + 16, y0 + 48, 480, font(FONT_LARGE_TIGHT), COLOUR_TEXT);
  for (int32_t r = 1; r < RESOURCE_COUNT; r++) {
    // Eight goods in the upper row and the rest below: good 8 is column 7 of row 0, good 9 column
    // 0 of row 1. The TRADE button table relies on the same split.
    const int32_t col = r <= 8 ? r - 1 : r - 9, row = r <= 8 ? 0 : 1;
    gfxDrawImage(image_groups[GROUP_GOOD_ICONS] + r + storeResourceImageOffset(r, 3), x0 + 56 + 50 * col,
                 y0 + 92 + 60 * row);
    const int32_t fx = x0 + 41 + 50 * col, fy = y0 + 122 + 60 * row;
    gfxDrawRect(fx, fy, 50, 22, COLOUR_TEXT);
    const int32_t level = tradeRouteAmountLevel(editor_empire_selected, r);
    // Level 0 leaves the frame empty; levels 1 to 3 use texts 85 to 87.
    if (level)
      txtDrawGameCentered(GROUP_TEXTS, 84 + level, fx, fy + 6, 50, font(FONT_SMALL_TOOLTIP), COLOUR_TEXT);
  }
  txtDrawGameCentered(GROUP_CANCEL, 1, x0 + 16, y0 + 228, 480, font(FONT_SMALL_PLAIN), COLOUR_TEXT);
}

void edHandleCityTrade() {
  // A right press goes back to the empire editor, and the buttons are skipped on that pass.
  if (uiLeaveOnRightPress(WINDOW_ED_EMPIRE))
    return;
  uiHandleButtons(screen_offset_x + 16, screen_offset_y + 32, editor_city_trade_buttons, ED_CITY_TRADE_BUTTONS);
}
