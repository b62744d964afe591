// test_fig_combat.cpp: melee by the property table (who engages whom, the blows' timing and
// damage, the shield wall and blows from behind), missiles and their hit tests, dying with its
// pictures, and the death and hit sounds.
#include <gtest/gtest.h>

#include "mil_fixture.h"

namespace {

using namespace qzt;

// Drives melee, missiles, dying and combat sounds one call at a time, with no simulation around
// them, and compares exact ticks, damage and picture numbers. The tests set up the shared global
// tables of figures, formations, buildings and map tiles, call a routine, then read the same
// tables back. A melee normally goes through figMeleeEngage, which pairs two figures, and then
// through fightTick until one is dying. Figures must be placed before the head of their tile's
// list is read. Table-driven fights reset the fixture for each case, so no damage or foe carries
// over.
class Combat : public ::testing::Test {
protected:
  void SetUp() override { milFixtureReset(40); }

  // One tick of fighting for each figure still fighting, in id order.
  static void fightTick(std::initializer_list<int32_t> ids) {
    // Order matters within a tick: the action is read when an id's turn comes, so a figure struck
    // down by an earlier id takes its first dying step in the same tick. A figure that has gone
    // back to its former action is passed over.
    for (int32_t id : ids) {
      if (figures[id].action == FIGURE_ACTION_FIGHTING)
        figMeleeFight(id);
      else if (figures[id].action == FIGURE_ACTION_DYING)
        figDyingStep(id);
    }
  }
};

// Action 7 is a marker for the attacker. It must stay untouched when no fight starts, and must
// turn up in saved_action when one does.
TEST_F(Combat, WhoEngagesWhomByClass) {
  struct Case {
    int attacker, candidate, candidate_action;
    bool engages;
  };
  // Type alone does not decide. A prefect leaves a waiting native alone but takes on an attacking
  // one, while an enemy warrior ignores even the attacking native.
  const Case cases[] = {
      {FIGURE_PREFECT, FIGURE_ENEMY_WARRIOR, FIGURE_ACTION_ENEMY_WAITING, true},
      {FIGURE_PREFECT, FIGURE_IMMIGRANT, 2, false},
      {FIGURE_PREFECT, FIGURE_RIOTER, 121, true},
      {FIGURE_PREFECT, FIGURE_NATIVE, FIGURE_ACTION_NATIVE_WAITING, false},
      {FIGURE_PREFECT, FIGURE_NATIVE, FIGURE_ACTION_NATIVE_ATTACKING, true},
      {FIGURE_FORT_LEGIONARY, FIGURE_SHEEP, 196, true},
      {FIGURE_FORT_LEGIONARY, FIGURE_FORT_STANDARD, 0, false},
      {FIGURE_TOWER_SENTRY, FIGURE_ENEMY_AXEMAN, FIGURE_ACTION_ENEMY_WAITING, true},
      {FIGURE_ENEMY_WARRIOR, FIGURE_IMMIGRANT, 2, true},
      {FIGURE_ENEMY_WARRIOR, FIGURE_FORT_JAVELIN, FIGURE_ACTION_SOLDIER_AT_FORT, true},
      {FIGURE_ENEMY_WARRIOR, FIGURE_CRIMINAL, 0, true},
      {FIGURE_ENEMY_WARRIOR, FIGURE_ENEMY_CLUBMAN, FIGURE_ACTION_ENEMY_WAITING, false},
      {FIGURE_ENEMY_WARRIOR, FIGURE_NATIVE, FIGURE_ACTION_NATIVE_ATTACKING, false},
      {FIGURE_WOLF, FIGURE_TAX_COLLECTOR, 0, true},
      {FIGURE_IMMIGRANT, FIGURE_ENEMY_WARRIOR, FIGURE_ACTION_ENEMY_WAITING, false}, // citizens never start a fight
      {FIGURE_ENGINEER, FIGURE_WOLF, 196, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("attacker " + std::to_string(c.attacker) + " candidate " + std::to_string(c.candidate));
    milFixtureReset(40);
    int32_t b = milFigure(c.candidate, 10, 10, c.candidate_action);
    int32_t a = milFigure(c.attacker, 10, 10, 7);
    // Facing comes from the step just made. From (9,10) to (10,10) is east, direction 2, and the
    // figure it meets is turned the opposite way, 2 + 4 = 6.
    figures[a].last_x = 9; // it came from the west
    figures[a].last_y = 10;
    figMeleeEngage(a, map_figure_id[mapOffset(10, 10)]);
    if (!c.engages) {
      EXPECT_EQ(figures[a].action, 7);
      EXPECT_EQ(figures[b].action, c.candidate_action);
      continue;
    }
    EXPECT_EQ(figures[a].action, FIGURE_ACTION_FIGHTING);
    EXPECT_EQ(figures[a].saved_action, 7);
    EXPECT_EQ(figures[a].foe, b);
    // A blow falls when the count reaches 24, so a start at 12 puts the attacker's first blow 12
    // ticks ahead of that of a foe starting at 0.
    EXPECT_EQ(figures[a].attack_frame, 12) << "the attacker strikes first";
    EXPECT_EQ(figures[a].facing, 2) << "east, toward the tile it entered";
    EXPECT_EQ(figures[b].action, FIGURE_ACTION_FIGHTING);
    EXPECT_EQ(figures[b].saved_action, c.candidate_action);
    EXPECT_EQ(figures[b].attack_frame, 0);
    EXPECT_EQ(figures[b].facing, 6);
    EXPECT_EQ(figures[b].foe, a);
    EXPECT_EQ(figures[b].foe_count, 1);
  }
}

// A figure has two opponent slots, foe1 and foe2, while foe is the one it strikes at. A foe_count
// of 2 closes it to newcomers.
TEST_F(Combat, AFigureFightingTwoCannotBeJoinedByAThird) {
  int32_t b = milFigure(FIGURE_ENEMY_WARRIOR, 10, 10, FIGURE_ACTION_ENEMY_WAITING);
  int32_t c = milFigure(FIGURE_ENEMY_CLUBMAN, 10, 10, FIGURE_ACTION_ENEMY_WAITING);
  int32_t p1 = milFigure(FIGURE_PREFECT, 10, 10, 7);
  int32_t p2 = milFigure(FIGURE_PREFECT, 10, 10, 7);
  int32_t p3 = milFigure(FIGURE_PREFECT, 10, 10, 7);
  // The head of the tile's list is read once, after everyone is placed. The search starts there,
  // and the warrior must come before the clubman in it for the expectations below to hold.
  int32_t first = map_figure_id[mapOffset(10, 10)];
  figMeleeEngage(p1, first);
  // The second attacker is not taken by the first fighter's foes: b is busy with one.
  figures[c].foe_count = 2; // the clubman is taken for now
  figMeleeEngage(p2, first);
  EXPECT_EQ(figures[b].foe_count, 2);
  EXPECT_EQ(figures[b].foe1, p1);
  EXPECT_EQ(figures[b].foe2, p2);
  EXPECT_EQ(figures[b].foe, p1) << "it keeps striking its first opponent";
  // The clubman is opened again before the third prefect comes. The warrior now has two foes, so
  // the search has to go on past him to find a free opponent.
  figures[c].foe_count = 0;
  figMeleeEngage(p3, first);
  EXPECT_EQ(figures[p3].foe, c) << "the third passes the full warrior for the next on the tile";
}

// Both sides of the exchange are timed from a single engagement, so the head start of the attacker
// shows in the tick numbers as well as in who wins.
TEST_F(Combat, ALegionaryAndAWarriorExchangeBlowsByThePropertyTable) {
  int32_t w = milFigure(FIGURE_ENEMY_WARRIOR, 10, 10, FIGURE_ACTION_ENEMY_WAITING);
  int32_t l = milFigure(FIGURE_FORT_LEGIONARY, 10, 10, FIGURE_ACTION_SOLDIER_MOPPING_UP);
  figMeleeEngage(l, map_figure_id[mapOffset(10, 10)]);
  std::vector<int> legionary_blows, warrior_blows;
  int died = -1;
  // The limit of 300 ends the loop if nobody falls. In that case died stays -1 and the check
  // against 252 fails instead of the test hanging.
  for (int t = 1; t <= 300 && died < 0; t++) {
    // Blows are noticed by a change in damage, which works here because both sides do more than 0
    // a blow.
    int wd = figures[w].damage, ld = figures[l].damage;
    fightTick({l, w});
    if (figures[w].damage != wd)
      legionary_blows.push_back(t);
    if (figures[l].damage != ld)
      warrior_blows.push_back(t);
    if (figures[w].action == FIGURE_ACTION_DYING)
      died = t;
  }
  // Attack 10 against defence 1 is 9 a blow, every 24 ticks from tick 12: the 11th passes 90.
  ASSERT_EQ(legionary_blows.size(), 11u);
  for (size_t i = 0; i < legionary_blows.size(); i++)
    EXPECT_EQ(legionary_blows[i], 12 + 24 * static_cast<int>(i));
  // The limit has to be exceeded, not just met: ten blows make exactly 90 and the warrior still
  // stands. The eleventh comes at 12 + 24 * 10 = 252 and makes 99.
  EXPECT_EQ(died, 252);
  EXPECT_EQ(figures[w].damage, 99);
  // Attack 7 against defence 0, every 24 ticks from tick 24: ten blows before he falls.
  ASSERT_EQ(warrior_blows.size(), 10u);
  // The warrior's tenth blow falls at tick 240 and an eleventh would be due at 264, after his
  // death at 252. That leaves the legionary at 10 * 7 = 70.
  EXPECT_EQ(warrior_blows.front(), 24);
  EXPECT_EQ(figures[l].damage, 70);
  // The next tick the legionary finds his foe dying and goes back to what he was doing.
  fightTick({l, w});
  EXPECT_EQ(figures[l].action, FIGURE_ACTION_SOLDIER_MOPPING_UP);
  EXPECT_EQ(figures[l].foe, 0);
  EXPECT_EQ(figures[l].foe_count, 0);
}

// The warrior starts at count 12 and first strikes at tick 12, as against an armed foe. The
// following gaps are 12 ticks instead of 24, which gives three blows of 7 by tick 36.
TEST_F(Combat, CitizensAreStruckEveryTwelveTicksAndStrikeForNothing) {
  int32_t victim = milFigure(FIGURE_IMMIGRANT, 10, 10, 2);
  int32_t w = milFigure(FIGURE_ENEMY_WARRIOR, 10, 10, FIGURE_ACTION_ENEMY_ADVANCING);
  figMeleeEngage(w, map_figure_id[mapOffset(10, 10)]);
  std::vector<int> blows;
  for (int t = 1; t <= 40; t++) {
    int before = figures[victim].damage;
    fightTick({victim, w});
    if (figures[victim].damage != before)
      blows.push_back(t);
  }
  EXPECT_EQ(blows, (std::vector<int>{12, 24, 36}));
  EXPECT_EQ(figures[victim].action, FIGURE_ACTION_DYING) << "21 passes the 20 an immigrant takes";
  // Attack less defence would be -1 here. The result is held at 0, so a weak blow never heals the
  // one it strikes.
  EXPECT_EQ(figures[w].damage, 0) << "attack 0 against defence 1";
}

// The plain results are 7 - 0 = 7 for the warrior and 10 - 1 = 9 for the legionary. The other rows
// differ from these by what the formation or the facing adds or takes away: the line takes 4 from
// the blow, 7 - 4 = 3, and a blow from behind adds 4, 7 + 4 = 11.
TEST_F(Combat, ShieldWallAndBlowsFromBehind) {
  // One blow of a warrior (attack 7) on a legionary (defence 0) of a legion in place, and one
  // blow of a legionary (attack 10) on a warrior (defence 1).
  struct Case {
    const char* name;
    int in_place, layout, formation_facing, victim_facing, attacker_facing;
    int victim_busy; // the victim fights someone else
    int legionary_attacks;
    int damage;
  };
  // The rows "wall turned away" and "not in place" have the same layout and facings, so the step
  // from 11 to 7 comes from in_place alone. The row where the victim fights another is also not in
  // place, yet gives 11: there the extra 4 depends on the two figures and not on the formation.
  const Case cases[] = {
      {"tight wall facing the blow", 1, LAYOUT_TIGHT, 0, 0, 4, 0, 0, 0},
      {"line facing the blow", 1, LAYOUT_LINE_X, 0, 1, 4, 0, 0, 3},
      {"loose square facing the blow", 1, LAYOUT_MOP_UP, 0, 0, 4, 0, 0, 7},
      {"wall turned away", 1, LAYOUT_TIGHT, 0, 4, 0, 0, 0, 11},
      {"not in place", 0, LAYOUT_TIGHT, 0, 4, 0, 0, 0, 7},
      {"from behind while he fights another", 0, LAYOUT_TIGHT, 0, 2, 2, 1, 0, 11},
      {"legionary in the wall facing his foe", 1, LAYOUT_TIGHT, 2, 6, 2, 0, 1, 13},
      {"legionary in the wall turned aside", 1, LAYOUT_TIGHT, 0, 6, 2, 0, 1, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    milFixtureReset(40);
    int32_t legion = milLegion(FIGURE_FORT_LEGIONARY, 5, 20);
    int32_t l = milFigure(FIGURE_FORT_LEGIONARY, 10, 10, FIGURE_ACTION_FIGHTING, legion);
    int32_t w = milFigure(FIGURE_ENEMY_WARRIOR, 10, 10, FIGURE_ACTION_FIGHTING);
    int32_t other = milFigure(FIGURE_ENEMY_WARRIOR, 10, 10, FIGURE_ACTION_FIGHTING);
    formation& f = formations[legion];
    f.in_place = static_cast<int16_t>(c.in_place);
    f.layout = static_cast<int16_t>(c.layout);
    f.facing = static_cast<uint8_t>(c.formation_facing);
    int32_t attacker = c.legionary_attacks ? l : w;
    int32_t victim = c.legionary_attacks ? w : l;
    figures[attacker].facing = static_cast<uint8_t>(c.attacker_facing);
    figures[victim].facing = static_cast<uint8_t>(c.victim_facing);
    // The fight is put together by hand, without figMeleeEngage, because engaging would set the
    // facings itself and overwrite those of the table.
    figures[attacker].foe = figures[attacker].foe1 = static_cast<int16_t>(victim);
    figures[attacker].foe_count = 1;
    figures[victim].foe = figures[victim].foe1 = static_cast<int16_t>(c.victim_busy ? other : attacker);
    figures[victim].foe_count = 1;
    // One short of 24, so a single call lands exactly one blow.
    figures[attacker].attack_frame = 23;
    figMeleeFight(attacker);
    EXPECT_EQ(figures[victim].damage, c.damage);
    EXPECT_EQ(figures[attacker].attack_frame, 0) << "a blow on an armed foe comes every 24 ticks";
  }
}

// The tight wall lets 1 point through from an arrow and from a spear alike, whereas in melee it
// stops a warrior's blow entirely. A killed victim need not show the missile's full strength: the
// javelin that takes 20 from a warrior leaves the sheep dead at 11.
TEST_F(Combat, MissilesHitByTheirTargetsAndTheTable) {
  struct Case {
    const char* name;
    int missile, launcher_type, victim_type, victim_action;
    int wall; // the victim's legion stands in place in the tight square
    int hit, damage, dies;
  };
  const Case cases[] = {
      {"javelin on a warrior", FIGURE_JAVELIN, FIGURE_FORT_JAVELIN, FIGURE_ENEMY_WARRIOR, FIGURE_ACTION_ENEMY_WAITING, 0, 1, 20, 0},
      {"javelin on a swordsman's shield", FIGURE_JAVELIN, FIGURE_FORT_JAVELIN, FIGURE_ENEMY_SWORDSMAN, FIGURE_ACTION_ENEMY_WAITING, 0, 1, 18, 0},
      {"javelin on a waiting native", FIGURE_JAVELIN, FIGURE_FORT_JAVELIN, FIGURE_NATIVE, FIGURE_ACTION_NATIVE_WAITING, 0, 0, 0, 0},
      {"javelin on an attacking native", FIGURE_JAVELIN, FIGURE_FORT_JAVELIN, FIGURE_NATIVE, FIGURE_ACTION_NATIVE_ATTACKING, 0, 1, 20, 0},
      {"javelin on a sheep", FIGURE_JAVELIN, FIGURE_TOWER_SENTRY, FIGURE_SHEEP, 196, 0, 1, 11, 1},
      {"bolt on a horseman", FIGURE_BOLT, FIGURE_BALLISTA, FIGURE_ENEMY_HORSEMAN, FIGURE_ACTION_ENEMY_WAITING, 0, 1, 121, 1},
      {"arrow on a legionary", FIGURE_ARROW, FIGURE_ENEMY_HORSE_ARCHER, FIGURE_FORT_LEGIONARY, FIGURE_ACTION_SOLDIER_AT_STANDARD, 0, 1, 12, 0},
      {"arrow on a tight wall", FIGURE_ARROW, FIGURE_ENEMY_HORSE_ARCHER, FIGURE_FORT_LEGIONARY, FIGURE_ACTION_SOLDIER_AT_STANDARD, 1, 1, 1, 0},
      {"spear on a tight wall", FIGURE_SPEAR, FIGURE_ENEMY_SPEAR_THROWER, FIGURE_FORT_LEGIONARY, FIGURE_ACTION_SOLDIER_AT_STANDARD, 1, 1, 1, 0},
      {"spear on an immigrant", FIGURE_SPEAR, FIGURE_ENEMY_SPEAR_THROWER, FIGURE_IMMIGRANT, 2, 0, 1, 10, 0},
      {"arrow past a tower sentry", FIGURE_ARROW, FIGURE_ENEMY_HORSE_ARCHER, FIGURE_TOWER_SENTRY, 170, 0, 0, 0, 0},
      {"arrow past a native", FIGURE_ARROW, FIGURE_ENEMY_HORSE_ARCHER, FIGURE_NATIVE, FIGURE_ACTION_NATIVE_ATTACKING, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    milFixtureReset(40);
    int32_t legion = milLegion(FIGURE_FORT_LEGIONARY, 5, 30);
    // The launcher gets a formation of its own so that a hit can be traced back to it through
    // shot_by.
    int32_t shooters = formCreateArmy(c.launcher_type, LAYOUT_LINE_X, 0, 30, 30);
    int32_t launcher = milFigure(c.launcher_type, 10, 10, 0, shooters);
    int32_t victim_formation =
        c.victim_type == FIGURE_FORT_LEGIONARY ? legion : formCreateArmy(c.victim_type, LAYOUT_LINE_X, 0, 30, 30);
    int32_t victim = milFigure(c.victim_type, 12, 10, c.victim_action, victim_formation);
    formations[legion].in_place = static_cast<int16_t>(c.wall);
    formations[legion].layout = LAYOUT_TIGHT;
    // The aim is two tiles beyond the victim at (12,10). A hit therefore comes from flying over
    // his tile, and a missile that ignores him has room to fly on to its end.
    int32_t m = figLaunchMissile(launcher, 10, 10, 14, 10, c.missile);
    ASSERT_GT(m, 0);
    int ticks = 0;
    while (figures[m].state == FIGURE_STATE_ALIVE && ticks < 200) {
      // The handlers take no argument and work on current_figure, so it has to be set before the
      // call.
      current_figure = m;
      figure_handlers[c.missile].handler();
      ticks++;
    }
    EXPECT_EQ(figures[m].state, FIGURE_STATE_REMOVE);
    EXPECT_EQ(figures[victim].damage, c.damage);
    EXPECT_EQ(figures[victim].action == FIGURE_ACTION_DYING, c.dies != 0);
    // It flies 4 fifteenths a tick: the victim's tile is reached in the 8th tick; the line of
    // 4 tiles is used up in the 15th and found ended in the 16th.
    EXPECT_EQ(ticks, c.hit ? 8 : 16);
    // A hit also tells the victim's formation that it is under fire and from which formation.
    // Bolts are left out of this check.
    if (c.hit && c.missile != FIGURE_BOLT && formIdValid(victim_formation)) {
      EXPECT_EQ(formations[victim_formation].shot_timer, 6);
      EXPECT_EQ(formations[victim_formation].shot_by, shooters);
    }
    // Each missile kind has its pictures in 16 directions, and a quarter turn is 4 of them. An
    // arrow flying east is therefore picture 16 + 4 = 20 of the group, and a bolt 32 + 4 = 36.
    EXPECT_EQ(figures[m].image, fixtureGroup(198) + (c.missile == FIGURE_ARROW ? 16 : c.missile == FIGURE_BOLT ? 32 : 0) + 4)
        << "direction 4 of 16: east";
  }
}

// The line is long enough for age to end the flight first: 37 tiles at 4 fifteenths a tick would
// take about 139 ticks. Starting at 15, the age passes 120 on tick 106.
TEST_F(Combat, AMissileLivesAtMost120Ticks) {
  int32_t m = figLaunchMissile(0, 1, 1, 38, 38, FIGURE_JAVELIN);
  int ticks = 0;
  while (figures[m].state == FIGURE_STATE_ALIVE && ticks < 500) {
    current_figure = m;
    figJavelinAct();
    ticks++;
  }
  EXPECT_EQ(ticks, 120 - FIGURE_TILE_STEPS + 1) << "its age starts at 15, a new figure's progress";
}

TEST_F(Combat, DyingTakes128TicksThroughTheDeathFrames) {
  int32_t legion = milLegion(FIGURE_FORT_LEGIONARY, 5, 20);
  std::vector<int32_t> ids = milSoldiers(legion, 1, FIGURE_ACTION_DYING);
  int32_t id = ids[0];
  // A negative start shows that the timer is brought up to 0 before it counts. Otherwise the
  // removal would come five ticks later.
  figures[id].timer = -5;
  std::vector<int> frames;
  int removed_at = -1;
  for (int t = 1; t <= 140 && removed_at < 0; t++) {
    current_figure = id;
    figSoldierAct();
    // Taking off the group's base and the 152 pictures before the death pictures leaves a plain
    // frame number from 0 to 6.
    frames.push_back(figures[id].image - fixtureGroup(204) - 152);
    if (figures[id].state == FIGURE_STATE_REMOVE)
      removed_at = t;
  }
  EXPECT_EQ(removed_at, 128) << "a negative timer starts at 0; at 128 the figure goes";
  EXPECT_EQ(figures[id].timer, 127);
  // Frames 0, 1, 2, 3 two ticks each (from timer 1), 4 for 24 ticks, 5 for 40, then 6.
  EXPECT_EQ(frames[0], 0);
  // Entry i of the list was taken at timer i + 1. Frame 0 is therefore seen for one tick only, and
  // frame 4 begins at entry 7, which is timer 8.
  EXPECT_EQ(frames[1], 1);
  EXPECT_EQ(frames[6], 3);
  EXPECT_EQ(frames[7], 4);
  EXPECT_EQ(frames[30], 4);
  EXPECT_EQ(frames[31], 5);
  EXPECT_EQ(frames[70], 5);
  EXPECT_EQ(frames[71], 6);
  EXPECT_EQ(frames.back(), 6);
}

// The order of the rows is part of the test, because the two rotations carry on from row to row.
// Fighters give 147, 148, 149, 146 and then 147 again; citizens give 151, 152, 153, 150. Animals
// and other types with a sound of their own come in between without moving either rotation.
TEST_F(Combat, DeathSoundsRotateByKindAndTheLastOfASideCriesOut) {
  struct Case {
    int type, sound;
  };
  // Fighters go round Die1, Die2, Die4, die10; citizens round Die3, die5, die8, die9.
  const Case cases[] = {
      {FIGURE_FORT_LEGIONARY, 147}, {FIGURE_ENEMY_WARRIOR, 148}, {FIGURE_IMMIGRANT, 151},
      {FIGURE_NATIVE, 149},         {FIGURE_PREFECT, 146},       {FIGURE_ENGINEER, 152},
      {FIGURE_WOLF, 145},           {FIGURE_SHEEP, 154},         {FIGURE_ZEBRA, 155},
      {FIGURE_ENEMY_HORSE_ARCHER, 22}, {FIGURE_ENEMY_CAMEL, 17}, {FIGURE_ENEMY_ELEPHANT, 20},
      {FIGURE_LION_TAMER, 26},      {FIGURE_TRADE_CARAVAN, 0},   {FIGURE_IMPERIAL_LEGIONARY, 147},
      {FIGURE_REBEL_GLADIATOR, 148}, {FIGURE_MARKET_BUYER, 153}, {FIGURE_PATRICIAN, 150},
  };
  for (const Case& c : cases)
    EXPECT_EQ(figDeathSound(c.type), c.sound) << "type " << c.type;
  city_record& city = cityPlayed();
  // The count still includes the figure that is dying, so 1 means the last of its side. The axeman
  // brings a cry, while the javelin soldier, with two soldiers counted, does not.
  city.enemies_in_city = 1;
  city.soldiers_in_city = 2;
  EXPECT_STREQ(figWarCry(FIGURE_ENEMY_AXEMAN), "wavs\\Army_war_cry.wav");
  EXPECT_EQ(figWarCry(FIGURE_FORT_JAVELIN), nullptr);
  city.enemies_in_city = 2;
  city.soldiers_in_city = 1;
  EXPECT_EQ(figWarCry(FIGURE_IMPERIAL_LEGIONARY), nullptr);
  EXPECT_STREQ(figWarCry(FIGURE_FORT_MOUNTED), "wavs\\barbarian_war_cry.wav");
}

// Even blows are the legionary's and odd ones the swordsman's. Sounds at 0, 8 and 16 prove one
// common counter: with separate ones the swordsman would sound at blow 1, and the legionary's
// second sound would wait until blow 16.
TEST_F(Combat, HitSoundsComeOnEveryEighthBlowOfAKind) {
  std::vector<int> sounds;
  for (int blow = 0; blow < 17; blow++)
    sounds.push_back(figHitSound(blow % 2 ? FIGURE_ENEMY_SWORDSMAN : FIGURE_FORT_LEGIONARY));
  // The swords' counter is shared: a fresh one sounds at once, then every eighth blow.
  std::vector<int> expected(17, 0);
  expected[0] = 140;
  expected[8] = 140;
  expected[16] = 140;
  EXPECT_EQ(sounds, expected);
  int wolf = 0;
  // Eight bites in a row hold two sounds wherever the counter of four happens to stand, so the
  // check does not rest on which bite is heard.
  for (int i = 0; i < 8; i++)
    wolf += figHitSound(FIGURE_WOLF) == 144;
  EXPECT_EQ(wolf, 2) << "wolves every fourth bite";
  // Elephants and camels are heard at every blow. The elephant's two sounds take turns, starting
  // with 19.
  EXPECT_EQ(figHitSound(FIGURE_ENEMY_ELEPHANT), 19);
  EXPECT_EQ(figHitSound(FIGURE_ENEMY_ELEPHANT), 18);
  EXPECT_EQ(figHitSound(FIGURE_ENEMY_ELEPHANT), 19);
  EXPECT_EQ(figHitSound(FIGURE_ENEMY_CAMEL), 17);
  EXPECT_EQ(figHitSound(FIGURE_ENEMY_CAMEL), 17);
  EXPECT_EQ(figHitSound(FIGURE_PREFECT), 0);
}

TEST_F(Combat, TileQueriesFindTheLegionOfASoldierOrAFort) {
  int32_t legion = milLegion(FIGURE_FORT_JAVELIN, 5, 20);
  // The immigrant is placed on the tile before the soldier, so the query must look past a figure
  // that belongs to no legion.
  milFigure(FIGURE_IMMIGRANT, 10, 10, 2);
  milFigure(FIGURE_FORT_JAVELIN, 10, 10, FIGURE_ACTION_SOLDIER_AT_STANDARD, legion);
  EXPECT_EQ(figSoldierFormationAt(mapOffset(10, 10)), legion);
  EXPECT_EQ(figSoldierFormationAt(mapOffset(11, 10)), 0);
  int32_t fort = formations[legion].fort;
  // The fort is tied to the tile from both ends, by its own grid_offset and by the building id on
  // the map. The neighbouring tile has no fort and gives 0, as does an offset of -1, which lies
  // off the map.
  buildings[fort].grid_offset = static_cast<int16_t>(mapOffset(5, 20));
  map_building_id[mapOffset(5, 20)] = static_cast<int16_t>(fort);
  EXPECT_EQ(milFortFormationAt(mapOffset(5, 20)), legion);
  EXPECT_EQ(milFortFormationAt(mapOffset(6, 20)), 0);
  EXPECT_EQ(milFortFormationAt(-1), 0);
}

} // namespace
