// scn_check.cpp: the checks a scenario read from a file must pass before it is played.
#include "sim/scn.h"

#include "engine/log.h"

// One log line naming the scenario value that failed, with the value.
static int scnRefuse(const char* what, int32_t value) {
  // The log gets value + 1, so a bad 0 goes in as 1. Negative values go in as 0, and so does
  // INT32_MAX, where adding 1 would overflow.
  logWrite("ERR:Scenario value out of range ", what, value >= 0 && value < INT32_MAX ? value + 1 : 0);
  return 0;
}

// Both ends are allowed, so callers with a table size pass size - 1.
static int scnInRange(int32_t value, int32_t low, int32_t high) { return value >= low && value <= high; }

// A map coordinate: -1 (none or default) or inside the playable block.
static int scnCoordOk(int32_t value, int32_t side) { return value == -1 || scnInRange(value, 0, side - 1); }

// x and y are judged apart, so a point with just one -1 passes; scnSetEntryAndExit takes such an
// entry or exit point as not set.
static int scnPointOk(const scenario_point& p, const scenario* s) {
  return scnCoordOk(p.x, s->map_width) && scnCoordOk(p.y, s->map_height);
}

template <int N> static int scnPointsOk(const scenario_points<N>& p, const scenario* s) {
  for (int i = 0; i < N; i++)
    if (!scnCoordOk(p.x[i], s->map_width) || !scnCoordOk(p.y[i], s->map_height))
      return 0;
  return 1;
}

int scnCheckRecord(const scenario* s) {
  // The size comes first because the point checks below use the width and height as their bounds.
  int size_class = scnSizeClassOfSide(s->map_width);
  if (size_class < 0 || s->map_height != s->map_width)
    return scnRefuse("map size", s->map_width);
  const scenario_size& z = scenario_size_table[size_class];
  // Start and row skip must equal the table's row for this side, not merely lie in the grid: a
  // side of 80 is accepted only with 6683 and 82.
  if (s->map_start != z.start)
    return scnRefuse("map start", s->map_start);
  if (s->map_row_skip != z.row_skip)
    return scnRefuse("map row skip", s->map_row_skip);
  if (!scnInRange(s->empire_index, 0, SCN_EMPIRES - 1))
    return scnRefuse("empire", s->empire_index);
  if (!scnInRange(s->enemy_set, 0, SCN_ENEMY_SETS - 1))
    return scnRefuse("enemy set", s->enemy_set);
  if (!scnInRange(s->climate, 0, SCN_CLIMATES - 1))
    return scnRefuse("climate", s->climate);
  if (!scnInRange(s->picture, 0, SCN_PICTURES - 1))
    return scnRefuse("picture", s->picture);
  if (!scnInRange(s->custom_rank, 0, SCN_RANK_MAX))
    return scnRefuse("rank", s->custom_rank);
  if (!scnPointOk(s->entry_point, s))
    return scnRefuse("entry point", s->entry_point.x);
  if (!scnPointOk(s->exit_point, s))
    return scnRefuse("exit point", s->exit_point.x);
  if (!scnPointOk(s->earthquake_point, s))
    return scnRefuse("earthquake point", s->earthquake_point.x);
  if (!scnPointOk(s->river_entry, s) || !scnPointOk(s->river_exit, s))
    return scnRefuse("river point", s->river_entry.x);
  // scnPointsOk does not tell which point failed, so the log line gets a fixed 0.
  if (!scnPointsOk(s->herd_points, s))
    return scnRefuse("herd point", 0);
  if (!scnPointsOk(s->fishing_points, s))
    return scnRefuse("fishing point", 0);
  if (!scnPointsOk(s->invasion_points, s))
    return scnRefuse("invasion point", 0);
  // Every slot is checked, even one whose year is 0 and so holds no request; resource 0 has to
  // pass for those.
  for (int i = 0; i < SCN_REQUESTS; i++)
    if (!scnInRange(s->request_resource[i], 0, SCN_REQUEST_RESOURCE_MAX))
      return scnRefuse("request resource", s->request_resource[i]);
  for (int i = 0; i < SCN_INVASIONS; i++) {
    if (!scnInRange(s->invasion_type[i], 0, SCN_INVASION_TYPE_MAX))
      return scnRefuse("invasion type", s->invasion_type[i]);
    // The upper bound is the count itself, not the count less one, because entry 8 means a random
    // point.
    if (!scnInRange(s->invasion_entry[i], 0, SCN_INVASION_POINTS))
      return scnRefuse("invasion entry", s->invasion_entry[i]);
    if (!scnInRange(s->invasion_attack[i], 0, SCN_INVASION_ATTACK_MAX))
      return scnRefuse("invasion attack", s->invasion_attack[i]);
  }
  // Demand and price changes have the same number of slots, so one loop covers both. Their years,
  // months and amounts are not checked here.
  for (int i = 0; i < SCN_CHANGES; i++) {
    if (!scnInRange(s->demand_change_resource[i], 0, SCN_RESOURCE_MAX))
      return scnRefuse("demand change resource", s->demand_change_resource[i]);
    if (!scnInRange(s->demand_change_route[i], 0, SCN_ROUTE_MAX))
      return scnRefuse("demand change route", s->demand_change_route[i]);
    if (!scnInRange(s->price_change_resource[i], 0, SCN_RESOURCE_MAX))
      return scnRefuse("price change resource", s->price_change_resource[i]);
  }
  return 1;
}

void scnTerminateTexts(scenario* s) {
  // Only a text that fills its field loses a character: a brief keeps at most 63, and a shorter
  // one is unchanged.
  s->brief[SCN_BRIEF_SIZE - 1] = 0;
  s->description[SCN_DESCRIPTION_SIZE - 1] = 0;
}
