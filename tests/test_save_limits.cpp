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
#include "sim/emp.h"
#include "sim/msg.h"
#include "sim/pop.h"
#include "sim/qzsim.h"
#include "sim/save.h"
#include "sim/save_local.h"
#include "sim/sim.h"
#include "sim/store.h"
#include "sim/trade.h"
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
    {"record 0 of the buildings and the figures holds garbage", false,
     [](uint32_t& seed) {
       fill(&buildings[0], sizeof(building), seed);
       fill(&figures[0], sizeof(figure), seed);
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
      {"town", qzt::townScript(), 1, sanitized_build ? 8000 : 16000, 400},
      // The developed city after its first year and a year of the whole blocks (the sanitizer
      // builds start saving a month after the blocks).
      {"city160", qzt::city160Script(sanitized_build ? 800 : 9600), 5, sanitized_build ? 2000 : 4000, 500},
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
        // What the game takes as it finds it comes back cleared.
        static const building no_building = {};
        static const figure no_figure = {};
        int kept = 0;
        for (int id = 0; id < BUILDING_COUNT; id++)
          kept += (id == 0 || buildings[id].alive == BUILDING_STATE_UNUSED) &&
                  std::memcmp(&buildings[id], &no_building, sizeof(building)) != 0;
        for (int id = 0; id < FIGURE_COUNT; id++)
          kept += (id == 0 || figures[id].state == FIGURE_STATE_FREE) &&
                  std::memcmp(&figures[id], &no_figure, sizeof(figure)) != 0;
        EXPECT_EQ(kept, 0) << d.what << ": free records kept what the file held";
      }
    }
  }
}

// ============================================================================
// The small values through their limits
// ============================================================================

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

// The town with a warehouse and a granary by the entry road, trading with Capua, and invaded a
// few ticks before its first year ends.
std::string busyTownScript() {
  return qzt::townScript() +
         "build warehouse 52 31\nbuild granary 56 31\nopen_route 2\ntrade pottery export\nticks 9000\ninvade 2 30\n";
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
  for (int before_year_end : sanitized_build ? std::vector<int>{15} : std::vector<int>{40, 15}) {
    while (!(month == 11 && week == 15 && tick == 50 - before_year_end))
      qzsimTick();
    const bytes base = saveToMemory();
    const std::vector<size_t> at = rowStarts(base);
    for (const small_row& s : rows) {
      const save_block& b = save_game_blocks[s.row];
      for (int64_t v : sweepLimits(s.width)) {
        bytes file = base;
        for (uint32_t k = 0; k + s.width <= b.length; k += s.width)
          putElement(file, at[s.row] + k, s.width, v);
        if (!loadFromMemory(file))
          continue;
        ran++;
        for (int t = 0; t < sweep_ticks; t++)
          qzsimTick();
        EXPECT_TRUE(saveCheckRunningGame("the running game")) << b.name << " = " << v << ": " << folder.errors().back();
      }
    }
    // The grids, every cell at once.
  for (int row = 0; row < SAVE_GAME_BLOCKS; row++) {
    const save_block& b = save_game_blocks[row];
    if (b.length != MAP_GRID_CELLS && b.length != 2 * MAP_GRID_CELLS)
      continue;
    const int width = (int)(b.length / MAP_GRID_CELLS);
    for (int64_t v : sweepLimits(width)) {
      bytes file = base;
      for (int cell = 0; cell < MAP_GRID_CELLS; cell++)
        putElement(file, at[row] + 4 * b.compressed + (size_t)cell * width, width, v);
      if (!loadFromMemory(file))
        continue;
      ran++;
      for (int t = 0; t < sweep_ticks; t++)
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

// ============================================================================
// The fields of the records through their limits
// ============================================================================

// A field of a record as its header declares it: "  int16_t name[N]; // +0x1c ...". The
// first element of an array stands for it.
struct record_field {
  std::string name;
  size_t offset;
  int width;
};

// The integer fields of struct name in the header (source path), by their offset comments.
std::vector<record_field> headerFields(const std::string& header, const std::string& name) {
  std::vector<record_field> out;
  bool inside = false;
  for (const std::string& line : qzt::readLines(qzt::sourcePath(header))) {
    if (!inside) {
      inside = line.rfind("struct " + name + " {", 0) == 0;
      continue;
    }
    if (line.rfind("};", 0) == 0)
      break;
    size_t comment = line.find("// +");
    if (comment == std::string::npos)
      continue;
    std::string decl = line.substr(0, comment);
    int width = 0;
    for (auto [type, w] : {std::pair{"int8_t ", 1}, {"uint8_t ", 1}, {"char ", 1}, {"int16_t ", 2},
                           {"uint16_t ", 2}, {"int32_t ", 4}, {"uint32_t ", 4}}) {
      size_t at = decl.find(type);
      if (at != std::string::npos && decl.find_first_not_of(' ') == at && (at == 0 || decl[at - 1] == ' ')) {
        width = w;
        decl = decl.substr(at + std::strlen(type));
        break;
      }
    }
    if (width == 0)
      continue; // a record of records: its own fields are swept where they are declared
    size_t end = decl.find_first_of("[;");
    std::string field = decl.substr(0, end);
    field.erase(0, field.find_first_not_of(' '));
    out.push_back({field, (size_t)std::stoul(line.substr(comment + 4), nullptr, 0), width});
  }
  return out;
}

// The running game as a saved game with every packed row stored raw, so that a field of any
// block lies at a fixed place of the file.
bytes rawSave() {
  bytes out;
  for (const save_block& b : save_game_blocks) {
    if (b.compressed)
      for (int i = 0; i < 4; i++)
        out.push_back((uint8_t)(SAVE_RAW_MARKER >> (8 * i)));
    const uint8_t* p = static_cast<const uint8_t*>(b.data);
    out.insert(out.end(), p, p + b.length);
  }
  return out;
}

// The records the sweep goes through: a block, the record's size and which of its records.
struct record_sweep {
  const char* header;
  const char* type;
  const void* block;
  size_t size;
  std::function<int32_t()> record; // -1: none in this game
};

TEST(SaveLimits, RecordFieldsAtTheirLimitsAreRefusedOrKeepTheGameSound) {
  simt::GameFolder folder;
  ASSERT_TRUE(folder.ok());
  ASSERT_TRUE(startScriptCity(folder, busyTownScript(), 1));
  auto first = [](auto pred, int32_t count) {
    for (int32_t i = 1; i < count; i++)
      if (pred(i))
        return i;
    return -1;
  };
  const record_sweep sweeps[] = {
      {"sim/city.h", "city_record", city_records, sizeof(city_record), [] { return CITY_PLAYED; }},
      {"map/bld.h", "building", buildings, sizeof(building),
       [&] { return first([](int32_t i) { return buildings[i].alive == BUILDING_STATE_IN_USE && buildings[i].house_size && buildings[i].pop > 0; }, BUILDING_COUNT); }},
      {"map/bld.h", "building", buildings, sizeof(building),
       [&] { return first([](int32_t i) { return buildings[i].alive == BUILDING_STATE_IN_USE && buildings[i].type == BUILDING_MARKET; }, BUILDING_COUNT); }},
      {"figures/fig.h", "figure", figures, sizeof(figure),
       [&] { return first([](int32_t i) { return figures[i].state == FIGURE_STATE_ALIVE && figures[i].route_slot > 0; }, FIGURE_COUNT); }},
      {"figures/fig.h", "figure", figures, sizeof(figure),
       [&] { return first([](int32_t i) { return figures[i].state == FIGURE_STATE_ALIVE && figures[i].formation > 0; }, FIGURE_COUNT); }},
      {"figures/form.h", "formation", formations, sizeof(formation),
       [&] { return first([](int32_t i) { return formations[i].in_use != 0; }, FORMATION_COUNT); }},
      {"sim/emp.h", "empire_city", empire_cities, sizeof(empire_city),
       [&] { return first([](int32_t i) { return empire_cities[i].in_use && empire_cities[i].is_open; }, EMPIRE_CITY_COUNT); }},
      {"sim/trade.h", "trader", traders, sizeof(trader),
       [] { return (trader_next + TRADER_COUNT - 1) % TRADER_COUNT; }}, // the last handed out
      {"sim/store.h", "storage_setting", storage_settings, sizeof(storage_setting),
       [&] { return first([](int32_t i) { return storage_settings[i].in_use != 0; }, STORAGE_SETTING_COUNT); }},
      {"sim/msg.h", "city_message", city_messages, sizeof(city_message), [] { return 0; }},
      {"sim/scn.h", "scenario", &scenario_active, sizeof(scenario), [] { return 0; }},
  };
  int ran = 0;
  for (int before_year_end : sanitized_build ? std::vector<int>{15} : std::vector<int>{40, 15}) {
  while (!(month == 11 && week == 15 && tick == 50 - before_year_end))
    qzsimTick();
  const bytes base = rawSave();
  ASSERT_TRUE(loadFromMemory(base)) << folder.errors().back();
  const std::vector<size_t> at = rowStarts(base);
  for (const record_sweep& r : sweeps) {
    const int32_t id = r.record();
    ASSERT_GE(id, 0) << r.type;
    int row = -1;
    for (int k = 0; k < SAVE_GAME_BLOCKS; k++)
      if (save_game_blocks[k].data == r.block)
        row = k;
    const size_t record_at = at[row] + (save_game_blocks[row].compressed ? 4 : 0) + id * r.size;
    const std::vector<record_field> fields = headerFields(r.header, r.type);
    ASSERT_GT(fields.size(), 5u) << r.type;
    for (const record_field& f : fields) {
      if (f.name.rfind("reserved", 0) == 0)
        continue; // nothing reads it
      // A wider field at its two ends (the lowest is also the negative index); a byte at the
      // ends of both its signed and its unsigned reading.
      std::vector<int64_t> limits = sweepLimits(f.width);
      if (f.width > 1 && limits.size() == 3)
        limits.erase(limits.begin() + 1);
      for (int64_t v : limits) {
        bytes file = base;
        putElement(file, record_at + f.offset, f.width, v);
        if (!loadFromMemory(file))
          continue;
        ran++;
        for (int t = 0; t < sweep_ticks; t++)
          qzsimTick();
        EXPECT_TRUE(saveCheckRunningGame("the running game"))
            << r.type << " " << id << " " << f.name << " = " << v << ": " << folder.errors().back();
      }
    }
  }
  // The grids, every cell at once.
  for (int row = 0; row < SAVE_GAME_BLOCKS; row++) {
    const save_block& b = save_game_blocks[row];
    if (b.length != MAP_GRID_CELLS && b.length != 2 * MAP_GRID_CELLS)
      continue;
    const int width = (int)(b.length / MAP_GRID_CELLS);
    for (int64_t v : sweepLimits(width)) {
      bytes file = base;
      for (int cell = 0; cell < MAP_GRID_CELLS; cell++)
        putElement(file, at[row] + 4 * b.compressed + (size_t)cell * width, width, v);
      if (!loadFromMemory(file))
        continue;
      ran++;
      for (int t = 0; t < sweep_ticks; t++)
        qzsimTick();
      EXPECT_TRUE(saveCheckRunningGame("the running game")) << b.name << " = " << v << ": " << folder.errors().back();
    }
  }
  ASSERT_TRUE(loadFromMemory(base));
  }
  EXPECT_GT(ran, 0);
}

} // namespace
