// test_god.cpp: the gods: target moods from coverage, temples and festivals, moods and wrath,
// the most angry god, blessings, minor and major wrath, the gods-angry message, and festivals.
#include "hazard_fixture.h"
#include "sim/city_health.h"
#include "sim/god.h"
#include "sim/store.h"

namespace {

class God : public hazt::HazardTest {
protected:
  void SetUp() override {
    hazt::HazardTest::SetUp();
    city().population = 1000;
    week = 1;
  }
  // The monthly part runs in week 0 with god r considered (r = random_7bit & 7).
  void monthly(int32_t r) {
    week = 0;
    random_7bit = r;
    godUpdate(1);
    week = 1;
  }
};

TEST_F(God, TargetsFromCoverageFestivalsAndTemples) {
  city_record& c = city();
  coverage_god_farm = 40;
  coverage_god_ship = 60;
  coverage_god_comm = 30;
  coverage_god_war = 90;
  coverage_god_love = 0;
  const int32_t months[5] = {0, 12, 20, 5, 40};
  for (int32_t g = 0; g < 5; g++)
    c.god_months_since_festival[g] = months[g];
  count_small_temple_farm = 3; // the most temples
  count_large_temple_ship = 1;
  count_small_temple_comm = 1;
  count_small_temple_war = 2;
  // love has none: the fewest
  godUpdate(0);
  EXPECT_EQ(c.god_target_mood[0], 100); // 52 with the festival term: 50 or more gives 100
  EXPECT_EQ(c.god_target_mood[1], 60);
  EXPECT_EQ(c.god_target_mood[2], 30 - 8);
  EXPECT_EQ(c.god_target_mood[3], 97);
  EXPECT_EQ(c.god_target_mood[4], 0); // 0 + 12 - 40 - 25, raised to the floor 0
  EXPECT_EQ(c.god_mood[0], 50);        // the target only
}

TEST_F(God, TheMostTemplesBonusAndTheFloorByPopulation) {
  city_record& c = city();
  coverage_god_farm = 60;
  count_small_temple_farm = 2;
  godUpdate(0);
  EXPECT_EQ(c.god_target_mood[0], 100); // 72 is 50 or more: 100
  count_small_temple_ship = 2;          // a tie for the most: no bonus, and the tie for the fewest too
  godUpdate(0);
  EXPECT_EQ(c.god_target_mood[0], 72);
  EXPECT_EQ(c.god_target_mood[2], 12);
  for (int32_t g = 0; g < 5; g++)
    c.god_months_since_festival[g] = 40;
  const int32_t floors[][2] = {{99, 50}, {100, 40}, {199, 40}, {200, 30}, {300, 20}, {400, 10}, {499, 10}, {500, 0}};
  for (const auto& f : floors) {
    c.population = f[0];
    godUpdate(0);
    EXPECT_EQ(c.god_target_mood[2], f[1]) << f[0] << " people";
  }
}

TEST_F(God, MoodsMoveOneAWeekAndTheFirstMissionHoldsThemAtFifty) {
  city_record& c = city();
  const uint8_t moods[5] = {50, 50, 60, 51, 49};
  for (int32_t g = 0; g < 5; g++)
    c.god_mood[g] = moods[g];
  coverage_god_farm = 100; // target 100 + 12
  c.god_blessing_done[4] = 1;
  c.god_small_curse_done[3] = 1;
  random_7bit = 7; // no wrath step
  godUpdate(1);
  EXPECT_EQ(c.god_mood[0], 51);
  EXPECT_EQ(c.god_mood[2], 59); // toward 12 at 1000 people
  EXPECT_EQ(c.god_mood[3], 50);
  EXPECT_EQ(c.god_small_curse_done[3], 1); // cleared only above 50
  EXPECT_EQ(c.god_mood[4], 48);
  EXPECT_EQ(c.god_blessing_done[4], 0);    // below 50
  settings.custom_play = 0;
  settings.career_rank = 0;
  random_7bit = 1;
  c.god_wrath[1] = 5;
  for (int32_t i = 0; i < 30; i++)
    godUpdate(1);
  for (int32_t g = 1; g < 5; g++)
    EXPECT_EQ(c.god_mood[g], 50) << g;
  EXPECT_EQ(c.god_wrath[1], 0);
}

TEST_F(God, WrathOfTheGodNumberedByTheRandomValue) {
  city_record& c = city();
  const uint8_t moods[5] = {45, 30, 15, 5, 60};
  for (int32_t g = 0; g < 5; g++) {
    c.god_mood[g] = moods[g];
    c.god_wrath[g] = 10;
  }
  coverage_god_farm = 45 - 12;
  coverage_god_ship = 30 - 12;
  coverage_god_comm = 15 - 12 + 0;
  for (int32_t r = 0; r < 8; r++) {
    random_7bit = 8 * r + r; // low three bits r
    godUpdate(1);
  }
  // The first three moods hold at their targets, the last two drift toward 12: each god's step
  // saw a mood of 45 (keeps), 30 (adds 1), 15 (adds 2), 9 (adds 5), 55 (clears); r 5..7 touch
  // nobody.
  EXPECT_EQ(c.god_wrath[0], 10);
  EXPECT_EQ(c.god_wrath[1], 11);
  EXPECT_EQ(c.god_wrath[2], 12);
  EXPECT_EQ(c.god_wrath[3], 15);
  EXPECT_EQ(c.god_wrath[4], 0);
  c.god_mood[3] = 0;
  c.god_wrath[3] = 48;
  random_7bit = 3;
  godUpdate(1);
  EXPECT_EQ(c.god_wrath[3], 50);
}

TEST_F(God, TheMostAngryGodIsTheHighestWrathElseTheLowestMood) {
  city_record& c = city();
  for (int32_t g = 0; g < 5; g++)
    c.god_mood[g] = 50;
  EXPECT_EQ(godPickMostAngry(), 0);
  EXPECT_EQ(c.god_shown, 0);
  c.god_mood[1] = 30;
  c.god_mood[3] = 30;
  EXPECT_EQ(godPickMostAngry(), 1);
  EXPECT_EQ(c.god_shown, 2);
  c.god_wrath[4] = 3;
  c.god_wrath[2] = 3;
  EXPECT_EQ(godPickMostAngry(), 1);
  EXPECT_EQ(c.god_shown, 3);
}

TEST_F(God, BlessingsOncePerRiseToOneHundred) {
  city_record& c = city();
  for (int32_t g = 0; g < 5; g++) {
    c.god_mood[g] = 100;
    c.god_target_mood[g] = 100;
  }
  coverage_god_farm = coverage_god_ship = coverage_god_comm = coverage_god_war = coverage_god_love = 100;
  int32_t granary = hazt::hazardBuilding(BUILDING_GRANARY, 2, 2);
  int32_t house = hazt::hazardHouse(5, 10, 10, 10);
  buildings[house].happiness = 60;
  for (int32_t r = 0; r < 5; r++)
    monthly(r);
  EXPECT_EQ(hazt::postedTypes(), (std::vector<int32_t>{96, 97, 98, 99, 100}));
  for (const hazt::posted_message& m : hazt::posted)
    EXPECT_EQ(m.popup, 1);
  EXPECT_EQ(c.export_price_doubled, 1);
  EXPECT_EQ(c.enemies_to_remove, 10);
  EXPECT_EQ(buildings[house].happiness, 85);
  for (int32_t food : {RESOURCE_WHEAT, RESOURCE_VEGETABLES, RESOURCE_FRUIT, RESOURCE_MEAT})
    EXPECT_EQ(storeGranaryAmount(granary, food), 600) << food;
  hazt::posted.clear();
  monthly(2);
  EXPECT_TRUE(hazt::posted.empty()); // once
}

TEST_F(God, MinorWrathStrikesOnceWhenTheGodWasNotHonouredLately) {
  city_record& c = city();
  c.gods_angry_cooldown = 100;
  for (int32_t g = 0; g < 5; g++) {
    c.god_mood[g] = 30;
    c.god_wrath[g] = 20;
    c.god_months_since_festival[g] = 2; // 3 after the month's step: not above 3
  }
  monthly(0);
  EXPECT_TRUE(hazt::posted.empty());
  int32_t house = hazt::hazardHouse(5, 10, 10, 10);
  buildings[house].happiness = 80;
  c.health = 70;
  for (int32_t r = 0; r < 5; r++)
    monthly(r);
  EXPECT_EQ(hazt::postedTypes(), (std::vector<int32_t>{91, 92, 93, 44, 95}));
  // Each mood fell a point a week toward its target and rose 12 when its god struck.
  for (int32_t g = 0; g < 5; g++) {
    EXPECT_EQ(c.god_small_curse_done[g], 1) << g;
    EXPECT_EQ(c.god_wrath[g], 0) << g;
    EXPECT_EQ(c.god_mood[g], 36) << g;
  }
  EXPECT_EQ(c.flotsam_special, 1);
  EXPECT_EQ(c.health, 60);
  // Capped at 50, less 5; then the happiness pass of a city of fewer than 200 people: 60 + 10.
  EXPECT_EQ(buildings[house].happiness, 70);
  hazt::posted.clear();
  c.god_wrath[1] = 30;
  monthly(1);
  EXPECT_TRUE(hazt::posted.empty()); // the flag holds until the mood rises above 50
}

TEST_F(God, MajorWrathAfterTheMinorAndNotBelowCareerRankFour) {
  city_record& c = city();
  c.gods_angry_cooldown = 100;
  for (int32_t g = 0; g < 5; g++) {
    c.god_mood[g] = 5;
    c.god_wrath[g] = 50;
    c.god_small_curse_done[g] = 1;
    c.god_months_since_festival[g] = 10;
  }
  settings.custom_play = 0;
  settings.career_rank = 3;
  monthly(1);
  EXPECT_TRUE(hazt::posted.empty());
  EXPECT_EQ(c.god_small_curse_done[1], 0);
  EXPECT_EQ(c.god_wrath[1], 50);
  monthly(1); // now the minor wrath strikes again
  EXPECT_EQ(hazt::postedTypes(), std::vector<int32_t>{92});

  hazt::posted.clear();
  settings.career_rank = 4;
  c.health = 85;
  c.sea_trade_cities = 0;
  for (int32_t g = 0; g < 5; g++) {
    c.god_wrath[g] = 50;
    c.god_small_curse_done[g] = 1;
  }
  for (int32_t r : {0, 1, 2, 3, 4})
    monthly(r);
  EXPECT_EQ(hazt::postedTypes(), (std::vector<int32_t>{41, 42, 43, 44, 45}));
  EXPECT_EQ(c.god_wrath[4], 0);
  EXPECT_GE(c.god_mood[4], 30);
  EXPECT_EQ(c.health, 85 - 50);
  EXPECT_EQ(c.plague_due, 1);
  EXPECT_EQ(c.sea_trade_cut_weeks, 0);
  hazt::posted.clear();
  c.sea_trade_cities = 2;
  c.god_wrath[1] = 50;
  monthly(1);
  EXPECT_EQ(hazt::postedTypes(), std::vector<int32_t>{81});
  EXPECT_EQ(c.sea_trade_cut_weeks, 80);
}

TEST_F(God, WithTheGodsSwitchedOffMoodsAndWrathChangeButNothingStrikes) {
  city_record& c = city();
  settings.gods_enabled = 0;
  for (int32_t g = 0; g < 5; g++) {
    c.god_mood[g] = 5;
    c.god_wrath[g] = 45;
    c.god_months_since_festival[g] = 10;
  }
  for (int32_t r = 0; r < 5; r++)
    monthly(r);
  EXPECT_TRUE(hazt::posted.empty());
  for (int32_t g = 0; g < 5; g++) {
    EXPECT_EQ(c.god_wrath[g], 50) << g;
    EXPECT_EQ(c.god_mood[g], 0) << g;
    EXPECT_EQ(c.god_months_since_festival[g], 15) << g;
  }
}

TEST_F(God, TheGodsAngryMessageAndItsCooldown) {
  city_record& c = city();
  for (int32_t g = 0; g < 5; g++)
    c.god_mood[g] = 50;
  c.god_mood[0] = 25;
  coverage_god_farm = 13; // holds the target at 25
  coverage_god_ship = coverage_god_comm = coverage_god_war = coverage_god_love = 38;
  monthly(6); // the most angry god: farm, wrath 0 and mood 25 gives nothing more
  EXPECT_EQ(hazt::postedTypes(), std::vector<int32_t>{55});
  EXPECT_EQ(c.gods_angry_cooldown, 20);
  monthly(6);
  EXPECT_EQ(c.gods_angry_cooldown, 19);
  c.gods_angry_cooldown = 0;
  c.god_mood[0] = 8;
  monthly(6);
  EXPECT_EQ(hazt::postedTypes(), (std::vector<int32_t>{55, 101}));
}

// ============================================================================
// Festivals
// ============================================================================

TEST_F(God, FestivalsAreHeldWhenTheirMonthsRunOutAndBoostLessWhenTooFrequent) {
  city_record& c = city();
  int32_t house = hazt::hazardHouse(5, 10, 10, 10);
  struct {
    int32_t size, gain;
  } const festivals[] = {{3, 12}, {2, 3}, {1, 0}};
  for (const auto& f : festivals) {
    buildings[house].happiness = 50;
    c.festival_size = f.size;
    c.festival_months_left = 2;
    c.festival_god = 3;
    c.god_months_since_festival[3] = 9;
    hazt::posted.clear();
    godUpdateFestival();
    EXPECT_EQ(c.festival_size, f.size);
    EXPECT_TRUE(hazt::posted.empty());
    godUpdateFestival();
    EXPECT_EQ(buildings[house].happiness, 50 + f.gain) << f.size;
    EXPECT_EQ(hazt::postedTypes(), std::vector<int32_t>{37 + f.size});
    EXPECT_EQ(hazt::posted[0].popup, 1);
    EXPECT_EQ(c.festival_size, 0);
    EXPECT_EQ(c.festival_months_left, 0);
    EXPECT_EQ(c.months_since_festival, 1);
    EXPECT_EQ(c.god_months_since_festival[3], 0);
  }
  EXPECT_EQ(c.festival_cooldown, 12 - 4);
  EXPECT_EQ(c.festival_cooldown2, 12 - 2);
  // Once the first cooldown is out the full boost comes back.
  for (int32_t m = 0; m < 8; m++)
    godUpdateFestival();
  buildings[house].happiness = 50;
  c.festival_size = 1;
  c.festival_months_left = 1;
  godUpdateFestival();
  EXPECT_EQ(buildings[house].happiness, 57);
}

} // namespace
