// save_blocks.cpp: the saved game's table of 299 blocks in file order, the blocks the save
// module keeps for owners not built yet, the name block and the staged map name.
#include "sim/save_local.h"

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
#include "sim/emp.h"
#include "sim/event.h"
#include "sim/msg.h"
#include "sim/pop.h"
#include "sim/store.h"
#include "sim/trade.h"
#include "ui/ui_input.h"
#include "view/amb.h"
#include "view/view.h"

#include <cstdio>
#include <cstring>
#include <iterator>

// Rows are copied as raw memory, so the byte order of every multi-byte value in a saved game is
// that of the machine that wrote it. On a big-endian build a month of 1, stored as 01 00 00 00,
// would read back as 16,777,216. The check stops such a build at compile time, and scratchWord in
// save_check.cpp relies on the same order when it puts a word together from its bytes.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "saved game blocks are copied whole");

// Storage for rows whose value has no other global: the table points straight into this object, so
// a value held here goes out again with the next save. The 69 words of reserved_tail fill rows 230
// to 298, one row each. Its members can be reordered freely, because each row names its own
// member, but the size of a member is fixed by its row.
save_held_blocks save_held;
// Row 1 of the table. It is not const because a row holds a plain void pointer to its global,
// which a const object would not convert to. Static initialisation gives it the current version
// before any save can run.
int32_t save_version = SAVE_VERSION;
uint8_t game_loaded;
// Row 25, stored uncompressed. The player's name starts SAVE_NAME_OFFSET bytes in and runs to the
// end; saveCopyPlayerName writes only that part, so the bytes in front of it keep whatever they
// held.
uint8_t save_name_block[SAVE_NAME_BLOCK_SIZE];
// Row 224 needs a global of exactly 65 bytes, and the text field that holds the live map name is
// smaller. This copy has the row's size and is filled by saveStageRows, which therefore has to run
// before the rows are gathered for a save, or the previous name is stored.
char save_map_name[SAVE_MAP_NAME_SIZE];

// The number in each name is the index plus one: entry 0 is "01_" and entry 11 is "12_". The order
// is therefore part of the meaning, and an entry put in the middle would shift the names of all
// later ones. An entry left out at the end would be a null pointer.
const char* const rank_save_names[SAVE_RANK_NAMES] = {
    "01_Citizen.sav", "02_Clerk.sav",      "03_Engineer.sav", "04_Architect.sav",
    "05_Quaestor.sav", "06_Procurator.sav", "07_Aedile.sav",   "08_Praetor.sav",
    "09_Consul.sav",  "10_Proconsul.sav",  "11_Vorlan.sav",   "12_Vorlan2.sav",
};
// Numbered from one as well, so index 0 gives "mission1.pak" and index 4 gives "mission5.pak".
const char* const mission_pack_names[SAVE_MISSION_PACKS] = {
    "mission1.pak", "mission2.pak", "mission3.pak", "mission4.pak", "mission5.pak",
};

// A row's global, its size pinned to the row's length.
template <uint32_t N, class T> constexpr void* savePin(T& global) {
  // The global arrives by reference, so an array keeps its array type and sizeof gives the whole
  // of it: for route_limits that is 1280 bytes, not the size of a pointer. If somebody adds a
  // field to a stored record, the build fails at that row instead of moving every later block of
  // the file. The length is then the thing to keep, since existing saved games were written with
  // it.
  static_assert(sizeof(T) == N, "a saved block's global has the row's length");
  // The type is dropped here, and from now on only the address and length describe the row. The
  // address also serves as a key: save_check.cpp finds the bound of a row by comparing it with the
  // address of the global. A const global would not compile here.
  return &global;
}
// The length is written once and used twice, as the template argument that pins the size of the
// global and as the length stored in the row, so the two cannot differ. It must be a compile-time
// constant for that reason. The closing 0 marks the row as stored uncompressed; the name is a
// label for messages and need not match the global, as with "fire_spread_value" for
// wind_direction.
#define SAVE_RAW(name, global, n) {name, savePin<n>(global), n, 0}
// The same row with the compressed flag set. The length is still the size in memory, not the size
// in the file, which varies with the content; saveMaxFileTotal allows 4 bytes more for such a row.
#define SAVE_PACKED(name, global, n) {name, savePin<n>(global), n, 1}

// The order and lengths are the file format: a row moved, inserted or resized makes existing saved
// games unreadable from that point on. Rows need not be unique by global, since coverage_hospital
// is stored both as row 108 and as row 119. Lengths are not all multiples of four either. Row 24
// has 2 bytes, so with the rows packed end to end the buildings of row 27 begin 2 bytes past a
// multiple of four, and row 224 with its 65 bytes puts all later rows at odd offsets. Readers of
// the packed image have to copy values out.
constexpr save_block save_game_blocks[SAVE_GAME_BLOCKS] = {
    SAVE_RAW("career_mission_id", settings.career_mission_id, 4), // 0
    SAVE_RAW("save_version", save_version, 4), // 1
    SAVE_PACKED("map_image_id", map_image_id, 52488), // 2
    SAVE_PACKED("map_edge", map_edge, 26244), // 3
    SAVE_PACKED("map_building_id", map_building_id, 52488), // 4
    SAVE_PACKED("map_terrain", map_terrain, 52488), // 5
    SAVE_PACKED("map_aqueduct", map_aqueduct, 26244), // 6
    SAVE_PACKED("map_figure_id", map_figure_id, 52488), // 7
    SAVE_PACKED("map_bitfields", map_bitfields, 26244), // 8
    SAVE_PACKED("map_sprite", map_sprite, 26244), // 9
    SAVE_RAW("map_random", map_random, 26244), // 10
    SAVE_PACKED("map_desirability", map_desirability, 26244), // 11
    SAVE_PACKED("map_elevation", map_elevation, 26244), // 12
    SAVE_PACKED("map_hits", map_hits, 26244), // 13
    SAVE_PACKED("map_aqueduct_backup", map_aqueduct_backup, 26244), // 14
    SAVE_PACKED("map_sprite_backup", map_sprite_backup, 26244), // 15
    SAVE_PACKED("figures", figures, 128000), // 16
    SAVE_PACKED("route_owners", route_owners, 1200), // 17
    SAVE_PACKED("route_directions", route_directions, 300000), // 18
    SAVE_PACKED("formations", formations, 6400), // 19
    SAVE_RAW("formations_ever", formations_ever, 4), // 20
    SAVE_RAW("last_legion_id", last_legion_id, 4), // 21
    SAVE_RAW("legion_count", legion_count, 4), // 22
    SAVE_PACKED("city_records", city_records, 36136), // 23
    SAVE_RAW("city_reserved_bytes", city_reserved_bytes, 2), // 24
    SAVE_RAW("save_name_block", save_name_block, 64), // 25
    SAVE_RAW("city_index", city_index, 4), // 26
    SAVE_PACKED("buildings", buildings, 256000), // 27
    SAVE_RAW("view_orientation", view_orientation, 4), // 28
    SAVE_RAW("tick", tick, 4), // 29
    SAVE_RAW("week", week, 4), // 30
    SAVE_RAW("month", month, 4), // 31
    SAVE_RAW("year", year, 4), // 32
    SAVE_RAW("total_weeks", total_weeks, 4), // 33
    SAVE_RAW("buildings_ever", buildings_ever, 4), // 34
    SAVE_RAW("debug_panel_counter", save_held.debug_panel_counter, 4), // 35
    SAVE_RAW("random_a", random_a, 4), // 36
    SAVE_RAW("random_b", random_b, 4), // 37
    SAVE_RAW("camera_x", map_view.camera_x, 4), // 38
    SAVE_RAW("camera_y", map_view.camera_y, 4), // 39
    SAVE_RAW("count_theatre", count_theatre, 4), // 40
    SAVE_RAW("count_theatre_working", count_theatre_working, 4), // 41
    SAVE_RAW("count_ampitheatre", count_ampitheatre, 4), // 42
    SAVE_RAW("count_ampitheatre_working", count_ampitheatre_working, 4), // 43
    SAVE_RAW("count_colloseum", count_colloseum, 4), // 44
    SAVE_RAW("count_colloseum_working", count_colloseum_working, 4), // 45
    SAVE_RAW("count_hippodrome", count_hippodrome, 4), // 46
    SAVE_RAW("count_hippodrome_working", count_hippodrome_working, 4), // 47
    SAVE_RAW("count_school", count_school, 4), // 48
    SAVE_RAW("count_school_working", count_school_working, 4), // 49
    SAVE_RAW("count_library", count_library, 4), // 50
    SAVE_RAW("count_library_working", count_library_working, 4), // 51
    SAVE_RAW("count_academy", count_academy, 4), // 52
    SAVE_RAW("count_academy_working", count_academy_working, 4), // 53
    SAVE_RAW("count_barber", count_barber, 4), // 54
    SAVE_RAW("count_barber_working", count_barber_working, 4), // 55
    SAVE_RAW("count_baths", count_baths, 4), // 56
    SAVE_RAW("count_baths_working", count_baths_working, 4), // 57
    SAVE_RAW("count_clinic", count_clinic, 4), // 58
    SAVE_RAW("count_clinic_working", count_clinic_working, 4), // 59
    SAVE_RAW("count_hospital", count_hospital, 4), // 60
    SAVE_RAW("count_hospital_working", count_hospital_working, 4), // 61
    SAVE_RAW("count_small_temple_farm", count_small_temple_farm, 4), // 62
    SAVE_RAW("count_small_temple_ship", count_small_temple_ship, 4), // 63
    SAVE_RAW("count_small_temple_comm", count_small_temple_comm, 4), // 64
    SAVE_RAW("count_small_temple_war", count_small_temple_war, 4), // 65
    SAVE_RAW("count_small_temple_love", count_small_temple_love, 4), // 66
    SAVE_RAW("count_large_temple_farm", count_large_temple_farm, 4), // 67
    SAVE_RAW("count_large_temple_ship", count_large_temple_ship, 4), // 68
    SAVE_RAW("count_large_temple_comm", count_large_temple_comm, 4), // 69
    SAVE_RAW("count_large_temple_war", count_large_temple_war, 4), // 70
    SAVE_RAW("count_large_temple_love", count_large_temple_love, 4), // 71
    SAVE_RAW("count_oracle", count_oracle, 4), // 72
    SAVE_RAW("population_graph_layout", save_held.population_graph_layout, 4), // 73
    SAVE_RAW("reserved_74", save_held.reserved_74, 4), // 74
    SAVE_RAW("dated_event_year", dated_event_year, 4), // 75
    SAVE_RAW("dated_event_month", dated_event_month, 4), // 76
    SAVE_RAW("empire_scroll_x", empire_scroll_x, 4), // 77
    SAVE_RAW("empire_scroll_y", empire_scroll_y, 4), // 78
    SAVE_RAW("empire_selected_object", save_held.empire_selected_object, 4), // 79
    SAVE_PACKED("empire_cities", empire_cities, 2706), // 80
    SAVE_RAW("industry_total", industry_total, 64), // 81
    SAVE_RAW("industry_active", industry_active, 64), // 82
    SAVE_RAW("trade_prices", trade_prices, 128), // 83
    SAVE_RAW("name_counters[0]", name_counters[0], 4), // 84
    SAVE_RAW("name_counters[1]", name_counters[1], 4), // 85
    SAVE_RAW("name_counters[2]", name_counters[2], 4), // 86
    SAVE_RAW("name_counters[3]", name_counters[3], 4), // 87
    SAVE_RAW("name_counters[4]", name_counters[4], 4), // 88
    SAVE_RAW("name_counters[5]", name_counters[5], 4), // 89
    SAVE_RAW("name_counters[6]", name_counters[6], 4), // 90
    SAVE_RAW("name_counters[7]", name_counters[7], 4), // 91
    SAVE_RAW("name_counters[8]", name_counters[8], 4), // 92
    SAVE_RAW("name_counters[9]", name_counters[9], 4), // 93
    SAVE_RAW("name_counters[10]", name_counters[10], 4), // 94
    SAVE_RAW("name_counters[11]", name_counters[11], 4), // 95
    SAVE_RAW("name_counters[12]", name_counters[12], 4), // 96
    SAVE_RAW("name_counters[13]", name_counters[13], 4), // 97
    SAVE_RAW("name_counters[14]", name_counters[14], 4), // 98
    SAVE_RAW("name_counters[15]", name_counters[15], 4), // 99
    SAVE_RAW("name_counters[16]", name_counters[16], 4), // 100
    SAVE_RAW("name_counters[17]", name_counters[17], 4), // 101
    SAVE_RAW("name_counters[18]", name_counters[18], 4), // 102
    SAVE_RAW("name_counters[19]", name_counters[19], 4), // 103
    SAVE_RAW("name_counters[20]", name_counters[20], 4), // 104
    SAVE_RAW("coverage_theatre", coverage_theatre, 4), // 105
    SAVE_RAW("coverage_ampitheatre", coverage_ampitheatre, 4), // 106
    SAVE_RAW("coverage_colloseum", coverage_colloseum, 4), // 107
    SAVE_RAW("coverage_hospital", coverage_hospital, 4), // 108
    SAVE_RAW("coverage_hippodrome", coverage_hippodrome, 4), // 109
    SAVE_RAW("coverage_god_farm", coverage_god_farm, 4), // 110
    SAVE_RAW("coverage_god_ship", coverage_god_ship, 4), // 111
    SAVE_RAW("coverage_god_comm", coverage_god_comm, 4), // 112
    SAVE_RAW("coverage_god_war", coverage_god_war, 4), // 113
    SAVE_RAW("coverage_god_love", coverage_god_love, 4), // 114
    SAVE_RAW("coverage_oracle", coverage_oracle, 4), // 115
    SAVE_RAW("coverage_school", coverage_school, 4), // 116
    SAVE_RAW("coverage_library", coverage_library, 4), // 117
    SAVE_RAW("coverage_academy", coverage_academy, 4), // 118
    SAVE_RAW("coverage_hospital", coverage_hospital, 4), // 119
    SAVE_RAW("scenario_active", scenario_active, 1720), // 120
    SAVE_RAW("mission_end_year", mission_end_year, 4), // 121
    SAVE_RAW("quake_year", quake_year, 4), // 122
    SAVE_RAW("quake_month", quake_month, 4), // 123
    SAVE_RAW("quake_state", quake_state, 4), // 124
    SAVE_RAW("quake_steps", quake_steps, 4), // 125
    SAVE_RAW("quake_max_steps", quake_max_steps, 4), // 126
    SAVE_RAW("quake_step_delay", quake_step_delay, 4), // 127
    SAVE_RAW("quake_ticks", quake_ticks, 4), // 128
    SAVE_RAW("quake_branches", quake_branches, 32), // 129
    SAVE_RAW("dated_event_state", dated_event_state, 4), // 130
    SAVE_PACKED("city_messages", city_messages, 16000), // 131
    SAVE_RAW("city_message_sequence", city_message_sequence, 4), // 132
    SAVE_RAW("city_message_count", city_message_count, 4), // 133
    SAVE_RAW("last_posted_message", last_posted_message, 4), // 134
    SAVE_RAW("population_milestones", population_milestones, 10), // 135
    SAVE_RAW("riots_total", hazard_totals, 80), // 136
    SAVE_RAW("message_cooldowns", message_cooldowns, 80), // 137
    SAVE_RAW("burning_ruins_count", burning_ruins_count, 4), // 138
    SAVE_RAW("fire_spread_value", wind_direction, 4), // 139
    SAVE_RAW("figure_serial", figure_serial, 4), // 140
    SAVE_RAW("career_favour", settings.career_favour, 4), // 141
    SAVE_RAW("career_savings", settings.career_savings, 4), // 142
    SAVE_RAW("career_rank", settings.career_rank, 4), // 143
    SAVE_PACKED("invasion_warnings", invasion_warnings, 3232), // 144
    SAVE_RAW("game_type", settings.custom_play, 4), // 145
    SAVE_RAW("amb_channels", amb_channels, 8960), // 146
    SAVE_RAW("last_building", last_building, 4), // 147
    SAVE_RAW("traders", traders, 4800), // 148
    SAVE_RAW("trader_next", trader_next, 4), // 149
    SAVE_PACKED("burning_ruins", burning_ruins, 1000), // 150
    SAVE_PACKED("building_list", save_held.building_list, 1000), // 151
    SAVE_PACKED("house_list", house_list, 4000), // 152
    SAVE_RAW("tutorial_first_fire", tutorial_first_fire, 4), // 153
    SAVE_RAW("tutorial_first_riot", tutorial_first_riot, 4), // 154
    SAVE_RAW("tutorial_first_collapse", tutorial_first_collapse, 4), // 155
    SAVE_RAW("tutorial_granary_filled", tutorial_granary_filled, 4), // 156
    SAVE_RAW("tutorial_population_250", tutorial_population_250, 4), // 157
    SAVE_RAW("tutorial_goal_reached", tutorial_goal_reached, 4), // 158
    SAVE_RAW("tutorial_population_450", tutorial_population_450, 4), // 159
    SAVE_RAW("tutorial_goods_stored", tutorial_goods_stored, 4), // 160
    SAVE_RAW("count_mil_acad", count_mil_acad, 4), // 161
    SAVE_RAW("count_mil_acad_working", count_mil_acad_working, 4), // 162
    SAVE_RAW("count_barracks", count_barracks, 4), // 163
    SAVE_RAW("count_barracks_working", count_barracks_working, 4), // 164
    SAVE_RAW("army_formations_alive", army_formations_alive, 4), // 165
    SAVE_RAW("army_soldiers_alive", army_soldiers_alive, 4), // 166
    SAVE_RAW("legion_formations_alive", legion_formations_alive, 4), // 167
    SAVE_RAW("legion_strength", legion_strength, 4), // 168
    SAVE_RAW("army_update_count", army_update_count, 4), // 169
    SAVE_RAW("storage_settings", storage_settings, 6400), // 170
    SAVE_RAW("count_art_pit", count_art_pit, 4), // 171
    SAVE_RAW("count_art_pit_working", count_art_pit_working, 4), // 172
    SAVE_RAW("count_glad_pit", count_glad_pit, 4), // 173
    SAVE_RAW("count_glad_pit_working", count_glad_pit_working, 4), // 174
    SAVE_RAW("count_lion_pit", count_lion_pit, 4), // 175
    SAVE_RAW("count_lion_pit_working", count_lion_pit_working, 4), // 176
    SAVE_RAW("count_char_pit", count_char_pit, 4), // 177
    SAVE_RAW("count_char_pit_working", count_char_pit_working, 4), // 178
    SAVE_RAW("count_market", count_market, 4), // 179
    SAVE_RAW("count_market_working", count_market_working, 4), // 180
    SAVE_RAW("count_resevoir", count_resevoir, 4), // 181
    SAVE_RAW("count_resevoir_watered", count_resevoir_watered, 4), // 182
    SAVE_RAW("count_fountain", count_fountain, 4), // 183
    SAVE_RAW("count_fountain_watered", count_fountain_watered, 4), // 184
    SAVE_RAW("tutorial_goods_stored_year", tutorial_goods_stored_year, 4), // 185
    SAVE_RAW("revolt_year", revolt_year, 4), // 186
    SAVE_RAW("revolt_month", revolt_month, 4), // 187
    SAVE_RAW("revolt_end_month", revolt_end_month, 4), // 188
    SAVE_RAW("revolt_state", revolt_state, 4), // 189
    SAVE_PACKED("route_limits", route_limits, 1280), // 190
    SAVE_PACKED("route_traded", route_traded, 1280), // 191
    SAVE_RAW("sentry_request_countdown", sentry_request_countdown, 4), // 192
    SAVE_RAW("building_creation_counter", building_creation_counter, 4), // 193
    SAVE_RAW("reserved_194", save_held.reserved_194, 4), // 194
    SAVE_RAW("routings_land", routings_land, 4), // 195
    SAVE_RAW("routings", routings, 4), // 196
    SAVE_RAW("reserved_197", save_held.reserved_197, 4), // 197
    SAVE_RAW("count_small_temple_farm_working", count_small_temple_farm_working, 4), // 198
    SAVE_RAW("count_small_temple_ship_working", count_small_temple_ship_working, 4), // 199
    SAVE_RAW("count_small_temple_comm_working", count_small_temple_comm_working, 4), // 200
    SAVE_RAW("count_small_temple_war_working", count_small_temple_war_working, 4), // 201
    SAVE_RAW("count_small_temple_love_working", count_small_temple_love_working, 4), // 202
    SAVE_RAW("count_large_temple_farm_working", count_large_temple_farm_working, 4), // 203
    SAVE_RAW("count_large_temple_ship_working", count_large_temple_ship_working, 4), // 204
    SAVE_RAW("count_large_temple_comm_working", count_large_temple_comm_working, 4), // 205
    SAVE_RAW("count_large_temple_war_working", count_large_temple_war_working, 4), // 206
    SAVE_RAW("count_large_temple_love_working", count_large_temple_love_working, 4), // 207
    SAVE_RAW("army_tracking.lead_formation", army_tracking.lead_formation, 100), // 208
    SAVE_RAW("army_tracking.lead_x", army_tracking.lead_x, 100), // 209
    SAVE_RAW("army_tracking.lead_y", army_tracking.lead_y, 100), // 210
    SAVE_RAW("army_tracking.lead_layout", army_tracking.lead_layout, 100), // 211
    SAVE_RAW("army_tracking.target_x", army_tracking.target_x, 100), // 212
    SAVE_RAW("army_tracking.target_y", army_tracking.target_y, 100), // 213
    SAVE_RAW("army_tracking.target_building", army_tracking.target_building, 100), // 214
    SAVE_RAW("army_tracking.formations_seen", army_tracking.formations_seen, 100), // 215
    SAVE_RAW("army_tracking.defence_weak", army_tracking.defence_weak, 100), // 216
    SAVE_RAW("entry_flag_x", entry_flag_x, 4), // 217
    SAVE_RAW("entry_flag_y", entry_flag_y, 4), // 218
    SAVE_RAW("exit_flag_x", exit_flag_x, 4), // 219
    SAVE_RAW("exit_flag_y", exit_flag_y, 4), // 220
    SAVE_RAW("invasion_counter", invasion_counter, 2), // 221
    SAVE_RAW("building_counter_222", save_held.building_counter_222, 4), // 222
    SAVE_RAW("building_lost_count", building_lost_count, 4), // 223
    SAVE_RAW("map_name", save_map_name, 65), // 224
    SAVE_RAW("camera_bookmarks", camera_bookmarks, 32), // 225
    SAVE_RAW("tutorial_first_plague", tutorial_first_plague, 4), // 226
    SAVE_RAW("entry_flag_offset", entry_flag_offset, 4), // 227
    SAVE_RAW("exit_flag_offset", exit_flag_offset, 4), // 228
    SAVE_RAW("career_mission_savings", settings.career_mission_savings, 400), // 229
    SAVE_RAW("reserved_tail[0]", save_held.reserved_tail[0], 4), // 230
    SAVE_RAW("reserved_tail[1]", save_held.reserved_tail[1], 4), // 231
    SAVE_RAW("reserved_tail[2]", save_held.reserved_tail[2], 4), // 232
    SAVE_RAW("reserved_tail[3]", save_held.reserved_tail[3], 4), // 233
    SAVE_RAW("reserved_tail[4]", save_held.reserved_tail[4], 4), // 234
    SAVE_RAW("reserved_tail[5]", save_held.reserved_tail[5], 4), // 235
    SAVE_RAW("reserved_tail[6]", save_held.reserved_tail[6], 4), // 236
    SAVE_RAW("reserved_tail[7]", save_held.reserved_tail[7], 4), // 237
    SAVE_RAW("reserved_tail[8]", save_held.reserved_tail[8], 4), // 238
    SAVE_RAW("reserved_tail[9]", save_held.reserved_tail[9], 4), // 239
    SAVE_RAW("reserved_tail[10]", save_held.reserved_tail[10], 4), // 240
    SAVE_RAW("reserved_tail[11]", save_held.reserved_tail[11], 4), // 241
    SAVE_RAW("reserved_tail[12]", save_held.reserved_tail[12], 4), // 242
    SAVE_RAW("reserved_tail[13]", save_held.reserved_tail[13], 4), // 243
    SAVE_RAW("reserved_tail[14]", save_held.reserved_tail[14], 4), // 244
    SAVE_RAW("reserved_tail[15]", save_held.reserved_tail[15], 4), // 245
    SAVE_RAW("reserved_tail[16]", save_held.reserved_tail[16], 4), // 246
    SAVE_RAW("reserved_tail[17]", save_held.reserved_tail[17], 4), // 247
    SAVE_RAW("reserved_tail[18]", save_held.reserved_tail[18], 4), // 248
    SAVE_RAW("reserved_tail[19]", save_held.reserved_tail[19], 4), // 249
    SAVE_RAW("reserved_tail[20]", save_held.reserved_tail[20], 4), // 250
    SAVE_RAW("reserved_tail[21]", save_held.reserved_tail[21], 4), // 251
    SAVE_RAW("reserved_tail[22]", save_held.reserved_tail[22], 4), // 252
    SAVE_RAW("reserved_tail[23]", save_held.reserved_tail[23], 4), // 253
    SAVE_RAW("reserved_tail[24]", save_held.reserved_tail[24], 4), // 254
    SAVE_RAW("reserved_tail[25]", save_held.reserved_tail[25], 4), // 255
    SAVE_RAW("reserved_tail[26]", save_held.reserved_tail[26], 4), // 256
    SAVE_RAW("reserved_tail[27]", save_held.reserved_tail[27], 4), // 257
    SAVE_RAW("reserved_tail[28]", save_held.reserved_tail[28], 4), // 258
    SAVE_RAW("reserved_tail[29]", save_held.reserved_tail[29], 4), // 259
    SAVE_RAW("reserved_tail[30]", save_held.reserved_tail[30], 4), // 260
    SAVE_RAW("reserved_tail[31]", save_held.reserved_tail[31], 4), // 261
    SAVE_RAW("reserved_tail[32]", save_held.reserved_tail[32], 4), // 262
    SAVE_RAW("reserved_tail[33]", save_held.reserved_tail[33], 4), // 263
    SAVE_RAW("reserved_tail[34]", save_held.reserved_tail[34], 4), // 264
    SAVE_RAW("reserved_tail[35]", save_held.reserved_tail[35], 4), // 265
    SAVE_RAW("reserved_tail[36]", save_held.reserved_tail[36], 4), // 266
    SAVE_RAW("reserved_tail[37]", save_held.reserved_tail[37], 4), // 267
    SAVE_RAW("reserved_tail[38]", save_held.reserved_tail[38], 4), // 268
    SAVE_RAW("reserved_tail[39]", save_held.reserved_tail[39], 4), // 269
    SAVE_RAW("reserved_tail[40]", save_held.reserved_tail[40], 4), // 270
    SAVE_RAW("reserved_tail[41]", save_held.reserved_tail[41], 4), // 271
    SAVE_RAW("reserved_tail[42]", save_held.reserved_tail[42], 4), // 272
    SAVE_RAW("reserved_tail[43]", save_held.reserved_tail[43], 4), // 273
    SAVE_RAW("reserved_tail[44]", save_held.reserved_tail[44], 4), // 274
    SAVE_RAW("reserved_tail[45]", save_held.reserved_tail[45], 4), // 275
    SAVE_RAW("reserved_tail[46]", save_held.reserved_tail[46], 4), // 276
    SAVE_RAW("reserved_tail[47]", save_held.reserved_tail[47], 4), // 277
    SAVE_RAW("reserved_tail[48]", save_held.reserved_tail[48], 4), // 278
    SAVE_RAW("reserved_tail[49]", save_held.reserved_tail[49], 4), // 279
    SAVE_RAW("reserved_tail[50]", save_held.reserved_tail[50], 4), // 280
    SAVE_RAW("reserved_tail[51]", save_held.reserved_tail[51], 4), // 281
    SAVE_RAW("reserved_tail[52]", save_held.reserved_tail[52], 4), // 282
    SAVE_RAW("reserved_tail[53]", save_held.reserved_tail[53], 4), // 283
    SAVE_RAW("reserved_tail[54]", save_held.reserved_tail[54], 4), // 284
    SAVE_RAW("reserved_tail[55]", save_held.reserved_tail[55], 4), // 285
    SAVE_RAW("reserved_tail[56]", save_held.reserved_tail[56], 4), // 286
    SAVE_RAW("reserved_tail[57]", save_held.reserved_tail[57], 4), // 287
    SAVE_RAW("reserved_tail[58]", save_held.reserved_tail[58], 4), // 288
    SAVE_RAW("reserved_tail[59]", save_held.reserved_tail[59], 4), // 289
    SAVE_RAW("reserved_tail[60]", save_held.reserved_tail[60], 4), // 290
    SAVE_RAW("reserved_tail[61]", save_held.reserved_tail[61], 4), // 291
    SAVE_RAW("reserved_tail[62]", save_held.reserved_tail[62], 4), // 292
    SAVE_RAW("reserved_tail[63]", save_held.reserved_tail[63], 4), // 293
    SAVE_RAW("reserved_tail[64]", save_held.reserved_tail[64], 4), // 294
    SAVE_RAW("reserved_tail[65]", save_held.reserved_tail[65], 4), // 295
    SAVE_RAW("reserved_tail[66]", save_held.reserved_tail[66], 4), // 296
    SAVE_RAW("reserved_tail[67]", save_held.reserved_tail[67], 4), // 297
    SAVE_RAW("reserved_tail[68]", save_held.reserved_tail[68], 4), // 298
};
static_assert(std::size(save_game_blocks) == SAVE_GAME_BLOCKS);

// Adds up the lengths in memory, compressed rows included at their full size, with no padding
// between rows. Being constexpr, one function serves both the compile-time check below and the
// call at run time.
static constexpr size_t saveRawTotal() {
  size_t n = 0;
  for (const save_block& b : save_game_blocks)
    n += b.length;
  return n;
}
// The largest file the table allows for: each uncompressed row counts its length, each compressed
// one its length plus 4. Thus route_limits counts 1284 bytes for its 1280, and the 27 compressed
// rows together put this total 108 bytes above the raw one. The figure is a true maximum only as
// long as a compressed block takes no more than 4 bytes beyond its raw length in the file.
static constexpr size_t saveMaxFileTotal() {
  size_t n = 0;
  for (const save_block& b : save_game_blocks)
    n += b.length + (b.compressed ? 4 : 0);
  return n;
}
// Tests each row for a usable length. Zero is refused because that is what a row has when it is
// left out: the table is declared with SAVE_GAME_BLOCKS entries, and entries without an
// initialiser are filled with zeros. The upper limit keeps a row within SAVE_BLOCK_MAX; the
// largest at present is route_directions with 300,000 bytes.
static constexpr bool saveRowsBounded() {
  for (const save_block& b : save_game_blocks)
    if (b.length == 0 || b.length > (uint32_t)SAVE_BLOCK_MAX)
      return false;
  return true;
}
static_assert(saveRowsBounded(), "every row holds 1..600,000 bytes");
// Ties the constant to the table, so a changed row length has to be followed by a changed constant
// before the code builds again. Equality also means the scratch size has no room for padding
// between rows.
static_assert(saveRawTotal() == SAVE_SCRATCH_BYTES);
// The same tie for the file's upper size. Switching a row between SAVE_RAW and SAVE_PACKED moves
// this sum by 4 bytes and leaves the raw one alone.
static_assert(saveMaxFileTotal() == SAVE_FILE_MAX_BYTES);

// The two constexpr sums are static to this source file; these wrappers give their results to
// other modules without exposing them.
size_t saveGameRawBytes() { return saveRawTotal(); }
size_t saveGameMaxFileBytes() { return saveMaxFileTotal(); }

// Zeroes every held word at once. The rows point into save_held, so without this the reserved
// words and counters of a game loaded earlier would be written into the next save of a different
// game. It must not run between a load and the save that should carry those words on.
void saveClearHeld() { std::memset(&save_held, 0, sizeof(save_held)); }

// Puts the player's name from the settings into its place in row 25. Like saveStageRows it only
// prepares the global, so it has to come before the rows are gathered.
void saveCopyPlayerName() {
  char* name = reinterpret_cast<char*>(save_name_block) + SAVE_NAME_OFFSET;
  // What is left of the block after the offset, closing zero included, so a name can have at most
  // room - 1 characters.
  const size_t room = SAVE_NAME_BLOCK_SIZE - SAVE_NAME_OFFSET;
  // Clears the whole field first, because the print below writes only up to its closing zero.
  // Without it, a 3-letter name put over a 9-letter one would leave the last 5 letters of the old
  // name behind in the file.
  std::memset(name, 0, room);
  // The precision stops the read at the end of player_name even if that array is full and has no
  // closing zero. The room limits the write: a longer name is cut, and the result is always closed
  // with a zero.
  std::snprintf(name, room, "%.*s", (int)sizeof(settings.player_name), settings.player_name);
}

// Copies the map name from its text field to the global that row 224 stores. Later edits of the
// text field do not reach the row until this runs again.
void saveStageRows() {
  // Makes sure at compile time that the copy below fits. With 65 bytes in the row, the text field
  // can have at most 64, so at least one byte stays zero behind it.
  static_assert(sizeof(save_map_name) > sizeof(text_field_map_name));
  // The row is longer than the text field, and the copy leaves its tail alone; the tail is zeroed
  // here so that it has the same content in every save.
  std::memset(save_map_name, 0, sizeof(save_map_name));
  // Takes the full array, not just the text, so any bytes behind the text's closing zero are
  // copied too.
  std::memcpy(save_map_name, text_field_map_name, sizeof(text_field_map_name));
  // Overwrites the last copied byte, so the name is closed even when the text field was filled to
  // its end. A field of 64 bytes would thus give at most 63 characters.
  save_map_name[sizeof(text_field_map_name) - 1] = 0;
}
