// mil_battle.cpp: distant battles: the enemy's march on the battle city, the legions sent
// against it, the outcome by strength, their return and the recapture of a lost city.
#include "figures/mil.h"

#include "editor/ed.h"
#include "figures/form.h"
#include "sim/city.h"
#include "sim/emp.h"
#include "sim/msg.h"
#include "sim/scn.h"
#include "sim/sim.h"
#include "ui/side_build.h"

// Runs a battle away from the city as a chain of monthly countdowns in the city record.
// milDistantBattleMonthly drives it: milStartBattles sets the enemy's countdown, milArmiesMarch
// turns the months left into steps on the two routes, and milEnemyArrives settles the outcome at
// zero. The legions' return is counted down next, then the recapture of a lost city. The routes
// must be numbered beforehand, since short ones start no battle, and milFindBattleCity must have
// filled battle_city for the city to change hands.
constexpr int32_t EMPIRE_OBJECT_ARMY_ROUTE = 6;
constexpr int32_t EMPIRE_OBJECT_ENEMY_ROUTE = 7;
constexpr uint8_t CITY_KIND_NO_TRADE = 4;
constexpr uint8_t CITY_KIND_BATTLE = 5;
constexpr uint8_t BATTLE_ENEMY_MONTHS = 24;
constexpr uint8_t BATTLE_RECAPTURE_MONTHS = 24;
constexpr int32_t BATTLE_ROUTE_MIN = 5;   // both routes need more than 4 steps
constexpr uint8_t BATTLE_ARMY_LATE = 2;   // legions further away than this arrive too late

enum battle_message : int32_t {
  MESSAGE_BATTLE_REQUEST = 30,
  MESSAGE_BATTLE_NO_LEGIONS = 84,
  MESSAGE_BATTLE_TOO_LATE = 85,
  MESSAGE_BATTLE_LOST = 86,
  MESSAGE_BATTLE_WON = 87,
  MESSAGE_LEGIONS_HOME_CITY_LOST = 88,
  MESSAGE_LEGIONS_HOME = 89,
  MESSAGE_BATTLE_CITY_RECAPTURED = 90,
};

// The emperor's favour within 0..100.
static void milChangeFavour(int32_t delta) {
  city_record& c = cityPlayed();
  int32_t f = c.rating_favour + delta;
  // A favour of 30 changed by -50 gives 0, not -20.
  c.rating_favour = f < 0 ? 0 : f > 100 ? 100 : f;
}

static void milPopup(int32_t message, int32_t param2) { milPostMessage(message, 0, param2, 1); }

// ============================================================================
// Routes and the battle city
// ============================================================================

// Numbers the objects of the kind 1, 2, 3 ... and returns their count.
static uint8_t milNumberRoute(int32_t kind) {
  // Objects are numbered as the scan meets them, so their order in the table is their order along
  // the route. Step and count stop at 255 because both are bytes.
  int32_t n = 0;
  for (empire_object& o : empire_objects)
    if (o.in_use && o.kind == kind) {
      n++;
      o.path_step = static_cast<uint8_t>(n > 255 ? 255 : n);
    }
  return static_cast<uint8_t>(n > 255 ? 255 : n);
}

void milNumberRomanRoute(int32_t active) {
  uint8_t n = milNumberRoute(EMPIRE_OBJECT_ARMY_ROUTE);
  (active ? scenario_active : scenario_edit).army_route_length = n;
}

void milNumberEnemyRoute(int32_t active) {
  uint8_t n = milNumberRoute(EMPIRE_OBJECT_ENEMY_ROUTE);
  (active ? scenario_active : scenario_edit).enemy_route_length = n;
}

void milFindBattleCity() {
  city_record& c = cityPlayed();
  // Cleared first, so a map without a battle city leaves 0 and the two functions below change
  // nothing.
  c.battle_city = 0;
  for (int32_t i = 0; i < EMP_OBJECTS; i++) {
    const empire_object& o = empire_objects[i];
    if (o.in_use && o.kind == EMPIRE_OBJECT_CITY && o.city_kind == CITY_KIND_BATTLE) {
      c.battle_city = static_cast<uint8_t>(i);
      return;
    }
  }
}

void milLoseBattleCity() {
  int32_t city = cityPlayed().battle_city;
  if (city > 0 && city < EMPIRE_CITY_COUNT)
    empire_cities[city].city_kind = CITY_KIND_NO_TRADE;
}

void milRestoreBattleCity() {
  int32_t city = cityPlayed().battle_city;
  if (city > 0 && city < EMPIRE_CITY_COUNT)
    empire_cities[city].city_kind = CITY_KIND_BATTLE;
}

// ============================================================================
// The battle
// ============================================================================

int milResolveDistantBattle() {
  const city_record& c = cityPlayed();
  int32_t army = c.battle_army_strength, enemy = c.battle_enemy_strength;
  if (army < enemy) {
    formLegionsBattleLosses(100);
    return 0;
  }
  // The surplus as a percentage of the legions' own strength, rounded down. With 80 against 60 it
  // is 20 * 100 / 80 = 25, no longer below 25, so the losses are 25. Equal strengths win with
  // losses of 70. The test of army avoids dividing by zero when both are 0.
  int32_t margin = army > 0 ? (army - enemy) * 100 / army : 0;
  int32_t losses = margin < 10 ? 70 : margin < 25 ? 50 : margin < 50 ? 25 : margin < 75 ? 15 : margin < 100 ? 10 : 5;
  formLegionsBattleLosses(losses);
  return 1;
}

// A type-4 list entry due this month starts a battle when the routes are long enough and no
// battle is under way.
static void milStartBattles() {
  const scenario& s = scenario_active;
  for (int32_t i = 0; i < SCN_INVASIONS; i++) {
    if (s.invasion_type[i] != INVASION_TYPE_DISTANT_BATTLE || year != s.start_year + s.invasion_year[i] ||
        month != s.invasion_month[i])
      continue;
    city_record& c = cityPlayed();
    if (s.army_route_length < BATTLE_ROUTE_MIN || s.enemy_route_length < BATTLE_ROUTE_MIN)
      continue;
    // A battle that falls due while another, its return march or its recapture is running is
    // dropped: its date matches in one month only.
    if (c.battle_enemy_months || c.battle_return_months || c.battle_army_months || c.battle_recapture_months)
      continue;
    milPopup(MESSAGE_BATTLE_REQUEST, 0);
    c.battle_enemy_step = 1;
    c.battle_army_step = 1;
    // The same month-end call already takes one off, so the enemy arrives 23 month ends after the
    // request.
    c.battle_enemy_months = BATTLE_ENEMY_MONTHS;
    c.battle_enemy_strength = static_cast<uint8_t>(s.invasion_amount[i]);
    c.battle_return_months = 0;
    c.battle_army_months = 0;
    c.battles_begun += 1;
  }
}

// The enemy reaches the battle city.
static void milEnemyArrives() {
  city_record& c = cityPlayed();
  if (c.battle_army_months == 0) {
    milPopup(MESSAGE_BATTLE_NO_LEGIONS, 0);
    milChangeFavour(-50);
    milLoseBattleCity();
    c.battle_recapture_months = BATTLE_RECAPTURE_MONTHS;
  } else if (c.battle_army_months > BATTLE_ARMY_LATE) {
    milPopup(MESSAGE_BATTLE_TOO_LATE, 0);
    milChangeFavour(-25);
    milLoseBattleCity();
    // The way back takes one month per step marched. These legions did not fight, so no losses are
    // applied.
    c.battle_return_months = c.battle_army_step;
    c.battle_recapture_months = BATTLE_RECAPTURE_MONTHS;
  } else if (milResolveDistantBattle()) {
    milPopup(MESSAGE_BATTLE_WON, 0);
    milChangeFavour(25);
    c.battles_won += 1;
    c.battle_victories_counted += 1;
    sideUpdateBuildAvailability();
    c.battle_recapture_months = 0;
    c.battle_return_months = c.battle_army_step;
  } else {
    milPopup(MESSAGE_BATTLE_LOST, 0);
    milChangeFavour(-10);
    milLoseBattleCity();
    c.battle_recapture_months = BATTLE_RECAPTURE_MONTHS;
    c.battle_army_step = 0;
  }
  c.battle_enemy_months = 0;
  c.battle_enemy_step = 0;
  c.battle_army_months = 0;
}

// Both armies advance one month along their routes on the empire map.
static void milArmiesMarch() {
  city_record& c = cityPlayed();
  const scenario& s = scenario_active;
  int32_t enemy_len = s.enemy_route_length, army_len = s.army_route_length;
  int32_t months = c.battle_enemy_months;
  // The step follows from the months left. On a route of 10 the enemy waits at step 1 until 10
  // months remain, stands at 2 with 9 left and at 10 with 1 left.
  c.battle_enemy_step = static_cast<uint8_t>(months >= enemy_len ? 1 : enemy_len - months + 1);
  if (c.battle_army_months < 1)
    return;
  // Legions with more steps to go than the enemy gain two months instead of one. On a route of 8,
  // 5 months left become 3, and the step 8 - 3 + 1 = 6.
  int32_t behind = (army_len - c.battle_army_step) > (enemy_len - c.battle_enemy_step);
  int32_t left = c.battle_army_months - (behind ? 2 : 1);
  // Held at 1 or more, since 0 would read as no legions sent when the enemy arrives.
  c.battle_army_months = static_cast<uint8_t>(left < 1 ? 1 : left);
  int32_t step = army_len - c.battle_army_months + 1;
  c.battle_army_step = static_cast<uint8_t>(step < 1 ? 1 : step);
  if (c.battle_army_step >= c.battle_enemy_step)
    c.battle_army_step = static_cast<uint8_t>(army_len);
}

void milDistantBattleMonthly() {
  if (editor_mode)
    return;
  milStartBattles();
  city_record& c = cityPlayed();
  // Only the first running counter is served each month end, so the recapture stands still while
  // legions return. After a late arrival at step 6 they need 6 months, and only then do the 24
  // months begin.
  if (c.battle_enemy_months > 0) {
    c.battle_enemy_months -= 1;
    if (c.battle_enemy_months == 0)
      milEnemyArrives();
    else
      milArmiesMarch();
  } else if (c.battle_return_months > 0) {
    c.battle_return_months -= 1;
    c.battle_army_step = c.battle_return_months;
    if (c.battle_return_months == 0) {
      // The recapture count has not started to fall here, so a non-zero value still tells that the
      // city was lost.
      milPopup(c.battle_recapture_months ? MESSAGE_LEGIONS_HOME_CITY_LOST : MESSAGE_LEGIONS_HOME, c.exit_grid_offset);
      c.battle_army_step = 0;
      formLegionsReturnFromBattle();
    }
  } else if (c.battle_recapture_months > 0) {
    c.battle_recapture_months -= 1;
    if (c.battle_recapture_months == 0) {
      milPopup(MESSAGE_BATTLE_CITY_RECAPTURED, 0);
      milRestoreBattleCity();
    }
  }
}
