// hazard_fixture.h: the economy's 60 x 60 map for the tests of the counts and coverage, health
// and happiness, ratings, gods, fire, collapse and crime: a fresh city record with its defaults,
// every count, coverage value and hazard state cleared, a custom game at difficulty 2 with the gods
// on, and the messages posted collected in order.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "econ_fixture.h"
#include "engine/sys.h"
#include "engine/sys_settings.h"
#include "engine/util.h"
#include "figures/fig.h"
#include "map/map_footprint.h"
#include "sim/city.h"
#include "sim/city_count.h"
#include "sim/city_fire.h"
#include "sim/house.h"
#include "sim/msg.h"
#include "sim/sim.h"

namespace hazt {

// One msgPost: its type, parameters, whether it was asked to pop up and whether its sound was
// allowed.
struct posted_message {
  int32_t type, param1, param2, popup, sound;
};
inline std::vector<posted_message> posted;

inline void hazardCapturePost(int32_t type, int32_t param1, int32_t param2, int32_t popup) {
  posted.push_back({type, param1, param2, popup, message_sound_allowed});
}

// The types posted, in order.
inline std::vector<int32_t> postedTypes() {
  std::vector<int32_t> types;
  for (const posted_message& m : posted)
    types.push_back(m.type);
  return types;
}

inline void hazardReset() {
  econt::econReset();
  cityInit();
  city_records[CITY_PLAYED].in_use = 1;
  for (int32_t i = 0; i < city_count_row_count; i++) {
    if (city_count_rows[i].standing)
      *city_count_rows[i].standing = 0;
    if (city_count_rows[i].working)
      *city_count_rows[i].working = 0;
  }
  std::memset(industry_total, 0, sizeof(industry_total));
  std::memset(industry_active, 0, sizeof(industry_active));
  for (int32_t* coverage : {&coverage_theatre, &coverage_ampitheatre, &coverage_colloseum, &coverage_hippodrome,
                            &coverage_god_farm, &coverage_god_ship, &coverage_god_comm, &coverage_god_war,
                            &coverage_god_love, &coverage_oracle, &coverage_school, &coverage_library,
                            &coverage_academy, &coverage_hospital})
    *coverage = 0;
  hazard_totals = city_hazard_totals{};
  riot_message_ms = fire_message_ms = collapse_message_ms = 0;
  wind_direction = 0;
  std::memset(burning_ruins, 0, sizeof(burning_ruins));
  burning_ruins_listed = burning_ruins_count = 0;
  fire_search_distance = 10000;
  message_sound_allowed = 1;
  message_popup_wanted = 0;
  settings.custom_play = 2;
  settings.career_rank = 0;
  settings.difficulty = 2;
  settings.gods_enabled = 1;
  tutorial_first_fire = tutorial_first_riot = tutorial_first_collapse = tutorial_first_plague = 1;
  evolution_frozen = 0;
  now_ms = 0;
  random_7bit = 0;
  figClearAll();
  figRoutesClear();
  posted.clear();
  msg_post_trace = hazardCapturePost;
}

// A standing house of the level at (x, y) with its footprint and people.
inline int32_t hazardHouse(int32_t level, int32_t x, int32_t y, int32_t people) {
  int32_t id = econt::econBuilding(BUILDING_HOUSE_0 + level, x, y);
  buildings[id].pop = static_cast<int16_t>(people);
  bldUpdateHighestId();
  return id;
}

// A standing building of the type at (x, y) with its footprint, fully staffed.
inline int32_t hazardBuilding(int32_t type, int32_t x, int32_t y) {
  int32_t id = econt::econBuilding(type, x, y);
  bldUpdateHighestId();
  return id;
}

class HazardTest : public ::testing::Test {
protected:
  void SetUp() override { hazardReset(); }
  void TearDown() override { msg_post_trace = nullptr; }
  city_record& city() { return cityPlayed(); }
};

} // namespace hazt
