// form.h: formations: the legions of the city, the invading armies and the animal herds: the
// 128-byte record and its table, the formation pass, morale and rout, legion orders and recruits,
// the armies' movement with the danger map, and the saved blocks of this module.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

// The records are saved and loaded byte for byte as one block.
static_assert(std::endian::native == std::endian::little, "formation records are stored little-endian");

// ---- the formation record: 128 bytes, little-endian, saved raw ----
struct formation {
  uint8_t in_use;            // +0   1 = record used, 0 = free
  uint8_t ruler;             // +1   owner: the city record index for legions, 0 for armies and herds
  uint8_t number;            // +2   legion: slot - 1; army or herd: slot - 10
  uint8_t at_fort;           // +3   legion: 1 while stationed at or ordered back to its fort
  int16_t figure_type;       // +4   figure type of the members (legions: 11, 12 or 13)
  int16_t fort;              // +6   legion: building id of its fort
  int16_t members[16];       // +8   member figure ids by place, 0 = empty; rebuilt by every recount
  uint8_t member_count;      // +40  members alive (recount; may exceed the 16 places)
  uint8_t member_max;        // +41  wanted members: 16 for legions, the herd's size for herds
  int16_t layout;            // +42  row of formation_layouts; legion: 6 while in attack mode
  int16_t morale;            // +44  0..the kind's cap
  uint8_t x;                 // +46  current point (first member's tile)
  uint8_t y;                 // +47
  uint8_t deploy_x;          // +48  legion: point it was ordered to
  uint8_t deploy_y;          // +49
  uint8_t home_x;            // +50  legion: fort ground's top-left tile; army: entry; herd: home
  uint8_t home_y;            // +51
  uint8_t goal_x;            // +52  army: tile its members head for; herd: grazing point;
  uint8_t goal_y;            // +53      formation 0: the natives' target
  int16_t goal_building;     // +54  army: building attacked, 0 = a point
  int16_t standard;          // +56  legion: figure id of its standard
  uint8_t is_legion;         // +58  1 = legion of the city
  uint8_t reserved_3b;       // +59
  int16_t attack_list;       // +60  army: row 0..3 of enemy_target_lists, 4 = a random row each time
  int16_t recruit_type;      // +62  legion: recruit need 0 none, 1 mounted, 2 javelin, 3 legionary
  int16_t trained;           // +64  legion: 1 after its soldiers passed the military academy
  int16_t damage_total;      // +66  members' damage summed (recount)
  int16_t damage_max_total;  // +68  members' maximum damage summed (recount)
  int16_t herd_timer;        // +70  herd: updates since its last move (50 scattered); army: updates since creation
  int16_t melee_timer;       // +72  6 when a member fought in this update, counts down
  int16_t attack_timer;      // +74  army: updates left in the attack phase
  int16_t gather_timer;      // +76  army: updates left in the gather phase
  int16_t hold_timer;        // +78  army: updates left in the hold phase
  int16_t army_index;        // +80  army: place among its invasion's formations this update, 0 = lead
  int16_t in_place;          // +82  legion: 1 when every member stands at its place
  int16_t fired_timer;       // +84  6 after a member threw or shot, counts down
  int16_t shot_timer;        // +86  6 after a member was hit by a missile, counts down
  int16_t shot_by;           // +88  formation whose missile hit it last
  int16_t saved_layout;      // +90  legion: layout restored after attack mode
  int16_t wrath_timer;       // +92  legion: 96 when the war god sent it away; blocks orders and recruits
  uint8_t wavering;          // +94  updates spent at morale 11..20 (counted at tick 5)
  uint8_t empire_service;    // +95  legion: 1 = chosen to serve in distant battles
  uint8_t at_distant_battle; // +96  legion: 1 while away at a distant battle
  uint8_t is_herd;           // +97  1 = animal herd
  uint8_t enemy_kind;        // +98  army: enemy kind 0..11
  uint8_t facing;            // +99  0, 2, 4 or 6, from its movement
  uint8_t last_x;            // +100 point at the last facing update
  uint8_t last_y;            // +101
  uint8_t facing_hold;       // +102 updates before the facing may change again
  uint8_t orientation;       // +103 army: direction 0..7 its invasion faces, from its entry edge
  uint8_t months_away;       // +104 legion: months away from its fort without fighting (cap 100)
  uint8_t routed;            // +105 updates spent at morale 10 or less (counted at tick 5)
  uint8_t invasion_slot;     // +106 army: index 0..24 of its invasion in army_tracking
  uint8_t herd_spawn_timer;  // +107 wolf herd: updates toward the next new wolf
  uint8_t flee_direction;    // +108 herd: direction 1..7 to flee in after a scare, 0 none
  uint8_t reserved_6d[17];   // +109
  int16_t invasion_id;       // +126 army: number shared by all formations of one invasion
};
static_assert(sizeof(formation) == 128);

constexpr int32_t FORMATION_COUNT = 50;         // slot 0 is never a group: only its goal is used
constexpr int32_t FORMATION_LEGION_LAST = 6;    // legions use slots 1..6
constexpr int32_t FORMATION_ARMY_FIRST = 10;    // armies and herds take slots from 10
constexpr int32_t FORMATION_MEMBERS = 16;       // places of a layout
constexpr int32_t FORMATION_LAYOUT_COUNT = 13;  // rows of formation_layouts
constexpr int32_t FORMATION_BLOCK_SIZE = FORMATION_COUNT * (int32_t)sizeof(formation); // 6,400 bytes saved
constexpr int32_t FORMATION_TIMER_FULL = 6;     // what a fight, a shot or a hit sets a timer to

// Layouts the code names.
enum formation_layout : int16_t {
  LAYOUT_TIGHT = 0,     // legionaries' shield wall: 2 x 2 core
  LAYOUT_LINE_X = 1,    // double line across x
  LAYOUT_LINE_Y = 2,    // double line across y
  LAYOUT_WIDE_X = 3,
  LAYOUT_WIDE_Y = 4,
  LAYOUT_MOP_UP = 5,    // legionaries' loose square
  LAYOUT_ATTACK = 6,    // legion in attack mode
  LAYOUT_AT_FORT = 7,   // the 4 x 4 square at the fort
  LAYOUT_TRIBE = 8,     // uprisings
  LAYOUT_HERD = 9,
  LAYOUT_NONE = 10,     // never stored: becomes 1 or 2
  LAYOUT_COLUMN = 11,
  LAYOUT_MOUNTED = 12,
};

// Place k of layout l stands at (point x + dx, point y + dy).
extern const int32_t formation_layouts[FORMATION_LAYOUT_COUNT][FORMATION_MEMBERS][2];

extern formation formations[FORMATION_COUNT];
extern int32_t formations_ever;          // highest formation id handed to a legion; saved
extern int32_t legion_count;             // legions in use; saved
extern int32_t last_legion_id;           // highest legion id in use; saved
extern int32_t legion_formations_alive;  // legions with members; saved
extern int32_t legion_strength;          // members of all legions, legionaries counted 1.5 times; saved
extern int32_t army_formations_alive;    // invading armies with members; saved
extern int32_t army_soldiers_alive;      // members of all armies; saved
extern int32_t formation_spot_x;         // result of formFindSpot (not saved)
extern int32_t formation_spot_y;

// 1 when id names a slot of the table (1..49).
inline int formIdValid(int32_t id) { return id > 0 && id < FORMATION_COUNT; }

// ============================================================================
// The table, the recount, morale and the pass (form.cpp)
// ============================================================================

// Zeroes the 50 records, formations_ever, last_legion_id and legion_count (new game).
void formClearAll();
// The legion of a newly placed fort: the first free slot 1..49 becomes a legion of the played
// city of the fort's sub_type with its standard. Returns the formation id, or 0 when every slot
// is in use (the fort then has no legion).
int32_t formCreateLegion(int32_t fort_id);
// An army or herd in the first free slot 10..49 with its home at (x, y); layout 10 becomes 1
// (orientation 0 or 4) or 2. Returns the id, or 0 when every slot is in use.
int32_t formCreateArmy(int32_t figure_type, int32_t layout, int32_t orientation, int32_t x, int32_t y);
// Deletes formation id with its standard and recounts the legions; nothing for id 0 or a free
// record.
void formDelete(int32_t id);
// Rebuilds every member list and the military counters from the figures; an army without
// members is freed.
void formRecountAll();
// Counts the legions and moves every formation's point to its first member.
void formUpdateLegionCount();
// The formation pass: rout_flag 0 at tick 5 (with the rout check), 1 at tick 29.
void formUpdateAll(int32_t rout_flag);
// Adds delta to the morale, clamped to 0..the kind's cap; returns the cap.
int32_t formChangeMorale(int32_t id, int32_t delta);
// The morale lost by a formation one of whose members just died (recounts first).
void formMoraleLoss(int32_t id);
// Month end: legions at their fort recover; legions away too long lose heart.
void formMoraleMonthly();
// The spot where the whole formation fits nearest (x, y), within 10 tiles: 1 with it in
// formation_spot_x, formation_spot_y, else 0.
int formFindSpot(int32_t id, int32_t x, int32_t y);
// The id of the n-th legion in slot order (1-based), 0 when there are fewer; the legions in use.
int32_t formLegionByIndex(int32_t n);
int32_t formLegionCount();
// 1 while the legion of formation id fights a distant battle (its standard is then not drawn);
// 0 for any other id.
int formAtDistantBattle(int32_t id);
// Grid offset of the point of the first army of that invasion, 0 when none (or at 0,0).
int32_t formInvasionTile(int32_t invasion_id);

// ============================================================================
// Herds and the figures of a scenario start (form_herd.cpp)
// ============================================================================

// Herds whose point lies within 6 tiles of (x, y) flee from it; construction calls it.
void formHerdsScatter(int32_t x, int32_t y);
// A move point for a herd d tiles from (x, y): 1 with it in map_query_x, map_query_y, else 0.
int formHerdFindMovePoint(int32_t id, int32_t quiet, int32_t x, int32_t y, int32_t d, int32_t flee);
// The herds' part of the formation pass.
void formUpdateHerds();
// Deletes every figure, resets the army tracking and places the 25 map flags off the map.
void figCreateMapFlags();
// The seagulls of the fishing points and the herds (not in the editor), and the flotsam at the
// river entry when wanted.
void figCreateAmbient(int32_t river_x, int32_t river_y, int32_t flotsam_wanted);

// ============================================================================
// Legions: recruits, orders, the legion pass, distant battles (form_legion.cpp)
// ============================================================================

// Square rings of radius 1..6 around a place, clockwise from north: entry n for n = 1..168.
constexpr int32_t PLACE_SPIRAL_COUNT = 169;
extern const int8_t place_spiral_offsets[PLACE_SPIRAL_COUNT][2];

// The weekly upkeep of a fort's legion: its recruit need, and surplus members sent away.
void formUpdateRecruitNeed(int32_t fort_id);
// The barracks sends a soldier to the legion that needs one most, from the road tile in
// map_query_x, map_query_y; 1 when one was sent.
int formRecruitSoldier(int32_t barracks_id);
// The barracks sends a sentry to a tower without one (while sentry_request_countdown is above
// 0), from the same road tile; 1 when one was sent.
int formRecruitSentry(int32_t barracks_id);
// 1 when any legion has a recruit need.
int formAnyLegionNeedsRecruits();
// Orders the legion to (x, y); ignored when the walker flood does not reach it, it is the
// legion's point, or the war god holds the legion.
void formLegionMoveTo(int32_t x, int32_t y, int32_t legion_id);
// Orders the legion back to its fort (same refusals).
void formLegionReturnToFort(int32_t legion_id);
// The legions' part of the formation pass (slots 1..6).
void formLegionUpdate();
// The war god's wrath: the strongest legion leaves the city. 1 when one left.
int formLegionStrongestLeaves();
// Distant battles: send the marked legions, apply the losses in percent, bring them home.
void formLegionsDepartForBattle();
void formLegionsBattleLosses(int32_t percent);
void formLegionsReturnFromBattle();

// ============================================================================
// Armies and the danger map (form_army.cpp)
// ============================================================================

constexpr int32_t ARMY_TRACKING_SLOTS = 25; // invasions 0..19 of the list, 23 and 24 unscheduled

// What the army update knows of each invasion: nine arrays of 25 values, saved in this order.
struct army_tracking_block {
  int32_t lead_formation[ARMY_TRACKING_SLOTS];  // first formation met in this update, 0 none yet
  int32_t lead_x[ARMY_TRACKING_SLOTS];
  int32_t lead_y[ARMY_TRACKING_SLOTS];
  int32_t lead_layout[ARMY_TRACKING_SLOTS];
  int32_t target_x[ARMY_TRACKING_SLOTS];
  int32_t target_y[ARMY_TRACKING_SLOTS];
  int32_t target_building[ARMY_TRACKING_SLOTS]; // 0 when the target is a point
  int32_t formations_seen[ARMY_TRACKING_SLOTS];
  int32_t defence_weak[ARMY_TRACKING_SLOTS];    // 1 once the armies outnumbered twice the legions
};
static_assert(sizeof(army_tracking_block) == 900);
extern army_tracking_block army_tracking;
extern int32_t army_update_count; // army updates since the danger map was rebuilt (0..4); saved

// The armies' part of the formation pass.
void formArmyUpdate();
// Zeroes the tracking (all but formations_seen), the army and legion counters and the update
// count (scenario start).
void formArmyTrackingReset();
// Steps of the army update on one formation.
void formArmyChooseTarget(int32_t id);
void formArmyPathPoint(int32_t id);
void formRegroup(int32_t id);
// Formation 0's goal: the building nearest the natives' meeting point that they attack.
void formNativesChooseTarget(int32_t id);
// The war god's blessing strikes down the invaders counted in city_record.enemies_to_remove.
void formRemoveEnemiesBlessing();
// Rebuilds map_danger from the legions in slots 1..6.
void formUpdateDanger();
void formAddDangerSquare(int32_t x, int32_t y, int32_t radius, int32_t amount);
// The highest danger within the radius among tiles the last land flood reached: 1 with the tile
// in map_query_x, map_query_y when it is at least 1, else 0.
int formFindDangerPeak(int32_t x, int32_t y, int32_t radius);

// ============================================================================
// The saved blocks (form_block.cpp)
// ============================================================================

// Writes the 50 records as the 6,400-byte block of a saved game.
void formWriteBlock(uint8_t* out);
// Checks a formations block read from a file: its size, every index in range (figure type,
// fort, members, standard, layouts, goal building, shot_by, invasion slot, enemy kind, attack
// list, directions), no figure listed twice, free records all zero (record 0 keeps only its
// goal). 1 when it may be used, 0 after one log line naming the first bad record and field.
int formCheckBlock(const uint8_t* data, size_t size);
// formCheckBlock, then the records replace the table. 0, table untouched, when it fails.
int formReadBlock(const uint8_t* data, size_t size);
// The same for the 900-byte army tracking block.
int formCheckTrackingBlock(const uint8_t* data, size_t size);
int formReadTrackingBlock(const uint8_t* data, size_t size);
