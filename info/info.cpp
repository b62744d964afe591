// info.cpp: the building information window's state, its opening on the tile under the mouse
// (what the tile shows, the walkers on and around it, the box), and the drawing steps the
// panels go through.
#include "info/info.h"

#include "editor/ed.h"
#include "engine/gfx.h"
#include "engine/gfx_image.h"
#include "engine/snd.h"
#include "engine/sys.h"
#include "engine/util.h"
#include "figures/fig.h"
#include "figures/form.h"
#include "figures/speech.h"
#include "info/adv.h"
#include "info/info_local.h"
#include "map/bld.h"
#include "map/map.h"
#include "map/map_query.h"
#include "map/model.h"
#include "sim/house.h"
#include "sim/store.h"
#include "ui/side.h"
#include "ui/ui_panel.h"
#include "ui/ui_window.h"
#include "ui/warn.h"

// Opens the information window on the tile under the mouse and provides the drawing steps its
// panels share. infoOpenForTile classifies the terrain, prepares the building if there is one,
// collects nearby figures, lets a soldier among them switch the window to its legion, and places
// the box last because its height depends on the outcome. The results stay in info_window for the
// panels to read. Game texts, numbers, counts, images and the box are reported to info_trace when
// that is set, and the line helpers share one pen position.
info_window_state info_window;
int32_t info_sound_pending;
void (*info_trace)(const info_trace_entry& entry);

// ============================================================================
// Drawing steps
// ============================================================================

static void infoNote(int32_t kind, int32_t group, int32_t item, int32_t value, int32_t x, int32_t y,
                     int32_t font = 0, int32_t mode = 0) {
  // Costs only this test while no hook is set. The callers pass the font as they received it,
  // before txtFont turns it into the one drawn with.
  if (info_trace)
    info_trace({kind, group, item, value, x, y, font, mode});
}

void infoText(int32_t group, int32_t item, int32_t x, int32_t y, int32_t font, uint16_t colour) {
  infoNote(INFO_TRACE_TEXT, group, item, 0, x, y, font);
  txtDrawGame(group, item, x, y, txtFont(font), colour);
}

void infoTextCentred(int32_t group, int32_t item, int32_t x, int32_t y, int32_t width, int32_t font) {
  infoNote(INFO_TRACE_TEXT, group, item, width, x, y, font, 1);
  txtDrawGameCentered(group, item, x, y, width, txtFont(font), INFO_TEXT_COLOUR);
}

void infoTextWrapped(int32_t group, int32_t item, int32_t x, int32_t y, int32_t width, int32_t font) {
  infoNote(INFO_TRACE_TEXT, group, item, width, x, y, font, 2);
  txtDrawGameWrapped(group, item, x, y, width, txtFont(font), INFO_TEXT_COLOUR);
}

// Centred on the box, so info_window.x and y must already be set; dy counts from the box's top
// edge.
void infoTitle(int32_t group, int32_t item, int32_t dy) {
  infoTextCentred(group, item, info_window.x, info_window.y + dy, INFO_BOX_WIDTH, FONT_LARGE_TIGHT);
}

void infoNumber(int32_t value, char prefix, const char* suffix, int32_t x, int32_t y, int32_t font) {
  infoNote(INFO_TRACE_NUMBER, 0, 0, value, x, y, font);
  txtDrawNumber(value, prefix, suffix, x, y, txtFont(font), INFO_TEXT_COLOUR);
}

void infoCount(int32_t group, int32_t item, int32_t count, int32_t x, int32_t y, int32_t font) {
  infoNote(INFO_TRACE_COUNT, group, item, count, x, y, font);
  txtDrawCount(group, item, count, x, y, txtFont(font), INFO_TEXT_COLOUR);
}

// The pen of the line being written. There is only one, so a line must be finished before
// infoLineStart begins another.
static int32_t line_x, line_y, line_font;

void infoLineStart(int32_t x, int32_t y, int32_t font) {
  line_x = x;
  line_y = y;
  line_font = font;
}

void infoLineText(int32_t group, int32_t item, uint16_t colour) {
  // Drawing adds to text_advance, so it is zeroed to leave just this text's width, by which the
  // pen then moves.
  text_advance = 0;
  infoText(group, item, line_x, line_y, line_font, colour);
  line_x += text_advance;
}

void infoLineNumber(int32_t value, char prefix, const char* suffix) {
  text_advance = 0;
  infoNumber(value, prefix, suffix, line_x, line_y, line_font);
  line_x += text_advance;
}

void infoLineCount(int32_t group, int32_t item, int32_t count) {
  infoCount(group, item, count, line_x, line_y, line_font);
  line_x += text_advance;
}

void infoLineString(const char* text) {
  // Not reported to info_trace, whose entries have no field for a free string.
  text_advance = 0;
  txtDraw(text, line_x, line_y, txtFont(line_font), INFO_TEXT_COLOUR);
  line_x += text_advance;
}

void infoLineSkip(int32_t pixels) { line_x += pixels; }
int32_t infoLineX() { return line_x; }

void infoImage(int32_t image, int32_t x, int32_t y) {
  infoNote(INFO_TRACE_IMAGE, 0, 0, image, x, y);
  gfxDrawImage(image, x, y);
}

void infoGroupImage(int32_t group, int32_t offset, int32_t x, int32_t y) {
  // Checked before image_groups is indexed; a bad group or offset draws nothing.
  if (group < 0 || group >= IMAGE_GROUP_COUNT || offset < 0 || offset >= IMAGE_COUNT)
    return;
  infoImage(image_groups[group] + offset, x, y);
}

void infoResourceIcon(int32_t resource, int32_t x, int32_t y) {
  // The upper limit lies two past RESOURCE_COUNT, so two numbers beyond the ordinary resources get
  // an icon too. Resource 0 and anything else outside draw nothing.
  if (resource < 1 || resource >= RESOURCE_COUNT + 2)
    return;
  infoGroupImage(129, resource + storeResourceImageOffset(resource, 3), x, y);
}

void infoBox() {
  infoNote(INFO_TRACE_PANEL, 0, info_window.height_blocks, info_window.width_blocks, info_window.x, info_window.y);
  uiDrawPanel(info_window.x, info_window.y, info_window.width_blocks, info_window.height_blocks);
}

void infoInnerPanel(int32_t x, int32_t y, int32_t w, int32_t h) { uiDrawInnerPanel(x, y, w, h); }

void infoPlaySound(const char* file) {
  // infoOpenForTile sets the flag to 1 and the first call here clears it. A panel may therefore
  // ask for its sound at every redraw, and the first file asked for after an opening is the only
  // one that starts.
  if (info_sound_pending != 1)
    return;
  info_sound_pending = 0;
  sndStreamStart(file, 1, 0);
}

// An invalid id yields a shared empty record, so panels can read fields without testing the id
// first.
const building& infoBuilding(int32_t id) {
  static const building none{};
  return bldIdValid(id) ? buildings[id] : none;
}

const figure& infoFigure(int32_t id) {
  static const figure none{};
  return figIdValid(id) ? figures[id] : none;
}

formation& infoFormation(int32_t id) {
  // Unlike the two above, the result can be written to. For an invalid id it is this one scratch
  // record, emptied on every such call, so writes to it reach no legion and don't last.
  static formation scratch;
  if (formIdValid(id))
    return formations[id];
  scratch = formation{};
  return scratch;
}

// ============================================================================
// Classification
// ============================================================================

// The terrain kind of a tile without a building the window describes, 0 when the tile holds a
// building to show. A tile marked as plaza or crack without a road or rock bit goes on to the
// other rules.
static int32_t infoTerrainKind(int32_t g, int32_t building_id) {
  const uint16_t t = map_terrain[g];
  // A sprite on a tile without a building is a bridge piece. This comes first so that the water or
  // road under it doesn't decide the kind.
  if (building_id == 0 && map_sprite[g] != 0)
    return (t & TERRAIN_WATER) ? INFO_TERRAIN_BRIDGE : INFO_TERRAIN_CLEAR;
  // Plaza and crack share one map bit, and the terrain under it tells them apart: rock means a
  // crack, road a plaza.
  if (map_bitfields[g] & MAP_BIT_PLAZA_OR_CRACK) {
    if (t & TERRAIN_ROCK)
      return INFO_TERRAIN_CRACK;
    if (t & TERRAIN_ROAD)
      return INFO_TERRAIN_PLAZA;
  }
  if (t & TERRAIN_TREE)
    return INFO_TERRAIN_TREES;
  if (t & TERRAIN_ROCK) {
    // The flags stand on rock tiles, so they are looked for before plain rock is reported. An
    // offset of 0 means no flag is set and must not match tile 0.
    if (entry_flag_offset != 0 && g == entry_flag_offset)
      return INFO_TERRAIN_ENTRY_FLAG;
    if (exit_flag_offset != 0 && g == exit_flag_offset)
      return INFO_TERRAIN_EXIT_FLAG;
    return INFO_TERRAIN_ROCK;
  }
  // A building on water is let through so that its own record can be shown; the road test below
  // does the same.
  if ((t & TERRAIN_WATER) && !(t & TERRAIN_BUILDING))
    return INFO_TERRAIN_WATER;
  if (t & TERRAIN_SHRUB)
    return INFO_TERRAIN_SHRUB;
  if (t & TERRAIN_PARK)
    return INFO_TERRAIN_GARDEN;
  if ((t & TERRAIN_ROAD) && !(t & TERRAIN_BUILDING))
    return INFO_TERRAIN_ROAD;
  if (t & TERRAIN_AQUADUCT)
    return INFO_TERRAIN_AQUEDUCT;
  if (t & TERRAIN_RUBBLE)
    return INFO_TERRAIN_RUBBLE;
  if (t & TERRAIN_WALL)
    return INFO_TERRAIN_WALL;
  // Zero is no failure: it tells infoOpenForTile to prepare the building instead.
  return building_id != 0 ? 0 : INFO_TERRAIN_CLEAR;
}

// The clicked building record: what it shows, the values its panel needs.
static void infoPrepareBuilding(int32_t clicked) {
  const building& b = buildings[clicked];
  info_window.kind = INFO_KIND_BUILDING;
  info_window.worker_percent = utilPercentRatio(b.employees, modelBuilding(b.type).laborers);
  switch (b.type) {
  case BUILDING_FORT_GROUND:
    // The ground of a fort stands for the fort it belongs to, so the window moves to that record
    // and takes its legion. With an invalid link the ground itself stays the building shown.
    if (bldIdValid(b.prev_part_id)) {
      info_window.building_id = b.prev_part_id;
      info_window.formation_id = buildings[b.prev_part_id].formation_id;
    }
    break;
  case BUILDING_FORT:
    info_window.formation_id = b.formation_id;
    break;
  case BUILDING_WAREHOUSE_SPACE:
  case BUILDING_HIPPODROME:
    // Any part of these leads to the first part, whose record then stands for the whole. If none
    // is found, the clicked part remains.
    if (int32_t first = bldFirstPart(clicked); first > 0)
      info_window.building_id = first;
    break;
  case BUILDING_BARRACKS:
    info_window.barracks_demand = formAnyLegionNeedsRecruits() + sentry_request_countdown;
    break;
  default:
    if (b.house_size != 0) {
      // The hint reads the worst neighbour.
      infoFindWorstNeighbour();
      houseEvolveHint(clicked);
    }
    break;
  }
  // Read again through building_id, because the switch may have moved it from the clicked part to
  // the main building. Road access has to be searched from there.
  const building& shown = buildings[info_window.building_id];
  int access;
  switch (shown.type) {
  case BUILDING_GRANARY: access = mapFindRoadAccessMid3(shown.x, shown.y); break;
  case BUILDING_HIPPODROME: access = mapFindRoadAccessHippodrome(shown.x, shown.y); break;
  case BUILDING_WAREHOUSE:
    // The size is given as 3 here instead of being taken from the record, as the default case
    // does.
    access = mapFindRoadAccess(shown.x, shown.y, 3);
    info_window.warehouse_fullness = storeWarehouseFullness(info_window.building_id);
    break;
  default: access = mapFindRoadAccess(shown.x, shown.y, shown.size); break;
  }
  info_window.has_road_access = access ? 1 : 0;
}

// Figures that never show in the window: markers, missiles, debris, gulls, horses.
static int infoFigureListed(const figure& f) {
  // Figures being removed or dying are left out whatever their type. Types not named below are
  // listed, so a new figure shows unless it is added there.
  if (f.state == FIGURE_STATE_REMOVE || f.action == FIGURE_ACTION_DYING)
    return 0;
  switch (f.type) {
  case FIGURE_NONE:
  case FIGURE_EXPLOSION:
  case FIGURE_MAP_FLAG:
  case FIGURE_FLOTSAM:
  case FIGURE_ARROW:
  case FIGURE_JAVELIN:
  case FIGURE_BOLT:
  case FIGURE_BALLISTA:
  case FIGURE_UNUSED_63:
  case FIGURE_SEAGULLS:
  case FIGURE_SPEAR:
  case FIGURE_HIPPODROME_HORSE: return 0;
  default: return 1;
  }
}

// Up to seven figures of the tile and its eight neighbours, the tile's own first.
static void infoFindFigures(int32_t g) {
  // Offsets in a grid 162 tiles wide: one row is 162, one column 1. The own tile comes first, then
  // the four sides, then the corners, so when more than seven figures are near, the corners lose
  // out.
  static const int32_t around[9] = {0, -162, 162, 1, -1, -163, -161, 161, 163};
  for (int32_t& id : info_window.figure_ids)
    id = 0;
  info_window.selected_figure = info_window.figure_count = 0;
  for (int32_t step : around) {
    const int32_t t = g + step;
    // Near the edge of the map a neighbour can fall outside the grid and is skipped.
    if (!mapOffsetValid(t))
      continue;
    int32_t cur = map_figure_id[t];
    // Follows the tile's chain of figures through tile_next. The step count ends the walk even if
    // the chain should loop.
    for (int32_t walked = 0; figIdValid(cur) && walked < FIGURE_COUNT; walked++) {
      const figure& f = figures[cur];
      if (infoFigureListed(f)) {
        info_window.figure_ids[info_window.figure_count++] = cur;
        speechChoosePhrase(cur);
        // Stops at once when the list is full, since one more entry would write past figure_ids.
        if (info_window.figure_count >= INFO_FIGURES_MAX)
          return;
      }
      cur = f.tile_next;
    }
  }
}

// A soldier or standard among the figures found turns the window into its legion's.
static void infoCheckLegion() {
  // The first soldier in list order decides, so one on the tile itself wins over one beside it.
  // The kind changes even when a building was clicked, while building_id keeps its value.
  for (int32_t i = 0; i < info_window.figure_count; i++) {
    const figure& f = figures[info_window.figure_ids[i]];
    // Relies on the fort figures forming one unbroken range of types, from the javelin thrower to
    // the standard.
    if (f.type < FIGURE_FORT_JAVELIN || f.type > FIGURE_FORT_STANDARD)
      continue;
    info_window.kind = INFO_KIND_LEGION;
    info_window.formation_id = f.formation;
    const formation& m = infoFormation(f.formation);
    if (m.figure_type == FIGURE_FORT_LEGIONARY)
      info_window.legion_order_level = m.trained ? 4 : 3;
    else
      info_window.legion_order_level = 5;
    return;
  }
}

// Where the box stands: by the screen size, the side panel and, at 800 and 1024 pixels, the
// half of the screen the click was in.
static void infoPlaceBox() {
  static const int32_t heights[5] = {22, 16, 18, 19, 14};
  info_window.width_blocks = 29;
  // The table is indexed by height class, which depends on the kind, so everything that can change
  // the kind must have run before.
  info_window.height_blocks = heights[infoGetHeightClass()];
  const int32_t h = info_window.height_blocks;
  if (screen_height >= 768) {
    info_window.x = sidebar_collapsed ? 248 : 188;
    // A click in the lower part puts the box at the top, otherwise it stands near the bottom,
    // which keeps it off the clicked tile. With 22 blocks y is 760 - 352 = 408, so its lower edge
    // lies at 760.
    info_window.y = mouse_y > 396 ? 32 : 760 - 16 * h;
  } else if (screen_height >= 600) {
    info_window.x = sidebar_collapsed ? 128 : 68;
    // The lower edge lies at 37 * 16 = 592: a box of 16 blocks gets y 336.
    info_window.y = mouse_y > 312 ? 32 : (37 - h) * 16;
  } else {
    info_window.x = sidebar_collapsed ? 68 : 8;
    info_window.y = 32;
  }
}

int32_t infoOpenForTile() {
  if (map_view.over_ptr == 0 || editor_mode == 1)
    return 0;
  // While warnings show, the click only clears them; another click is needed to open the window.
  if (warnings_shown >= 1) {
    warnResetSlots();
    return 0;
  }
  hovered_button = hovered_button2 = hovered_image_button = 0;
  info_sound_pending = 1;
  info_window.orders_open = info_window.advisor_button = 0;
  // Set before the tile is checked, so both failing checks below have to switch back to the city
  // window.
  window_id = WINDOW_BUILDING_INFO;
  full_redraw = 1;
  // The mouse position is relative to map_start. Two rows down and five columns across on a grid
  // 162 wide gives map_start + 329.
  const int32_t g = map_view.map_start + MAP_GRID_SIZE * map_view.over_y + map_view.over_x;
  if (!mapOffsetValid(g)) {
    window_id = WINDOW_CITY;
    return 0;
  }
  info_window.rubble_type = map_rubble_type[g];
  info_window.building_id = map_building_id[g];
  info_window.terrain_bit_80 = map_terrain[g] & TERRAIN_RESERVOIR_RANGE;
  info_window.aqueduct_water = map_aqueduct[g];
  // A tile can still name a building whose record is no longer in use; the window must not open on
  // it. Zero just means there is no building and passes.
  if (info_window.building_id != 0 &&
      (!bldIdValid(info_window.building_id) || buildings[info_window.building_id].alive == BUILDING_STATE_UNUSED)) {
    window_id = WINDOW_CITY;
    return 0;
  }
  advBuildResourceLists();
  // The starting assumption; infoPrepareBuilding and then infoCheckLegion may replace it.
  info_window.kind = INFO_KIND_TERRAIN;
  info_window.figure_list_shown = 0;
  if (int32_t kind = infoTerrainKind(g, info_window.building_id); kind != 0)
    info_window.terrain_kind = kind;
  else
    infoPrepareBuilding(info_window.building_id);
  // The order matters: the legion check reads the figures found here, and the box's height needs
  // the final kind.
  infoFindFigures(g);
  infoCheckLegion();
  infoPlaceBox();
  return 1;
}

// ============================================================================
// The box's height
// ============================================================================

int32_t infoGetHeightClass() {
  if (info_window.kind == INFO_KIND_TERRAIN) {
    switch (info_window.terrain_kind) {
    case INFO_TERRAIN_RUBBLE:
    case INFO_TERRAIN_WALL:
    case INFO_TERRAIN_GARDEN: return 1;
    case INFO_TERRAIN_AQUEDUCT: return 4;
    default: return 0;
    }
  }
  // A legion always gets class 0, the tallest box of 22 blocks.
  if (info_window.kind != INFO_KIND_BUILDING)
    return 0;
  // infoBuilding supplies an empty record for a bad id, so the type can be read without a check.
  const int32_t t = infoBuilding(info_window.building_id).type;
  if (t == 30)
    return 3;
  if ((t >= 31 && t <= 33) || t == 84 || t == 85)
    return 2;
  if (t == 91 || t == 92)
    return 4;
  // Types are compared by number, and one that falls between the ranges gets class 0. Type 50 lies
  // between 46..49 and 51..53, so its box has 22 blocks, while type 51 gets class 1 and 16 blocks.
  if ((t >= 34 && t <= 37) || (t >= 41 && t <= 43) || (t >= 46 && t <= 49) || (t >= 51 && t <= 53) || t == 55 ||
      (t >= 57 && t <= 71) || (t >= 74 && t <= 81) || (t >= 86 && t <= 90) || (t >= 93 && t <= 95) || t == 98 ||
      t == 99 || (t >= 110 && t <= 114))
    return 1;
  return 0;
}
