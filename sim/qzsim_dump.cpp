// qzsim_dump.cpp: the headless city runner's dump: every saved state block this build holds and
// the routing and road network grids a load rebuilds, each written as a raw file named after
// it, so that any cell can be read from outside.
#include "sim/qzsim.h"

#include <cstdio>
#include <filesystem>
#include <iterator>

#include "engine/file.h"
#include "engine/sys_settings.h"
#include "engine/util.h"
#include "figures/fig.h"
#include "figures/form.h"
#include "figures/mil.h"
#include "map/bld.h"
#include "map/map.h"
#include "map/route.h"
#include "map/undo.h"
#include "sim/city.h"
#include "sim/city_count.h"
#include "sim/city_fire.h"
#include "sim/msg.h"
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
    {"formations_ever", &formations_ever, sizeof(formations_ever)},
    {"last_legion_id", &last_legion_id, sizeof(last_legion_id)},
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
    {"count_theatre", &count_theatre, sizeof(count_theatre)},
    {"count_theatre_working", &count_theatre_working, sizeof(count_theatre_working)},
    {"count_ampitheatre", &count_ampitheatre, sizeof(count_ampitheatre)},
    {"count_ampitheatre_working", &count_ampitheatre_working, sizeof(count_ampitheatre_working)},
    {"count_colloseum", &count_colloseum, sizeof(count_colloseum)},
    {"count_colloseum_working", &count_colloseum_working, sizeof(count_colloseum_working)},
    {"count_hippodrome", &count_hippodrome, sizeof(count_hippodrome)},
    {"count_hippodrome_working", &count_hippodrome_working, sizeof(count_hippodrome_working)},
    {"count_school", &count_school, sizeof(count_school)},
    {"count_school_working", &count_school_working, sizeof(count_school_working)},
    {"count_library", &count_library, sizeof(count_library)},
    {"count_library_working", &count_library_working, sizeof(count_library_working)},
    {"count_academy", &count_academy, sizeof(count_academy)},
    {"count_academy_working", &count_academy_working, sizeof(count_academy_working)},
    {"count_barber", &count_barber, sizeof(count_barber)},
    {"count_barber_working", &count_barber_working, sizeof(count_barber_working)},
    {"count_baths", &count_baths, sizeof(count_baths)},
    {"count_baths_working", &count_baths_working, sizeof(count_baths_working)},
    {"count_clinic", &count_clinic, sizeof(count_clinic)},
    {"count_clinic_working", &count_clinic_working, sizeof(count_clinic_working)},
    {"count_hospital", &count_hospital, sizeof(count_hospital)},
    {"count_hospital_working", &count_hospital_working, sizeof(count_hospital_working)},
    {"count_small_temple_farm", &count_small_temple_farm, sizeof(count_small_temple_farm)},
    {"count_small_temple_ship", &count_small_temple_ship, sizeof(count_small_temple_ship)},
    {"count_small_temple_comm", &count_small_temple_comm, sizeof(count_small_temple_comm)},
    {"count_small_temple_war", &count_small_temple_war, sizeof(count_small_temple_war)},
    {"count_small_temple_love", &count_small_temple_love, sizeof(count_small_temple_love)},
    {"count_large_temple_farm", &count_large_temple_farm, sizeof(count_large_temple_farm)},
    {"count_large_temple_ship", &count_large_temple_ship, sizeof(count_large_temple_ship)},
    {"count_large_temple_comm", &count_large_temple_comm, sizeof(count_large_temple_comm)},
    {"count_large_temple_war", &count_large_temple_war, sizeof(count_large_temple_war)},
    {"count_large_temple_love", &count_large_temple_love, sizeof(count_large_temple_love)},
    {"count_oracle", &count_oracle, sizeof(count_oracle)},
    {"coverage_theatre", &coverage_theatre, sizeof(coverage_theatre)},
    {"coverage_ampitheatre", &coverage_ampitheatre, sizeof(coverage_ampitheatre)},
    {"coverage_colloseum", &coverage_colloseum, sizeof(coverage_colloseum)},
    {"coverage_hospital", &coverage_hospital, sizeof(coverage_hospital)},
    {"coverage_hippodrome", &coverage_hippodrome, sizeof(coverage_hippodrome)},
    {"coverage_god_farm", &coverage_god_farm, sizeof(coverage_god_farm)},
    {"coverage_god_ship", &coverage_god_ship, sizeof(coverage_god_ship)},
    {"coverage_god_comm", &coverage_god_comm, sizeof(coverage_god_comm)},
    {"coverage_god_war", &coverage_god_war, sizeof(coverage_god_war)},
    {"coverage_god_love", &coverage_god_love, sizeof(coverage_god_love)},
    {"coverage_oracle", &coverage_oracle, sizeof(coverage_oracle)},
    {"coverage_school", &coverage_school, sizeof(coverage_school)},
    {"coverage_library", &coverage_library, sizeof(coverage_library)},
    {"coverage_academy", &coverage_academy, sizeof(coverage_academy)},
    {"scenario_active", &scenario_active, sizeof(scenario_active)},
    {"city_messages", city_messages, sizeof(city_messages)},
    {"city_message_sequence", &city_message_sequence, sizeof(city_message_sequence)},
    {"city_message_count", &city_message_count, sizeof(city_message_count)},
    {"last_posted_message", &last_posted_message, sizeof(last_posted_message)},
    {"message_cooldowns", message_cooldowns, sizeof(message_cooldowns)},
    {"hazard_totals", &hazard_totals, sizeof(hazard_totals)},
    {"burning_ruins_count", &burning_ruins_count, sizeof(burning_ruins_count)},
    {"fire_search_distance", &fire_search_distance, sizeof(fire_search_distance)},
    {"invasion_warnings", invasion_warnings, sizeof(invasion_warnings)},
    {"last_building", &last_building, sizeof(last_building)},
    {"traders", traders, sizeof(traders)},
    {"trader_next", &trader_next, sizeof(trader_next)},
    {"burning_ruins", burning_ruins, sizeof(burning_ruins)},
    {"count_mil_acad", &count_mil_acad, sizeof(count_mil_acad)},
    {"count_mil_acad_working", &count_mil_acad_working, sizeof(count_mil_acad_working)},
    {"count_barracks", &count_barracks, sizeof(count_barracks)},
    {"count_barracks_working", &count_barracks_working, sizeof(count_barracks_working)},
    {"army_formations_alive", &army_formations_alive, sizeof(army_formations_alive)},
    {"army_soldiers_alive", &army_soldiers_alive, sizeof(army_soldiers_alive)},
    {"legion_formations_alive", &legion_formations_alive, sizeof(legion_formations_alive)},
    {"legion_strength", &legion_strength, sizeof(legion_strength)},
    {"army_update_count", &army_update_count, sizeof(army_update_count)},
    {"storage_settings", storage_settings, sizeof(storage_settings)},
    {"count_art_pit", &count_art_pit, sizeof(count_art_pit)},
    {"count_art_pit_working", &count_art_pit_working, sizeof(count_art_pit_working)},
    {"count_glad_pit", &count_glad_pit, sizeof(count_glad_pit)},
    {"count_glad_pit_working", &count_glad_pit_working, sizeof(count_glad_pit_working)},
    {"count_lion_pit", &count_lion_pit, sizeof(count_lion_pit)},
    {"count_lion_pit_working", &count_lion_pit_working, sizeof(count_lion_pit_working)},
    {"count_char_pit", &count_char_pit, sizeof(count_char_pit)},
    {"count_char_pit_working", &count_char_pit_working, sizeof(count_char_pit_working)},
    {"count_market", &count_market, sizeof(count_market)},
    {"count_market_working", &count_market_working, sizeof(count_market_working)},
    {"count_resevoir", &count_resevoir, sizeof(count_resevoir)},
    {"count_resevoir_watered", &count_resevoir_watered, sizeof(count_resevoir_watered)},
    {"route_limits", route_limits, sizeof(route_limits)},
    {"route_traded", route_traded, sizeof(route_traded)},
    {"count_fountain", &count_fountain, sizeof(count_fountain)},
    {"count_fountain_watered", &count_fountain_watered, sizeof(count_fountain_watered)},
    {"building_creation_counter", &building_creation_counter, sizeof(building_creation_counter)},
    {"count_small_temple_farm_working", &count_small_temple_farm_working, sizeof(count_small_temple_farm_working)},
    {"count_small_temple_ship_working", &count_small_temple_ship_working, sizeof(count_small_temple_ship_working)},
    {"count_small_temple_comm_working", &count_small_temple_comm_working, sizeof(count_small_temple_comm_working)},
    {"count_small_temple_war_working", &count_small_temple_war_working, sizeof(count_small_temple_war_working)},
    {"count_small_temple_love_working", &count_small_temple_love_working, sizeof(count_small_temple_love_working)},
    {"count_large_temple_farm_working", &count_large_temple_farm_working, sizeof(count_large_temple_farm_working)},
    {"count_large_temple_ship_working", &count_large_temple_ship_working, sizeof(count_large_temple_ship_working)},
    {"count_large_temple_comm_working", &count_large_temple_comm_working, sizeof(count_large_temple_comm_working)},
    {"count_large_temple_war_working", &count_large_temple_war_working, sizeof(count_large_temple_war_working)},
    {"count_large_temple_love_working", &count_large_temple_love_working, sizeof(count_large_temple_love_working)},
    {"army_tracking", &army_tracking, sizeof(army_tracking)},
    {"entry_flag_x", &entry_flag_x, sizeof(entry_flag_x)},
    {"entry_flag_y", &entry_flag_y, sizeof(entry_flag_y)},
    {"exit_flag_x", &exit_flag_x, sizeof(exit_flag_x)},
    {"exit_flag_y", &exit_flag_y, sizeof(exit_flag_y)},
    {"invasion_counter", &invasion_counter, sizeof(invasion_counter)},
    {"building_lost_count", &building_lost_count, sizeof(building_lost_count)},
    {"entry_flag_offset", &entry_flag_offset, sizeof(entry_flag_offset)},
    {"exit_flag_offset", &exit_flag_offset, sizeof(exit_flag_offset)},
    {"population_milestones", population_milestones, sizeof(population_milestones)},
    {"house_list", house_list, sizeof(house_list)},
    // Grids a saved game does not store: a load builds them again from the blocks above.
    {"map_routing_walker", map_routing_walker, sizeof(map_routing_walker)},
    {"map_routing_land", map_routing_land, sizeof(map_routing_land)},
    {"map_routing_water", map_routing_water, sizeof(map_routing_water)},
    {"map_routing_wall", map_routing_wall, sizeof(map_routing_wall)},
    {"map_road_network", map_road_network, sizeof(map_road_network)},
};
// Other files see the table through the header as an array of unknown length, where std::size and
// sizeof do not compile, so they need this count. It is worked out from the rows, so a row added
// or removed changes it by itself. It takes in the five grids at the table's end (four routing
// grids and the road network) that a saved game does not store, so a loop over saved blocks alone
// must stop five rows short of it.
const size_t qzsim_dump_block_count = std::size(qzsim_dump_blocks);

// Works in two steps: first make sure the folder stands, then write the table's blocks one after
// another, giving up at the first failure. The rows point at the live globals, so the files show
// the state at the moment of the call, and no tick runs between two writes. Each file is the
// block's plain memory, with this build's byte order, field sizes and padding and no header, so a
// reader must know the struct layouts. The text in error is set only when 0 is returned; after a 1
// the buffer is as the caller left it.
int qzsimDump(const char* dir, char* error, size_t error_size) {
  // Taking an error code selects the filesystem calls that report a failed operation through it
  // instead of throwing. A folder that cannot be made then ends in the 0 and the message the
  // caller expects, not in an exception passing through the run.
  std::error_code ec;
  // Makes missing parents too: for out/run1 with no out, both folders are created. The result is
  // not tested, because the call returns false for a folder that already exists, which is no
  // failure here. Files already in the folder are not removed, so a file whose name is no longer
  // in the table stays there from an earlier dump.
  std::filesystem::create_directories(dir, ec);
  // Asks for the end state instead of judging the call above, which covers all cases at once: a
  // new folder and an old one pass, while a path that names a plain file, an empty path or a
  // folder that could not be made gives false. The call also overwrites ec, so the system's reason
  // from the creation is gone by now and the message can name the folder alone.
  if (!std::filesystem::is_directory(dir, ec)) {
    // A dump_dir from the options may hold up to 1023 characters, and snprintf cuts the message to
    // error_size with its terminator kept, so a long path can lose its end in a smaller buffer.
    std::snprintf(error, error_size, "qzsim: cannot create the dump folder %s", dir);
    // Leaves before the first block, so no state file has been written when this message is given.
    return 0;
  }
  // The loop can run over the array itself because its full type is known in this file, so it does
  // not depend on the count. Files are written in table order, the saved blocks first and the
  // rebuilt grids last.
  for (const qzsim_dump_block& block : qzsim_dump_blocks) {
    // The path operator puts in a separator only where one is needed, so out and out/ both lead to
    // out/tick for the block tick. The row's name is the whole file name, with no extension. Names
    // must therefore differ from each other, since two equal ones would share one path, and must
    // stay plain words, since an absolute path as a name would replace dir. The string is kept in
    // a variable because c_str() points into it for both the write and the message below.
    std::string path = (std::filesystem::path(dir) / block.name).string();
    // The length is the sizeof of the whole global in bytes, so unused records are written along
    // with those in use and the file size says nothing about how many are filled. The fixed size
    // is what lets a reader find a record by its index: figure 3 starts at byte 3 * sizeof(figure)
    // of the file figures, and the unused slot 0 takes up the first record.
    if (!fileWriteAll(path.c_str(), block.data, block.length)) {
      // The full path tells which block failed, as the file carries the block's name.
      std::snprintf(error, error_size, "qzsim: cannot write %s", path.c_str());
      // Files written before the failure are left in place. If map_building_id, the third row,
      // cannot be written, map_image_id and map_edge are already there and nothing after them is
      // tried, so after a 0 the folder must not be read as a full dump.
      return 0;
    }
  }
  // Reached only when fileWriteAll reported success for every row, the rebuilt grids included.
  return 1;
}
