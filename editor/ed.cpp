// ed.cpp: the scenario editor's state and way in, the side panel's tool page (its buttons and the
// tool information box), the editor menu's commands, and new, load and save of map files.
#include "editor/ed.h"

#include "engine/file.h"
#include "engine/gfx.h"
#include "engine/log.h"
#include "engine/sys.h"
#include "engine/sys_settings.h"
#include "engine/txt.h"
#include "figures/form.h"
#include "map/bld.h"
#include "map/con.h"
#include "map/map.h"
#include "map/route.h"
#include "sim/emp.h"
#include "sim/save.h"
#include "sim/scn.h"
#include "ui/opt_map.h"
#include "ui/side.h"
#include "ui/side_build.h"
#include "ui/ui_construction.h"
#include "ui/ui_input.h"
#include "ui/ui_window.h"
#include "view/mini.h"
#include "view/view.h"

#include <cstdio>
#include <cstring>
#include <iterator>

// Button callbacks here take no arguments: they read their choice from button_param1 and leave the
// result in globals such as construction_type, editor_tool_code and window_id. Blank and loaded
// maps follow one path: buildings are cleared, the scenario code fills scenario_edit and the map,
// and edMapChanged then rebuilds what is derived from them. The panel drawing reads the same
// scenario_edit and the current tool code each time it is drawn. Loading and saving share one
// dialog, told apart by file_dialog_mode, and end in edMapFileOk.
int32_t editor_mode;
int32_t editor_side_panel;
// An index, not a tile count: the starting value 2 is the 13-tile brush.
int32_t editor_brush_size = 2;
int32_t editor_tool_code;
int32_t editor_new_map_size;
int32_t editor_template_number;
int32_t editor_invasion_point_index = 1;
int32_t editor_fishing_point_index = 1;
int32_t editor_herd_point_index = 1;
uint8_t keypad_return_window = WINDOW_CITY;
uint8_t list_choice_return_window = WINDOW_CITY;
int32_t editor_empire_mode;
int32_t editor_empire_new_kind;
int32_t editor_empire_selected;

constexpr uint16_t GROUP_EDITOR_TOOLS = 137;
constexpr int32_t GROUP_TOOL_NAMES = 49;
constexpr int32_t GROUP_BRUSH_NAMES = 48;
constexpr int32_t GROUP_POINT_TEXTS = 44;
constexpr int32_t GROUP_NEW_MAP_ROWS = 33;
// The colours are 16-bit with five bits of red, six of green and five of blue. TOOL_GREY 0x4208,
// for example, splits into 8, 16 and 8, about a quarter of each channel.
constexpr uint16_t TOOL_BOX = 0x30E2;
constexpr uint16_t TOOL_TEXT = 0xFAC1;
constexpr uint16_t TOOL_GREY = 0x4208;
constexpr uint16_t POINT_SET = 0x07E0;
constexpr uint16_t POINT_UNSET = 0xF800;

// The page number travels in param1, where edSidePanelMode finds it as button_param1.
#define TAB(bx, offset, page)                                                                                        \
  {.x = bx, .y = 123, .width = 71, .height = 23, .type = IMAGE_BUTTON_CLICK, .image_group = GROUP_EDITOR_TOOLS,       \
   .image_offset = offset, .on_left = edSidePanelMode, .on_right = uiNoAction, .enabled = 1, .press_countdown = 0,  \
   .hover_countdown = 0, .param1 = page, .param2 = 0}
#define TOOL(bx, by, offset, kind, code)                                                                             \
  {.x = bx, .y = by, .width = 39, .height = 26, .type = kind, .image_group = GROUP_EDITOR_TOOLS,                      \
   .image_offset = offset, .on_left = edToolButton, .on_right = uiNoAction, .enabled = 1, .press_countdown = 0,     \
   .hover_countdown = 0, .param1 = code, .param2 = 0}
// The two tabs must stay first, because the attributes page offers just the first
// EDITOR_SIDEBAR_BUTTONS_ON_ATTRIBUTES entries. The tools follow in screen order, three columns 50
// pixels apart and rows 36 apart, not in the order of their codes.
image_button editor_sidebar_buttons[EDITOR_SIDEBAR_BUTTONS] = {
    TAB(7, 45, 0),
    TAB(84, 48, 1),
    TOOL(13, 267, 0, IMAGE_BUTTON_TOGGLE, EDITOR_CODE_GRASS),
    TOOL(63, 267, 3, IMAGE_BUTTON_TOGGLE, EDITOR_CODE_TREES),
    TOOL(113, 267, 6, IMAGE_BUTTON_TOGGLE, EDITOR_CODE_WATER),
    TOOL(13, 303, 21, IMAGE_BUTTON_TOGGLE, EDITOR_CODE_ELEVATION),
    TOOL(63, 303, 12, IMAGE_BUTTON_TOGGLE, EDITOR_CODE_SHRUB),
    TOOL(113, 303, 15, IMAGE_BUTTON_TOGGLE, EDITOR_CODE_ROCKS),
    TOOL(13, 339, 18, IMAGE_BUTTON_TOGGLE, EDITOR_CODE_MEADOW),
    TOOL(63, 339, 30, IMAGE_BUTTON_TOGGLE, EDITOR_CODE_ROAD),
    TOOL(113, 339, 24, IMAGE_BUTTON_CLICK, EDITOR_CODE_BRUSH),
    TOOL(13, 375, 9, IMAGE_BUTTON_TOGGLE, EDITOR_CODE_EARTHQUAKE_POINT),
    TOOL(63, 375, 39, IMAGE_BUTTON_TOGGLE, EDITOR_CODE_INVASION_POINT),
    TOOL(113, 375, 42, IMAGE_BUTTON_TOGGLE, EDITOR_CODE_ENTRY_EXIT),
    TOOL(13, 411, 33, IMAGE_BUTTON_TOGGLE, EDITOR_CODE_RIVER),
    TOOL(63, 411, 27, IMAGE_BUTTON_TOGGLE, EDITOR_CODE_NATIVES),
    TOOL(113, 411, 27, IMAGE_BUTTON_TOGGLE, EDITOR_CODE_FISHING_POINT),
};
#undef TAB
#undef TOOL
static_assert(std::size(editor_sidebar_buttons) == EDITOR_SIDEBAR_BUTTONS);


// ============================================================================
// The way in and the map the editor works on
// ============================================================================

void edMapChanged() {
  // The entry and exit flags of play never stand on an edited map: the map flags show the points.
  entry_flag_offset = exit_flag_offset = 0;
  // The flags are made from scenario_edit, so it must already hold the new map's points when this
  // runs.
  figCreateMapFlags();
  const scenario& s = scenario_edit;
  if (edPointIsSet(s.river_entry) && edPointIsSet(s.river_exit))
    figCreateAmbient(s.river_entry.x, s.river_entry.y, 1);
  viewBuildGrid(view_orientation);
  viewClampCamera();
  // The four passability grids are derived from the terrain, so replacing the map without
  // rebuilding them would leave routes following the old one.
  routeBuildWalkerGrid();
  routeBuildWaterGrid();
  routeBuildLandGrid();
  routeBuildWallGrid();
  building_in_progress = 0; // the tool stays chosen
  minimap_refresh_due = 1;
  full_redraw = 1;
}

// A size class outside the range returns before anything is cleared, so the current map survives a
// bad value. The order matters: scnNewBlank must fill scenario_edit before its empire_index is
// copied, and edMapChanged comes last because it reads the finished map.
void edMakeBlankMap(int32_t size_class) {
  if (size_class < 0 || size_class >= SCN_SIZE_CLASSES)
    return;
  bldClearAll();
  scnNewBlank(size_class);
  empire_index = scenario_edit.empire_index; // the empire editor shows the new scenario's empire
  empLoad(1);
  edMapChanged();
}

void edStart() {
  editor_mode = 1;
  editor_side_panel = 0;
  editor_brush_size = 2;
  editor_tool_code = 0;
  sideUpdateBuildAvailability();
  window_id = WINDOW_CITY;
  // The city window needs a map to draw behind the list, and edNewMap only opens the list without
  // making one.
  edMakeBlankMap(3); // the map under the new-map list until a size is picked
  edNewMap();
}

// ============================================================================
// The side panel
// ============================================================================

void edSidePanelMode() {
  // Every value but 1 selects the tools page. Either tab also drops the chosen tool and any drag,
  // while editor_tool_code keeps its value.
  editor_side_panel = button_param1 == 1 ? 1 : 0;
  construction_type = 0;
  building_in_progress = 0;
  full_redraw = 1;
}

// The tools a button takes at once, and the buttons that open a menu of the editor's tools.
struct tool_choice {
  int32_t code, type, menu;
};
// Each tool button of the side panel has one row here, matched by its code. A menu of 0 means that
// type is taken at once; otherwise type is unused and the tool is chosen later from the menu.
static const tool_choice tool_choices[] = {
    {EDITOR_CODE_GRASS, EDITOR_TOOL_GRASS, 0},
    {EDITOR_CODE_TREES, EDITOR_TOOL_TREES, 0},
    {EDITOR_CODE_WATER, EDITOR_TOOL_WATER, 0},
    {EDITOR_CODE_EARTHQUAKE_POINT, EDITOR_TOOL_EARTHQUAKE_POINT, 0},
    {EDITOR_CODE_SHRUB, EDITOR_TOOL_SHRUB, 0},
    {EDITOR_CODE_ROCKS, EDITOR_TOOL_ROCKS, 0},
    {EDITOR_CODE_MEADOW, EDITOR_TOOL_MEADOW, 0},
    {EDITOR_CODE_ROAD, EDITOR_TOOL_ROAD, 0},
    {EDITOR_CODE_BRUSH, 0, 14},
    {EDITOR_CODE_ENTRY_EXIT, 0, 15},
    {EDITOR_CODE_ELEVATION, 0, 16},
    {EDITOR_CODE_INVASION_POINT, 0, 17},
    {EDITOR_CODE_RIVER, 0, 18},
    {EDITOR_CODE_NATIVES, 0, 19},
    {EDITOR_CODE_FISHING_POINT, 0, 26},
};

void edToolButton() {
  full_redraw = 1;
  for (const tool_choice& c : tool_choices) {
    if (c.code != button_param1)
      continue;
    if (c.menu) {
      // The menu number replaces the tool code in button_param1, since sideOpenBuildMenu takes no
      // argument. The brush button, for instance, arrives with 8 and leaves with 14. The current
      // tool is untouched, so opening a menu does not cancel it.
      button_param1 = c.menu;
      sideOpenBuildMenu();
      return;
    }
    construction_type = c.type;
    editor_tool_code = c.code;
    building_in_progress = 0;
    return;
  }
}

// A point's line of the tool information box: the set text in green, else the unset one in red.
static void pointLine(const scenario_point& p, int32_t unset_item, int32_t x, int32_t y, int32_t font) {
  // The texts come in pairs, unset first: an entry point passes 59, so item 59 shows while it is
  // unset and 60 once it is set.
  const int set = edPointIsSet(p);
  txtDrawGame(GROUP_POINT_TEXTS, set ? unset_item + 1 : unset_item, x, y, font, set ? POINT_SET : POINT_UNSET);
}

void edDrawToolInfo() {
  const int32_t x = side_panel_x1 + 10;
  gfxFillRect(side_panel_x1 + 8, 175, 145, 111, TOOL_BOX);
  const int32_t font = txtFont(FONT_NORMAL_PLAIN);
  txtDrawGame(GROUP_TOOL_NAMES, editor_tool_code, x, 177, font, TOOL_TEXT);
  // Codes of the tools that use the brush size. For the others the size is still shown but greyed,
  // as for the road, code 10, which is always one tile.
  static const int32_t brushed[] = {0, 1, 2, 4, 5, 6, 11, 12};
  uint16_t brush_colour = TOOL_GREY;
  for (int32_t code : brushed)
    if (editor_tool_code == code)
      brush_colour = TOOL_TEXT;
  txtDrawGame(GROUP_BRUSH_NAMES, editor_brush_size, x, 193, font, brush_colour);
  const scenario& s = scenario_edit;
  // Without an earthquake its line is left blank; the lines below have fixed heights and do not
  // move up.
  if (s.earthquake_severity != 0)
    pointLine(s.earthquake_point, 57, x, 211, font);
  pointLine(s.entry_point, 59, x, 225, font);
  pointLine(s.exit_point, 61, x, 239, font);
  int32_t invasion_points = 0;
  // A point counts only when both coordinates are set. One point has its own text, item 64; with
  // three, the number is drawn first and item 65 starts at its measured width.
  for (int32_t i = 0; i < SCN_INVASION_POINTS; i++)
    invasion_points += s.invasion_points.x[i] != -1 && s.invasion_points.y[i] != -1;
  if (invasion_points == 0) {
    txtDrawGame(GROUP_POINT_TEXTS, 63, x, 253, font, POINT_UNSET);
  } else if (invasion_points == 1) {
    txtDrawGame(GROUP_POINT_TEXTS, 64, x, 253, font, POINT_SET);
  } else {
    char number[16];
    std::snprintf(number, sizeof number, "@%d ", invasion_points);
    txtDraw(number, x, 253, font, POINT_SET);
    txtDrawGame(GROUP_POINT_TEXTS, 65, x + txtWidth(number, font), 253, font, POINT_SET);
  }
  pointLine(s.river_entry, 66, x, 267, font);
}

// ============================================================================
// The editor menu's commands
// ============================================================================

template <int N> static void clearPoints(scenario_points<N>* p) {
  for (int i = 0; i < N; i++)
    p->x[i] = p->y[i] = -1;
}

void edClearHerdPoints() { clearPoints(&scenario_edit.herd_points); }
void edClearFishingPoints() { clearPoints(&scenario_edit.fishing_points); }
void edClearInvasionPoints() { clearPoints(&scenario_edit.invasion_points); }

void edNewMap() {
  // Of the three targets only the 32-bit one is given, matching the width of 4, so the picked row
  // is stored in editor_new_map_size.
  edListChoiceOpen(50, 50, 7, GROUP_NEW_MAP_ROWS, nullptr, nullptr, &editor_new_map_size, LIST_MODE_NEW_MAP, 4);
  full_redraw = 1;
}

static void openMapFileDialog(uint8_t mode) {
  fileListFind("*.map");
  // The search must come first, as it sets the count copied here.
  file_list_rows = file_list_count;
  file_list_scroll = 0;
  file_list_is_maps = 0;
  file_dialog_error_frames = 0;
  file_dialog_mode = mode;
  building_in_progress = 0;
  text_enter_pressed = 0;
  uiInputActivate(TEXT_FIELD_MAP_NAME); // typing goes on at the end of the name the field holds
  uiInputCursorEnd();
  window_id = WINDOW_ED_MAP_FILE;
  full_redraw = 1;
}

void edOpenLoadMap() { openMapFileDialog(FILE_DIALOG_LOAD); }
void edOpenSaveMap() { openMapFileDialog(FILE_DIALOG_SAVE); }

int edMapNameAllowed(const char* name) { return optFileNameAllowed(name, ".map", "map file"); }

int edLoadMap(const char* name) {
  // Static keeps the image off the stack. It serves only as a trial read; scnLoadMap does the
  // actual load afterwards.
  static save_map_image checked;
  if (!saveLoadMapImage(name, &checked))
    return 0; // nothing changed: the file is refused before the map is touched
  // scnLoadMap takes no argument, so the name is handed over in scenario_file_name, without its
  // extension.
  std::snprintf(scenario_file_name, sizeof scenario_file_name, "%s", name);
  fileCutExtension(scenario_file_name);
  bldClearAll();
  if (!scnLoadMap())
    return 0;
  edMapChanged();
  return 1;
}

void edMapFileOk() {
  hovered_button = hovered_button2 = hovered_button3 = hovered_image_button = 0;
  if (button_param1 == 0) {
    window_id = WINDOW_CITY;
    full_redraw = 1;
    return;
  }
  if (button_param1 != 1)
    return;
  char* name = text_field_map_name;
  // Cutting before appending gives exactly one extension whether or not it was typed: both "alpha"
  // and "alpha.map" become "alpha.map". The field itself is edited, so the extension is cut again
  // below on success and failure alike.
  fileCutExtension(name);
  std::strcpy(remembered_extension, "map");
  fileAppendExtension(name, sizeof text_field_map_name);
  int done = edMapNameAllowed(name);
  // The tests run left to right and stop at the first failure, so a refused name never reaches the
  // disk and edLoadMap is tried only for a file that was found. saveWriteMap reports success as 0,
  // hence the comparison in the save branch.
  if (done && file_dialog_mode == FILE_DIALOG_LOAD)
    done = fileExistsOrCd(name) && edLoadMap(name);
  else if (done)
    done = saveWriteMap(name) == 0; // through a temporary name: a failed write keeps the old file
  fileCutExtension(name);
  full_redraw = 1;
  if (!done) {
    file_dialog_error_frames = FILE_DIALOG_ERROR_FRAMES;
    return;
  }
  window_id = WINDOW_CITY;
}

