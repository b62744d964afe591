// city_emperor.cpp: the emperor's favour, the four stages of a city in debt and the army he sends
// when the favour is lost.
#include "sim/city_emperor.h"

#include "engine/sys_settings.h"
#include "figures/fig.h"
#include "figures/form.h"
#include "figures/mil.h"
#include "sim/city.h"
#include "sim/event.h"
#include "sim/fin.h"
#include "sim/msg.h"
#include "sim/scn.h"
#include "sim/sim.h"

void cityChangeFavour(int32_t delta) {
  city_record& c = cityPlayed();
  int64_t favour = static_cast<int64_t>(c.rating_favour) + delta;
  c.rating_favour = static_cast<int32_t>(favour < 0 ? 0 : favour > 100 ? 100 : favour);
}

void cityCapFavour(int32_t cap) {
  city_record& c = cityPlayed();
  if (c.rating_favour > cap)
    c.rating_favour = cap;
}

// ============================================================================
// Debt
// ============================================================================

constexpr int32_t EMPEROR_DEBT_STAGE_PENALTY = 5;  // favour lost when the warnings begin
constexpr int32_t EMPEROR_DEBT_ANGER_PENALTY = 10; // favour lost when he grows angry
constexpr int32_t EMPEROR_DEBT_FAVOUR_CAP = 10;    // the favour of a city in debt for two years

static int cityEmperorSoldiersOnMap(const city_record& c) { return c.imperial_soldiers_in_city > 0; }

// A stage of warnings: the message again after the treasury was out of debt meanwhile, a month
// counted in week 0, and after twelve the next stage.
static void cityDebtWarnings(city_record& c, int32_t message) {
  if (c.debt_months == -1) {
    eventPostPopup(message, 0, 0);
    c.debt_months = 0;
  }
  if (week == 0)
    c.debt_months += 1;
  if (c.debt_months < EMPEROR_DEBT_MONTHS)
    return;
  c.debt_state += 1;
  c.debt_months = 0;
  if (cityEmperorSoldiersOnMap(c))
    return;
  if (c.debt_state == 3) {
    eventPostPopup(MESSAGE_DEBT_ANGER, 0, 0);
    cityChangeFavour(-EMPEROR_DEBT_ANGER_PENALTY);
  } else {
    cityCapFavour(EMPEROR_DEBT_FAVOUR_CAP);
  }
}

static void cityUpdateDebt(city_record& c) {
  if (c.treasury >= 0) {
    c.debt_months = -1;
    return;
  }
  switch (c.debt_state) {
  case 0: {
    int32_t d = difficulty < 0 ? 0 : difficulty >= SCN_DIFFICULTIES ? SCN_DIFFICULTIES - 1 : difficulty;
    int64_t rescue = static_cast<int64_t>(scenario_active.rescue_loan) * difficulty_percent[d] / 100;
    int32_t sum = static_cast<int32_t>(rescue > INT32_MAX / 2 ? INT32_MAX / 2 : rescue < 0 ? 0 : rescue);
    c.treasury += sum;
    c.ledger_donations_this_year += sum;
    finUpdateTotals();
    finEstimateTribute();
    c.debt_state = 1;
    c.debt_months = 0;
    eventPostPopup(MESSAGE_DEBT_RESCUE, 0, 0);
    cityProsperityDebtPenalty();
    break;
  }
  case 1:
    c.debt_state = 2;
    c.debt_months = 0;
    eventPostPopup(MESSAGE_DEBT_WARNING, 0, 0);
    cityChangeFavour(-EMPEROR_DEBT_STAGE_PENALTY);
    break;
  case 2: cityDebtWarnings(c, MESSAGE_DEBT_WARNING); break;
  case 3: cityDebtWarnings(c, MESSAGE_DEBT_ANGER); break;
  default: break; // the last stage: the favour stays capped by its start
  }
}

// ============================================================================
// The emperor's army
// ============================================================================

constexpr int32_t EMPEROR_ARMY_WITHDRAW_WEEKS = 176; // the army withdraws only once fewer are left
constexpr int32_t EMPEROR_ARMY_FAVOUR_REGAINED = 10;
constexpr int16_t EMPEROR_ARMY_HOLD_TIMER = 20;

// Soldiers of the emperor's armies by the armies sent before.
static int32_t cityEmperorArmySize(int32_t sent) {
  static const int32_t sizes[4] = {32, 64, 96, 144};
  return sizes[sent < 0 ? 0 : sent > 3 ? 3 : sent];
}

// The formations of the emperor's legionaries.
template <typename Each> static void cityEmperorFormations(Each each) {
  for (formation& f : formations)
    if (f.in_use && f.figure_type == FIGURE_IMPERIAL_LEGIONARY)
      each(f);
}

void cityEmperorArmyWithdraw() {
  cityEmperorFormations([](formation& f) { f.wavering = 1; });
  city_record& c = cityPlayed();
  if (!c.emperor_army_message_shown) {
    c.emperor_army_message_shown = 1;
    eventPostPopup(MESSAGE_EMPEROR_ARMY_WITHDRAWS, 0, 0);
  }
}

void cityEmperorArmyHold() {
  cityEmperorFormations([](formation& f) { f.herd_timer = EMPEROR_ARMY_HOLD_TIMER; });
}

static void cityUpdateEmperorArmy(city_record& c) {
  if (cityEmperorSoldiersOnMap(c)) {
    c.emperor_army_weeks -= 1;
    if (c.rating_favour >= EMPEROR_FAVOUR_CONTENT && c.emperor_army_weeks < EMPEROR_ARMY_WITHDRAW_WEEKS) {
      cityEmperorArmyWithdraw();
    } else if (c.rating_favour >= EMPEROR_FAVOUR_WAIT) {
      if (c.emperor_army_weeks > 0)
        cityEmperorArmyHold();
      else if (c.emperor_army_weeks == 0)
        eventPostPopup(MESSAGE_EMPEROR_ARMY_ATTACKS, 0, 0);
    }
    return;
  }
  if (c.emperor_army_losses != 0 && c.emperor_army_losses >= c.emperor_army_size) {
    // The army was beaten.
    c.emperor_army_losses = 0;
    c.emperor_army_size = 0;
    if (c.rating_favour < EMPEROR_FAVOUR_CONTENT) {
      cityChangeFavour(EMPEROR_ARMY_FAVOUR_REGAINED);
      int32_t sent = c.emperor_armies_sent;
      eventPostPopup(MESSAGE_EMPEROR_ARMY_BEATEN + (sent <= 1 ? 0 : sent == 2 ? 1 : 2), 0, 0);
    }
  } else if (c.emperor_army_countdown > 0) {
    c.emperor_army_countdown -= 1;
    if (c.emperor_army_countdown > 0)
      return;
    int32_t size = cityEmperorArmySize(c.emperor_armies_sent);
    int32_t offset = milInvasionStart(ENEMY_KIND_IMPERIAL, size, 0, 2, 24);
    if (offset <= 0)
      return;
    c.emperor_armies_sent += 1;
    c.emperor_army_weeks = EMPEROR_ARMY_WEEKS;
    c.emperor_army_message_shown = 0;
    eventPostPopup(MESSAGE_EMPEROR_ARMY_SENT, invasion_counter, offset);
    c.emperor_army_size = size;
    c.emperor_army_losses = 0;
  } else if (c.rating_favour <= EMPEROR_FAVOUR_ANGRY) {
    c.favour_warnings += 1;
    c.emperor_army_countdown = EMPEROR_ARMY_WEEKS;
    if (c.favour_warnings == 1)
      eventPostPopup(MESSAGE_EMPEROR_WARNING, 0, 0);
  }
}

void cityUpdateEmperor() {
  city_record& c = cityPlayed();
  cityUpdateDebt(c);
  cityUpdateEmperorArmy(c);
}
