// info_legion.cpp: the legion panel of the information window (standard, kind, soldiers,
// health, training and morale), its five formation buttons that also send the legion to a tile
// picked on the map, and the button that sends it home to its fort.
#include "engine/gfx_image.h"
#include "engine/snd.h"
#include "engine/sys_settings.h"
#include "engine/util.h"
#include "figures/fig.h"
#include "figures/form.h"
#include "info/info.h"
#include "info/info_local.h"
#include "sim/city_count.h"
#include "ui/ui_legion.h"
#include "ui/ui_panel.h"
#include "ui/ui_window.h"

// Paints a legion's state once per full drawing and its order buttons again with each foreground
// pass, then carries out the button pressed. infoDrawLegion lays down the fixed part and hands
// over to infoDrawLegionOrders, which infoDrawForeground also calls so that borders and
// description follow the mouse. Hover numbers come from infoHandleMouse, which tests the two
// tables here. The handlers find the legion through info_window.formation_id, and the order level
// in info_window decides which formations are offered.
constexpr int32_t LEGION_BUTTON_GROUP = 197;
constexpr int32_t LEGION_BUTTONS = 5;

// Button 2, for example, spans x 189 to 273. The 85-pixel pitch leaves one pixel between the
// 84-pixel borders that infoDrawLegionOrders draws at the same offsets. param1 counts from 0 here,
// while hover numbers count from 1.
const generic_button legion_formation_buttons[LEGION_BUTTONS] = {
#define LEGION_BUTTON(i)                                                                                          \
  {.x1 = 19 + 85 * (i), .y1 = 139, .x2 = 103 + 85 * (i), .y2 = 223, .on_left = infoSetLegionFormation,           \
   .on_right = uiNoAction, .click_kind = BUTTON_CLICK_PRESS, .param1 = (i), .param2 = 0}
    LEGION_BUTTON(0), LEGION_BUTTON(1), LEGION_BUTTON(2), LEGION_BUTTON(3), LEGION_BUTTON(4),
#undef LEGION_BUTTON
};

const generic_button legion_return_button[1] = {
    {.x1 = 0, .y1 = 0, .x2 = 288, .y2 = 32, .on_left = infoLegionReturnToFort, .on_right = uiNoAction,
     .click_kind = BUTTON_CLICK_PRESS, .param1 = 0, .param2 = 0},
};

// The layout each button sets, for legionaries and for the other soldiers.
static const int16_t legion_button_layouts[2][LEGION_BUTTONS] = {
    {LAYOUT_MOP_UP, LAYOUT_TIGHT, LAYOUT_LINE_X, LAYOUT_LINE_Y, LAYOUT_ATTACK},
    {LAYOUT_WIDE_X, LAYOUT_WIDE_Y, LAYOUT_LINE_X, LAYOUT_LINE_Y, LAYOUT_ATTACK},
};

// The buttons' pictures by the soldiers (legionaries, others) and the view's rotation (0 or 4,
// 2 or 6): offsets in image group 197.
static const int32_t legion_button_images[2][2][LEGION_BUTTONS] = {
    {{0, 0, 2, 3, 4}, {0, 0, 3, 2, 4}},
    {{5, 6, 2, 3, 4}, {6, 5, 3, 2, 4}},
};

static int32_t X() { return info_window.x; }
static int32_t Y() { return info_window.y; }
static int32_t B() { return 16 * info_window.height_blocks; }

static int infoIsLegionaries(const formation& m) { return m.figure_type == FIGURE_FORT_LEGIONARY; }

// The first button offered: 5 minus the order level.
static int32_t infoFirstOffered() {
  // Level 5 offers all five buttons, level 4 starts at button 1 and level 3 at button 2. The clamp
  // keeps the drawing loops inside the tables for any other level.
  const int32_t first = 5 - info_window.legion_order_level;
  return first < 0 ? 0 : first > LEGION_BUTTONS ? LEGION_BUTTONS : first;
}

// The button whose layout the legion holds, -1 for none.
static int32_t infoLayoutButton(const formation& m) {
  // A layout the legion's own row does not hold, such as LAYOUT_WIDE_X for legionaries, gives -1,
  // and then no button is lit as the current one.
  const int16_t(&layouts)[LEGION_BUTTONS] = legion_button_layouts[infoIsLegionaries(m) ? 0 : 1];
  for (int32_t i = 0; i < LEGION_BUTTONS; i++)
    if (layouts[i] == m.layout)
      return i;
  return -1;
}

// The height of an image, 0 for a number outside the table.
static int32_t infoImageHeight(int32_t group, int32_t offset) {
  const int32_t n = image_groups[group] + offset;
  return n > 0 && n < IMAGE_COUNT ? images[n].height : 0;
}

// An image of the group centred in the 40-pixel column at x + 16; returns its height.
static int32_t infoColumnImage(int32_t group, int32_t offset, int32_t y) {
  const int32_t n = image_groups[group] + offset;
  const int32_t w = n > 0 && n < IMAGE_COUNT ? images[n].width : 0;
  // An image 30 pixels wide is moved right by (40 - 30) / 2 = 5. A number outside the table counts
  // as width 0.
  infoGroupImage(group, offset, X() + 16 + (40 - w) / 2, y);
  return infoImageHeight(group, offset);
}

void infoDrawLegion(int32_t formation_id) {
  const formation& m = infoFormation(formation_id);
  info_window.help_topic = 87;
  infoBox();
  infoTitle(138, m.number, 10);
  // The standard and the emblem each push y down by their own height, so these three images must
  // be drawn in this order.
  int32_t y = Y() + 16;
  y += infoColumnImage(127, m.number, y);
  const int32_t icon = m.figure_type == FIGURE_FORT_LEGIONARY ? 0 : m.figure_type == FIGURE_FORT_MOUNTED ? 18 : 9;
  y += infoColumnImage(126, icon + (m.in_place ? 8 : 0), y);
  // Clamped because morale picks both an image and a text. 100 gives image offset 0 and text 57, 0
  // gives offset 20 and text 37; a morale of 105 would reach text 58, the caption of the return
  // button.
  int32_t morale = m.morale < 0 ? 0 : m.morale > 100 ? 100 : m.morale;
  infoColumnImage(241, 20 - morale / 5, y);

  infoText(138, 23, X() + 100, Y() + 60, FONT_SMALL_PLAIN);
  infoNumber(m.member_count, '@', " ", X() + 294, Y() + 60, FONT_SMALL_PLAIN);
  infoText(138, 24, X() + 100, Y() + 80, FONT_SMALL_PLAIN);
  const int32_t d = utilPercentRatio(m.damage_total, m.damage_max_total);
  // The percentage is damage, not health, so a higher figure picks a later text: 0 gives 26 and 45
  // gives 29.
  const int32_t health = d <= 0 ? 26 : d <= 20 ? 27 : d <= 40 ? 28 : d <= 55 ? 29 : d <= 70 ? 30 : d <= 90 ? 31 : 32;
  infoText(138, health, X() + 300, Y() + 80, FONT_SMALL_PLAIN);
  infoText(138, 25, X() + 100, Y() + 100, FONT_SMALL_PLAIN);
  infoText(18, m.trained ? 1 : 0, X() + 300, Y() + 100, FONT_SMALL_PLAIN);
  // While wrath_timer runs, one notice takes the place of the morale line.
  if (m.wrath_timer) {
    infoText(138, 59, X() + 100, Y() + 120, FONT_SMALL_PLAIN);
  } else {
    infoText(138, 36, X() + 100, Y() + 120, FONT_SMALL_PLAIN);
    infoText(138, morale / 5 + 37, X() + 300, Y() + 120, FONT_SMALL_PLAIN);
  }

  if (m.member_count > 0) {
    // Halving the rotation and keeping the lowest bit turns 0 and 4 into 0, 2 and 6 into 1, which
    // swaps the pictures of the two line formations as the view turns.
    const int32_t(&pictures)[LEGION_BUTTONS] =
        legion_button_images[infoIsLegionaries(m) ? 0 : 1][(map_view.map_rotation / 2) & 1];
    for (int32_t i = infoFirstOffered(); i < LEGION_BUTTONS; i++)
      infoGroupImage(LEGION_BUTTON_GROUP, pictures[i], X() + 21 + 85 * i, Y() + 141);
    infoDrawLegionOrders(formation_id);
    return;
  }
  // An empty legion shows a reason in place of its buttons: wrath first, then one of two texts
  // depending on whether any barracks is working.
  const int32_t item = m.wrath_timer ? 1 : count_barracks_working > 0 ? 10 : 11;
  infoTextWrapped(m.wrath_timer ? 89 : 138, item, X() + 32, Y() + 172, INFO_WRAP_WIDTH, FONT_SMALL_PLAIN);
}

void infoDrawLegionOrders(int32_t formation_id) {
  const formation& m = infoFormation(formation_id);
  if (m.member_count <= 0)
    return;
  const int32_t current = infoLayoutButton(m);
  for (int32_t i = infoFirstOffered(); i < LEGION_BUTTONS; i++) {
    // A hovered button takes the light from the current formation, which is lit only while nothing
    // is hovered.
    const int lit = hovered_button == i + 1 || (hovered_button == 0 && i == current);
    uiDrawButtonBorder(X() + 19 + 85 * i, Y() + 139, 84, 84, lit);
  }
  infoInnerPanel(X() + 16, Y() + 230, 27, 4);
  // The hit table also covers buttons that are not offered, so their hover is dropped here before
  // it can choose a description.
  if (hovered_button > 0 && hovered_button - 1 < infoFirstOffered())
    hovered_button = 0;
  const int legionaries = infoIsLegionaries(m);
  int32_t t = 0, d = 0;
  if (hovered_button > 0) {
    switch (hovered_button - 1) {
    case 0: t = 16, d = 22; break;
    case 1:
      if (legionaries)
        t = m.trained ? 13 : 17, d = 19;
      else
        t = 16, d = 22;
      break;
    case 2:
    case 3: t = 14, d = 20; break;
    default: t = 15, d = 21; break;
    }
  } else {
    // With nothing hovered, the text describes the layout the legion holds; an unlisted layout
    // leaves t at 0 and no text is drawn.
    switch (m.layout) {
    case LAYOUT_MOP_UP: t = 12, d = 18; break;
    case LAYOUT_TIGHT: t = 13, d = 19; break;
    case LAYOUT_LINE_X:
    case LAYOUT_LINE_Y: t = 14, d = 20; break;
    case LAYOUT_WIDE_X:
    case LAYOUT_WIDE_Y: t = 16, d = 22; break;
    case LAYOUT_ATTACK: t = 15, d = 21; break;
    default: break;
    }
  }
  if (t) {
    infoText(138, t, X() + 24, Y() + 236, FONT_NORMAL_CREAM);
    infoTextWrapped(138, d, X() + 24, Y() + 252, INFO_WRAP_WIDTH, FONT_NORMAL_BROWN);
  }
  if (m.at_fort == 0) {
    uiDrawButtonBorder(X() + 88, Y() + B() - 48, 288, 32, hovered_button2 == 1);
    infoTextCentred(138, 58, X() + 88, Y() + B() - 39, 288, FONT_SMALL_PLAIN);
  }
}

// The legion shown, null when the window names none.
static formation* infoLegion() {
  const int32_t id = info_window.formation_id;
  return formIdValid(id) && formations[id].in_use ? &formations[id] : nullptr;
}

// Sets the layout at once, before a tile is picked, then passes the legion to the target window
// through selected_legion.
void infoSetLegionFormation() {
  formation* m = infoLegion();
  const int32_t i = button_param1;
  if (!m || i < 0 || i >= LEGION_BUTTONS || m->at_distant_battle)
    return;
  // Repeats the rule of infoFirstOffered for the first two buttons, because the hit table lets a
  // press through even where nothing is drawn.
  if ((i == 0 && info_window.legion_order_level < 5) || (i == 1 && info_window.legion_order_level < 4))
    return;
  // The previous layout is saved before it is overwritten, and only when the legion is not already
  // attacking; a second press would otherwise save LAYOUT_ATTACK over it.
  if (i == 4 && m->layout != LAYOUT_ATTACK)
    m->saved_layout = m->layout;
  m->layout = legion_button_layouts[infoIsLegionaries(*m) ? 0 : 1][i];
  static const char* const sounds[LEGION_BUTTONS] = {"wavs\\cohort1.wav", "wavs\\cohort2.wav", "wavs\\cohort3.wav",
                                                     "wavs\\cohort4.wav", "wavs\\cohort5.wav"};
  sndStreamStart(sounds[i], 1, 0);
  selected_legion = info_window.formation_id;
  window_id = WINDOW_LEGION_TARGET;
  full_redraw = 1;
}

void infoLegionReturnToFort() {
  formation* m = infoLegion();
  // Nothing happens for a legion already at its fort or away at a distant battle.
  if (!m || m->at_distant_battle || m->at_fort == 1)
    return;
  formLegionReturnToFort(info_window.formation_id);
  sndStreamStart("wavs\\cohort5.wav", 1, 0);
  window_id = WINDOW_CITY;
  full_redraw = 1;
}
