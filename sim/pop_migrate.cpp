// pop_migrate.cpp: housing capacity and the house list, the weekly migration pressure,
// immigrants, emigrants and homeless people, the census, the workforce and the population
// milestones.
#include "sim/pop.h"

#include <cstring>

#include "engine/sys_settings.h"
#include "engine/util.h"
#include "figures/fig.h"
#include "map/bld.h"
#include "sim/city.h"
#include "sim/house.h"
#include "sim/msg.h"
#include "sim/sim.h"

// Tick 22 builds this list and the jobs of ticks 23 and 24 walk it, so an entry can name a record
// that has stopped being a house since. The loops that move people therefore test alive again
// before they use an entry.
int16_t house_list[2000];
int32_t house_list_count;
int32_t house_list_pos;
uint8_t population_milestones[POP_MILESTONES];

// With the weekly figure of 12, the emigration steps of -10 % and -25 % give 1 and 3 people, which
// are below a group and go through the carry.
constexpr int32_t MIGRATION_GROUP = 4;     // people sent together; smaller queues wait in the carry
constexpr int32_t MIGRATION_WEEKLY = 12;   // people a week at 100 %
constexpr int32_t MIGRATION_COOLDOWN = 2;  // weeks without the opposite movement
constexpr int32_t EMIGRATION_MIN_POPULATION = 100;
constexpr int32_t EMIGRANT_LEVELS = 10;    // houses of level 10 and above never lose emigrants
constexpr int32_t POPULATION_CAP = 200000;
constexpr int32_t MESSAGE_FIRST_EMIGRATION = 111;
constexpr int32_t PLEBEIAN_LEVELS = 12;
constexpr int32_t WORKFORCE_PERCENT = 60;

// Entry i belongs to population_milestones[i + 1] and message i + 2: 500 people set flag 1 and
// post message 2, 25000 set flag 9 and post message 10. A value inserted in the middle would shift
// the saved flags and the message numbers.
static const int32_t milestone_people[POP_MILESTONES - 1] = {500, 1000, 2000, 3000, 5000, 10000, 15000, 20000, 25000};

static int32_t popHouseCapacity(const building& b) { return houseCapacity(b.sub_type, b.house_is_merged); }

// ============================================================================
// Capacity and the house list (tick 22)
// ============================================================================

void popListHouses() {
  house_list_count = 0;
  house_list_pos = 0;
  // Record 0 is skipped, which leaves the id 0 free to mark the end of the saved list.
  for (int32_t id = 1; id < BUILDING_COUNT; id++) {
    const building& b = buildings[id];
    if (b.alive == BUILDING_STATE_IN_USE && b.house_size != 0)
      house_list[house_list_count++] = static_cast<int16_t>(id);
  }
  // A saved game keeps the list but not its count: the zeros after it give the count back.
  for (int32_t i = house_list_count; i < BUILDING_COUNT; i++)
    house_list[i] = 0;
}

void popRestoreHouseList() {
  house_list_count = 0;
  house_list_pos = 0;
  // The bound is needed for a full list, which has no 0 to stop at.
  while (house_list_count < BUILDING_COUNT && house_list[house_list_count] != 0)
    house_list_count++;
}

// Spare room is signed. A house for 10 with 14 people gets -4, which lowers spare_cap by 4 and is
// what popEvictOvercrowded acts on at tick 24; a positive value is what popPlaceImmigrants and
// popFindHouseWithRoom look for.
void houseUpdateCapacity() {
  city_record& c = cityPlayed();
  if (c.in_use) {
    c.tot_cap = 0;
    c.spare_cap = 0;
  }
  popListHouses();
  for (int32_t i = 0; i < house_list_count; i++) {
    building& b = buildings[house_list[i]];
    b.spare_room = 0;
    if (b.rome > 0) {
      int32_t capacity = popHouseCapacity(b);
      const int32_t spare = utilAddSaturated(capacity, -b.pop);
      c.tot_cap = utilAddSaturated(c.tot_cap, capacity);
      c.spare_cap = utilAddSaturated(c.spare_cap, spare);
      b.spare_room = static_cast<int16_t>(spare);
      // This has to follow the write above, because popNoteRoom reads spare_room from the record
      // to decide whether to set the bit.
      popNoteRoom(house_list[i]);
      if (b.pop > b.max_pop)
        b.max_pop = b.pop;
    } else if (b.pop > 0) {
      b.spare_room = static_cast<int16_t>(-b.pop); // they all leave at the eviction
    }
  }
}

// ============================================================================
// Migration (tick 23)
// ============================================================================

static int32_t popCap() {
  // Until all three tutorial flags are set the ceiling is 80 people. popMigrationBoost stops
  // movement in both directions at the ceiling, not just arrivals.
  if (game_type == 0 && career_rank == 0 && !(tutorial_first_fire && tutorial_first_collapse && tutorial_goal_reached))
    return 80;
  if (game_type == 0 && career_rank == 1) {
    if (!tutorial_granary_filled)
      return 150;
    if (!tutorial_goods_stored)
      return 520;
  }
  return POPULATION_CAP;
}

// Turns happiness into a signed percentage and that into one of the two queues. The ceiling,
// soldiers in the city or a running cooldown can leave both queues at 0 for the week.
void popMigrationBoost(int32_t city) {
  if (city < 0 || city >= CITY_RECORD_COUNT)
    return;
  city_record& c = city_records[city];
  int32_t h = c.happiness;
  // The edges are not uniform: 50 itself still attracts people at 50 %, while 70, 60, 40, 30 and
  // 20 fall to the lower step. From 41 to 49 nobody moves; 40 gives -10.
  c.migration_percent = h > 70 ? 100 : h > 60 ? 75 : h >= 50 ? 50 : h > 40 ? 0 : h > 30 ? -10 : h > 20 ? -25 : -50;
  // Cleared before the early returns below, so that a blocked week cannot reuse an older queue.
  c.immigration_queue = 0;
  c.emigration_queue = 0;
  if (c.population >= popCap()) {
    c.migration_percent = 0;
    return;
  }
  // Four or more soldiers, enemy and imperial together, stop arrivals; a negative percentage
  // passes this test and people can still leave.
  if (c.enemies_in_city + c.imperial_soldiers_in_city > 3 && c.migration_percent > 0) {
    c.migration_percent = 0;
    return;
  }
  if (c.migration_percent > 0) {
    // A week of emigration sets this to 2. The next two weeks with a positive percentage that get
    // this far only count it down, and the third one queues people. Weeks of zero or negative
    // pressure do not count it down.
    if (c.immigration_cooldown != 0) {
      c.immigration_cooldown -= 1;
      return;
    }
    c.immigration_queue = MIGRATION_WEEKLY * c.migration_percent / 100;
    c.emigration_cooldown = MIGRATION_COOLDOWN;
  } else if (c.migration_percent < 0) {
    if (c.emigration_cooldown != 0) {
      c.emigration_cooldown -= 1;
    } else if (c.population > EMIGRATION_MIN_POPULATION) {
      // Integer arithmetic rounds down: 12 * 10 / 100 is 1, 12 * 25 / 100 is 3 and 12 * 50 / 100
      // is 6. The cooldown against immigration starts only when people are queued, so a city of
      // 100 or fewer does not start it.
      c.emigration_queue = MIGRATION_WEEKLY * -c.migration_percent / 100;
      c.immigration_cooldown = MIGRATION_COOLDOWN;
    }
  }
}

void popUpdateMigration() {
  city_record& c = cityPlayed();
  popMigrationBoost(city_index);
  c.immigrated_this_week = 0;
  c.emigrated_this_week = 0;
  c.immigrants_turned_away = 0;

  if (c.immigration_queue >= MIGRATION_GROUP) {
    popPlaceImmigrants(c.immigration_queue);
  } else if (c.immigration_queue > 0) {
    c.immigration_carry += c.immigration_queue;
    if (c.immigration_carry >= MIGRATION_GROUP) {
      popPlaceImmigrants(c.immigration_carry);
      c.immigration_carry = 0;
    }
  }
  if (c.emigration_queue >= MIGRATION_GROUP) {
    popRemoveEmigrants(c.emigration_queue);
  } else if (c.emigration_queue > 0) {
    // At -25 % the carry goes from 3 to 6 in the second week and all 6 are sent; at -10 % it takes
    // four weeks to reach 4. The carry then restarts at 0, even if the houses could not supply
    // that many.
    c.emigration_carry += c.emigration_queue;
    if (c.emigration_carry >= MIGRATION_GROUP) {
      popRemoveEmigrants(c.emigration_carry);
      c.emigration_carry = 0;
      if (!c.first_emigration_shown) {
        c.first_emigration_shown = 1;
        message_popup_wanted = 1;
        msgPost(MESSAGE_FIRST_EMIGRATION, 0, 0);
      }
    }
  }
  c.immigration_queue = 0;
  c.emigration_queue = 0;

  // The yearly step comes after this week's emigrants have left the age table and before the
  // workforce is worked out, so the workforce is based on the new ages.
  if (c.yearly_update_due) {
    popAgeOneYear();
    popBirths();
    popRecount();
  }
  popUpdateWorkforce();

  for (int32_t i = 0; i < POP_MILESTONES - 1; i++) {
    // Each threshold has its own flag, so a city that jumps from below 500 to 1200 posts messages
    // 2 and 3 in the same week.
    if (c.population >= milestone_people[i] && population_milestones[i + 1] == 0) {
      message_popup_wanted = 1;
      msgPost(i + 2, 0, 0);
      population_milestones[i + 1] = 1;
    }
  }
}

// ============================================================================
// Immigrants and emigrants
// ============================================================================

int32_t popSendImmigrant(int32_t house, int32_t k) {
  building& b = buildings[house];
  const city_record& c = cityPlayed();
  int32_t id = figCreate(city_index, FIGURE_IMMIGRANT, c.entry_x, c.entry_y, 0);
  if (id == 0)
    return 0;
  figure& f = figures[id];
  f.action = 1;
  f.immigrant_to = static_cast<int16_t>(house);
  // The low seven bits of the house's random value plus 10 give a timer of 10 to 137, which
  // differs between houses sent to in the same week.
  f.timer = static_cast<int16_t>((b.random_value & 127) + 10);
  f.people = static_cast<uint8_t>(k);
  // The link back to the walker reserves the house: popPlaceImmigrants and popFindHouseWithRoom
  // pass over a house whose immigrant is set.
  b.immigrant = static_cast<int16_t>(id);
  return 1;
}

// Three passes share out n people: first 4 to each empty house, then 4 to each house with room for
// 8 or more, then as many as fit wherever there is room. With 12 people and two empty houses, 8 go
// in the first pass and 4 are left for the later ones.
void popPlaceImmigrants(int32_t n) {
  city_record& c = cityPlayed();
  for (int32_t i = 0; i < house_list_count; i++) {
    building& b = buildings[house_list[i]];
    // Releases houses whose walker no longer exists; otherwise the test in the passes below would
    // keep skipping them. The id is checked before it is used as an index.
    if (b.immigrant && (!figIdValid(b.immigrant) || figures[b.immigrant].state != FIGURE_STATE_ALIVE))
      b.immigrant = 0;
  }
  int32_t left = n;
  for (int32_t pass = 1; pass <= 3 && left > 0; pass++) {
    for (int32_t i = 0; i < house_list_count && left > 0; i++) {
      int32_t id = house_list[i];
      const building& b = buildings[id];
      // The immigrant test also covers houses served in an earlier pass of this call, whose
      // spare_room does not yet count the people on their way.
      if (b.alive != BUILDING_STATE_IN_USE || b.rome <= 0 || b.immigrant)
        continue;
      int32_t grant = 0;
      if (pass == 1 && b.pop == 0)
        grant = MIGRATION_GROUP;
      else if (pass == 2 && b.spare_room >= 8)
        grant = MIGRATION_GROUP;
      else if (pass == 3 && b.spare_room > 0)
        grant = b.spare_room;
      if (grant <= 0)
        continue;
      if (grant > left)
        grant = left;
      if (!popSendImmigrant(id, grant))
        break; // the figure table is full: nobody more can come this week
      left -= grant;
    }
  }
  // People left over after a partial success are not kept for next week and not counted as turned
  // away; that counter grows only when nobody was placed.
  int32_t placed = n - left;
  c.immigrated_this_week += placed;
  c.immigrated_this_month += placed;
  if (placed == 0)
    c.immigrants_turned_away += n;
}

// The age table and the house give up the people before the walker is created, so a failed
// figCreate costs only the walker. The house's x and y are read after houseToVacantPlot, which
// therefore has to keep them.
void popSendEmigrant(int32_t house, int32_t k) {
  building& b = buildings[house];
  popApplyMigration(city_index, -k);
  if (k >= b.pop) {
    b.pop = 0;
    houseToVacantPlot(house);
  } else {
    b.pop = static_cast<int16_t>(b.pop - k);
  }
  int32_t id = figCreate(city_index, FIGURE_EMIGRANT, b.x, b.y, 0);
  if (id == 0)
    return;
  figures[id].action = 4;
  figures[id].timer = 0;
  figures[id].people = static_cast<uint8_t>(k);
}

// Goes through the levels from 0 upwards and takes up to 4 people from each house it visits. For n
// = 6, a house of 3 gives 3 and the next, with 5, gives the other 3. If the houses run out first,
// only those sent are counted.
void popRemoveEmigrants(int32_t n) {
  int32_t sent = 0;
  for (int32_t level = 0; level < EMIGRANT_LEVELS && n > 0; level++) {
    for (int32_t i = 0; i < house_list_count && n > 0; i++) {
      int32_t id = house_list[i];
      const building& b = buildings[id];
      if (b.alive != BUILDING_STATE_IN_USE || b.house_size == 0 || b.sub_type != level || b.pop <= 0)
        continue;
      int32_t k = b.pop < MIGRATION_GROUP ? b.pop : MIGRATION_GROUP;
      if (k > n)
        k = n;
      popSendEmigrant(id, k);
      n -= k;
      sent += k;
    }
  }
  cityPlayed().emigrated_this_week += sent;
}

// ============================================================================
// Homeless people (tick 24 and the walkers)
// ============================================================================

void popSendHomeless(int32_t city, int32_t x, int32_t y, int32_t k) {
  if (city < 0 || city >= CITY_RECORD_COUNT || k <= 0)
    return;
  int32_t id = figCreate(city, FIGURE_HOMELESS, x, y, 0);
  if (id != 0) {
    figures[id].action = 7;
    figures[id].timer = 0;
    figures[id].people = static_cast<uint8_t>(k);
  }
  // Runs whether or not a walker was created. The house is not touched here, so the caller has to
  // lower its pop itself.
  popRemoveHomeless(city, k);
}

void popEvictOvercrowded() {
  for (int32_t i = 0; i < house_list_count; i++) {
    int32_t id = house_list[i];
    building& b = buildings[id];
    // Only a standing house sheds people, never more than it holds, and once a week.
    if (b.alive != BUILDING_STATE_IN_USE || b.house_size == 0 || b.spare_room >= 0)
      continue;
    int32_t excess = -b.spare_room;
    // Tick 23 may have taken emigrants since spare_room was written: a house marked -14 that lost
    // 4 people has 10 left, and only those can go.
    if (excess > b.pop)
      excess = b.pop;
    b.spare_room = 0;
    popSendHomeless(city_index, b.x, b.y, excess);
    if (excess < b.pop) {
      b.pop = static_cast<int16_t>(b.pop - excess);
    } else {
      b.pop = 0;
      // An emptied house is marked for removal here, whereas popSendEmigrant turns one into a
      // vacant plot.
      b.alive = BUILDING_STATE_REMOVE;
    }
  }
}

// A bit for every record whose spare_room may be above 0: set where spare_room is written with
// room, cleared by the search when it finds none. A record gets room elsewhere only when a game
// is loaded or an undo puts it back (records are created with none): all bits are made again then.
constexpr int32_t ROOM_WORDS = (BUILDING_COUNT + 63) / 64;
// Record id is bit id % 64 of word id / 64, so record 130 is bit 2 of word 2.
static uint64_t room_bits[ROOM_WORDS];
static uint32_t room_bits_epoch = 0;
static int room_bits_valid = 0;

static void popRoomBitsCheck() {
  if (room_bits_valid && room_bits_epoch == building_records_epoch)
    return;
  std::memset(room_bits, 0, sizeof(room_bits));
  for (int32_t id = 1; id < BUILDING_COUNT; id++)
    if (buildings[id].spare_room > 0)
      room_bits[id / 64] |= uint64_t{1} << (id % 64);
  room_bits_epoch = building_records_epoch;
  room_bits_valid = 1;
}

// Only sets bits, so a record that has lost its room stays marked until a search meets it. It need
// not check the epoch: if the bits are out of date, the next search rebuilds them from the
// records, this one included.
void popNoteRoom(int32_t id) {
  if (bldIdValid(id) && buildings[id].spare_room > 0)
    room_bits[id / 64] |= uint64_t{1} << (id % 64);
}

int32_t popFindHouseWithRoom(int32_t x, int32_t y) {
  int32_t best = 0;
  // Houses at a distance of 1000 or more are not found. Among equally near houses the lowest id
  // wins, because ids rise and the comparison is strict.
  int32_t best_distance = 1000;
  popRoomBitsCheck();
  // The records with room by rising id, up to the highest in use.
  int32_t last = last_building < BUILDING_COUNT - 1 ? last_building : BUILDING_COUNT - 1;
  for (int32_t w = 0; w <= last / 64; w++) {
    // Walks a copy of the word, dropping the lowest set bit each time, so clearing a bit in
    // room_bits below does not disturb the loop. The count of trailing zeros is defined because
    // bits is not 0 inside the loop.
    for (uint64_t bits = room_bits[w]; bits; bits &= bits - 1) {
      int32_t id = w * 64 + __builtin_ctzll(bits);
      if (id > last)
        break;
      const building& b = buildings[id];
      if (b.spare_room <= 0) {
        // Only missing room clears the bit. A house passed over below for another reason keeps it,
        // since it still has room and may qualify in a later search.
        room_bits[w] &= ~(uint64_t{1} << (id % 64));
        continue;
      }
      // A house with room mostly waits for the immigrant on its way: that test comes first.
      if (b.immigrant || id == 0 || b.alive != BUILDING_STATE_IN_USE || b.house_size == 0 || b.rome <= 0 || b.pop <= 0)
        continue;
      int32_t d = utilTileDistance(x, y, b.x, b.y);
      if (d < best_distance) {
        best_distance = d;
        best = id;
      }
    }
  }
  return best;
}

// ============================================================================
// Census and workforce
// ============================================================================

int32_t popCensus(int32_t city) {
  if (city < 0 || city >= CITY_RECORD_COUNT)
    return 0;
  city_record& c = city_records[city];
  // The counters overlap: a house of level 1 adds to both le1 and le3, one of level 12 to both
  // ge10 and ge12, and levels 4 to 9 add to the total alone.
  c.people_level_le1 = c.people_level_le3 = c.people_level_ge10 = c.people_level_ge12 = 0;
  int32_t total = 0;
  // Scans all records instead of house_list, because created houses and rubble count here and
  // popListHouses leaves them out.
  for (int32_t id = 1; id < BUILDING_COUNT; id++) {
    const building& b = buildings[id];
    if ((b.alive != BUILDING_STATE_IN_USE && b.alive != BUILDING_STATE_CREATED && b.alive != BUILDING_STATE_RUBBLE) ||
        b.house_size == 0)
      continue;
    total += b.pop;
    if (b.sub_type <= 1)
      c.people_level_le1 += b.pop;
    if (b.sub_type <= 3)
      c.people_level_le3 += b.pop;
    if (b.sub_type >= 10)
      c.people_level_ge10 += b.pop;
    if (b.sub_type >= 12)
      c.people_level_ge12 += b.pop;
  }
  return total;
}

void popUpdateWorkforce() {
  city_record& c = cityPlayed();
  int32_t plebs = 0, patricians = 0;
  for (int32_t i = 0; i < house_list_count; i++) {
    const building& b = buildings[house_list[i]];
    if (b.pop <= 0)
      continue;
    if (b.sub_type < PLEBEIAN_LEVELS)
      plebs += b.pop;
    else
      patricians += b.pop;
  }
  // The share comes from people in houses, the working age from the age table. With 300 plebeians
  // and 100 patricians it is 75 %; 200 people of working age then give a potential of 120 and a
  // workforce of 90. With no one housed it is 0.
  c.plebs_percent = plebs + patricians > 0 ? plebs * 100 / (plebs + patricians) : 0;
  c.workforce_potential = popWorkingAge(city_index) * WORKFORCE_PERCENT / 100;
  c.workforce = c.workforce_potential * c.plebs_percent / 100;
}
