// fig_block.cpp: the figures block of a saved game (1000 records of 128 bytes): writing it,
// checking one read from a file before it is used, and rebuilding the tile lists.
#include "figures/fig.h"

#include <cstdio>
#include <cstring>

#include "engine/log.h"
#include "figures/form.h"
#include "map/bld.h"
#include "map/map.h"
#include "sim/emp.h"
#include "sim/trade.h"

// The record is a file format: every field at its offset.
static_assert(offsetof(figure, slot_retries) == 0);
// The block is copied as raw memory in both directions, with no conversion per field. Moving or
// resizing a field would therefore shift what old saves load into, and these checks turn that into
// a compile error.
static_assert(offsetof(figure, frame) == 1);
static_assert(offsetof(figure, absolute_images) == 2);
static_assert(offsetof(figure, drift_toggle) == 3);
static_assert(offsetof(figure, image) == 4);
static_assert(offsetof(figure, cart_image) == 6);
static_assert(offsetof(figure, tile_next) == 8);
static_assert(offsetof(figure, type) == 10);
static_assert(offsetof(figure, resource) == 11);
static_assert(offsetof(figure, draw_fine) == 12);
static_assert(offsetof(figure, friendly) == 13);
static_assert(offsetof(figure, state) == 14);
static_assert(offsetof(figure, ruler) == 15);
static_assert(offsetof(figure, saved_action) == 16);
static_assert(offsetof(figure, direction) == 17);
static_assert(offsetof(figure, last_direction) == 18);
static_assert(offsetof(figure, facing) == 19);
static_assert(offsetof(figure, x) == 20);
static_assert(offsetof(figure, y) == 21);
static_assert(offsetof(figure, last_x) == 22);
static_assert(offsetof(figure, last_y) == 23);
static_assert(offsetof(figure, missile_height) == 24);
static_assert(offsetof(figure, damage) == 25);
static_assert(offsetof(figure, grid_offset) == 26);
static_assert(offsetof(figure, dest_x) == 28);
static_assert(offsetof(figure, dest_y) == 29);
static_assert(offsetof(figure, dest_grid_offset) == 30);
static_assert(offsetof(figure, home_x) == 32);
static_assert(offsetof(figure, home_y) == 33);
static_assert(offsetof(figure, slot_x) == 34);
static_assert(offsetof(figure, slot_y) == 35);
static_assert(offsetof(figure, reserved_24) == 36);
static_assert(offsetof(figure, timer) == 38);
static_assert(offsetof(figure, action) == 40);
static_assert(offsetof(figure, tile_progress) == 41);
static_assert(offsetof(figure, route_slot) == 42);
static_assert(offsetof(figure, route_pos) == 44);
static_assert(offsetof(figure, route_len) == 46);
static_assert(offsetof(figure, indoor_ticks) == 48);
static_assert(offsetof(figure, on_road) == 49);
static_assert(offsetof(figure, roam_max) == 50);
static_assert(offsetof(figure, roam_done) == 52);
static_assert(offsetof(figure, roam_started) == 54);
static_assert(offsetof(figure, roam_ticks) == 55);
static_assert(offsetof(figure, roam_turn_mode) == 56);
static_assert(offsetof(figure, roam_turn_count) == 57);
static_assert(offsetof(figure, fine_x) == 58);
static_assert(offsetof(figure, fine_y) == 60);
static_assert(offsetof(figure, line_to_x) == 62);
static_assert(offsetof(figure, line_to_y) == 64);
static_assert(offsetof(figure, line_dx) == 66);
static_assert(offsetof(figure, line_dy) == 68);
static_assert(offsetof(figure, line_err) == 70);
static_assert(offsetof(figure, line_axis) == 72);
static_assert(offsetof(figure, steps_per_tick) == 73);
static_assert(offsetof(figure, agent_for) == 74);
static_assert(offsetof(figure, immigrant_to) == 76);
static_assert(offsetof(figure, target_building) == 78);
static_assert(offsetof(figure, formation) == 80);
static_assert(offsetof(figure, formation_slot) == 82);
static_assert(offsetof(figure, seeking_slot) == 83);
static_assert(offsetof(figure, people) == 84);
static_assert(offsetof(figure, ghost) == 85);
static_assert(offsetof(figure, service_peak) == 86);
static_assert(offsetof(figure, reserved_57) == 87);
static_assert(offsetof(figure, leader) == 88);
static_assert(offsetof(figure, attack_frame) == 90);
static_assert(offsetof(figure, reload) == 91);
static_assert(offsetof(figure, cart_dx) == 92);
static_assert(offsetof(figure, cart_dy) == 93);
static_assert(offsetof(figure, trade_city) == 94);
static_assert(offsetof(figure, loads_sold) == 95);
static_assert(offsetof(figure, name) == 96);
static_assert(offsetof(figure, route_mode) == 98);
static_assert(offsetof(figure, loads_bought) == 99);
static_assert(offsetof(figure, water_mode) == 100);
static_assert(offsetof(figure, climb_ticks) == 101);
static_assert(offsetof(figure, height) == 102);
static_assert(offsetof(figure, height_goal) == 103);
static_assert(offsetof(figure, buy_item) == 104);
static_assert(offsetof(figure, ship_idle) == 105);
static_assert(offsetof(figure, speech_cycle) == 106);
static_assert(offsetof(figure, phrase) == 107);
static_assert(offsetof(figure, speech_count) == 108);
static_assert(offsetof(figure, trader) == 109);
static_assert(offsetof(figure, search_timer) == 110);
static_assert(offsetof(figure, reserved_6f) == 111);
static_assert(offsetof(figure, target_figure) == 112);
static_assert(offsetof(figure, targeted_by) == 114);
static_assert(offsetof(figure, serial) == 116);
static_assert(offsetof(figure, target_serial) == 118);
static_assert(offsetof(figure, tile_index) == 120);
static_assert(offsetof(figure, foe_count) == 121);
static_assert(offsetof(figure, foe1) == 122);
static_assert(offsetof(figure, foe2) == 124);
static_assert(offsetof(figure, foe) == 126);
// The offsets alone don't show padding after the last field, foe at 126. The total does: 1000
// records of 128 bytes make 128000, and any growth of the record or the table fails here.
static_assert(sizeof(figures) == (size_t)FIGURE_BLOCK_SIZE);

// The caller must supply at least FIGURE_BLOCK_SIZE bytes at out, as no length is passed. Free
// slots are written as they stand.
void figWriteBlock(uint8_t* out) { std::memcpy(out, figures, sizeof(figures)); }

// The scratch copy a block is read and checked in before it replaces the table.
static figure fig_scratch[FIGURE_COUNT];

// Reports the first bad field of a block and refuses it.
static int figBlockBad(int32_t id, const char* field) {
  char text[64];
  std::snprintf(text, sizeof(text), "figure %d, %s", (int)id, field);
  logWrite("ERR:Figures block refused: ", text);
  // Returning 0 lets a check report and refuse in one return statement, so only the first fault is
  // logged.
  return 0;
}

// Id 0 passes because it stands for no figure in a link, so an unset link is valid.
static int figLinkOk(int32_t id) { return id >= 0 && id < FIGURE_COUNT; }
// Tests the range only. Whether the building still stands is left to the code that uses the id, as
// the cart code does with figBuildingStanding.
static int figBuildingOk(int32_t id) { return id >= 0 && id < BUILDING_COUNT; }
// A negative offset passes as a figure that is on no tile, so code indexing a map array must test
// for it first, as figCartNetwork does.
static int figOffsetOk(int32_t offset) { return offset < 0 || offset < MAP_GRID_CELLS; }

// For these types agent_for holds a figure id instead of a building id, which decides the limit
// figCheckRecord applies to it.
static int figIsMissile(int32_t type) {
  return type == FIGURE_ARROW || type == FIGURE_JAVELIN || type == FIGURE_BOLT || type == FIGURE_SPEAR;
}

// Every index of one live record in range.
static int figCheckRecord(int32_t id, const figure& f) {
  if (f.type >= FIGURE_TYPE_COUNT)
    return figBlockBad(id, "type");
  if (f.state > FIGURE_STATE_REMOVE)
    return figBlockBad(id, "state");
  // Values from 8 up are movement results such as arrived or lost, not compass directions, so the
  // limit is the highest result and not 7.
  if (f.direction > FIGURE_DIRECTION_ATTACKING)
    return figBlockBad(id, "direction");
  if (f.route_slot < 0 || f.route_slot >= ROUTE_SLOT_COUNT)
    return figBlockBad(id, "route slot");
  if (f.trader >= TRADER_COUNT)
    return figBlockBad(id, "trader");
  if (f.trade_city >= EMPIRE_CITY_COUNT)
    return figBlockBad(id, "trade city");
  if (f.formation < 0 || f.formation >= FORMATION_COUNT)
    return figBlockBad(id, "formation");
  // The same field indexes two different tables depending on the type, so a missile is held to
  // FIGURE_COUNT and any other figure to BUILDING_COUNT.
  if (figIsMissile(f.type) ? !figLinkOk(f.agent_for) : !figBuildingOk(f.agent_for))
    return figBlockBad(id, "agent_for");
  if (!figBuildingOk(f.immigrant_to))
    return figBlockBad(id, "immigrant_to");
  if (!figBuildingOk(f.target_building))
    return figBlockBad(id, "target building");
  if (!figOffsetOk(f.grid_offset))
    return figBlockBad(id, "grid offset");
  if (!figOffsetOk(f.dest_grid_offset))
    return figBlockBad(id, "destination grid offset");
  // figCheckTileLinks uses tile_next as an index without testing it again, so this must have
  // passed for every live record before that runs.
  if (!figLinkOk(f.tile_next))
    return figBlockBad(id, "tile list link");
  if (!figLinkOk(f.leader) || !figLinkOk(f.target_figure) || !figLinkOk(f.targeted_by) || !figLinkOk(f.foe1) ||
      !figLinkOk(f.foe2) || !figLinkOk(f.foe))
    return figBlockBad(id, "figure link");
  return 1;
}

// The tile lists of the block: every link names a listed figure of the same tile, no figure is
// linked from two others and no chain closes on itself.
static int figCheckTileLinks(const figure* recs) {
  // Counts the links pointing at each figure. The array is static, so it has to be cleared on each
  // call or counts from an earlier block would refuse a good one.
  static uint8_t linked[FIGURE_COUNT];
  std::memset(linked, 0, sizeof(linked));
  for (int32_t id = 1; id < FIGURE_COUNT; id++) {
    const figure& f = recs[id];
    if (f.state == FIGURE_STATE_FREE || f.tile_next == 0)
      continue;
    const figure& n = recs[f.tile_next];
    // A figure off the map can't be in a tile list, so a link from one is refused, as is a link to
    // a free slot or to a figure on another tile.
    if (f.grid_offset < 0 || n.state == FIGURE_STATE_FREE || n.grid_offset != f.grid_offset)
      return figBlockBad(id, "tile list link");
    // The test sees the count before it is raised. If 5 and 7 both link to 9, the first raises
    // linked[9] from 0 to 1 and passes, the second finds 1, and figure 9 is the one reported.
    if (linked[f.tile_next]++)
      return figBlockBad(f.tile_next, "tile list link");
  }
  // With at most one link in and out of each figure, a chain that starts nowhere is a loop.
  static uint8_t seen[FIGURE_COUNT];
  std::memset(seen, 0, sizeof(seen));
  for (int32_t id = 1; id < FIGURE_COUNT; id++) {
    // A walk starts only at a live figure nothing links to, the head of its chain. A figure alone
    // on its tile counts as a head too.
    if (recs[id].state == FIGURE_STATE_FREE || linked[id])
      continue;
    for (int32_t cur = id; cur != 0 && !seen[cur]; cur = recs[cur].tile_next)
      seen[cur] = 1;
  }
  // If 4 links to 6 and 6 back to 4, both are linked, neither is a head and no walk reaches them,
  // so figure 4 is reported. A figure linking to itself is caught the same way.
  for (int32_t id = 1; id < FIGURE_COUNT; id++)
    if (recs[id].state != FIGURE_STATE_FREE && linked[id] && !seen[id])
      return figBlockBad(id, "tile list loop");
  return 1;
}

// On success fig_scratch still holds the checked block, and figReadBlock goes on from there. The
// live table is not touched either way.
int figCheckBlock(const uint8_t* data, size_t size) {
  if (!data || size != (size_t)FIGURE_BLOCK_SIZE) {
    logWrite("ERR:Figures block has the wrong size ", nullptr, (int32_t)size + 1);
    return 0;
  }
  // Copying first also means data needs no particular alignment, since the records are read from
  // the scratch table and not through the byte pointer.
  std::memcpy(fig_scratch, data, sizeof(fig_scratch));
  for (int32_t id = 1; id < FIGURE_COUNT; id++) {
    // Leftover bytes in a free slot are not held against the block, because links to such a slot
    // are refused and figReadBlock clears it.
    if (fig_scratch[id].state == FIGURE_STATE_FREE)
      continue;
    if (!figCheckRecord(id, fig_scratch[id]))
      return 0;
  }
  return figCheckTileLinks(fig_scratch);
}

int figReadBlock(const uint8_t* data, size_t size) {
  if (!figCheckBlock(data, size))
    return 0;
  // A free slot holds nothing: whatever the file left there is dropped.
  for (int32_t id = 1; id < FIGURE_COUNT; id++)
    if (fig_scratch[id].state == FIGURE_STATE_FREE)
      std::memset(&fig_scratch[id], 0, sizeof(figure));
  // The table is replaced in one go and only after the last check, so a refused block leaves the
  // current figures as they were.
  std::memcpy(figures, fig_scratch, sizeof(figures));
  figLiveRebuild();
  return 1;
}

// Rebuilds from states and positions alone, ignoring any saved links. Both the map's ids and every
// tile_next are cleared before the first figTileAdd, so no stale link can end up in a new list.
void figRebuildTileLists() {
  std::memset(map_figure_id, 0, sizeof(map_figure_id));
  for (int32_t id = 1; id < FIGURE_COUNT; id++)
    figures[id].tile_next = 0;
  // Figures are added in ascending id, so the order within a tile may differ from the one saved.
  for (int32_t id = 1; id < FIGURE_COUNT; id++)
    if (figures[id].state != FIGURE_STATE_FREE)
      figTileAdd(id);
}
