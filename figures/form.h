// form.h: formations: legions of the city, invading armies and animal herds.
#pragma once

#include <cstddef>
#include <cstdint>

// One group of up to 16 figures (128 bytes; saved raw). Only the fields read so far are named;
// the rest of the record keeps its places as named padding.
struct formation {
  uint8_t in_use;          // +0  1 = record used, 0 = free
  uint8_t ruler;           // +1  owner: the city record index for legions, 0 for armies and herds
  uint8_t number;          // +2  legion: slot - 1
  uint8_t at_fort;         // +3  legion: 1 while stationed at its fort
  int16_t figure_type;     // +4  figure type of the members (legions: 11, 12 or 13)
  int16_t fort;            // +6  legion: building id of its fort
  uint8_t pad_08[38];      // +8
  uint8_t x;               // +46 current point x (first member's tile)
  uint8_t y;               // +47 current point y
  uint8_t deploy_x;        // +48 legion: point it was ordered to
  uint8_t deploy_y;        // +49
  uint8_t home_x;          // +50 legion: fort point; army: entry point; herd: its home point
  uint8_t home_y;          // +51
  uint8_t goal_x;          // +52 army: tile its members head for; herd: grazing point; formation 0: natives' target
  uint8_t goal_y;          // +53
  int16_t goal_building;   // +54 army: building attacked, 0 = a point
  int16_t standard;        // +56 legion: figure id of its standard
  uint8_t is_legion;       // +58 1 = legion of the city
  uint8_t pad_3b[11];      // +59
  int16_t herd_timer;      // +70 herd: updates since its last move; army: updates since creation
  uint8_t pad_48[22];      // +72
  uint8_t wavering;        // +94 updates spent at low morale
  uint8_t pad_5f[2];       // +95
  uint8_t is_herd;         // +97 1 = animal herd
  uint8_t enemy_kind;      // +98 army: the kind of enemy 0..11
  uint8_t pad_63[29];      // +99
};
static_assert(sizeof(formation) == 128);
static_assert(offsetof(formation, figure_type) == 4);
static_assert(offsetof(formation, fort) == 6);
static_assert(offsetof(formation, x) == 46);
static_assert(offsetof(formation, y) == 47);
static_assert(offsetof(formation, goal_x) == 52);
static_assert(offsetof(formation, goal_y) == 53);
static_assert(offsetof(formation, goal_building) == 54);
static_assert(offsetof(formation, standard) == 56);
static_assert(offsetof(formation, is_legion) == 58);
static_assert(offsetof(formation, herd_timer) == 70);
static_assert(offsetof(formation, wavering) == 94);
static_assert(offsetof(formation, is_herd) == 97);
static_assert(offsetof(formation, enemy_kind) == 98);

// Member place k of a formation stands at (point x + dx, point y + dy) of its layout's place k.
constexpr int FORMATION_LAYOUT_COUNT = 13;
constexpr int FORMATION_LAYOUT_PLACES = 16;
constexpr int FORMATION_LAYOUT_HERD = 9;
extern const int32_t formation_layouts[FORMATION_LAYOUT_COUNT][FORMATION_LAYOUT_PLACES][2];

constexpr int FORMATION_COUNT = 50;      // slot 0 is never a group
constexpr int FORMATION_LEGION_LAST = 6; // legions use slots 1..6
extern formation formations[FORMATION_COUNT];
extern int32_t legion_count; // legions in use; saved with the game
extern int32_t army_formations_alive; // invading armies with members; saved with the game

// Deletes formation id (its standard and its record); nothing for id 0 or a free record.
void formDelete(int32_t id);
// Creates the legion of a newly placed fort: the first free slot 1..49 becomes a legion of the
// played city whose soldiers are of the fort's sub_type. Returns the formation id, or 0 when every
// slot is in use (the fort then has no legion).
int32_t formCreateLegion(int32_t fort_id);
// Herds whose point lies within 6 tiles of (x, y) flee from it; construction calls it for the
// placed tile.
void formHerdsScatter(int32_t x, int32_t y);
// The weekly upkeep of a fort's legion: how many recruits it still needs.
void formUpdateRecruitNeed(int32_t fort_id);
// The barracks sends a soldier to a legion that needs one, from the road tile in map_query_x,
// map_query_y; 1 when one was sent.
int formRecruitSoldier(int32_t barracks_id);
// The barracks sends a sentry to a tower without one (while sentry_request_countdown is above
// 0), from the same road tile; 1 when one was sent.
int formRecruitSentry(int32_t barracks_id);

// 1 while the legion of formation id fights a distant battle (its standard is then not drawn);
// 0 for any other id. (Least form: no legion leaves for a distant battle yet.)
int formAtDistantBattle(int32_t id);
