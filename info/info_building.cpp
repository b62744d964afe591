// info_building.cpp: the information window's background: the city, then the panel of what
// the window shows; the layout the building panels share, the workers line, and the panels of
// every building that is not a house, a store or a producer (one row per building type).
#include <iterator>

#include "engine/util.h"
#include "figures/fig.h"
#include "figures/form.h"
#include "info/info.h"
#include "info/info_local.h"
#include "map/bld.h"
#include "map/map_query.h"
#include "map/model.h"
#include "sim/city.h"
#include "sim/store.h"
#include "view/view.h"

// ============================================================================
// The panels' table
// ============================================================================

struct info_panel_row;
using info_panel = void (*)(const info_panel_row& row, const building& b);

// One row per building type 0..114: the panel's sound, help topic, text group and routine.
struct info_panel_row {
  // Has to equal the row's position in the table, because the dispatch indexes info_panels with
  // the building type directly; infoPanelsInOrder checks this at compile time.
  int16_t type;      // the row's building type
  const char* wav;   // played once at the opening, nullptr for types without a panel
  int16_t help;      // help topic
  int16_t group;     // the panel's text group (G); its item 0 is the title
  // Gets its own row back, so one routine can serve several types with different texts: infoTemple
  // draws ten of them, infoStaffed six. It must be set even for a type that shows nothing, since
  // the dispatch calls it untested.
  info_panel draw;   // the panel
};

// ============================================================================
// The common layout
// ============================================================================

static int32_t X() { return info_window.x; }
static int32_t Y() { return info_window.y; }
// Height of the window in pixels. Texts placed at Y() + B() - k keep their distance from the
// bottom edge whatever the height: 20 blocks make 320, so k = 158 puts a text 162 pixels below the
// top.
static int32_t B() { return 16 * info_window.height_blocks; }

// Help topic, sound, box and title (item 0 of the group at y + dy).
static void infoPanelStart(const info_panel_row& row, int32_t title_item = 0, int32_t title_dy = 10) {
  // The box has to come before the title, which lies on it. For the same reason the panels call
  // this routine before they draw anything of their own.
  info_window.help_topic = row.help;
  infoPlaySound(row.wav);
  infoBox();
  infoTitle(row.group, title_item, title_dy);
}

// A state text: word-wrapped at (x + 32, y + dy) within 400 pixels.
static void infoState(int32_t group, int32_t item, int32_t dy = 56) {
  // The default of 56 puts the text under the title; panels with a line of their own above it pass
  // 70 or 72.
  infoTextWrapped(group, item, X() + 32, Y() + dy, INFO_WRAP_WIDTH, FONT_SMALL_PLAIN);
}

// 1 when the building has a road; otherwise the state text is 69/25.
static int infoRoad(int32_t dy = 56) {
  // A missing road replaces the state text rather than joining it. The message is drawn here, so
  // callers add their own text only on 1; the workers block they draw either way.
  if (info_window.has_road_access)
    return 1;
  infoState(69, 25, dy);
  return 0;
}

// The inner panel goes first because the workers lines are written on it, starting 6 pixels below
// its top edge.
static void infoWorkersBlock() {
  infoInnerPanel(X() + 16, Y() + 136, 27, 4);
  infoDrawWorkers(Y() + 142);
}

// Item a, b, c, d or e by the staffing band.
static int32_t infoBand(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e) {
  // Each limit belongs to the band above it: 75 gives b, 60 gives c, 24 gives e. Item e also
  // covers 0 percent, so callers with a separate text for no staff test employees before they come
  // here.
  const int32_t p = info_window.worker_percent;
  return p >= 100 ? a : p >= 75 ? b : p >= 50 ? c : p >= 25 ? d : e;
}

// Writes the employees and the number the model asks for, then a reason from group 69 if there is
// one to give. The reasons are tried in a fixed order and only the first that applies is shown.
void infoDrawWorkers(int32_t y_line) {
  const building& b = infoBuilding(info_window.building_id);
  const int32_t e = b.employees, n = modelBuilding(b.type).laborers, a = b.acc;
  const city_record& c = cityPlayed();
  int32_t item;
  if (e >= n) {
    // A full staff still gets a reason, item 20, while b.acc is below 40; item 0 means that no
    // reason line is drawn. A building whose model needs 0 laborers also ends here, as 0 >= 0.
    item = a >= 40 ? 0 : 20;
  } else if (c.population <= 0) {
    // From here on the building is short of staff. A city without people explains that before
    // anything about the building does, so the population is tested first.
    item = 16;
  } else if (a <= 0) {
    item = 17;
  } else if (a < 40) {
    item = 20;
  } else {
    // The category is checked against the array before it serves as an index, and one outside it
    // counts as having nothing allocated. Item 19 thus means that the category has workers
    // although this building is short of them, item 18 that it has none.
    const int32_t cat = b.labor_category;
    item = cat >= 0 && cat < (int32_t)std::size(c.labor_categories) && c.labor_categories[cat].allocated > 0 ? 19 : 18;
  }
  const int32_t x = X();
  infoGroupImage(134, 14, x + 40, y_line + 6);
  // Without a reason the single line sits at + 16, between the two places, + 10 and + 26, used
  // when a second line follows.
  infoLineStart(x + 60, item ? y_line + 10 : y_line + 16, FONT_SMALL_BOLD);
  // Each call carries on where the one before ended, so the order of the calls is the order of the
  // words.
  infoLineCount(8, 12, e);
  infoLineSkip(10);
  infoLineNumber(n, '(', " ");
  infoLineText(69, 0);
  if (item)
    infoText(69, item, x + 70, y_line + 26, FONT_SMALL_BOLD);
}

// ============================================================================
// Panels
// ============================================================================

static void infoNoPanel(const info_panel_row&, const building&) {}
static void infoHousePanel(const info_panel_row&, const building&) { infoDrawHouse(); }
// One entry for all STORE rows, from the market to the workshops. Only the type is handed on, and
// infoPanelStart is not called from here, so those rows need neither sound nor text group.
static void infoStoragePanel(const info_panel_row&, const building& b) { infoDrawStoragePanel(b.type); }

// No state text and no workers block: item of the group word-wrapped at y + B - k.
static void infoSimpleText(const info_panel_row& row, int32_t item, int32_t k) {
  infoTextWrapped(row.group, item, X() + 32, Y() + B() - k, INFO_WRAP_WIDTH, FONT_SMALL_PLAIN);
}

// For buildings without a changing state: item 0 is the title and item 1 the only text. It differs
// from infoSimple143 just in starting the text 15 pixels higher.
static void infoSimple158(const info_panel_row& row, const building&) {
  infoPanelStart(row);
  infoSimpleText(row, 1, 158);
}

static void infoSimple143(const info_panel_row& row, const building&) {
  infoPanelStart(row);
  infoSimpleText(row, 1, 143);
}

// The arch shares text group 80 with the statues, which use items 0 and 1, so its own title and
// text are items 2 and 3.
static void infoArch(const info_panel_row& row, const building&) {
  infoPanelStart(row, 2);
  infoSimpleText(row, 3, 158);
}

// The text is measured from the window's top, so it stays 106 pixels down whatever the height.
static void infoMission(const info_panel_row& row, const building&) {
  infoPanelStart(row);
  infoTextWrapped(row.group, 1, X() + 32, Y() + 106, INFO_WRAP_WIDTH, FONT_SMALL_PLAIN);
}

// The road comes first, then whether anyone works here: item 3 if so, item 2 if not. How well the
// building is staffed shows only in the workers block. The text groups of all rows that use this
// routine must keep these two items.
static void infoStaffed(const info_panel_row& row, const building& b) {
  infoPanelStart(row);
  if (infoRoad())
    infoState(row.group, b.employees > 0 ? 3 : 2);
  infoWorkersBlock();
}

// Water is tested before the road, so baths lacking both show only item 4 and infoRoad is not
// called. With water the checks go on as in infoStaffed.
static void infoBaths(const info_panel_row& row, const building& b) {
  infoPanelStart(row);
  if (b.water_sup == 0)
    infoState(row.group, 4);
  else if (infoRoad())
    infoState(row.group, b.employees > 0 ? 3 : 2);
  infoWorkersBlock();
}

// With staff, items 2 to 6 follow the band from full down to under 25 percent: 80 percent picks
// item 3. No staff at all has its own text, item 7.
static void infoTraining(const info_panel_row& row, const building& b) {
  infoPanelStart(row);
  if (infoRoad())
    infoState(row.group, b.employees <= 0 ? 7 : infoBand(2, 3, 4, 5, 6));
  infoWorkersBlock();
}

// With staff two texts are written, the first by whether b.agent is set, the second by the
// staffing band. They start only 16 pixels apart, so the first has to stay short.
static void infoPatrol(const info_panel_row& row, const building& b) {
  infoPanelStart(row);
  if (infoRoad()) {
    if (b.employees <= 0) {
      infoState(row.group, 9);
    } else {
      infoState(row.group, b.agent != 0 ? 2 : 3);
      infoState(row.group, infoBand(4, 5, 6, 7, 8), 72);
    }
  }
  infoWorkersBlock();
}

// Staff outranks the agent: without employees the text is item 2 whatever b.agent holds. With them
// it is item 3 when the agent is above 0, otherwise item 4.
static void infoTower(const info_panel_row& row, const building& b) {
  infoPanelStart(row);
  if (infoRoad())
    infoState(row.group, b.employees > 0 ? (b.agent > 0 ? 3 : 4) : 2);
  infoWorkersBlock();
}

// Compares the head count with the model's number instead of using the percentage. With 10
// laborers needed, 9 employees give item 1, 10 give item 3 and none gives item 2.
static void infoAcademy(const info_panel_row& row, const building& b) {
  infoPanelStart(row);
  if (infoRoad())
    infoState(row.group, b.employees <= 0 ? 2 : b.employees < modelBuilding(b.type).laborers ? 1 : 3);
  infoWorkersBlock();
}

// The stock line comes before the road check, so the weapons are shown even without a road. It
// takes up the room under the title, which is why the state texts and the road message move down
// to 70.
static void infoBarracks(const info_panel_row& row, const building& b) {
  infoPanelStart(row);
  infoResourceIcon(RESOURCE_WEAPONS, X() + 64, Y() + 38);
  infoLineStart(X() + 92, Y() + 44, FONT_SMALL_PLAIN);
  infoLineText(row.group, 2);
  // A negative stock is written as 0.
  infoLineCount(8, 10, b.goods < 1 ? 0 : b.goods);
  if (infoRoad(70)) {
    const int32_t p = info_window.worker_percent;
    // The limits are thirds, unlike those of infoBand. The band is added to a base item, 9 with
    // weapons in stock and 5 without: at 70 percent and no weapons the text is 5 + 1 = 6.
    const int32_t band = p >= 100 ? 0 : p >= 66 ? 1 : p >= 33 ? 2 : 3;
    // No staff outranks no demand, and no demand outranks the rest: item 4 appears only when
    // someone works here, and then neither stock nor band affects the text.
    if (b.employees <= 0)
      infoState(row.group, 3, 70);
    else if (info_window.barracks_demand == 0)
      infoState(row.group, 4, 70);
    else
      infoState(row.group, (b.goods > 0 ? 9 : 5) + band, 70);
  }
  infoWorkersBlock();
}

// The text depends on the fort's formation, not on staff or road: item 1 while its wrath timer is
// not 0, otherwise item 2. info_window.formation_id must already be set to this fort's formation.
static void infoFort(const info_panel_row& row, const building&) {
  infoPanelStart(row);
  infoSimpleText(row, infoFormation(info_window.formation_id).wrath_timer != 0 ? 1 : 2, 158);
}

// The workers panel sits at 56 instead of the usual 136, which leaves the lower part of the window
// to the god's picture or, without a road, to the message in its place.
static void infoTemple(const info_panel_row& row, const building& b) {
  infoPanelStart(row, 0, 12);
  infoInnerPanel(X() + 16, Y() + 56, 27, 4);
  infoDrawWorkers(Y() + 62);
  // The large temples repeat the five gods in the order of the small ones, so the remainder gives
  // the god for both sizes. Type 67 is 7 past the first small temple, 7 % 5 = 2, and it gets image
  // 23 just as type 62 does.
  const int32_t god = (b.type - BUILDING_SMALL_TEMPLE_FARM) % 5;
  if (info_window.has_road_access)
    infoGroupImage(95, 21 + god, X() + 190, Y() + B() - 118);
  else
    infoTextWrapped(69, 25, X() + 32, Y() + B() - 128, INFO_WRAP_WIDTH, FONT_SMALL_PLAIN);
}

static void infoOracle(const info_panel_row& row, const building&) {
  infoPanelStart(row, 0, 12);
  infoTextCentred(13, 1, X(), Y() + B() - 24, INFO_BOX_WIDTH, FONT_SMALL_PLAIN);
  infoSimpleText(row, 1, 143);
}

static void infoReservoir(const info_panel_row& row, const building& b) {
  infoPanelStart(row);
  infoTextCentred(13, 1, X(), Y() + B() - 24, INFO_BOX_WIDTH, FONT_SMALL_PLAIN);
  infoTextWrapped(row.group, b.water_sup ? 1 : 3, X() + 32, Y() + B() - 173, INFO_WRAP_WIDTH, FONT_SMALL_PLAIN);
}

// Item 1 needs both water supply and employees. Item 2 covers two cases, a supplied fountain
// without staff and an unsupplied one whose terrain bit is set; item 3 is left for neither supply
// nor bit.
static void infoFountain(const info_panel_row& row, const building& b) {
  infoPanelStart(row);
  int32_t item;
  if (b.water_sup)
    item = b.employees > 0 ? 1 : 2;
  else
    item = info_window.terrain_bit_80 ? 2 : 3;
  infoTextWrapped(row.group, item, X() + 32, Y() + B() - 126, INFO_WRAP_WIDTH, FONT_SMALL_PLAIN);
}

// Results 1 and 2 become items 2 and 3. Every other result falls to item 1, so a further code from
// mapWellUsefulness would show that text too.
static void infoWell(const info_panel_row& row, const building&) {
  infoPanelStart(row);
  const int32_t use = mapWellUsefulness(info_window.building_id, 2);
  const int32_t item = use == 1 ? 2 : use == 2 ? 3 : 1;
  infoTextWrapped(row.group, item, X() + 32, Y() + B() - 126, INFO_WRAP_WIDTH, FONT_SMALL_PLAIN);
}

static void infoRuin(const info_panel_row& row, const building&) {
  infoPanelStart(row);
  // Group 41 holds the building names by type, as the cart pushers' details use it, so rubble_type
  // has to be a building type.
  infoText(41, info_window.rubble_type, X() + 32, Y() + B() - 173, FONT_SMALL_PLAIN);
  infoSimpleText(row, 1, 143);
}

// The senate and the forum: the treasury shown there, the state text of the forum's group.
static void infoSenate(const info_panel_row& row, const building& b) {
  infoPanelStart(row);
  infoResourceIcon(16, X() + 16, Y() + 36);
  infoLineStart(X() + 44, Y() + 43, FONT_SMALL_PLAIN);
  infoLineText(row.group, 2);
  infoLineCount(8, 0, b.treasury_share);
  // The band texts exist once, in group 106, and the senate borrows them; its title and treasury
  // line still come from the row's own group. Items 5 to 9 follow the band, item 10 is for no
  // staff.
  if (infoRoad())
    infoState(106, b.employees <= 0 ? 10 : infoBand(5, 6, 7, 8, 9), 72);
  infoWorkersBlock();
  // The forum shares this routine but gets no button: for it advisor_button stays as it was.
  if (b.type == BUILDING_SENATE || b.type == BUILDING_SENATE_UNUSED) {
    info_window.advisor_button = 1;
    infoText(105, 3, X() + 60, Y() + 220, FONT_SMALL_PLAIN);
  }
}

static void infoShipyard(const info_panel_row& row, const building& b) {
  infoPanelStart(row);
  if (infoRoad()) {
    infoLineStart(X() + 32, Y() + 56, FONT_SMALL_PLAIN);
    infoLineText(row.group, 2);
    // The work is counted up to 160, so 40 in the inventory slot reads 25%.
    infoLineNumber(utilPercentRatio(b.inventory[0], 160), '@', "%");
    infoLineText(row.group, 3);
    // This text depends on the whole city, not on this yard: item 5 as soon as one wharf lacks a
    // boat, otherwise item 4.
    infoTextWrapped(row.group, cityPlayed().wharves_without_boat > 0 ? 5 : 4, X() + 32, Y() + 80, 368,
                    FONT_SMALL_PLAIN);
  }
  infoWorkersBlock();
}

static void infoDock(const info_panel_row& row, const building& b) {
  infoPanelStart(row);
  if (infoRoad()) {
    const int32_t p = info_window.worker_percent;
    // No staff is a band of its own here, so employees need no separate test. The base is 2 with a
    // ship and 6 without: 60 percent with a ship gives 2 + 2 = 4.
    const int32_t band = p <= 0 ? 0 : p < 50 ? 1 : p < 75 ? 2 : 3;
    infoState(row.group, (b.ship_id != 0 ? 2 : 6) + band);
  }
  infoWorkersBlock();
}

static void infoWharf(const info_panel_row& row, const building& b) {
  infoPanelStart(row);
  infoResourceIcon(RESOURCE_MEAT, X() + 10, Y() + 10);
  if (infoRoad()) {
    // Item 2 stands while the wharf has no boat. With one, the boat's current action picks the
    // text, and an action outside 191 to 195 gets item 8.
    int32_t item = 2;
    if (b.ship_id > 0) {
      switch (infoFigure(b.ship_id).action) {
      case 191: item = 3; break;
      case 192: item = 4; break;
      case 193: item = 5; break;
      case 194: item = 6; break;
      case 195: item = 7; break;
      default: item = 8; break;
      }
    }
    infoState(row.group, item);
  }
  infoWorkersBlock();
}

// A days line: item of the group at y + dy with twice the days counted; the other item alone
// while no days are left.
static void infoDaysLine(int32_t group, int32_t with_days, int32_t without, int32_t days, int32_t dy) {
  if (days == 0) {
    infoText(group, without, X() + 32, Y() + dy, FONT_SMALL_BOLD);
    return;
  }
  infoLineStart(X() + 32, Y() + dy, FONT_SMALL_BOLD);
  infoLineText(group, with_days);
  // The counter holds half the number shown: 16 is written as 32.
  infoLineCount(8, 44, 2 * days);
}

// The state text of a venue: no road, no staff, no shows, then by the shows playing.
static void infoVenueState(const info_panel_row& row, const building& b, int32_t no_staff, int32_t no_show,
                           int32_t both, int32_t first, int32_t second) {
  // The first test that applies decides. Passing 0 for both or second switches that branch off, as
  // the theatre and the hippodrome do. When shows is set but no branch applies, nothing is
  // written.
  if (!infoRoad())
    return;
  if (b.employees <= 0)
    infoState(row.group, no_staff);
  else if (b.shows == 0)
    infoState(row.group, no_show);
  else if (b.shows == 2 && both)
    infoState(row.group, both);
  else if (b.show1_days)
    infoState(row.group, first);
  else if (second && b.show2_days)
    infoState(row.group, second);
}

// Has to be drawn before the days lines, which lie on the same panel below the workers; that is
// why it has more rows than the 4 of infoWorkersBlock.
static void infoVenueWorkers(int32_t rows) {
  infoInnerPanel(X() + 16, Y() + 136, 27, rows);
  infoDrawWorkers(Y() + 138);
}

static void infoAmphitheatre(const info_panel_row& row, const building& b) {
  infoPanelStart(row);
  infoVenueState(row, b, 6, 2, 3, 4, 5);
  infoVenueWorkers(7);
  infoDaysLine(row.group, 8, 7, b.show1_days, 182);
  infoDaysLine(row.group, 10, 9, b.show2_days, 202);
  // The play belongs to the second show here, to the first in the theatre. Its titles start at
  // item 7 of the theatre's group 72, so play_index 3 gives item 10.
  if (b.show2_days)
    infoText(72, 7 + b.play_index, X() + 32, Y() + 222, FONT_SMALL_BOLD);
}

static void infoTheatre(const info_panel_row& row, const building& b) {
  infoPanelStart(row);
  infoVenueState(row, b, 4, 2, 0, 3, 0);
  infoVenueWorkers(6);
  infoDaysLine(row.group, 6, 5, b.show1_days, 182);
  if (b.show1_days)
    infoText(72, 7 + b.play_index, X() + 32, Y() + 202, FONT_SMALL_BOLD);
}

static void infoHippodrome(const info_panel_row& row, const building& b) {
  infoPanelStart(row);
  infoVenueState(row, b, 4, 2, 0, 3, 0);
  infoVenueWorkers(6);
  infoDaysLine(row.group, 6, 5, b.show1_days, 202);
}

static void infoColosseum(const info_panel_row& row, const building& b) {
  infoPanelStart(row);
  // The last two items are swapped against the amphitheatre: the first show alone gives item 5,
  // the second alone item 4.
  infoVenueState(row, b, 6, 2, 3, 5, 4);
  infoVenueWorkers(6);
  infoDaysLine(row.group, 8, 7, b.show1_days, 182);
  infoDaysLine(row.group, 10, 9, b.show2_days, 202);
}

// ============================================================================
// The table
// ============================================================================

#define NO_PANEL(t) {.type = t, .wav = nullptr, .help = 0, .group = 0, .draw = infoNoPanel}
#define HOUSE(t) {.type = t, .wav = nullptr, .help = 56, .group = 29, .draw = infoHousePanel}
#define STORE(t) {.type = t, .wav = nullptr, .help = 0, .group = 0, .draw = infoStoragePanel}
// The file must be a string literal, as it is joined to the folder name at compile time.
#define PANEL(t, file, topic, g, routine)                                                                         \
  {.type = t, .wav = "wavs\\" file, .help = topic, .group = g, .draw = routine}

// Types without a panel need a row too, since the position is the type. Types that share a routine
// need text groups with the same item layout, so a changed item number in a routine touches all of
// its rows.
constexpr info_panel_row info_panels[] = {
    NO_PANEL(0), NO_PANEL(1), NO_PANEL(2), NO_PANEL(3), NO_PANEL(4),         // none, menus
    NO_PANEL(5), NO_PANEL(6), NO_PANEL(7), NO_PANEL(8), NO_PANEL(9),         // constructions
    HOUSE(10), HOUSE(11), HOUSE(12), HOUSE(13), HOUSE(14),                   // house levels 0..4
    HOUSE(15), HOUSE(16), HOUSE(17), HOUSE(18), HOUSE(19),                   // 5..9
    HOUSE(20), HOUSE(21), HOUSE(22), HOUSE(23), HOUSE(24),                   // 10..14
    HOUSE(25), HOUSE(26), HOUSE(27), HOUSE(28), HOUSE(29),                   // 15..19
    PANEL(30, "ampitheatre.wav", 72, 71, infoAmphitheatre),                  // amphitheatre
    PANEL(31, "theatre.wav", 71, 72, infoTheatre),                           // theatre
    PANEL(32, "hippodrome.wav", 74, 73, infoHippodrome),                     // hippodrome
    PANEL(33, "colloseum.wav", 73, 74, infoColosseum),                       // colosseum
    PANEL(34, "glad_pit.wav", 75, 75, infoTraining),                         // gladiator pit
    PANEL(35, "lion_pit.wav", 75, 76, infoTraining),                         // lion pit
    PANEL(36, "art_pit.wav", 75, 77, infoTraining),                          // actor pit
    PANEL(37, "char_pit.wav", 75, 78, infoTraining),                         // chariot pit
    NO_PANEL(38), NO_PANEL(39), NO_PANEL(40),                                // plaza, park, fort menu
    PANEL(41, "statue.wav", 79, 80, infoSimple158),                          // small statue
    PANEL(42, "statue.wav", 79, 80, infoSimple158),                          // medium statue
    PANEL(43, "statue.wav", 79, 80, infoSimple158),                          // large statue
    NO_PANEL(44), NO_PANEL(45),                                              // fort menus
    PANEL(46, "clinic.wav", 65, 81, infoStaffed),                            // clinic
    PANEL(47, "hospital.wav", 66, 82, infoStaffed),                          // hospital
    PANEL(48, "baths.wav", 64, 83, infoBaths),                               // baths
    PANEL(49, "barber.wav", 63, 84, infoStaffed),                            // barber
    NO_PANEL(50),                                                            // reserved
    PANEL(51, "school.wav", 68, 85, infoStaffed),                            // school
    PANEL(52, "academy.wav", 69, 86, infoStaffed),                           // academy
    PANEL(53, "library.wav", 70, 87, infoStaffed),                           // library
    NO_PANEL(54),                                                            // fort ground: shows its fort
    PANEL(55, "prefecture.wav", 86, 88, infoPatrol),                         // prefecture
    PANEL(56, "statue.wav", 79, 80, infoArch),                               // arch
    PANEL(57, "fort.wav", 87, 89, infoFort),                                 // fort
    PANEL(58, "gatehouse.wav", 85, 90, infoSimple158),                       // gatehouse
    PANEL(59, "tower.wav", 85, 91, infoTower),                               // tower
    PANEL(60, "temple_farm.wav", 67, 92, infoTemple),                        // small temples
    PANEL(61, "temple_ship.wav", 67, 93, infoTemple),
    PANEL(62, "temple_comm.wav", 67, 94, infoTemple),
    PANEL(63, "temple_war.wav", 67, 95, infoTemple),
    PANEL(64, "temple_love.wav", 67, 96, infoTemple),
    PANEL(65, "temple_farm.wav", 67, 92, infoTemple),                        // large temples
    PANEL(66, "temple_ship.wav", 67, 93, infoTemple),
    PANEL(67, "temple_comm.wav", 67, 94, infoTemple),
    PANEL(68, "temple_war.wav", 67, 95, infoTemple),
    PANEL(69, "temple_love.wav", 67, 96, infoTemple),
    STORE(70), STORE(71), STORE(72),                                         // market, granary, warehouse
    NO_PANEL(73),                                                            // warehouse space: shows its warehouse
    PANEL(74, "shipyard.wav", 82, 100, infoShipyard),                        // shipyard
    PANEL(75, "dock.wav", 83, 101, infoDock),                                // dock
    PANEL(76, "wharf.wav", 84, 102, infoWharf),                              // wharf
    PANEL(77, "gov_palace.wav", 78, 103, infoSimple143),                     // governor's palaces
    PANEL(78, "gov_palace.wav", 78, 103, infoSimple143),
    PANEL(79, "gov_palace.wav", 78, 103, infoSimple143),
    PANEL(80, "mission.wav", 8, 134, infoMission),                           // mission post
    PANEL(81, "eng_post.wav", 81, 104, infoPatrol),                          // engineer's post
    NO_PANEL(82), NO_PANEL(83),                                              // bridges
    PANEL(84, "senate.wav", 77, 105, infoSenate),                            // senate
    PANEL(85, "senate.wav", 77, 105, infoSenate),
    PANEL(86, "forum.wav", 76, 106, infoSenate),                             // forum
    PANEL(87, "forum.wav", 76, 106, infoSenate),
    PANEL(88, "empty_land.wav", 0, 131, infoSimple143),                      // native hut
    PANEL(89, "empty_land.wav", 0, 132, infoSimple143),                      // native meeting place
    PANEL(90, "resevoir.wav", 59, 107, infoReservoir),                       // reservoir
    PANEL(91, "fountain.wav", 61, 108, infoFountain),                        // fountain
    PANEL(92, "well.wav", 62, 109, infoWell),                                // well
    PANEL(93, "empty_land.wav", 0, 133, infoSimple143),                      // native crops
    PANEL(94, "mil_acad.wav", 88, 135, infoAcademy),                         // military academy
    PANEL(95, "barracks.wav", 37, 136, infoBarracks),                        // barracks
    NO_PANEL(96), NO_PANEL(97),                                              // temple menus
    PANEL(98, "oracle.wav", 67, 110, infoOracle),                            // oracle
    PANEL(99, "ruin.wav", 0, 111, infoRuin),                                 // burning ruin
    STORE(100), STORE(101), STORE(102), STORE(103), STORE(104), STORE(105), // farms
    STORE(106), STORE(107), STORE(108), STORE(109),                         // raw materials
    STORE(110), STORE(111), STORE(112), STORE(113), STORE(114),             // workshops
};
// The array takes its size from its rows, so the assertion catches a missing or surplus one. The
// dispatch uses the same number as its upper limit.
constexpr int32_t INFO_PANEL_ROWS = 115;
static_assert(std::size(info_panels) == INFO_PANEL_ROWS);

// Row t is building type t's, and every panel that draws has its text group.
constexpr int infoPanelsInOrder() {
  // Runs in the compiler: the first bad row returns 0 and stops the build. A text group is
  // demanded only of rows with a sound, so STORE rows, which have neither, pass.
  for (int32_t t = 0; t < INFO_PANEL_ROWS; t++)
    if (info_panels[t].type != t || (info_panels[t].wav && info_panels[t].group == 0) || !info_panels[t].draw)
      return 0;
  return 1;
}
static_assert(infoPanelsInOrder(), "a row of info_panels is out of order or lacks its text group");

// ============================================================================
// Dispatch
// ============================================================================

void infoDrawBackground() {
  // The city comes first because the window is drawn over it.
  viewDrawCityAtCamera();
  switch (info_window.kind) {
  case INFO_KIND_TERRAIN: infoDrawTerrain(); break;
  case INFO_KIND_LEGION: infoDrawLegion(info_window.formation_id); break;
  case INFO_KIND_BUILDING: {
    const building& b = infoBuilding(info_window.building_id);
    // The type becomes an index, so a value outside 0 to 114 leaves just the city on the screen.
    if (b.type >= 0 && b.type < INFO_PANEL_ROWS)
      info_panels[b.type].draw(info_panels[b.type], b);
    break;
  }
  default: break;
  }
}
