// event_request.cpp: the emperor's requests: their months drawn at the start, their month-end
// course from announcement to arrival or failure, the advisor's list and the sending.
#include "sim/event.h"

#include "engine/sys_settings.h"
#include "engine/util.h"
#include "sim/city.h"
#include "sim/city_emperor.h"
#include "sim/msg.h"
#include "sim/pop.h"
#include "sim/scn.h"
#include "sim/sim.h"
#include "sim/store.h"

constexpr int32_t REQUEST_REMINDER_MONTHS = 12; // the reminder comes a year before the deadline
constexpr int32_t REQUEST_GRACE_MONTHS = 24;    // months an overdue request may still be sent
constexpr int32_t REQUEST_OVERDUE_PENALTY = 3;
constexpr int32_t REQUEST_FAILED_PENALTY = 5;

void eventRequestsPickMonths() {
  scenario& s = scenario_active;
  for (int i = 0; i < SCN_REQUESTS; i++) {
    if (s.request_resource[i] == 0)
      continue;
    utilRandomNext();
    s.request_month[i] = (uint8_t)((random_7bit & 7) + 2);
    s.request_months_left[i] = (uint8_t)(s.request_deadline[i] * 12); // kept in a byte
  }
}

static int eventRequestIndexOk(int32_t i) { return i >= 0 && i < SCN_REQUESTS; }

int eventRequestCanSend(int32_t i) {
  if (!eventRequestIndexOk(i))
    return 0;
  const scenario& s = scenario_active;
  const city_record& c = cityPlayed();
  const int32_t resource = s.request_resource[i], amount = s.request_amount[i];
  if (resource == REQUEST_DENARII)
    return c.treasury > amount;
  if (resource == REQUEST_TROOPS) // the soldiers go with a load of weapons each
    return c.population >= amount && c.warehouse_stock[RESOURCE_WEAPONS] >= amount;
  if (resource > 0 && resource < RESOURCE_COUNT)
    return c.warehouse_stock[resource] >= amount;
  return 0;
}

// The year a request's year offset counts from, or INT32_MIN while requests wait: the second
// career mission counts from the year goods were first stored.
static int32_t eventRequestBaseYear() {
  if (game_type == 0 && career_rank == 1)
    return tutorial_goods_stored ? tutorial_goods_stored_year : INT32_MIN;
  return scenario_active.start_year;
}

// A request on its way arrives: the reward, half of it when it was sent late.
static void eventRequestArrives(scenario& s, int32_t i) {
  if (s.request_state[i] == REQUEST_SENT) {
    eventPostPopup(MESSAGE_REQUEST_RECEIVED, 0, i);
    cityChangeFavour(s.request_favour[i]);
  } else {
    eventPostPopup(MESSAGE_REQUEST_RECEIVED_LATE, 0, i);
    cityChangeFavour(s.request_favour[i] / 2);
  }
  s.request_state[i] = REQUEST_DONE;
  s.request_visible[i] = 0;
}

static void eventRequestAnnounce(scenario& s, int32_t i) {
  s.request_visible[i] = 1;
  if (eventRequestCanSend(i))
    s.request_can_comply_shown[i] = 1;
  int32_t resource = s.request_resource[i];
  eventPostPopup(resource == REQUEST_DENARII  ? MESSAGE_REQUEST_DENARII
                 : resource == REQUEST_TROOPS ? MESSAGE_REQUEST_TROOPS
                                              : MESSAGE_REQUEST_GOODS,
                 0, i);
}

// An announced request waiting for its goods: the months run down to the reminder, the
// deadline and the end of the grace period.
static void eventRequestWaits(scenario& s, int32_t i) {
  city_record& c = cityPlayed();
  // A request with no months left falls due at once rather than counting on from 255.
  if (s.request_months_left[i] > 0)
    s.request_months_left[i] -= 1;
  const int32_t left = s.request_months_left[i];
  if (s.request_state[i] == REQUEST_OPEN) {
    if (left == REQUEST_REMINDER_MONTHS) {
      eventPostPopup(MESSAGE_REQUEST_REMINDER, 0, i);
    } else if (left == 0) {
      eventPostPopup(MESSAGE_REQUEST_OVERDUE, 0, i);
      s.request_state[i] = REQUEST_OVERDUE;
      s.request_months_left[i] = REQUEST_GRACE_MONTHS;
      cityChangeFavour(-REQUEST_OVERDUE_PENALTY);
      c.request_penalty_code = REQUEST_OVERDUE_PENALTY;
    }
  } else if (left == 0) {
    eventPostPopup(MESSAGE_REQUEST_FAILED, 0, i);
    s.request_state[i] = REQUEST_FAILED;
    s.request_visible[i] = 0;
    cityChangeFavour(-REQUEST_FAILED_PENALTY);
    c.request_penalty_code = REQUEST_FAILED_PENALTY;
  }
  if (!s.request_can_comply_shown[i] && s.request_visible[i] && eventRequestCanSend(i)) {
    s.request_can_comply_shown[i] = 1;
    eventPostPopup(MESSAGE_REQUEST_CAN_COMPLY, 0, i);
  }
}

void eventUpdateRequests() {
  scenario& s = scenario_active;
  const int32_t base_year = eventRequestBaseYear();
  for (int32_t i = 0; i < SCN_REQUESTS; i++) {
    if (s.request_resource[i] == 0 || s.request_state[i] > REQUEST_SENT_LATE)
      continue;
    if (s.request_state[i] == REQUEST_SENT || s.request_state[i] == REQUEST_SENT_LATE) {
      if (s.request_months_left[i] > 0)
        s.request_months_left[i] -= 1;
      if (s.request_months_left[i] == 0)
        eventRequestArrives(s, i);
    } else if (s.request_visible[i]) {
      eventRequestWaits(s, i);
    } else if (base_year != INT32_MIN && year == scnYearAfter(base_year, s.request_year[i]) &&
               month == s.request_month[i]) {
      eventRequestAnnounce(s, i);
    }
  }
}

int32_t eventGetOpenRequest(int32_t n) {
  const city_record& c = cityPlayed();
  if (c.battle_enemy_months > 0 && c.battle_army_months == 0) {
    if (n == 0)
      return c.legions_count == 0 ? -4 : c.legions_for_empire > 0 ? -2 : -3;
    n -= 1;
  }
  const scenario& s = scenario_active;
  for (int32_t i = 0; i < SCN_REQUESTS; i++) {
    if (s.request_resource[i] == 0 || s.request_state[i] > REQUEST_OVERDUE || !s.request_visible[i])
      continue;
    if (n-- == 0)
      return eventRequestCanSend(i) ? i + 1 : -1;
  }
  return 0;
}

void eventDispatchRequest(int32_t i) {
  if (!eventRequestIndexOk(i))
    return;
  scenario& s = scenario_active;
  if (s.request_resource[i] == 0 || s.request_state[i] > REQUEST_OVERDUE)
    return; // only an open or overdue request can be sent, and only once
  s.request_state[i] = s.request_state[i] == REQUEST_OPEN ? REQUEST_SENT : REQUEST_SENT_LATE;
  s.request_months_left[i] = (uint8_t)((random_7bit & 3) + 1);
  s.request_visible[i] = 0;
  city_record& c = cityPlayed();
  const int32_t resource = s.request_resource[i], amount = s.request_amount[i];
  if (resource == REQUEST_DENARII) {
    c.treasury -= amount;
    c.ledger_sundries_this_year += amount;
  } else if (resource == REQUEST_TROOPS) {
    popRemoveFromAll(amount);
    storeRemoveLoads(city_index, RESOURCE_WEAPONS, amount);
  } else {
    storeRemoveLoads(city_index, resource, amount);
  }
}
