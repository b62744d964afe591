// test_fig_table.cpp: the figure table: the record layout, the type tables, creation and
// deletion with their links, the update loop, the tile lists and the names.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "fig_fixture.h"
#include "figures/fig.h"
#include "figures/form.h"
#include "map/bld.h"
#include "map/model.h"
#include "sim/city.h"
#include "sim/emp.h"

namespace {

using namespace qzt;

TEST(FigureRecord, EveryFieldAtItsOffset) {
  // The F macro builds each row from one field name: the text for the failure message, the real
  // offset and the expected one. A new or moved field has to be entered here too.
  struct Field {
    const char* name;
    size_t offset, expected;
  } fields[] = {
#define F(field, at) {#field, offsetof(figure, field), at}
      F(slot_retries, 0), F(frame, 1), F(absolute_images, 2), F(drift_toggle, 3), F(image, 4), F(cart_image, 6),
      F(tile_next, 8), F(type, 10), F(resource, 11), F(draw_fine, 12), F(friendly, 13), F(state, 14), F(ruler, 15),
      F(saved_action, 16), F(direction, 17), F(last_direction, 18), F(facing, 19), F(x, 20), F(y, 21),
      F(last_x, 22), F(last_y, 23), F(missile_height, 24), F(damage, 25), F(grid_offset, 26), F(dest_x, 28),
      F(dest_y, 29), F(dest_grid_offset, 30), F(home_x, 32), F(home_y, 33), F(slot_x, 34), F(slot_y, 35),
      F(reserved_24, 36), F(timer, 38), F(action, 40), F(tile_progress, 41), F(route_slot, 42), F(route_pos, 44),
      F(route_len, 46), F(indoor_ticks, 48), F(on_road, 49), F(roam_max, 50), F(roam_done, 52),
      F(roam_started, 54), F(roam_ticks, 55), F(roam_turn_mode, 56), F(roam_turn_count, 57), F(fine_x, 58),
      F(fine_y, 60), F(line_to_x, 62), F(line_to_y, 64), F(line_dx, 66), F(line_dy, 68), F(line_err, 70),
      F(line_axis, 72), F(steps_per_tick, 73), F(agent_for, 74), F(immigrant_to, 76), F(target_building, 78),
      F(formation, 80), F(formation_slot, 82), F(seeking_slot, 83), F(people, 84), F(ghost, 85),
      F(service_peak, 86), F(reserved_57, 87), F(leader, 88), F(attack_frame, 90), F(reload, 91), F(cart_dx, 92),
      F(cart_dy, 93), F(trade_city, 94), F(loads_sold, 95), F(name, 96), F(route_mode, 98), F(loads_bought, 99),
      F(water_mode, 100), F(climb_ticks, 101), F(height, 102), F(height_goal, 103), F(buy_item, 104),
      F(ship_idle, 105), F(speech_cycle, 106), F(phrase, 107), F(speech_count, 108), F(trader, 109),
      F(search_timer, 110), F(reserved_6f, 111), F(target_figure, 112), F(targeted_by, 114), F(serial, 116),
      F(target_serial, 118), F(tile_index, 120), F(foe_count, 121), F(foe1, 122), F(foe2, 124), F(foe, 126),
#undef F
  };
  // One misplaced field usually shifts those behind it, so the first name reported is the place to
  // look.
  for (const Field& f : fields)
    EXPECT_EQ(f.offset, f.expected) << f.name;
  // The last field, foe, starts at 126 and takes two bytes, so the record ends at 128 with no
  // padding behind it. A thousand records then make the 128000 bytes of the table.
  EXPECT_EQ(sizeof(figure), 128u);
  EXPECT_EQ(sizeof(figures), 128000u);
  EXPECT_EQ(sizeof(route_owners), 1200u);
  EXPECT_EQ(sizeof(route_directions), 300000u);
}

TEST(FigureTables, EveryTypeHasItsRows) {
  for (int t = 0; t < FIGURE_TYPE_COUNT; t++) {
    // Rows are picked by using the type as index, so a row out of place would give one type the
    // behaviour of another. The type stored in the row exposes that.
    const figure_handler_row& h = figure_handlers[t];
    EXPECT_EQ(h.type, t) << "handler row " << t;
    // The name is tested for null inside the message because the assertion on it comes only
    // afterwards.
    EXPECT_NE(h.handler, nullptr) << "handler row " << t << " " << (h.name ? h.name : "?");
    ASSERT_NE(h.name, nullptr) << "handler row " << t;
    EXPECT_EQ(std::string(h.name).rfind("fig", 0), 0u) << "handler row " << t << " " << h.name;
    const figure_properties_row& p = figure_properties[t];
    // The animal class is the upper bound of the class column, which the sheep row below shows as
    // 6.
    EXPECT_LE(p.figure_class, FIGURE_CLASS_ANIMAL) << "property row " << t;
    // The OR of the two reserved bytes is 0 only if both are 0.
    EXPECT_EQ(p.reserved[0] | p.reserved[1], 0) << "property row " << t;
  }
  // Types sharing one behaviour share one handler; types without one run the empty handler.
  EXPECT_EQ(figure_handlers[FIGURE_DOCTOR].handler, figure_handlers[FIGURE_SURGEON].handler);
  EXPECT_EQ(figure_handlers[FIGURE_TEACHER].handler, figure_handlers[FIGURE_LIBRARIAN].handler);
  EXPECT_EQ(figure_handlers[FIGURE_FORT_JAVELIN].handler, figure_handlers[FIGURE_FORT_LEGIONARY].handler);
  EXPECT_EQ(figure_handlers[FIGURE_ENEMY_AXEMAN].handler, figure_handlers[FIGURE_IMPERIAL_LEGIONARY].handler);
  // Types without behaviour still need a row with a real function, since a null handler in any row
  // fails the loop above.
  for (int t : {FIGURE_NONE, FIGURE_IMPERIAL_JAVELIN, FIGURE_IMPERIAL_MOUNTED, FIGURE_UNUSED_63, FIGURE_UNUSED_79})
    EXPECT_STREQ(figure_handlers[t].name, "figEmptyAct") << t;
  EXPECT_STREQ(figure_handlers[FIGURE_EXPLOSION].name, "figExplosionAct");
}

TEST(FigureTables, PropertyRows) {
  // The values stand in column order, beginning with figure_class; a prefect, for example, has
  // class 2 and then 50 and 5.
  struct Row {
    int type;
    uint8_t values[8];
  } rows[] = {
      {FIGURE_NONE, {0, 0, 0, 0, 0, 0, 0, 0}},          {FIGURE_IMMIGRANT, {1, 20, 0, 0, 0, 0, 0, 0}},
      {FIGURE_PATRICIAN, {1, 10, 0, 0, 0, 0, 0, 0}},    {FIGURE_PREFECT, {2, 50, 5, 0, 0, 0, 0, 0}},
      {FIGURE_FORT_JAVELIN, {2, 80, 4, 0, 0, 4, 10, 100}}, {FIGURE_RIOTER, {4, 12, 0, 0, 0, 0, 0, 0}},
      {FIGURE_TOWER_SENTRY, {2, 50, 6, 0, 0, 6, 20, 50}}, {FIGURE_ENEMY_ELEPHANT, {3, 200, 20, 5, 8, 6, 10, 70}},
      {FIGURE_NATIVE_TRADER, {5, 40, 0, 0, 0, 0, 0, 0}}, {FIGURE_BOLT, {0, 100, 0, 0, 0, 200, 0, 0}},
      {FIGURE_BALLISTA, {0, 100, 0, 0, 0, 0, 15, 200}}, {FIGURE_SHEEP, {6, 10, 0, 0, 0, 0, 0, 0}},
      {FIGURE_WOLF, {3, 80, 8, 0, 0, 0, 0, 0}},         {FIGURE_UNUSED_79, {0, 100, 0, 0, 0, 0, 0, 0}},
  };
  for (const Row& r : rows) {
    // The columns are read as eight consecutive bytes starting at figure_class, so this depends on
    // their order and on each being one byte wide.
    const uint8_t* p = &figure_properties[r.type].figure_class;
    for (int i = 0; i < 8; i++)
      EXPECT_EQ(p[i], r.values[i]) << "type " << r.type << " column " << i;
  }
}

class Figures : public ::testing::Test {
protected:
  void SetUp() override { figFixtureReset(40); }
};

TEST_F(Figures, CreateTakesTheLowestFreeSlotAndSetsItsFields) {
  // The random value and the serial are fixed so that the fields taken from them can be predicted.
  // The low two bits of 0x56 are 2, the value both speech fields are expected to hold.
  random_7bit = 0x56;
  figure_serial = 7;
  int32_t id = figCreate(1, FIGURE_BARBER, 12, 9, 4);
  ASSERT_EQ(id, 1);
  const figure& f = figures[id];
  EXPECT_EQ(f.state, FIGURE_STATE_ALIVE);
  EXPECT_EQ(f.type, FIGURE_BARBER);
  EXPECT_EQ(f.ruler, 1);
  EXPECT_EQ(f.friendly, 1);
  EXPECT_EQ(f.serial, 7);
  // The new figure takes the current serial and the global one then moves on, so a later figure in
  // the same slot can be told apart.
  EXPECT_EQ(figure_serial, 8);
  EXPECT_EQ(f.direction, 4);
  EXPECT_EQ(f.x, 12);
  EXPECT_EQ(f.last_x, 12);
  EXPECT_EQ(f.dest_x, 12);
  EXPECT_EQ(f.home_y, 9);
  EXPECT_EQ(f.grid_offset, mapOffset(12, 9));
  // The destination coordinates start at the figure's own tile, but the destination offset stays 0
  // until something sets it.
  EXPECT_EQ(f.dest_grid_offset, 0);
  // A tile is 15 fine steps wide: 12 * 15 is 180 and 9 * 15 is 135. A tile_progress of 15
  // therefore means the figure stands at the end of a step and not halfway through one.
  EXPECT_EQ(f.fine_x, 180);
  EXPECT_EQ(f.fine_y, 135);
  EXPECT_EQ(f.tile_progress, 15);
  EXPECT_EQ(f.speech_cycle, 2);
  EXPECT_EQ(f.speech_count, 2);
  EXPECT_EQ(map_figure_id[mapOffset(12, 9)], id);
  EXPECT_EQ(figures_ever, 1);
  // Valid types run from 0 to FIGURE_TYPE_COUNT - 1. The count itself is refused with 0, the same
  // answer a full table gives.
  EXPECT_EQ(figCreate(1, FIGURE_TYPE_COUNT, 1, 1, 0), 0) << "no type 80";
}

TEST_F(Figures, AFullTableGivesNoFigureAndTheNextDeletionFreesTheLowestSlot) {
  // Slot 0 is not handed out because id 0 means no figure, which leaves 999 usable slots. The
  // coordinates put one figure on each tile, the last at 39,24, still inside the map.
  for (int i = 1; i < FIGURE_COUNT; i++)
    ASSERT_EQ(figCreate(1, FIGURE_BARBER, i % 40, i / 40, 0), i);
  int32_t serial = figure_serial;
  EXPECT_EQ(figCreate(1, FIGURE_BARBER, 5, 5, 0), 0);
  EXPECT_EQ(figure_serial, serial) << "a refused creation changes nothing";
  EXPECT_EQ(figures_ever, 999);
  // The higher slot is freed first, yet 20 is handed out before 500, so the choice goes by the
  // lowest id and not by the order of deletion.
  figDelete(500);
  figDelete(20);
  EXPECT_EQ(figCreate(1, FIGURE_PRIEST, 5, 5, 0), 20);
  EXPECT_EQ(figCreate(1, FIGURE_PRIEST, 5, 5, 0), 500);
  EXPECT_EQ(figCreate(1, FIGURE_PRIEST, 5, 5, 0), 0);
}

TEST(FiguresOffMap, HaveANegativeOffsetAndNoTileOnEveryMapSize) {
  for (int side : {40, 60, 80, 100, 120, 160}) {
    figFixtureReset(side);
    // The points lie just past each of the four edges and beyond two corners. An offset computed
    // without a bounds check could land on a real cell, so the result has to be negative.
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {side, 0}, {0, side}, {side + 3, side + 3}, {-1, -1}}) {
      int32_t id = figCreate(1, FIGURE_ENEMY_CLUBMAN, x, y, 0);
      ASSERT_NE(id, 0);
      EXPECT_LT(figures[id].grid_offset, 0) << side << ": " << x << "," << y;
      EXPECT_EQ(figures[id].tile_next, 0);
    }
    // The whole grid is searched and not just the playable square, because a wrong offset could
    // link the figure into any cell.
    for (int o = 0; o < MAP_GRID_CELLS; o++)
      ASSERT_EQ(map_figure_id[o], 0) << side << ": a figure off the map is in the list of offset " << o;
    // The last tile inside the corner is still on the map and must be linked as usual.
    int32_t on = figCreate(1, FIGURE_ENEMY_CLUBMAN, side - 1, side - 1, 0);
    EXPECT_EQ(map_figure_id[mapOffset(side - 1, side - 1)], on) << side;
    // Seven figures exist here, so the loop also deletes ids that are not in use. The search that
    // follows shows that neither those nor the figures off the map leave a link behind.
    for (int id = 1; id < FIGURE_COUNT; id++)
      figDelete(id);
    for (int o = 0; o < MAP_GRID_CELLS; o++)
      ASSERT_EQ(map_figure_id[o], 0) << side;
  }
}

TEST_F(Figures, DeleteClearsOnlyTheLinksThatNameIt) {
  int32_t b = figBuilding(BUILDING_MARKET, 10, 10);
  int32_t house = figHouse(1, 20, 20);
  struct Case {
    const char* what;
    int type;
    // A pointer to member lets one loop check links kept in different fields: subagent, tax_income
    // and agent. It is applied below as buildings[b].*c.field.
    int16_t building::*field; // the building field that links the walker
  } cases[] = {
      {"labour seeker", FIGURE_LABOR_SEEKER, &building::subagent},
      {"market buyer", FIGURE_MARKET_BUYER, &building::subagent},
      {"ballista", FIGURE_BALLISTA, &building::tax_income},
      {"barber", FIGURE_BARBER, &building::agent},
      {"cart pusher", FIGURE_CART_PUSHER, &building::agent},
  };
  for (const Case& c : cases) {
    // Linked: cleared.
    int32_t id = figAt(c.type, 11, 9, 0, b);
    buildings[b].*c.field = static_cast<int16_t>(id);
    figDelete(id);
    EXPECT_EQ(buildings[b].*c.field, 0) << c.what;
    EXPECT_EQ(figures[id].state, FIGURE_STATE_FREE) << c.what;
    // The building names another walker: kept.
    id = figAt(c.type, 11, 9, 0, b);
    // 321 is the id of some other walker. Deletion compares before it clears, so a late deletion
    // cannot cut off a walker that has already been replaced.
    buildings[b].*c.field = 321;
    figDelete(id);
    EXPECT_EQ(buildings[b].*c.field, 321) << c.what;
    // The field is emptied for the next case, since several types share one field.
    buildings[b].*c.field = 0;
  }
  // A patrician is named by no building: its house's agent stays whatever it holds.
  int32_t p = figAt(FIGURE_PATRICIAN, 11, 9, 0, house);
  buildings[house].agent = static_cast<int16_t>(p);
  figDelete(p);
  EXPECT_EQ(buildings[house].agent, p);
  // Dockers clear every dock entry that holds them.
  int32_t dock = figBuilding(BUILDING_DOCK, 30, 30);
  int32_t d = figAt(FIGURE_DOCKER, 29, 30, 0, dock);
  // 77 stands for another docker, to show that deletion goes by the id in an entry and does not
  // clear the dock's whole list.
  buildings[dock].dockers[0] = 77;
  buildings[dock].dockers[1] = static_cast<int16_t>(d);
  figDelete(d);
  EXPECT_EQ(buildings[dock].dockers[0], 77);
  EXPECT_EQ(buildings[dock].dockers[1], 0);
  // Building record 0 is never written, whatever agent_for holds.
  buildings[0] = building{};
  int32_t stray = figAt(FIGURE_BARBER, 3, 3, 0, 0);
  buildings[0].agent = static_cast<int16_t>(stray);
  figDelete(stray);
  EXPECT_EQ(buildings[0].agent, stray);
  buildings[0] = building{};
  // 5000 is no valid building index, so deletion has to check the range before it looks at the
  // building.
  int32_t wild = figAt(FIGURE_BARBER, 3, 3, 0, 5000);
  figDelete(wild);
  EXPECT_EQ(figures[wild].state, FIGURE_STATE_FREE) << "an agent_for beyond the table is ignored";
}

TEST_F(Figures, DeleteUnlinksHouseTradeCityRouteAndTile) {
  int32_t house = figHouse(2, 20, 20);
  // An immigrant the house no longer waits for leaves the house's link alone.
  int32_t a = figAt(FIGURE_IMMIGRANT, 21, 21);
  int32_t b = figAt(FIGURE_IMMIGRANT, 21, 21);
  // Both immigrants name the house, but the house names just b. The one without a link back is
  // deleted first, which shows that the house's own field decides.
  figures[a].immigrant_to = figures[b].immigrant_to = static_cast<int16_t>(house);
  buildings[house].immigrant = static_cast<int16_t>(b);
  figDelete(a);
  EXPECT_EQ(buildings[house].immigrant, b);
  figDelete(b);
  EXPECT_EQ(buildings[house].immigrant, 0);
  // A trader frees its city's pending flag and its own entry.
  int32_t t = figAt(FIGURE_TRADE_CARAVAN, 5, 5);
  figures[t].trade_city = 3;
  empire_cities[3].trader_pending = 1;
  // The city's list holds another trader at 0 and this one at 2, so only the matching entry may be
  // cleared while the pending flag falls with it.
  empire_cities[3].trader_figure_ids[0] = 900;
  empire_cities[3].trader_figure_ids[2] = static_cast<int16_t>(t);
  // A route is tied to its figure from both sides, the owner entry and the figure's route_slot.
  // Deletion has to give the slot back, or it would stay occupied.
  route_owners[17] = static_cast<int16_t>(t);
  figures[t].route_slot = 17;
  figDelete(t);
  EXPECT_EQ(empire_cities[3].trader_pending, 0);
  EXPECT_EQ(empire_cities[3].trader_figure_ids[0], 900);
  EXPECT_EQ(empire_cities[3].trader_figure_ids[2], 0);
  EXPECT_EQ(route_owners[17], 0);
  EXPECT_EQ(map_figure_id[mapOffset(5, 5)], 0);
  // The emperor's legionaries count as losses.
  int32_t l = figAt(FIGURE_IMPERIAL_LEGIONARY, 6, 6);
  figDelete(l);
  EXPECT_EQ(cityPlayed().emperor_army_losses, 1);
}

TEST_F(Figures, UpdateRunsEveryFigureAndDeletesThoseMarked) {
  city_record& c = cityPlayed();
  // These counters are built anew by each update, so the old values of 5 must vanish when no
  // figure of those kinds exists. hostiles_timer is different: it counts down by one from its old
  // value.
  c.rioters_in_city = c.enemies_in_city = c.soldiers_in_city = c.horses_racing = 5;
  c.animals_in_city = 5;
  c.hostiles_timer = 3;
  // FIGURE_NONE runs the empty handler, so nothing but the update loop itself can change these
  // records.
  int32_t a = figAt(FIGURE_NONE, 1, 1);
  int32_t b = figAt(FIGURE_NONE, 2, 1);
  int32_t d = figAt(FIGURE_NONE, 3, 1);
  figures[b].state = FIGURE_STATE_REMOVE;
  figUpdateAll();
  EXPECT_EQ(Figs, 3) << "a marked figure still has its turn";
  EXPECT_EQ(figures[a].state, FIGURE_STATE_ALIVE);
  EXPECT_EQ(figures[b].state, FIGURE_STATE_FREE);
  EXPECT_EQ(figures[d].state, FIGURE_STATE_ALIVE);
  EXPECT_EQ(c.rioters_in_city + c.enemies_in_city + c.soldiers_in_city + c.horses_racing + c.animals_in_city, 0);
  EXPECT_EQ(c.hostiles_timer, 2);
}

// The ids whose bits say in use, by rising id.
static std::vector<int32_t> liveIds() {
  std::vector<int32_t> ids;
  // Each word holds 64 ids: id 65 is bit 1 of word 1. The shift binds tighter than the &, so the
  // expression tests that single bit. Id 0 is included, so a bit wrongly set there would show up.
  for (int32_t id = 0; id < FIGURE_LIVE_WORDS * 64; id++)
    if (figure_live_bits[id / 64] >> (id % 64) & 1)
      ids.push_back(id);
  return ids;
}

TEST_F(Figures, TheBitsOfTheRecordsInUseFollowCreationDeletionUpdateClearAndLoad) {
  for (int i = 0; i < 70; i++) // past the first word of bits
    figAt(FIGURE_NONE, 1 + i % 30, 1 + i / 30);
  figDelete(2);
  figDelete(64);
  // This one is only marked, so its bit must fall when figUpdateAll frees it, while the two
  // deletions above clear theirs directly.
  figures[65].state = FIGURE_STATE_REMOVE;
  figUpdateAll();
  // 70 created less 2 deleted leaves 68 turns, the marked figure included. After the update 67
  // remain in use.
  EXPECT_EQ(Figs, 68);
  std::vector<int32_t> ids = liveIds();
  ASSERT_EQ(ids.size(), 67u);
  EXPECT_EQ(ids[0], 1);
  EXPECT_EQ(ids[1], 3);
  // With 2 missing, ids 1 and 3 to 63 fill places 0 to 61, which makes 63 the last one of the
  // first word.
  EXPECT_EQ(ids[61], 63);
  EXPECT_EQ(ids[62], 66) << "64 deleted, 65 deleted by the update";
  // figWriteBlock is given no size, so the buffer must have the full FIGURE_BLOCK_SIZE.
  std::vector<uint8_t> block(FIGURE_BLOCK_SIZE);
  figWriteBlock(block.data());
  figClearAll();
  EXPECT_TRUE(liveIds().empty());
  ASSERT_EQ(figReadBlock(block.data(), block.size()), 1);
  EXPECT_EQ(liveIds(), ids) << "a loaded block brings its bits";
  // Creation fills the gaps 2, 64 and 65 in rising order before it goes past the highest id to 71,
  // so the search for a free slot crosses from one word to the next.
  EXPECT_EQ(figCreate(1, FIGURE_PRIEST, 5, 5, 0), 2);
  EXPECT_EQ(figCreate(1, FIGURE_PRIEST, 5, 5, 0), 64);
  EXPECT_EQ(figCreate(1, FIGURE_PRIEST, 5, 5, 0), 65);
  EXPECT_EQ(figCreate(1, FIGURE_PRIEST, 5, 5, 0), 71);
  std::memset(figures, 0, sizeof(figures)); // records written directly
  // Clearing the records by hand does not touch the bits. Code that writes the table directly has
  // to call this before the next creation, or slots would still be taken for used.
  figLiveRebuild();
  EXPECT_TRUE(liveIds().empty());
  EXPECT_EQ(figCreate(1, FIGURE_PRIEST, 5, 5, 0), 1);
}

TEST_F(Figures, UpdateClearsAChaseWhoseChaserIsGoneOrRetargeted) {
  int32_t prey = figAt(FIGURE_RIOTER, 5, 5);
  int32_t chaser = figAt(FIGURE_NONE, 6, 5);
  // A chase is linked from both ends: the prey names its chaser and the chaser its target. The
  // update keeps targeted_by while both agree, and the chaser's type does nothing by itself that
  // could disturb the links.
  figures[prey].targeted_by = static_cast<int16_t>(chaser);
  figures[chaser].target_figure = static_cast<int16_t>(prey);
  figUpdateAll();
  EXPECT_EQ(figures[prey].targeted_by, chaser) << "the chase holds";
  figures[chaser].target_figure = 0;
  figUpdateAll();
  EXPECT_EQ(figures[prey].targeted_by, 0) << "the chaser looks elsewhere";
  // Both ends are restored first, so that the deletion is the only reason left for the link to
  // fall.
  figures[prey].targeted_by = static_cast<int16_t>(chaser);
  figures[chaser].target_figure = static_cast<int16_t>(prey);
  figDelete(chaser);
  figUpdateAll();
  EXPECT_EQ(figures[prey].targeted_by, 0) << "the chaser is gone";
}

TEST_F(Figures, TargetValidFollowsTheSerial) {
  int32_t hunter = figAt(FIGURE_PREFECT, 5, 5);
  int32_t prey = figAt(FIGURE_RIOTER, 6, 5);
  figures[hunter].target_figure = static_cast<int16_t>(prey);
  // The id alone does not identify a target because slots are reused, so the serial is copied
  // along with it when a target is chosen.
  figures[hunter].target_serial = figures[prey].serial;
  EXPECT_EQ(figTargetValid(hunter), 1);
  figures[prey].action = FIGURE_ACTION_DYING;
  EXPECT_EQ(figTargetValid(hunter), 0);
  figDelete(prey);
  // The lowest free slot is the one just vacated, so the hunter's target id again names a rioter.
  // The serial is what tells the two apart.
  EXPECT_EQ(figAt(FIGURE_RIOTER, 6, 5), prey) << "the slot is handed out again";
  EXPECT_EQ(figTargetValid(hunter), 0) << "to a figure of another serial";
}

TEST_F(Figures, SinkShipsTurnsShipsAndBoatsIntoWrecks) {
  int32_t dock = figBuilding(BUILDING_DOCK, 10, 10);
  int32_t wharf = figBuilding(BUILDING_WHARF, 20, 10);
  int32_t ship = figAt(FIGURE_TRADE_SHIP, 1, 1, 7);
  // A trade ship is tied to its dock through target_building and a fishing boat to its wharf
  // through agent_for, while both buildings link back by ship_id. Sinking has to undo the link in
  // either case.
  figures[ship].target_building = static_cast<int16_t>(dock);
  int32_t boat = figAt(FIGURE_FISHING_BOAT, 2, 1, 8, wharf);
  int32_t barber = figAt(FIGURE_BARBER, 3, 1);
  buildings[dock].ship_id = static_cast<int16_t>(ship);
  buildings[wharf].ship_id = static_cast<int16_t>(boat);
  figSinkShips();
  EXPECT_EQ(figures[ship].type, FIGURE_WRECK);
  EXPECT_EQ(figures[ship].action, 7) << "a wreck keeps its action";
  EXPECT_EQ(figures[boat].type, FIGURE_WRECK);
  EXPECT_EQ(figures[boat].agent_for, 0);
  EXPECT_EQ(figures[barber].type, FIGURE_BARBER);
  EXPECT_EQ(buildings[dock].ship_id, 0);
  EXPECT_EQ(buildings[wharf].ship_id, 0);
}

TEST_F(Figures, TileListsKeepOrderIndexAndCount) {
  int32_t offset = mapOffset(8, 8);
  int32_t ids[25];
  for (int i = 0; i < 25; i++)
    ids[i] = figAt(FIGURE_NONE, 8, 8);
  EXPECT_EQ(figTileCount(offset), 25);
  // tile_index is the number of figures ahead in the list, capped at 20: the figures at places 20
  // to 24 all hold 20.
  for (int i = 0; i < 25; i++)
    EXPECT_EQ(figures[ids[i]].tile_index, i < 20 ? i : 20) << i;
  // Removing one from the middle closes the gap; removing one that is not listed changes nothing.
  figTileRemove(ids[3]);
  EXPECT_EQ(figures[ids[2]].tile_next, ids[4]);
  EXPECT_EQ(figTileCount(offset), 24);
  figTileRemove(ids[3]);
  EXPECT_EQ(figTileCount(offset), 24);
  // The recount walks the list up to the figure. Ahead of ids[10] now stand 0 to 2 and 4 to 9,
  // nine figures.
  figTileRecountIndex(ids[10]);
  EXPECT_EQ(figures[ids[10]].tile_index, 9);
  // Removing the head must move the tile's own entry to the next figure, since nothing else leads
  // to the rest of the list.
  figTileRemove(ids[0]);
  EXPECT_EQ(map_figure_id[offset], ids[1]);
  // Adding a figure that is already listed cannot close a loop.
  figTileAdd(ids[24]);
  EXPECT_EQ(figTileCount(offset), 23);
  // A link naming itself ends the walk.
  figures[ids[24]].tile_next = static_cast<int16_t>(ids[24]);
  // The tail is counted once and the walk stops there; without that check a damaged link would
  // loop forever.
  EXPECT_EQ(figTileCount(offset), 23);
}

TEST_F(Figures, NamesRotateThroughTheirBlocks) {
  struct Case {
    int type;
    int first, size;
  } cases[] = {
      {FIGURE_TAX_COLLECTOR, 132, 32}, {FIGURE_ENGINEER, 165, 32}, {FIGURE_PREFECT, 198, 32},
      {FIGURE_FORT_JAVELIN, 231, 32},  {FIGURE_IMPERIAL_MOUNTED, 264, 32}, {FIGURE_IMPERIAL_LEGIONARY, 297, 32},
      {FIGURE_ACTOR, 330, 32},         {FIGURE_GLADIATOR, 363, 32}, {FIGURE_LION_TAMER, 396, 16},
      {FIGURE_CHARIOTEER, 413, 16},    {FIGURE_NATIVE_TRADER, 430, 32}, {FIGURE_TRADE_CARAVAN_DONKEY, 562, 16},
      {FIGURE_FISHING_BOAT, 579, 16},  {FIGURE_BATHHOUSE_WORKER, 99, 32}, {FIGURE_MISSIONARY, 66, 32},
      {FIGURE_BARBER, 1, 64},          {FIGURE_IMMIGRANT, 1, 64},
  };
  for (const Case& c : cases) {
    // Counters start at 0 so that the first figure gets the first name of its block, whatever
    // earlier cases used up.
    std::memset(name_counters, 0, sizeof(name_counters));
    std::set<int> names;
    // One creation more than the block holds shows the wrap: tax collectors run from 132 to 163
    // and the 33rd is 132 again. Deleting a figure does not step its counter back.
    for (int i = 0; i < c.size + 1; i++) {
      int32_t id = figAt(c.type, 1, 1);
      names.insert(figures[id].name);
      if (i == 0 || i == c.size) {
        EXPECT_EQ(figures[id].name, c.first) << c.type << " " << i << ": the counter wraps at the block's size";
      }
      figDelete(id);
    }
    // As many different names as the block is long, the highest being first + size - 1, means no
    // name is skipped or repeated before the wrap.
    EXPECT_EQ((int)names.size(), c.size) << c.type;
    EXPECT_EQ(*names.rbegin(), c.first + c.size - 1) << c.type;
  }
  for (int t : {FIGURE_EXPLOSION, FIGURE_FORT_STANDARD, FIGURE_SEAGULLS, FIGURE_HIPPODROME_HORSE})
    EXPECT_EQ(figures[figAt(t, 1, 1)].name, 0) << t;
}

TEST_F(Figures, EnemyNamesFollowTheirArmysKind) {
  struct Case {
    // Kind 7 uses the block that starts at 198, the same start as the prefects' block. Kinds 1, 5
    // and 10 share 529, while 0 and 3 use 430.
    int kind, first;
  } cases[] = {{7, 198}, {8, 463}, {9, 496}, {1, 529}, {5, 529}, {10, 529}, {0, 430}, {3, 430}};
  for (const Case& c : cases) {
    std::memset(name_counters, 0, sizeof(name_counters));
    formations[12].enemy_kind = static_cast<uint8_t>(c.kind);
    int32_t id = figAt(FIGURE_ENEMY_SWORDSMAN, 1, 1);
    EXPECT_EQ(figures[id].name, 430) << "a new soldier has no army yet";
    // The name is chosen at creation, before the soldier belongs to a formation, so it has to be
    // assigned again once the formation is known.
    figures[id].formation = 12;
    // Creation has already used one name of the 430 block. Without this reset, kinds 0 and 3 would
    // get 431.
    std::memset(name_counters, 0, sizeof(name_counters));
    figAssignName(id);
    EXPECT_EQ(figures[id].name, c.first) << "kind " << c.kind;
    figDelete(id);
  }
}

TEST_F(Figures, NamesInitStepsTheRandomGeneratorOncePerCounter) {
  random_a = RANDOM_SEED_A;
  random_b = RANDOM_SEED_B;
  int32_t expected[FIGURE_NAME_COUNTERS];
  for (int32_t& e : expected) {
    // The generator steps before its value is read. Keeping the low four bits starts a counter
    // between 0 and 15, inside even the blocks of 16 names.
    utilRandomNext();
    e = random_7bit & 15;
  }
  uint32_t after = random_a;
  // The generator is wound back to the same seeds for the real call. Equal random_a afterwards
  // shows that it made as many steps as the loop above.
  random_a = RANDOM_SEED_A;
  random_b = RANDOM_SEED_B;
  figNamesInit();
  EXPECT_EQ(random_a, after);
  for (int i = 0; i < FIGURE_NAME_COUNTERS; i++)
    EXPECT_EQ(name_counters[i], expected[i]) << i;
}

TEST_F(Figures, TradersTakeTheirRecordInTurn) {
  // Starting at 98 brings the wrap within three traders: 98, 99, then 0. The barber takes no
  // record, which is why trader_next ends at 1 and not 2.
  trader_next = 98;
  EXPECT_EQ(figures[figAt(FIGURE_TRADE_CARAVAN, 1, 1)].trader, 98);
  EXPECT_EQ(figures[figAt(FIGURE_TRADE_SHIP, 1, 1)].trader, 99);
  EXPECT_EQ(figures[figAt(FIGURE_TRADE_CARAVAN, 1, 1)].trader, 0);
  EXPECT_EQ(figures[figAt(FIGURE_BARBER, 1, 1)].trader, 0);
  EXPECT_EQ(trader_next, 1);
}

} // namespace
