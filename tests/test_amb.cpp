// test_amb.cpp: the ambient city sounds on the headless sound device with WAV files made for
// the case: the channel tables, a channel's 200 counts in an unbroken run of frames and its 30
// seconds, the 2 seconds between any two sounds and the longest wait first, the pan by the
// parts of the screen, the venues that stay silent, the scroll's halving, the low-memory table;
// and the music tracks chosen by population and soldiers on the map with their hold-off.
#include "snd_fixture.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "map/bld.h"
#include "sim/city.h"
#include "view/amb.h"
#include "view/view.h"

namespace {

using namespace sndt;

class Amb : public SndTest {
protected:
  void SetUp() override {
    SndTest::SetUp();
    bldClearAll();
    std::memset(city_records, 0, sizeof city_records);
    city_index = 1;
    settings.city_sounds_on = 1;
    now_ms = 0;
    ambInit(); // at the virtual clock's 0
  }
  void TearDown() override {
    bldClearAll();
    std::memset(amb_channels, 0, sizeof amb_channels);
    ambMusicReset();
    now_ms = 0;
    SndTest::TearDown();
  }
  // The effects of the rows named, each a short sound of its own; then the device and the load.
  void loadSounds(std::initializer_list<int> ids, const char (*table)[SOUND_EFFECT_NAME_SIZE] = sound_effect_names) {
    for (int id : ids) {
      std::string name = sound_effect_names[id - 1];
      for (char& ch : name)
        if (ch == '\\')
          ch = '/';
      put(name, wav(pcm(22050, 8, 1), pattern(2205, (uint32_t)id)));
    }
    ASSERT_EQ(sndInit(), 1);
    sndLoadEffects(table, SOUND_EFFECT_ROWS);
  }
  int32_t building(int32_t id, int32_t type, int32_t employees = 5) {
    buildings[id].alive = BUILDING_STATE_IN_USE;
    buildings[id].type = (int16_t)type;
    buildings[id].employees = (int16_t)employees;
    return id;
  }
  // One frame at the clock: the counts of the buildings drawn, then the update.
  void frame(uint32_t at, std::initializer_list<int32_t> drawn, int32_t part = AMB_PART_CENTRE) {
    for (int32_t id : drawn)
      ambCountBuilding(id, part);
    now_ms = at;
    ambUpdate();
  }
  bool playing(int32_t id) {
    uint32_t s = 0;
    return sound_effects[id] && platSoundBufferGetStatus(sound_effects[id], &s) == PLAT_OK &&
           s == PLAT_SOUND_STATUS_PLAYING;
  }
  int32_t pan(int32_t id) {
    int32_t p = -1;
    EXPECT_EQ(platSoundBufferGetPan(sound_effects[id], &p), PLAT_OK);
    return p;
  }
};

TEST_F(Amb, TheChannelTablesNameASoundForEveryChannel) {
  // Rows of the channel table: a building type, its channel and the file of its sound.
  const struct {
    int type, channel;
    const char* file;
  } rows[] = {
      {BUILDING_HOUSE_0, 1, "wavs\\house_slum1.wav"},       {BUILDING_HOUSE_0 + 6, 2, "wavs\\house_poor1.wav"},
      {BUILDING_HOUSE_0 + 13, 3, "wavs\\house_mid1.wav"},   {BUILDING_HOUSE_0 + 14, 4, "wavs\\house_good1.wav"},
      {BUILDING_HOUSE_19, 5, "wavs\\house_posh1.wav"},      {BUILDING_COLLOSEUM, 9, "wavs\\colloseum.wav"},
      {BUILDING_PARK, 14, "wavs\\gardens1.wav"},            {BUILDING_TOWER, 24, "wavs\\tower1.wav"},
      {BUILDING_LARGE_TEMPLE_WAR, 28, "wavs\\temp_war.wav"}, {BUILDING_MARKET, 30, "wavs\\market1.wav"},
      {BUILDING_LARGE_GOV_PALACE, 36, "wavs\\palace.wav"},  {BUILDING_MISSION, 63, "wavs\\mission.wav"},
      {BUILDING_FORUM_UNUSED, 39, "wavs\\forum.wav"},       {BUILDING_RESEVOIR, 40, "wavs\\resevoir.wav"},
      {BUILDING_MIL_ACAD, 43, "wavs\\mil_acad.wav"},        {BUILDING_BURNING_RUIN, 45, "wavs\\burning_ruin.wav"},
      {BUILDING_MEAT_FARM, 51, "wavs\\meat_farm.wav"},      {BUILDING_CLAY, 55, "wavs\\clay_pit.wav"},
      {BUILDING_POTTERY_WORKSHOP, 60, "wavs\\pott_workshop.wav"},
      {BUILDING_FOUNTAIN, 0, nullptr},                      {BUILDING_WELL, 0, nullptr},
      {BUILDING_ROAD, 0, nullptr},                          {BUILDING_FORT_GROUND, 0, nullptr},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE("type " + std::to_string(r.type));
    EXPECT_EQ(amb_channel_by_building_type[r.type], r.channel);
    if (r.file) {
      EXPECT_STREQ(sound_effect_names[amb_channel_sounds[r.channel] - 1], r.file);
    }
  }
  for (int t = 0; t < AMB_BUILDING_TYPES; t++) {
    EXPECT_GE(amb_channel_by_building_type[t], 0) << "type " << t;
    EXPECT_LE(amb_channel_by_building_type[t], AMB_CHANNEL_LAST) << "type " << t;
  }
  // Every channel is set up with a sound that names a file, and none of them in the
  // low-memory table; the records after the last channel stay empty but for their clock.
  for (int c = AMB_CHANNEL_FIRST; c <= AMB_CHANNEL_LAST; c++) {
    SCOPED_TRACE("channel " + std::to_string(c));
    const amb_channel& ch = amb_channels[c];
    EXPECT_EQ(ch.sound_ids[0], amb_channel_sounds[c]);
    EXPECT_EQ(ch.threshold, 200);
    EXPECT_EQ(ch.interval_ms, 30000);
    EXPECT_EQ(ch.variant_count, 1);
    ASSERT_GT(ch.sound_ids[0], 0);
    EXPECT_STRNE(sound_effect_names[ch.sound_ids[0] - 1], SOUND_NULL_NAME);
    EXPECT_STREQ(sound_effect_names_low[ch.sound_ids[0] - 1], SOUND_NULL_NAME);
  }
  for (int c = AMB_CHANNEL_LAST + 1; c < AMB_CHANNEL_RECORDS; c++) {
    amb_channel empty{};
    empty.last_played_ms = amb_channels[c].last_played_ms;
    EXPECT_EQ(std::memcmp(&amb_channels[c], &empty, sizeof empty), 0) << "record " << c;
  }
}

TEST_F(Amb, AChannelPlaysAfterTwoHundredCountsOnScreenWithoutABreakAndThirtySeconds) {
  loadSounds({SOUND_HOUSE_SLUM1});
  const int32_t house = building(1, BUILDING_HOUSE_0);
  // 199 frames with the house on screen after the 30 seconds: not yet.
  uint32_t t = 30000;
  for (int i = 0; i < 199; i++)
    frame(t += 10, {house});
  EXPECT_EQ(amb_channels[1].count, 199);
  EXPECT_FALSE(playing(SOUND_HOUSE_SLUM1));
  EXPECT_EQ(amb_channels[1].times_played, 0);
  // The 200th plays it; the count starts again.
  frame(t += 10, {house});
  EXPECT_TRUE(playing(SOUND_HOUSE_SLUM1));
  EXPECT_EQ(amb_current_sound, SOUND_HOUSE_SLUM1);
  EXPECT_EQ(amb_channels[1].times_played, 1);
  EXPECT_EQ(amb_channels[1].count, 0);
  EXPECT_EQ(amb_channels[1].last_played_ms, (int32_t)t);
  EXPECT_EQ(amb_last_play_ms, (int32_t)t);
}

TEST_F(Amb, AFrameWithoutTheBuildingOrTheFirstThirtySecondsKeepItSilent) {
  const int32_t house = building(1, BUILDING_HOUSE_0);
  uint32_t t = 30000;
  for (int i = 0; i < 150; i++)
    frame(t += 10, {house});
  frame(t += 10, {}); // a frame it is not drawn in
  EXPECT_EQ(amb_channels[1].count, 0);
  for (int i = 0; i < 199; i++)
    frame(t += 10, {house});
  EXPECT_EQ(amb_channels[1].times_played, 0);
  // Twenty houses give 200 counts in ten frames; before 30 seconds from the start they wait.
  ambInit();
  std::initializer_list<int32_t> twenty = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
  for (int32_t id : twenty)
    building(id, BUILDING_HOUSE_0);
  for (int i = 0; i < 10; i++)
    frame(29000 + 10 * i, twenty);
  EXPECT_EQ(amb_channels[1].count, 200);
  EXPECT_EQ(amb_channels[1].times_played, 0);
  frame(30000, twenty);
  EXPECT_EQ(amb_channels[1].times_played, 1);
}

TEST_F(Amb, TheLongestWaitingChannelPlaysFirstAndTheNextTwoSecondsLater) {
  loadSounds({SOUND_HOUSE_SLUM1, SOUND_TEMP_FARM, SOUND_MARKET1});
  std::initializer_list<int32_t> drawn = {building(1, BUILDING_HOUSE_0), building(2, BUILDING_SMALL_TEMPLE_FARM),
                                          building(3, BUILDING_MARKET)};
  amb_channels[25].last_played_ms = -5000; // the temples' channel waited longest
  uint32_t t = 40000;
  for (int i = 0; i < 200; i++)
    frame(t += 10, drawn);
  EXPECT_TRUE(playing(SOUND_TEMP_FARM));
  EXPECT_FALSE(playing(SOUND_HOUSE_SLUM1));
  // The house and the market tie (both waited from the start): the lower channel, the house,
  // plays next, not before two seconds have passed.
  const uint32_t first = t;
  while (t < first + 1990)
    frame(t += 10, drawn);
  EXPECT_FALSE(playing(SOUND_HOUSE_SLUM1));
  frame(t += 10, drawn);
  EXPECT_TRUE(playing(SOUND_HOUSE_SLUM1));
  EXPECT_FALSE(playing(SOUND_MARKET1));
  for (int i = 0; i < 200; i++)
    frame(t += 10, drawn);
  EXPECT_TRUE(playing(SOUND_MARKET1));
  EXPECT_EQ(amb_channels[25].times_played + amb_channels[1].times_played + amb_channels[30].times_played, 3);
}

TEST_F(Amb, TheSoundIsPannedToThePartOfTheScreenItsBuildingsStoodIn) {
  loadSounds({SOUND_HOUSE_SLUM1});
  const struct {
    int left, centre, right;
    int32_t pan;
  } cases[] = {
      {200, 0, 0, PLAT_SOUND_PAN_LEFT},  {0, 0, 200, PLAT_SOUND_PAN_RIGHT}, {150, 11, 39, 0},
      {189, 0, 11, PLAT_SOUND_PAN_LEFT}, {10, 180, 10, 0},                  {100, 10, 90, PLAT_SOUND_PAN_LEFT},
      {10, 10, 180, PLAT_SOUND_PAN_RIGHT}, {0, 0, 0, 0},
  };
  uint32_t t = 30000;
  const int32_t house = building(1, BUILDING_HOUSE_0);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.left) + " " + std::to_string(c.centre) + " " + std::to_string(c.right));
    platSoundBufferStop(sound_effects[SOUND_HOUSE_SLUM1]);
    t += 31000;
    for (int i = 0; i < c.left; i++)
      ambCountBuilding(house, AMB_PART_LEFT);
    for (int i = 0; i < c.centre; i++)
      ambCountBuilding(house, AMB_PART_CENTRE);
    for (int i = 0; i < c.right; i++)
      ambCountBuilding(house, AMB_PART_RIGHT);
    if (c.left + c.centre + c.right == 0) { // counted without a part
      amb_channels[1].count = 200;
      amb_channels[1].seen = 1;
    }
    now_ms = t;
    ambUpdate();
    ASSERT_TRUE(playing(SOUND_HOUSE_SLUM1));
    EXPECT_EQ(pan(SOUND_HOUSE_SLUM1), c.pan);
  }
}

TEST_F(Amb, VenuesWithoutStaffOrWithEnemiesInTheCityAndBuildingsNotInUseCountNothing) {
  const struct {
    int type, employees, enemies, alive;
    int channel, count;
  } cases[] = {
      {BUILDING_THEATRE, 4, 0, BUILDING_STATE_IN_USE, 7, 1},
      {BUILDING_THEATRE, 0, 0, BUILDING_STATE_IN_USE, 7, 0},
      {BUILDING_HIPPODROME, 4, 1, BUILDING_STATE_IN_USE, 8, 0},
      {BUILDING_AMPITHEATRE, 0, 0, BUILDING_STATE_IN_USE, 6, 0},
      {BUILDING_GLAD_PIT, 0, 3, BUILDING_STATE_IN_USE, 10, 1}, // not a venue: no staff needed
      {BUILDING_SMALL_TEMPLE_LOVE, 0, 3, BUILDING_STATE_IN_USE, 29, 1},
      {BUILDING_SMALL_TEMPLE_LOVE, 2, 0, BUILDING_STATE_CREATED, 29, 0},
      {BUILDING_SMALL_TEMPLE_LOVE, 2, 0, BUILDING_STATE_DELETED_BY_PLAYER, 29, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("type " + std::to_string(c.type));
    ambInit();
    cityPlayed().enemies_in_city = c.enemies;
    building(7, c.type, c.employees);
    buildings[7].alive = (uint8_t)c.alive;
    ambCountBuilding(7, AMB_PART_RIGHT);
    EXPECT_EQ(amb_channels[c.channel].count, c.count);
    EXPECT_EQ(amb_channels[c.channel].seen, c.count);
    EXPECT_EQ(amb_channels[c.channel].third_counts[AMB_PART_RIGHT], c.count);
  }
  // Ids off the table and a park tile.
  ambInit();
  ambCountBuilding(0, AMB_PART_CENTRE);
  ambCountBuilding(BUILDING_COUNT, AMB_PART_CENTRE);
  ambCountBuilding(-3, AMB_PART_CENTRE);
  ambCountPark();
  EXPECT_EQ(amb_channels[14].count, 1);
  EXPECT_EQ(amb_channels[14].third_counts[AMB_PART_CENTRE], 1);
  for (int c = 1; c < AMB_CHANNEL_RECORDS; c++)
    EXPECT_EQ(amb_channels[c].count, c == 14 ? 1 : 0) << "channel " << c;
}

TEST_F(Amb, EachScrollStepHalvesTheCountsAndClearsTheParts) {
  const int32_t house = building(1, BUILDING_HOUSE_0);
  for (int i = 0; i < 101; i++)
    ambCountBuilding(house, AMB_PART_LEFT);
  viewScroll(8); // no movement: nothing at all
  EXPECT_EQ(amb_channels[1].count, 101);
  EXPECT_EQ(amb_channels[1].third_counts[AMB_PART_LEFT], 101);
  viewScroll(2);
  EXPECT_EQ(amb_channels[1].count, 50);
  EXPECT_EQ(amb_channels[1].third_counts[AMB_PART_LEFT], 0);
  viewScroll(4);
  EXPECT_EQ(amb_channels[1].count, 25);
}

TEST_F(Amb, WithTheLowMemoryTableChannelsKeepTheirTimingButPlayNothing) {
  loadSounds({SOUND_HOUSE_SLUM1, SOUND_TEMP_FARM}, sound_effect_names_low);
  EXPECT_EQ(sndEffectLoaded(SOUND_HOUSE_SLUM1), 0);
  std::initializer_list<int32_t> drawn = {building(1, BUILDING_HOUSE_0), building(2, BUILDING_SMALL_TEMPLE_FARM)};
  uint32_t t = 30000;
  for (int i = 0; i < 200; i++)
    frame(t += 10, drawn);
  // The house's channel had its turn, silent; the temple waits its two seconds all the same.
  EXPECT_EQ(amb_channels[1].times_played, 1);
  EXPECT_EQ(amb_current_sound, SOUND_HOUSE_SLUM1);
  EXPECT_EQ(amb_last_play_ms, (int32_t)t);
  const uint32_t first = t;
  while (t < first + 1990)
    frame(t += 10, drawn);
  EXPECT_EQ(amb_channels[25].times_played, 0);
  frame(t += 10, drawn);
  EXPECT_EQ(amb_channels[25].times_played, 1);
}

// ============================================================================
// Music
// ============================================================================

class Music : public Amb {
protected:
  void SetUp() override {
    Amb::SetUp();
    settings.music_on = 1;
    settings.music_volume = 100;
    for (int t = MUSIC_ROME1; t < MUSIC_TRACKS; t++) {
      std::string name = music_track_files[t];
      std::replace(name.begin(), name.end(), '\\', '/');
      put(name, wav(pcm(22050, 8, 1), pattern(22050, (uint32_t)t)));
    }
    ASSERT_EQ(sndInit(), 1);
    ambMusicReset();
  }
  void city(int32_t population, int32_t enemies = 0, int32_t imperial = 0) {
    cityPlayed().population = population;
    cityPlayed().enemies_in_city = enemies;
    cityPlayed().imperial_soldiers_in_city = imperial;
  }
  std::string streaming() { return stream_timer_ids[STREAM_MUSIC] ? stream_file_names[STREAM_MUSIC] : ""; }
};

TEST_F(Music, TheTrackFollowsThePopulationAndTheSoldiersOnTheMap) {
  const struct {
    int32_t population, enemies, imperial, track;
  } cases[] = {
      {0, 0, 0, MUSIC_ROME1},       {999, 0, 0, MUSIC_ROME1},     {1000, 0, 0, MUSIC_ROME2},
      {1999, 0, 0, MUSIC_ROME2},    {2000, 0, 0, MUSIC_ROME3},    {4999, 0, 0, MUSIC_ROME3},
      {5000, 0, 0, MUSIC_ROME4},    {6999, 0, 0, MUSIC_ROME4},    {7000, 0, 0, MUSIC_ROME5},
      {90000, 0, 0, MUSIC_ROME5},   {90000, 1, 0, MUSIC_COMBAT_SHORT}, {0, 0, 31, MUSIC_COMBAT_SHORT},
      {500, 16, 15, MUSIC_COMBAT_SHORT}, {500, 16, 16, MUSIC_COMBAT_LONG}, {500, 200, 0, MUSIC_COMBAT_LONG},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.population) + " people, " + std::to_string(c.enemies) + " enemies, " +
                 std::to_string(c.imperial) + " imperial soldiers");
    ambMusicReset();
    city(c.population, c.enemies, c.imperial);
    ambMusicUpdate();
    EXPECT_EQ(music_current, c.track);
    EXPECT_EQ(music_holdoff, 10);
    EXPECT_EQ(streaming(), music_track_files[c.track]);
    EXPECT_EQ(stream_channels[STREAM_MUSIC].loop, 1);
  }
}

TEST_F(Music, ANewTrackHoldsForTenWeeksAndTheSameTrackIsNotRestarted) {
  city(500);
  ambMusicUpdate();
  EXPECT_EQ(streaming(), "wavs\\rome1.wav");
  const uint32_t timer = stream_timer_ids[STREAM_MUSIC];
  // Enemies come: for ten weekly updates the track stays, then the combat music starts.
  city(500, 3);
  for (int week = 0; week < 10; week++) {
    ambMusicUpdate();
    EXPECT_EQ(music_current, MUSIC_ROME1) << "week " << week;
  }
  EXPECT_EQ(stream_timer_ids[STREAM_MUSIC], timer);
  ambMusicUpdate();
  EXPECT_EQ(music_current, MUSIC_COMBAT_SHORT);
  EXPECT_EQ(streaming(), "wavs\\Combat_short.wav");
  // Once the hold-off has run out the same track goes on playing without a restart or a new
  // hold-off.
  for (int week = 0; week < 10; week++)
    ambMusicUpdate();
  const uint32_t combat = stream_timer_ids[STREAM_MUSIC];
  ambMusicUpdate();
  EXPECT_EQ(music_holdoff, 0);
  EXPECT_EQ(stream_timer_ids[STREAM_MUSIC], combat);
  // The enemies gone and 1,500 people: the second track at once.
  city(1500);
  ambMusicUpdate();
  EXPECT_EQ(streaming(), "wavs\\rome2.wav");
}

TEST_F(Music, MusicSwitchedOffChoosesNothingAndAResetChoosesAfresh) {
  settings.music_on = 0;
  city(3000);
  ambMusicUpdate();
  EXPECT_EQ(music_current, MUSIC_NONE);
  EXPECT_EQ(streaming(), "");
  settings.music_on = 1;
  ambMusicUpdate();
  EXPECT_EQ(music_current, MUSIC_ROME3);
  // A reset during the hold-off (a video ended, the sound options) chooses at once.
  city(8000);
  ambMusicReset();
  ambMusicUpdate();
  EXPECT_EQ(streaming(), "wavs\\rome5.wav");
}

} // namespace
