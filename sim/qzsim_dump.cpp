// qzsim_dump.cpp: the headless city runner's dump: every saved state block this build holds,
// written as a raw file named after it, so that any cell can be read from outside.
#include "sim/qzsim.h"

#include <cstdio>
#include <filesystem>
#include <iterator>

#include "engine/file.h"
#include "engine/sys_settings.h"
#include "engine/util.h"
#include "figures/fig.h"
#include "figures/form.h"
#include "map/bld.h"
#include "map/map.h"
#include "map/undo.h"
#include "sim/city.h"
#include "sim/city_count.h"
#include "sim/pop.h"
#include "sim/scn.h"
#include "sim/sim.h"
#include "sim/store.h"
#include "sim/trade.h"
#include "view/view.h"

// The blocks in the order a saved game stores them, each under its global's name.
const qzsim_dump_block qzsim_dump_blocks[] = {
    {"map_image_id", map_image_id, sizeof(map_image_id)},
    {"map_edge", map_edge, sizeof(map_edge)},
    {"map_building_id", map_building_id, sizeof(map_building_id)},
    {"map_terrain", map_terrain, sizeof(map_terrain)},
    {"map_aqueduct", map_aqueduct, sizeof(map_aqueduct)},
    {"map_figure_id", map_figure_id, sizeof(map_figure_id)},
    {"map_bitfields", map_bitfields, sizeof(map_bitfields)},
    {"map_sprite", map_sprite, sizeof(map_sprite)},
    {"map_random", map_random, sizeof(map_random)},
    {"map_desirability", map_desirability, sizeof(map_desirability)},
    {"map_elevation", map_elevation, sizeof(map_elevation)},
    {"map_hits", map_hits, sizeof(map_hits)},
    {"map_aqueduct_backup", map_aqueduct_backup, sizeof(map_aqueduct_backup)},
    {"map_sprite_backup", map_sprite_backup, sizeof(map_sprite_backup)},
    {"figures", figures, sizeof(figures)},
    {"route_owners", route_owners, sizeof(route_owners)},
    {"route_directions", route_directions, sizeof(route_directions)},
    {"formations", formations, sizeof(formations)},
    {"legion_count", &legion_count, sizeof(legion_count)},
    {"city_records", city_records, sizeof(city_records)},
    {"city_index", &city_index, sizeof(city_index)},
    {"buildings", buildings, sizeof(buildings)},
    {"view_orientation", &view_orientation, sizeof(view_orientation)},
    {"tick", &tick, sizeof(tick)},
    {"week", &week, sizeof(week)},
    {"month", &month, sizeof(month)},
    {"year", &year, sizeof(year)},
    {"total_weeks", &total_weeks, sizeof(total_weeks)},
    {"buildings_ever", &buildings_ever, sizeof(buildings_ever)},
    {"random_a", &random_a, sizeof(random_a)},
    {"random_b", &random_b, sizeof(random_b)},
    {"camera_x", &map_view.camera_x, sizeof(map_view.camera_x)},
    {"camera_y", &map_view.camera_y, sizeof(map_view.camera_y)},
    {"empire_cities", empire_cities, sizeof(empire_cities)},
    {"industry_total", industry_total, sizeof(industry_total)},
    {"industry_active", industry_active, sizeof(industry_active)},
    {"trade_prices", trade_prices, sizeof(trade_prices)},
    {"scenario_active", &scenario_active, sizeof(scenario_active)},
    {"last_building", &last_building, sizeof(last_building)},
    {"traders", traders, sizeof(traders)},
    {"trader_next", &trader_next, sizeof(trader_next)},
    {"count_barracks", &count_barracks, sizeof(count_barracks)},
    {"storage_settings", storage_settings, sizeof(storage_settings)},
    {"count_market_working", &count_market_working, sizeof(count_market_working)},
    {"count_resevoir_watered", &count_resevoir_watered, sizeof(count_resevoir_watered)},
    {"route_limits", route_limits, sizeof(route_limits)},
    {"route_traded", route_traded, sizeof(route_traded)},
    {"building_creation_counter", &building_creation_counter, sizeof(building_creation_counter)},
    {"entry_flag_x", &entry_flag_x, sizeof(entry_flag_x)},
    {"entry_flag_y", &entry_flag_y, sizeof(entry_flag_y)},
    {"exit_flag_x", &exit_flag_x, sizeof(exit_flag_x)},
    {"exit_flag_y", &exit_flag_y, sizeof(exit_flag_y)},
    {"building_lost_count", &building_lost_count, sizeof(building_lost_count)},
    {"entry_flag_offset", &entry_flag_offset, sizeof(entry_flag_offset)},
    {"exit_flag_offset", &exit_flag_offset, sizeof(exit_flag_offset)},
    {"population_milestones", population_milestones, sizeof(population_milestones)},
    {"house_list", house_list, sizeof(house_list)},
};
const size_t qzsim_dump_block_count = std::size(qzsim_dump_blocks);

int qzsimDump(const char* dir, char* error, size_t error_size) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (!std::filesystem::is_directory(dir, ec)) {
    std::snprintf(error, error_size, "qzsim: cannot create the dump folder %s", dir);
    return 0;
  }
  for (const qzsim_dump_block& block : qzsim_dump_blocks) {
    std::string path = (std::filesystem::path(dir) / block.name).string();
    if (!fileWriteAll(path.c_str(), block.data, block.length)) {
      std::snprintf(error, error_size, "qzsim: cannot write %s", path.c_str());
      return 0;
    }
  }
  return 1;
}
