// test_opt.cpp: the options dialogs by mouse through the window manager: every arrow steps its
// setting within its bounds (the game speed not in the editor), the sound switches with the
// music they start and stop and the cancel that restores the dialog's opening state, the speed
// dialog's cancel, the display dialog's keys; the keep-resolution question, its button and its
// time-out; the arrows drawn from the dialogs' second drawing on.
#include "ui_fixture.h"

#include "engine/snd.h"
#include "engine/snd_local.h"
#include "ui/opt.h"
#include "view/amb.h"

#include <string>
#include <vector>

namespace {

using uit::leftPress;
using uit::mouse;

intptr_t windowProc(plat_window w, uint32_t message, uintptr_t wparam, intptr_t lparam) {
  return platDefWindowProc(w, message, wparam, lparam);
}

class OptDialogs : public uit::KitDataUiTest {
protected:
  void SetUp() override {
    uit::KitDataUiTest::SetUp();
    sysSettingsDefaults(&settings);
    settings.music_on = settings.speech_on = settings.effects_on = settings.city_sounds_on = 1;
    ASSERT_EQ(platRegisterClass("OptDialogs", windowProc, 0), 1);
    main_window = platCreateWindow("OptDialogs", "", PLAT_WS_POPUP, 0, 0, 800, 600);
    ASSERT_NE(main_window, 0u);
    ASSERT_EQ(sndInit(), 1);
    ambMusicReset();
  }
  void TearDown() override {
    sndShutdown();
    main_window = 0;
    uit::KitDataUiTest::TearDown();
  }
  // Chooses an item of the Options menu as its handler runs from the open menu.
  void open(void (*item)()) {
    window_id = WINDOW_CITY;
    item();
  }
  // A left press at (x, y) of the dialogs' area, then a frame without it.
  void press(int x, int y) {
    leftPress(screen_offset_x + x, screen_offset_y + y);
    uiHandleWindowMouse();
    mouse(screen_offset_x + x, screen_offset_y + y);
    uiHandleWindowMouse();
  }
  // The key of the first key-down waiting among the messages, 0 when none waits; the messages
  // before it are taken away.
  static uintptr_t postedKey() {
    plat_msg m{};
    while (platHeadlessMessageWaiting() && platGetMessage(&m))
      if (m.message == PLAT_MSG_KEYDOWN)
        return m.wparam;
    return 0;
  }
  static bool musicStreams() { return stream_timer_ids[STREAM_MUSIC] != 0; }
};

struct ArrowCase {
  const char* what;
  void (*open)();
  int x, y;             // the arrow's top-left corner in the dialogs' area
  int32_t* setting;
  int32_t start, presses, expected;
  uint8_t editor;
};

TEST_F(OptDialogs, EveryArrowStepsItsSettingWithinItsBounds) {
  settings_record& s = settings;
  const ArrowCase cases[] = {
      {"game speed up to 100", menuSpeedOptions, 264, 140, &s.game_speed, 80, 3, 100, 0},
      {"game speed down to 10", menuSpeedOptions, 240, 140, &s.game_speed, 30, 3, 10, 0},
      {"game speed not in the editor", menuSpeedOptions, 240, 140, &s.game_speed, 50, 2, 50, 1},
      {"scroll speed down to 0", menuSpeedOptions, 240, 176, &s.scroll_speed, 20, 3, 0, 0},
      {"scroll speed up to 100", menuSpeedOptions, 264, 176, &s.scroll_speed, 90, 2, 100, 0},
      {"music volume up to 100", menuSoundOptions, 344, 160, &s.music_volume, 99, 2, 100, 0},
      {"music volume down", menuSoundOptions, 320, 160, &s.music_volume, 50, 1, 49, 0},
      {"speech volume down to 0", menuSoundOptions, 320, 190, &s.speech_volume, 1, 2, 0, 0},
      {"effects volume up", menuSoundOptions, 344, 220, &s.effects_volume, 40, 2, 42, 0},
      {"city sounds volume down", menuSoundOptions, 320, 250, &s.city_sounds_volume, 40, 1, 39, 0},
      {"difficulty up to 4", menuDifficulty, 288, 134, &s.difficulty, 3, 2, 4, 0},
      {"difficulty down to 0", menuDifficulty, 312, 134, &s.difficulty, 1, 2, 0, 0},
      {"gods off", menuDifficulty, 288, 182, &s.gods_enabled, 1, 1, 0, 0},
      {"gods off and on", menuDifficulty, 288, 182, &s.gods_enabled, 1, 2, 1, 0},
  };
  for (const ArrowCase& c : cases) {
    SCOPED_TRACE(c.what);
    editor_mode = c.editor;
    open(c.open);
    *c.setting = c.start;
    for (int i = 0; i < c.presses; i++)
      press(c.x + 12, c.y + 12);
    EXPECT_EQ(*c.setting, c.expected);
    // A right release closes every one of them into the city.
    uit::rightRelease(0, 0);
    uiHandleWindowMouse();
    EXPECT_EQ(window_id, WINDOW_CITY);
  }
  editor_mode = 0;
}

TEST_F(OptDialogs, TheSoundSwitchesActAndCancelRestoresTheOpeningState) {
  settings.music_volume = 60;
  open(menuSoundOptions);
  EXPECT_EQ(window_id, WINDOW_SOUND_OPTIONS);
  // Music off stops the music; on again starts the city's track.
  press(100, 170);
  EXPECT_EQ(settings.music_on, 0);
  EXPECT_FALSE(musicStreams());
  press(100, 170);
  EXPECT_EQ(settings.music_on, 1);
  EXPECT_TRUE(musicStreams());
  EXPECT_NE(music_current, MUSIC_NONE);
  for (int row = 1; row < 4; row++)
    press(100, 170 + 30 * row);
  EXPECT_EQ(settings.speech_on, 0);
  EXPECT_EQ(settings.effects_on, 0);
  EXPECT_EQ(settings.city_sounds_on, 0);
  press(320 + 12, 160 + 12); // music volume down
  press(100, 170);           // and music off
  ASSERT_FALSE(musicStreams());
  // Cancel: the eight values as the dialog opened with them, the music playing again.
  press(200, 336);
  EXPECT_EQ(window_id, WINDOW_CITY);
  EXPECT_EQ(settings.music_on, 1);
  EXPECT_EQ(settings.speech_on, 1);
  EXPECT_EQ(settings.effects_on, 1);
  EXPECT_EQ(settings.city_sounds_on, 1);
  EXPECT_EQ(settings.music_volume, 60);
  EXPECT_TRUE(musicStreams());

  // Opened with the music off: switched on in the dialog, the cancel stops it again.
  open(menuSoundOptions);
  press(100, 170);
  press(200, 306);
  ASSERT_EQ(settings.music_on, 0);
  open(menuSoundOptions);
  press(100, 170);
  ASSERT_TRUE(musicStreams());
  press(200, 336);
  EXPECT_EQ(settings.music_on, 0);
  EXPECT_FALSE(musicStreams());

  // OK keeps what changed, and so does a right release.
  open(menuSoundOptions);
  press(100, 230);
  press(200, 306);
  EXPECT_EQ(window_id, WINDOW_CITY);
  EXPECT_EQ(settings.effects_on, 0);
  open(menuSoundOptions);
  press(100, 260);
  uit::rightRelease(0, 0);
  uiHandleWindowMouse();
  EXPECT_EQ(window_id, WINDOW_CITY);
  EXPECT_EQ(settings.city_sounds_on, 0);
}

TEST_F(OptDialogs, TheSpeedDialogsCancelRestoresBothSpeeds) {
  settings.game_speed = 50;
  settings.scroll_speed = 40;
  open(menuSpeedOptions);
  press(264 + 12, 140 + 12);
  press(240 + 12, 176 + 12);
  ASSERT_EQ(settings.game_speed, 60);
  ASSERT_EQ(settings.scroll_speed, 30);
  press(200, 272); // cancel
  EXPECT_EQ(window_id, WINDOW_CITY);
  EXPECT_EQ(settings.game_speed, 50);
  EXPECT_EQ(settings.scroll_speed, 40);
  open(menuSpeedOptions);
  press(264 + 12, 140 + 12);
  press(200, 242); // OK
  EXPECT_EQ(window_id, WINDOW_CITY);
  EXPECT_EQ(settings.game_speed, 60);
}

TEST_F(OptDialogs, TheDisplayButtonsPostTheirKeysAndGoBackToTheCity) {
  const struct {
    int y;
    uintptr_t key; // 0: none posted
  } rows[] = {{146, PLAT_VK_F1 + 5}, {170, PLAT_VK_F1 + 6}, {194, PLAT_VK_F1 + 7}, {218, PLAT_VK_F1 + 8}, {242, 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.y);
    open(menuDisplayOptions);
    EXPECT_EQ(window_id, WINDOW_DISPLAY_OPTIONS);
    press(240, row.y);
    EXPECT_EQ(window_id, WINDOW_CITY);
    EXPECT_EQ(postedKey(), row.key);
  }
}

TEST_F(OptDialogs, TheKeepResolutionQuestionKeepsOrRevertsAfterItsTime) {
  const struct {
    int32_t resolution, confirmed;
    bool asks;
  } cases[] = {{3, 2, true}, {2, 1, true}, {3, 1, true}, {2, 2, false}, {1, 2, false}, {2, 3, false}, {1, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.resolution) + " over " + std::to_string(c.confirmed));
    window_id = WINDOW_CITY;
    settings.resolution = c.resolution;
    settings.confirmed_resolution = c.confirmed;
    optCheckResolution();
    EXPECT_EQ(window_id, c.asks ? WINDOW_KEEP_RESOLUTION : WINDOW_CITY);
  }

  // The button keeps the new resolution and goes back where the question came from.
  settings.resolution = 3;
  settings.confirmed_resolution = 2;
  window_id = WINDOW_MAIN_MENU;
  optCheckResolution();
  ASSERT_EQ(window_id, WINDOW_KEEP_RESOLUTION);
  mouse(screen_offset_x + 320, screen_offset_y + 192);
  uiHandleWindowMouse();
  uiDrawWindowBackground(1);
  uiDrawWindowForeground();
  press(320, 192);
  EXPECT_EQ(window_id, WINDOW_MAIN_MENU);
  EXPECT_EQ(settings.confirmed_resolution, 3);
  EXPECT_EQ(postedKey(), 0u);

  // Unanswered: still asking at 10,000 ms, back to 640 x 480 after them, whatever was kept.
  settings.confirmed_resolution = 2;
  window_id = WINDOW_CITY;
  optCheckResolution();
  platHeadlessAdvanceMs(KEEP_RESOLUTION_MS - (platTimeMs() - resolution_changed_ms));
  mouse(0, 0);
  uiHandleWindowMouse();
  EXPECT_EQ(window_id, WINDOW_KEEP_RESOLUTION);
  platHeadlessAdvanceMs(1);
  uiHandleWindowMouse();
  EXPECT_EQ(window_id, WINDOW_CITY);
  EXPECT_EQ(postedKey(), PLAT_VK_F1 + 6);
  EXPECT_EQ(settings.confirmed_resolution, 2);
}

// The arrows of the sound, speed and difficulty dialogs come with their second drawing (their
// slot opens with the first): the arrow's place holds its picture then, and not before.
TEST_F(OptDialogs, TheArrowsShowFromTheSecondDrawing) {
  const struct {
    void (*open)();
    int x, y;
  } dialogs[] = {{menuSoundOptions, 320, 160}, {menuSpeedOptions, 240, 140}, {menuDifficulty, 288, 134}};
  for (const auto& d : dialogs) {
    open(d.open);
    gfxClearScreen();
    uiDrawWindowForeground();
    const uint16_t* at = screen().pixels.data() + (screen_offset_y + d.y + 12) * 800 + screen_offset_x + d.x + 12;
    const uint16_t first = *at;
    uiDrawWindowForeground();
    EXPECT_NE(*at, first) << "window " << int(window_id);
  }
}

} // namespace
