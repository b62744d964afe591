// test_save_limits.cpp: a saved game the game writes is one it loads, and what a load accepts
// keeps the game sound: the script cities saved, loaded and saved again at many tick counts,
// with damaged free slots and records, and every small saved value swept through its limits
// with ticks after each load (under the sanitizers a signed overflow stops the test).
#include <gtest/gtest.h>

#include "figures/fig.h"
#include "figures/form.h"
#include "figures/mil.h"
#include "map/bld.h"
#include "map/route.h"
#include "save_fixture.h"
#include "sim/city.h"
#include "sim/city_count.h"
#include "sim/pop.h"
#include "sim/qzsim.h"
#include "sim/save.h"
#include "sim/save_local.h"
#include "sim/sim.h"
#include "sim_fixture.h"
#include "view/view.h"
#include "town_script.h"

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace savet;

uint8_t nextByte(uint32_t& seed) {
  seed = seed * 1103515245u + 12345u;
  return (uint8_t)(seed >> 16);
}

void fill(void* p, size_t n, uint32_t& seed) {
  for (size_t i = 0; i < n; i++)
    static_cast<uint8_t*>(p)[i] = nextByte(seed);
}

// What a file may hold in the records the game counts as free, put into the running game
// before it is saved. refused: the load must refuse the file; otherwise it must take it.
struct free_damage {
  const char* what;
  bool refused;
  void (*damage)(uint32_t& seed);
};

const free_damage free_damages[] = {
    {"free route slots hold steps that are no direction", true,
     [](uint32_t& seed) {
       for (int slot = 1; slot < ROUTE_SLOT_COUNT; slot++)
         if (route_owners[slot] == 0)
           route_directions[slot][nextByte(seed) % ROUTE_SLOT_STEPS] = (uint8_t)(9 + nextByte(seed) % 247);
     }},
    {"free route slots hold stale directions", false,
     [](uint32_t& seed) {
       for (int slot = 1; slot < ROUTE_SLOT_COUNT; slot++)
         if (route_owners[slot] == 0)
           for (uint8_t& d : route_directions[slot])
             d = nextByte(seed) % 9;
     }},
    {"free building records hold garbage", false,
     [](uint32_t& seed) {
       for (int id = 1; id < BUILDING_COUNT; id++)
         if (buildings[id].alive == BUILDING_STATE_UNUSED) {
           fill(&buildings[id], sizeof(building), seed);
           buildings[id].alive = BUILDING_STATE_UNUSED;
         }
     }},
    {"free figure records hold garbage", false,
     [](uint32_t& seed) {
       for (int id = 1; id < FIGURE_COUNT; id++)
         if (figures[id].state == FIGURE_STATE_FREE) {
           fill(&figures[id], sizeof(figure), seed);
           figures[id].state = FIGURE_STATE_FREE;
         }
     }},
    {"free formation records hold garbage", false,
     [](uint32_t& seed) {
       for (int id = 1; id < FORMATION_COUNT; id++)
         if (!formations[id].in_use) {
           fill(&formations[id], sizeof(formation), seed);
           formations[id].in_use = 0;
         }
     }},
};

struct script_city {
  const char* name;
  std::string script;
  int blank_class;
  int ticks;      // run after the script
  int save_every; // ticks between two save points
};

// At every save point the game is saved and loaded, saved again and loaded again; at every
// other point one kind of damage goes into its free records first, and the damaged file is
// refused or taken as the damage demands. Every save the game writes after that loads.
TEST(SaveLimits, ScriptCitiesLoadEverySaveTheyWriteWithDamagedFreeRecords) {
  const script_city cities[] = {
      {"town", qzt::townScript(), 1, 16000, 400},
      // The developed city after its first year and a year of the whole blocks.
      {"city160", qzt::city160Script(9600), 5, 4000, 500},
  };
  for (const script_city& city : cities) {
    SCOPED_TRACE(city.name);
    simt::GameFolder folder;
    ASSERT_TRUE(folder.ok());
    ASSERT_TRUE(startScriptCity(folder, city.script, city.blank_class));
    uint32_t seed = 11;
    size_t next_damage = 0;
    for (int t = 1; t <= city.ticks; t++) {
      qzsimTick();
      if (t % city.save_every != 0)
        continue;
      SCOPED_TRACE("tick " + std::to_string(t));
      const bytes clean = saveToMemory();
      ASSERT_TRUE(loadFromMemory(clean)) << folder.errors().back();
      ASSERT_TRUE(loadFromMemory(saveToMemory())) << folder.errors().back();
      if ((t / city.save_every) % 2 == 0)
        continue;
      const free_damage& d = free_damages[next_damage++ % std::size(free_damages)];
      d.damage(seed);
      const bytes damaged = saveToMemory();
      const size_t errors = folder.errors().size();
      if (d.refused) {
        EXPECT_FALSE(loadFromMemory(damaged)) << d.what;
        EXPECT_EQ(folder.errors().size(), errors + 1) << d.what;
        ASSERT_TRUE(loadFromMemory(clean));
      } else {
        EXPECT_TRUE(loadFromMemory(damaged)) << d.what << ": " << folder.errors().back();
      }
    }
  }
}

// ============================================================================
// The small values through their limits
// ============================================================================

// The sweep's values of an element of width bytes: its lowest, -1 and its highest.
std::vector<int64_t> limitsOf(int width) {
  if (width == 1)
    return {0x80, 0xff, 0x7f};
  if (width == 2)
    return {INT16_MIN, -1, INT16_MAX};
  return {INT32_MIN, -1, INT32_MAX};
}

void putElement(bytes& b, size_t at, int width, int64_t v) {
  for (int i = 0; i < width; i++)
    b[at + i] = (uint8_t)((uint64_t)v >> (8 * i));
}

// The rows of single values and short arrays stored raw (the texts aside), with the width of
// their elements.
struct small_row {
  int row;
  int width;
};
std::vector<small_row> smallRows() {
  std::vector<small_row> out;
  for (int r = 0; r < SAVE_GAME_BLOCKS; r++) {
    const save_block& b = save_game_blocks[r];
    if (b.compressed || b.length > 400 || r == rowNamed("save_name_block") || r == rowNamed("map_name"))
      continue;
    out.push_back({r, b.length == 2 ? 2 : b.data == population_milestones ? 1 : 4});
  }
  return out;
}

// The town trading with Capua and invaded a few ticks before a year ends.
std::string busyTownScript() {
  return qzt::townScript() + "open_route 2\ntrade pottery export\nticks 9000\ninvade 2 30\n";
}

// Each element of each small row at its limits (a row's elements all at once): the load either
// refuses the file, or the game runs a week with it, across the week, month and year ends,
// and its own state then passes the load's check. The games start at two points of the week,
// so that the jobs before and after the ones that recompute a value run with the file's.
TEST(SaveLimits, SmallValuesAtTheirLimitsAreRefusedOrKeepTheGameSound) {
  simt::GameFolder folder;
  ASSERT_TRUE(folder.ok());
  ASSERT_TRUE(startScriptCity(folder, busyTownScript(), 1));
  const std::vector<small_row> rows = smallRows();
  int ran = 0;
  for (int before_year_end : {40, 15}) {
    while (!(month == 11 && week == 15 && tick == 50 - before_year_end))
      qzsimTick();
    const bytes base = saveToMemory();
    const std::vector<size_t> at = rowStarts(base);
    for (const small_row& s : rows) {
      const save_block& b = save_game_blocks[s.row];
      for (int64_t v : limitsOf(s.width)) {
        bytes file = base;
        for (uint32_t k = 0; k + s.width <= b.length; k += s.width)
          putElement(file, at[s.row] + k, s.width, v);
        if (!loadFromMemory(file))
          continue;
        ran++;
        for (int t = 0; t < 60; t++)
          qzsimTick();
        EXPECT_TRUE(saveCheckRunningGame("the running game")) << b.name << " = " << v << ": " << folder.errors().back();
      }
    }
    ASSERT_TRUE(loadFromMemory(base));
  }
  EXPECT_GT(ran, 0);
}

// The values the game keeps in a range are refused outside it; the counters that grow as long
// as a game runs stop, or wrap within 0..INT32_MAX where the records keep their low bits.
TEST(SaveLimits, GrowingCountersStopOrWrapAndBoundedValuesAreRefused) {
  simt::GameFolder folder;
  ASSERT_TRUE(folder.ok());
  ASSERT_TRUE(startScriptCity(folder, qzt::townScript(), 1));
  while (!(month == 11 && week == 15 && tick == 40))
    qzsimTick();
  const bytes base = saveToMemory();
  struct bounded {
    const char* what;
    std::function<void()> spoil;
  } refused[] = {
      {"year past the last", [] { year = SIM_YEAR_LAST + 1; }},
      {"year before the first", [] { year = SIM_YEAR_FIRST - 1; }},
      {"total weeks below 0", [] { total_weeks = -1; }},
      {"figure serial below 0", [] { figure_serial = INT32_MIN; }},
      {"god coverage 101", [] { coverage_god_war = 101; }},
      {"second hospital coverage", [] { coverage_hospital = -1; }},
      {"large temples", [] { count_large_temple_love_working = INT32_MAX; }},
      {"count of theatres", [] { count_theatre = BUILDING_COUNT; }},
      {"view orientation 3", [] { view_orientation = 3; }},
      {"name counter", [] { name_counters[0] = 32; }},
      {"invasion counter", [] { invasion_counter = -1; }},
      {"career favour", [] { settings.career_favour = 101; }},
  };
  for (const bounded& c : refused) {
    ASSERT_TRUE(loadFromMemory(base));
    c.spoil();
    const bytes file = saveToMemory();
    const size_t errors = folder.errors().size();
    EXPECT_FALSE(loadFromMemory(file)) << c.what;
    EXPECT_EQ(folder.errors().size(), errors + 1) << c.what;
  }

  ASSERT_TRUE(loadFromMemory(base));
  year = SIM_YEAR_LAST;
  total_weeks = INT32_MAX;
  figure_serial = INT32_MAX;
  building_creation_counter = INT32_MAX;
  routings = INT32_MAX;
  ASSERT_TRUE(loadFromMemory(saveToMemory())) << folder.errors().back();
  for (int t = 0; t < 60; t++)
    qzsimTick();
  EXPECT_EQ(year, SIM_YEAR_LAST);
  EXPECT_EQ(total_weeks, INT32_MAX);
  EXPECT_EQ(routings, INT32_MAX);
  EXPECT_GE(figure_serial, 0);
  EXPECT_LT(figure_serial, 1000) << "new walkers counted past the top from 0";
  EXPECT_TRUE(saveCheckRunningGame("the running game")) << folder.errors().back();
}

} // namespace
