// test_amb_city.cpp: the city's sounds in a headless run of the kit's game through the whole
// frame (sysFrame) with the sound device's output kept: temples, a market, fountains and houses
// built by the construction mouse on a blank 60 x 60 map and on screen, their ambient sounds
// one after another two seconds apart from the 30th second, the temple in the view's left
// margin on the left side only; then the music track as the population crosses 1000 and
// enemies come. QZ_SOUND_CAPTURE_DIR=DIR keeps the output as DIR/amb_city.wav.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/gfx_display.h"
#include "engine/snd.h"
#include "engine/snd_local.h"
#include "figures/mil.h"
#include "map/map.h"
#include "map/model.h"
#include "platform/plat_headless.h"
#include "platform/plat_sound.h"
#include "sim/city.h"
#include "sim/scn.h"
#include "sim/sim.h"
#include "ui/side_build.h"
#include "ui/ui_construction.h"
#include "ui_fixture.h"
#include "view/amb.h"
#include "view/view.h"

namespace {

constexpr uint32_t FRAME_MS = 100;
constexpr uint32_t RATE = 22050; // the output's frames a second (8-bit stereo)

intptr_t windowProc(plat_window w, uint32_t message, uintptr_t wparam, intptr_t lparam) {
  return platDefWindowProc(w, message, wparam, lparam);
}

class AmbCity : public uit::KitDataUiTest {
protected:
  void SetUp() override {
    KitDataUiTest::SetUp();
    ASSERT_EQ(modelLoad(), 1);
    sysSettingsDefaults(&settings);
    settings.custom_play = 2;
    settings.game_speed = 100;
    settings.music_on = 0; // the ambient sounds alone first
    ASSERT_EQ(platRegisterClass("AmbCity", windowProc, 0), 1);
    main_window = platCreateWindow("AmbCity", "", PLAT_WS_POPUP, 0, 0, 800, 600);
    ASSERT_EQ(sndInit(), 1);
    sndLoadEffects(sound_effect_names, SOUND_EFFECT_ROWS);
    ASSERT_EQ(scnStartBlankMission(1), 1);
    scenario_active.open_play = 1; // a town that enemies cannot make lose its mission
    gfxLoadClimate(scenario_active.climate);
    gfxSetScreenSize(800, 600);
    back_buffer = screen().pixels.data();
    client_rect = {0, 0, 800, 600};
    surface_width = 800;
    surface_height = 600;
    platScreenSize(&desktop_width, &desktop_height);
    sidebar_collapsed = 0;
    viewLayoutSidebarExpanded();
    window_id = WINDOW_CITY;
    full_redraw = 1;
    cityPlayed().treasury = 100000;
  }
  void TearDown() override {
    sndShutdown();
    main_window = 0;
    KitDataUiTest::TearDown();
  }
  void build(int type, int x1, int y1, int x2, int y2) {
    sideSelectBuildItem(type);
    uiConstructionPress(x1, y1);
    uiConstructionDrag(x2, y2);
    uiConstructionRelease(x2, y2);
    sideSelectBuildItem(0);
  }
  // One frame of the program with the mouse resting in the view's middle; the population held
  // at held_population when it is set (the city has too few houses to hold that many).
  // A message that opens over the city stops the time; the player closes it with a right click.
  void frame() {
    if (held_population >= 0)
      cityPlayed().population = held_population;
    mouse_client_x = 300;
    mouse_client_y = 300;
    mouse_buttons = window_id != WINDOW_CITY && mouse_buttons == 0 ? 2 : 0;
    platHeadlessAdvanceMs(FRAME_MS);
    sysFrame();
  }
  // The lattice cell of a tile.
  void cellOf(int x, int y, int* column, int* row) {
    ASSERT_EQ(viewFindGridOffset(mapOffset(x, y)), 1);
    *column = map_query_x;
    *row = map_query_y;
  }
  int32_t held_population = -1;
  // Output frames [from, to) of the kept sound, in milliseconds from the capture's start: how
  // many frames sound on the left and on the right (not the silence 128).
  void sounding(uint32_t from_ms, uint32_t to_ms, int* left, int* right) {
    size_t n = 0;
    const uint8_t* p = platHeadlessSoundCaptured(&n, nullptr);
    *left = *right = 0;
    for (size_t f = (size_t)from_ms * RATE / 1000; f < (size_t)to_ms * RATE / 1000 && 2 * f + 1 < n; f++) {
      *left += p[2 * f] != 128;
      *right += p[2 * f + 1] != 128;
    }
  }
};

TEST_F(AmbCity, TheBuildingsOnScreenSoundInTurnAndTheMusicFollowsTheCity) {
  // Along a road on row 30: the temple of the sea's god, fountains, the market, the farmers'
  // temple, then housing.
  build(BUILDING_ROAD, 6, 30, 40, 30);
  build(BUILDING_SMALL_TEMPLE_SHIP, 10, 28, 10, 28);
  build(BUILDING_FOUNTAIN, 14, 31, 14, 31);
  build(BUILDING_MARKET, 16, 28, 16, 28);
  build(BUILDING_FOUNTAIN, 20, 31, 20, 31);
  build(BUILDING_SMALL_TEMPLE_FARM, 22, 28, 22, 28);
  build(BUILDING_HOUSE_0, 26, 31, 30, 32);
  for (auto [x, y] : {std::pair{10, 29}, {16, 29}, {22, 29}, {14, 31}, {20, 31}, {26, 31}})
    ASSERT_NE(map_building_id[mapOffset(x, y)], 0) << x << "," << y;
  // The camera puts the sea temple's draw tile in the traversal's left margin (part 0), the
  // rest in the view.
  int column = 0, row = 0;
  cellOf(10, 29, &column, &row);
  map_view.camera_x = column + 2;
  map_view.camera_y = (row - 10) & ~1;
  viewClampCamera();
  ASSERT_EQ(map_view.camera_x, column + 2);
  const uint32_t started = platTimeMs(); // the output kept from here
  const std::string dir = std::getenv("QZ_SOUND_CAPTURE_DIR") ? std::getenv("QZ_SOUND_CAPTURE_DIR") : "";
  platHeadlessSetSoundCapture(1, dir.empty() ? nullptr : (dir + "/amb_city.wav").c_str());
  const int32_t since = amb_last_play_ms; // the channels' clock since the game started

  // 40 seconds of the city: the channel that plays in each frame.
  struct play {
    uint32_t at;
    int channel;
  };
  std::vector<play> plays;
  int32_t before[AMB_CHANNEL_RECORDS] = {};
  while (now_ms < (uint32_t)since + 40000) {
    frame();
    for (int c = 1; c < AMB_CHANNEL_RECORDS; c++) {
      if (amb_channels[c].times_played != before[c])
        plays.push_back({now_ms, c});
      before[c] = amb_channels[c].times_played;
    }
  }
  // The houses, the two temples and the market, none before 30 seconds and each two seconds
  // after the one before; the fountains have no channel of their own.
  ASSERT_EQ(plays.size(), 4u);
  const int order[] = {1, 25, 26, 30};
  for (size_t i = 0; i < plays.size(); i++) {
    SCOPED_TRACE("sound " + std::to_string(i));
    EXPECT_EQ(plays[i].channel, order[i]);
    if (i == 0) {
      EXPECT_GE(plays[i].at, (uint32_t)since + 30000);
      EXPECT_LT(plays[i].at, (uint32_t)since + 30000 + FRAME_MS);
    } else {
      EXPECT_EQ(plays[i].at, plays[i - 1].at + 2000);
    }
  }
  // In the output: each sound for about its 0.7 seconds, on both sides but for the sea
  // temple's, which stood at the left: the right side is silent; silence between them.
  int left, right;
  sounding(plays[0].at - started - 1000, plays[0].at - started, &left, &right);
  EXPECT_EQ(left + right, 0);
  for (size_t i = 0; i < plays.size(); i++) {
    SCOPED_TRACE("sound " + std::to_string(i));
    const uint32_t at = plays[i].at - started;
    sounding(at, at + 700, &left, &right);
    EXPECT_GT(left, (int)RATE / 2);
    if (plays[i].channel == 26) {
      EXPECT_EQ(right, 0);
    } else {
      EXPECT_EQ(right, left);
    }
    sounding(at + 800, at + 1900, &left, &right);
    EXPECT_EQ(left + right, 0);
  }

  // The music switched on as the sound options do: the first track for a town of 999 people.
  // At 1,000 people the second track follows once the ten weeks of hold-off have passed. A
  // message that pops up meanwhile (a fire in the town) is closed, as the player would.
  auto runUntil = [&](auto&& done, int max_frames) {
    for (int i = 0; i < max_frames && !done(); i++) {
      if (window_id == WINDOW_MESSAGE)
        helpClose();
      frame();
    }
    return done();
  };
  ASSERT_TRUE(runUntil([] { return tick == 3; }, 100));
  const int32_t start_week = week;
  held_population = 999;
  frame();
  settings.music_on = 1;
  ambMusicReset();
  ambMusicUpdate();
  EXPECT_EQ(std::string(stream_file_names[STREAM_MUSIC]), "wavs\\rome1.wav");
  held_population = 1000;
  ASSERT_TRUE(runUntil([] { return music_current != MUSIC_ROME1; }, 600));
  EXPECT_EQ(week, (start_week + 11) % 16);
  EXPECT_EQ(tick, 3);
  EXPECT_EQ(music_current, MUSIC_ROME2);
  EXPECT_EQ(std::string(stream_file_names[STREAM_MUSIC]), "wavs\\rome2.wav");
  // Enemies come: the combat music, again after the hold-off.
  ASSERT_GE(milInvasionStart(0, 8, 8, 0, 0), 0);
  ASSERT_TRUE(runUntil([] { return music_current != MUSIC_ROME2; }, 600));
  EXPECT_EQ(week, (start_week + 22) % 16);
  EXPECT_GT(cityPlayed().enemies_in_city, 0);
  EXPECT_EQ(music_current, MUSIC_COMBAT_SHORT);
  EXPECT_EQ(std::string(stream_file_names[STREAM_MUSIC]), "wavs\\Combat_short.wav");
  // The music is in the output now: both sides sound in the last second.
  sounding(now_ms - started - 1000, now_ms - started, &left, &right);
  EXPECT_GT(left, (int)RATE / 2);
  EXPECT_GT(right, (int)RATE / 2);
}

} // namespace
