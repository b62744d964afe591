// god.cpp: the gods' moods and their targets, wrath, blessings and curses, the gods-angry
// message, and the festivals.
#include "sim/god.h"

#include <cstring>

#include "engine/sys_settings.h"
#include "engine/util.h"
#include "figures/fig.h"
#include "figures/form.h"
#include "figures/mil.h"
#include "sim/city.h"
#include "sim/city_count.h"
#include "sim/city_health.h"
#include "sim/ind.h"
#include "sim/msg.h"
#include "sim/sim.h"

// The pivot of the whole system: a mood at or above it clears wrath, a mood above it lets the
// minor curse come again, and a mood below it lets the blessing come again.
constexpr int32_t GOD_MOOD_NEUTRAL = 50;
constexpr int32_t GOD_WRATH_MAX = 50;
constexpr int32_t GOD_MINOR_WRATH = 20;     // wrath at which the minor curse may strike
constexpr int32_t GOD_MAJOR_WRATH = 50;     // wrath at which the major curse may strike
constexpr int32_t GOD_HONOURED_MONTHS = 3;  // no curse within this many months of a festival
constexpr int32_t GOD_FESTIVAL_MONTHS_MAX = 40;
constexpr int32_t GODS_ANGRY_COOLDOWN = 20; // months before the gods-angry message again
constexpr int32_t FESTIVAL_COOLDOWN = 12;

void godReset() {
  // cityInit runs before a game sets city_index, so the reset names the played record itself.
  city_record& c = city_records[CITY_PLAYED];
  for (int g = 0; g < GOD_COUNT; g++) {
    c.god_target_mood[g] = GOD_MOOD_NEUTRAL;
    c.god_mood[g] = GOD_MOOD_NEUTRAL;
    c.god_wrath[g] = 0;
    c.god_blessing_done[g] = 0;
    c.god_small_curse_done[g] = 0;
    c.god_months_since_festival[g] = 0;
  }
  std::memset(c.reserved_17005, 0, sizeof(c.reserved_17005));
  c.gods_angry_cooldown = 0;
}

// ============================================================================
// Target moods, moods and wrath
// ============================================================================

// The god whose value is strictly the highest (most 1) or strictly the lowest (most 0); -1 on a
// tie.
static int32_t godStrictExtreme(const int32_t* values, int most) {
  // ties counts the later gods equal to the present best and restarts when a better one appears.
  // For 3, 5, 5, 1, 0 the highest is a tie and gives -1, while the lowest is god 4. With equal
  // temples everywhere, no god is singled out.
  int32_t best = 0, ties = 0;
  for (int32_t g = 1; g < GOD_COUNT; g++) {
    if (most ? values[g] > values[best] : values[g] < values[best]) {
      best = g;
      ties = 0;
    } else if (values[g] == values[best]) {
      ties++;
    }
  }
  return ties ? -1 : best;
}

// The lowest target mood a city of the population allows.
static int32_t godMoodFloor(int32_t population) {
  if (population < 100)
    return 50;
  if (population < 200)
    return 40;
  if (population < 300)
    return 30;
  if (population < 400)
    return 20;
  if (population < 500)
    return 10;
  return 0;
}

static void godUpdateTargets() {
  city_record& c = cityPlayed();
  int32_t temples[GOD_COUNT];
  for (int32_t g = 0; g < GOD_COUNT; g++)
    temples[g] = cityGodTemples(g);
  const int32_t most = godStrictExtreme(temples, 1);
  const int32_t fewest = godStrictExtreme(temples, 0);
  const int32_t floor = godMoodFloor(c.population);
  for (int32_t g = 0; g < GOD_COUNT; g++) {
    const int64_t months = c.god_months_since_festival[g];
    // Coverage 60 and five months without a festival give 60 + 12 - 5 = 67. Strictly the most
    // temples would lift that to 100, strictly the fewest would lower it to 42. Capping the months
    // limits what a long neglect can cost.
    int64_t target = cityGodCoverage(g) + 12 - (months < GOD_FESTIVAL_MONTHS_MAX ? months : GOD_FESTIVAL_MONTHS_MAX);
    if (g == most)
      target = target < 50 ? target + 50 : 100;
    if (g == fewest)
      target -= 25;
    if (target > 100)
      target = 100;
    // The floor comes after the adjustments, so it also overrides the penalty for the fewest
    // temples: a city under 100 people never gets a target below 50.
    if (target < floor)
      target = floor;
    c.god_target_mood[g] = static_cast<uint8_t>(target < 0 ? 0 : target);
  }
}

static void godUpdateMoods() {
  city_record& c = cityPlayed();
  for (int32_t g = 0; g < GOD_COUNT; g++) {
    uint8_t& mood = c.god_mood[g];
    // Moods move one point per call, so a target that jumps from 50 to 100 takes fifty calls to
    // reach.
    if (mood < c.god_target_mood[g])
      mood += 1;
    else if (mood > c.god_target_mood[g])
      mood -= 1;
    if (cityCareerBelowRank(1) && mood < GOD_MOOD_NEUTRAL)
      mood = GOD_MOOD_NEUTRAL;
    // The flags are released only on the far side of neutral. A god who stays at 100 blesses once,
    // and must fall below 50 before blessing again.
    if (mood > GOD_MOOD_NEUTRAL)
      c.god_small_curse_done[g] = 0;
    if (mood < GOD_MOOD_NEUTRAL)
      c.god_blessing_done[g] = 0;
  }
}

static void godUpdateWrath(int32_t god) {
  city_record& c = cityPlayed();
  // godUpdate passes a draw of 0 to 7, so on 5, 6 and 7 no god's wrath changes.
  if (god < 0 || god >= GOD_COUNT)
    return;
  const int32_t mood = c.god_mood[god];
  int32_t wrath = c.god_wrath[god];
  // A mood of 40 to 49 matches no branch and leaves the wrath standing. Below 10 it grows fastest:
  // from 0, four updates reach 20, where the minor curse becomes possible.
  if (mood >= GOD_MOOD_NEUTRAL)
    wrath = 0;
  else if (mood >= 20 && mood < 40)
    wrath += 1;
  else if (mood >= 10 && mood < 20)
    wrath += 2;
  else if (mood < 10)
    wrath += 5;
  c.god_wrath[god] = static_cast<uint8_t>(wrath > GOD_WRATH_MAX ? GOD_WRATH_MAX : wrath);
}

int godPickMostAngry() {
  city_record& c = cityPlayed();
  int32_t god = -1;
  for (int32_t g = 0; g < GOD_COUNT; g++)
    if (c.god_wrath[g] > 0 && (god < 0 || c.god_wrath[g] > c.god_wrath[god]))
      god = g;
  // Moods are consulted only when no god has any wrath. Both searches compare strictly, so the god
  // with the lower index wins a tie.
  if (god < 0) {
    for (int32_t g = 0; g < GOD_COUNT; g++)
      if (c.god_mood[g] < 40 && (god < 0 || c.god_mood[g] < c.god_mood[god]))
        god = g;
  }
  c.god_shown = god + 1;
  return god >= 0;
}

// ============================================================================
// Blessings and curses
// ============================================================================

static void godPopup(int32_t message) {
  message_popup_wanted = 1;
  msgPost(message, 0, 0);
}

static void godAddMood(int32_t god, int32_t amount) {
  uint8_t& mood = cityPlayed().god_mood[god];
  // Only the upper end is guarded, which is enough for the positive amounts the curses pass, 12
  // and 30.
  mood = static_cast<uint8_t>(mood + amount > 100 ? 100 : mood + amount);
}

static void godBless(int32_t god) {
  city_record& c = cityPlayed();
  c.god_blessing_done[god] = 1;
  switch (god) {
  case GOD_FARM:
    godPopup(96);
    indBlessFarms();
    break;
  case GOD_SHIP:
    godPopup(97);
    c.export_price_doubled = 1;
    break;
  case GOD_COMM:
    godPopup(98);
    godFillGranary();
    break;
  case GOD_WAR:
    godPopup(99);
    c.enemies_to_remove = 10;
    break;
  default:
    godPopup(100);
    cityAddHappiness(25);
    break;
  }
}

static void godMinorCurse(int32_t god) {
  city_record& c = cityPlayed();
  // Setting the flag opens the way to the major curse, since godMonthly then passes over the minor
  // one. The cleared wrath and the raised mood give the city time: wrath must climb from 0 to 50
  // again first.
  c.god_small_curse_done[god] = 1;
  c.god_wrath[god] = 0;
  godAddMood(god, 12);
  switch (god) {
  case GOD_FARM:
    godPopup(91);
    indBlightFarms(0);
    break;
  case GOD_SHIP:
    godPopup(92);
    figSinkShips();
    c.flotsam_special = 1;
    break;
  case GOD_COMM:
    godPopup(93);
    godDamageStorage(0);
    break;
  case GOD_WAR:
    godPopup(milInvasionForMission() ? 94 : 44);
    break;
  default:
    godPopup(95);
    cityCapHappiness(50);
    cityAddHappiness(-5);
    cityChangeHealth(-10);
    cityUpdateHappiness();
    break;
  }
}

static void godMajorCurse(int32_t god) {
  city_record& c = cityPlayed();
  if (cityCareerBelowRank(4)) {
    c.god_small_curse_done[god] = 0; // the early missions are spared; the minor curse may come again
    return;
  }
  // The minor curse's flag stays set, so if wrath climbs back to 50 before the mood rises above
  // neutral, the next blow is another major one.
  c.god_wrath[god] = 0;
  godAddMood(god, 30);
  switch (god) {
  case GOD_FARM:
    godPopup(41);
    indBlightFarms(1);
    break;
  case GOD_SHIP:
    // Without sea trade only the message is posted, though the wrath and mood changes above still
    // hold.
    if (c.sea_trade_cities <= 0) {
      godPopup(42);
      break;
    }
    godPopup(81);
    figSinkShips();
    c.sea_trade_cut_weeks = 80;
    c.flotsam_special = 1;
    break;
  case GOD_COMM:
    godPopup(43);
    godDamageStorage(1);
    break;
  case GOD_WAR:
    if (formLegionStrongestLeaves()) {
      godPopup(82);
      milInvasionForMission();
    } else {
      godPopup(44);
    }
    break;
  default:
    godPopup(45);
    cityCapHappiness(40);
    cityAddHappiness(-10);
    cityChangeHealth(c.health >= 80 ? -50 : c.health >= 60 ? -40 : -20);
    c.plague_due = 1;
    cityUpdateHappiness();
    break;
  }
}

// The monthly part: the god considered may bless or strike; then the gods-angry message.
static void godMonthly(int32_t r) {
  city_record& c = cityPlayed();
  for (int32_t g = 0; g < GOD_COUNT; g++)
    if (c.god_months_since_festival[g] < INT32_MAX)
      c.god_months_since_festival[g] += 1;
  int32_t god = -1;
  // Draws of 0 to 4 name the god directly; the other three hand the turn to the angriest god.
  // god_shown counts from 1, hence the step down.
  if (r > 4) {
    if (godPickMostAngry())
      god = c.god_shown - 1;
  } else {
    god = r;
  }
  if (gods_enabled == 0 || god < 0 || god >= GOD_COUNT)
    return;
  // The months were raised just above, so after a festival a god reads 1, 2 and 3 on the next
  // three monthly turns and can first strike on the fourth.
  const int honoured_long_ago = c.god_months_since_festival[god] > GOD_HONOURED_MONTHS;
  // At most one event happens per turn. The minor curse is tested before the major one, so even a
  // wrath of 50 brings the minor curse first if its flag is clear.
  if (c.god_mood[god] >= 100 && c.god_blessing_done[god] == 0)
    godBless(god);
  else if (c.god_wrath[god] >= GOD_MINOR_WRATH && c.god_small_curse_done[god] == 0 && honoured_long_ago)
    godMinorCurse(god);
  else if (c.god_wrath[god] >= GOD_MAJOR_WRATH && honoured_long_ago)
    godMajorCurse(god);

  int32_t lowest = 100;
  for (int32_t g = 0; g < GOD_COUNT; g++)
    if (c.god_mood[g] < lowest)
      lowest = c.god_mood[g];
  // The cooldown falls by one on each turn that gets this far, and the turn that brings it to 0
  // posts nothing. After a message, the next can come on the twenty-first such turn.
  if (c.gods_angry_cooldown > 0) {
    c.gods_angry_cooldown -= 1;
  } else if (lowest < 30) {
    c.gods_angry_cooldown = GODS_ANGRY_COOLDOWN;
    msgPost(lowest < 10 ? 101 : 55, 0, 0);
  }
}

// Targets are recomputed first so the moods move towards fresh values, and wrath is then judged on
// the moved mood. One draw serves both godUpdateWrath and godMonthly, so the god considered in
// week 0 may be the one whose wrath has just changed.
void godUpdate(int32_t monthly) {
  godUpdateTargets();
  if (!monthly)
    return;
  godUpdateMoods();
  const int32_t r = random_7bit & 7;
  godUpdateWrath(r);
  if (week == 0)
    godMonthly(r);
}

// ============================================================================
// Festivals
// ============================================================================

void godUpdateFestival() {
  city_record& c = cityPlayed();
  // Both cooldowns run down even when no festival is planned, so this must be called every month
  // and not only while one is pending.
  if (c.festival_cooldown > 0)
    c.festival_cooldown -= 1;
  if (c.festival_cooldown2 > 0)
    c.festival_cooldown2 -= 1;
  if (c.festival_size <= 0)
    return;
  // A festival with one month left is held in this very call.
  if (c.festival_months_left > 0)
    c.festival_months_left -= 1;
  if (c.festival_months_left > 0)
    return;
  static const int32_t full_gain[3] = {7, 9, 12}, small_gain[3] = {2, 3, 5};
  const int32_t size = c.festival_size > 3 ? 3 : c.festival_size;
  int32_t gain = 0;
  // The first festival in a year gives the full gain, a second the small one, and a third none:
  // for size 2 that is 9, 3 and 0. Without a gain the festival is still held and still honours its
  // god.
  if (c.festival_cooldown <= 0) {
    c.festival_cooldown = FESTIVAL_COOLDOWN;
    gain = full_gain[size - 1];
  } else if (c.festival_cooldown2 <= 0) {
    c.festival_cooldown2 = FESTIVAL_COOLDOWN;
    gain = small_gain[size - 1];
  }
  if (gain)
    cityAddHappiness(gain);
  c.months_since_festival = 1;
  // Setting the count to 0 starts the god's months free of curses and raises the next target mood.
  // An index outside the gods honours none of them.
  if (c.festival_god >= 0 && c.festival_god < GOD_COUNT)
    c.god_months_since_festival[c.festival_god] = 0;
  message_popup_wanted = 1;
  msgPost(37 + size, 0, 0);
  // A size of 0 means nothing is planned; without this the same festival would be held again next
  // month.
  c.festival_size = 0;
  c.festival_months_left = 0;
}
