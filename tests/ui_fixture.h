// ui_fixture.h: fixtures of the window manager and widget tests: the interface state reset,
// the frame's mouse set by hand, and an image set whose dialog pieces are solid squares that
// name their group and offset.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "editor/ed.h"
#include "engine/file.h"
#include "engine/gfx_display.h"
#include "engine/log.h"
#include "engine/txt.h"
#include "engine/gfx.h"
#include "engine/gfx_image.h"
#include "engine/sys.h"
#include "engine/snd.h"
#include "engine/snd_local.h"
#include "engine/sys_settings.h"
#include "gfx_test.h"
#include "kit_images.h"
#include "info/adv.h"
#include "map/bld.h"
#include "map/con.h"
#include "map/model.h"
#include "sim/scn.h"
#include "platform/plat_headless.h"
#include "qz_test.h"
#include "ui/help.h"
#include "ui/menu.h"
#include "ui/side.h"
#include "ui/tip.h"
#include "ui/ui_button.h"
#include "ui/ui_input.h"
#include "ui/ui_menu.h"
#include "ui/ui_panel.h"
#include "ui/ui_popup.h"
#include "ui/ui_window.h"
#include "ui/warn.h"
#include "view/view.h"

namespace uit {

// The frame's mouse: position and this frame's button events, nothing else.
inline void mouse(int32_t x, int32_t y) {
  mouse_x = x;
  mouse_y = y;
  mouse_left_down = mouse_right_down = 0;
  mouse_left_pressed = mouse_left_released = mouse_right_pressed = mouse_right_released = 0;
  mouse_click_latch = 0;
}
inline void leftPress(int32_t x, int32_t y) {
  mouse(x, y);
  mouse_left_pressed = mouse_left_down = 1;
}
inline void leftHeld(int32_t x, int32_t y) {
  mouse(x, y);
  mouse_left_down = 1;
}
inline void leftRelease(int32_t x, int32_t y) {
  mouse(x, y);
  mouse_left_released = 1;
}
inline void rightPress(int32_t x, int32_t y) {
  mouse(x, y);
  mouse_right_pressed = mouse_right_down = 1;
}
inline void rightRelease(int32_t x, int32_t y) {
  mouse(x, y);
  mouse_right_released = 1;
}
// A right click: its press handled as a frame of the current window, then its release set for
// the caller's frame (the city map acts on a release only after a press it saw).
inline void rightClick(int32_t x, int32_t y) {
  rightPress(x, y);
  uiHandleWindowMouse();
  rightRelease(x, y);
}

// Resets what the window manager, the widgets, the menu and the popup keep between frames.
inline void resetUi() {
  mouse(0, 0);
  window_id = WINDOW_CITY;
  full_redraw = redraw = 0;
  button_param1 = button_param2 = 0;
  hovered_button = hovered_button2 = hovered_button3 = 0;
  hovered_image_button = hovered_arrow_button = hovered_menu_title = 0;
  hit_mouse_x = hit_mouse_y = 0;
  tooltip_text = 0;
  tooltip_window = 0;
  active_text_field = 0;
  uiPopupReset();
  uiResetMenu();
  menu_return_window = 0;
  topbar_redraw = 0;
  std::memset(ui_anim_state, 0, sizeof ui_anim_state);
  editor_mode = 0;
  editor_side_panel = 0;
  sidebar_collapsed = 0;
  construction_type = 0;
  building_in_progress = 0;
  advisor_current = 0;
  help_has_video = 0;
  screen_offset_x = screen_offset_y = 0;
}

class UiTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(platInit("headless"), 1);
    resetUi();
  }
  void TearDown() override {
    resetUi();
    window_id = 0;
    platShutdown();
  }
};

// The dialog kit's groups, every piece a solid square (zoom pictures 4 x 4) whose colour names
// it: (slot << 8) | (offset + 1), slot 1..4 for groups 15, 132, 133 and 208; the popup buttons
// of group 96 the same with slot 5.
constexpr int PIECE_GROUPS[] = {UI_GROUP_STRIPS, UI_GROUP_PANEL, UI_GROUP_INNER_PANEL, UI_GROUP_BUTTON_BORDER, 96};
constexpr int PIECE_COUNTS[] = {48, 144, 49, 16, 16};

inline uint16_t pieceColour(int slot, int offset) { return (uint16_t)((slot << 8) | (offset + 1)); }

struct Piece {
  int group = -1;
  int offset = -1;
  bool operator==(const Piece& o) const { return group == o.group && offset == o.offset; }
};
inline std::ostream& operator<<(std::ostream& os, const Piece& p) { return os << p.group << "+" << p.offset; }

inline Piece decode(uint16_t v) {
  const int slot = v >> 8, offset = (v & 0xFF) - 1;
  if (slot < 1 || slot > 5 || offset < 0)
    return {};
  return {PIECE_GROUPS[slot - 1], offset};
}

inline void installPieces() {
  auto set = std::make_unique<gfxt::ImageSet>();
  for (int s = 0; s < 5; s++) {
    set->index.header.image_groups[PIECE_GROUPS[s]] = (uint16_t)set->next;
    for (int o = 0; o < PIECE_COUNTS[s]; o++) {
      const int side = s == 0 && o >= 24 && o < 40 ? 4 : 16;
      set->addPlain(side, side, std::vector<uint16_t>((size_t)side * side, pieceColour(s + 1, o)));
    }
  }
  set->install();
}

inline void removePieces() {
  gfxFreeGraphicsBuffer();
  std::memset(&image_index, 0, sizeof image_index);
}

// The screen set up for the dialogs: 800 x 600 on the surface, the widgets reset, the dialogs'
// area at (80, 60), cleared as the loading pictures leave it.
inline void dialogScreen(gfxt::Surface& surface) {
  gfxSetScreenSize(800, 600);
  back_buffer = surface.pixels.data();
  resetUi();
  screen_offset_x = 80;
  screen_offset_y = 60;
  gfxClearScreen();
}

// The kit's data set in a language, loaded as start-up loads it, on an 800 x 600 screen of the
// 5-5-5 layout with the dialogs' area at (80, 60).
class KitUiTest : public UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    start_.enter(dir_.path());
  }
  void TearDown() override {
    kitt::unloadImages(surface_);
    start_.leave();
    UiTest::TearDown();
  }
  void load(const std::string& language) {
    kitt::unloadImages(surface_);
    ASSERT_TRUE(qzt::copyKitData(dir_.path(), language)); // the kit's data set in that language
    kitt::loadImages(surface_, 800, 600, true);
    dialogScreen(*surface_);
  }
  gfxt::Surface& screen() { return *surface_; }
  qzt::ScratchDir dir_{"qz-ui"};
  std::unique_ptr<gfxt::Surface> surface_;

private:
  kitt::StartFolder start_;
};

// The kit's data set of the tests (Chinese text), copied once for the suite and loaded in each
// test as start-up loads it, on an 800 x 600 screen of the 5-5-5 layout with the dialogs' area at
// (80, 60). The working directory is the copy's folder while a test runs.
class KitDataUiTest : public UiTest {
protected:
  static void SetUpTestSuite() {
    folder_ = new qzt::ScratchDir("qz-ui-kit");
    ready_ = qzt::copyKitData(folder_->path());
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(ready_);
    start_.enter(folder_->path());
    kitt::loadImages(surface_, 800, 600, true);
    dialogScreen(*surface_);
  }
  void TearDown() override {
    kitt::unloadImages(surface_);
    start_.leave();
    UiTest::TearDown();
  }
  gfxt::Surface& screen() { return *surface_; }
  const qzt::fs::path& folder() const { return folder_->path(); }
  static inline qzt::ScratchDir* folder_ = nullptr;
  static inline bool ready_ = false;
  std::unique_ptr<gfxt::Surface> surface_;

private:
  kitt::StartFolder start_;
};

// A game started on a map of the kit's data set in a language, with a main window and the sound
// device, the expanded side panel at 800 x 600 and the city window current; frame() runs one
// frame of the program (sysFrame) with the mouse given as the window procedure sees it.
class KitCityTest : public KitUiTest {
protected:
  static intptr_t windowProc(plat_window w, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    return platDefWindowProc(w, message, wparam, lparam);
  }
  void startCity(const std::string& language, const std::string& map) {
    load(language);
    ASSERT_EQ(modelLoad(), 1);
    sysSettingsDefaults(&settings);
    settings.custom_play = 2;
    settings.warnings_on = 1;
    settings.effects_on = 1;
    ASSERT_EQ(scnStartMission((dir_ / map).string().c_str()), 1);
    gfxLoadClimate(scenario_active.climate);
    gfxSetScreenSize(800, 600);
    back_buffer = screen().pixels.data();
    // A main window for the sound device; the build sound is one of the effects.
    ASSERT_EQ(platRegisterClass("KitCity", windowProc, 0), 1);
    main_window = platCreateWindow("KitCity", "", PLAT_WS_POPUP, 0, 0, 800, 600);
    ASSERT_EQ(sndInit(), 1);
    sndLoadEffects(sound_effect_names, SOUND_EFFECT_ROWS);
    client_rect = {0, 0, 800, 600};
    surface_width = 800;
    surface_height = 600;
    platScreenSize(&desktop_width, &desktop_height); // the cursor rests in its middle, off the edges
    sidebar_collapsed = 0;
    viewLayoutSidebarExpanded();
    window_id = WINDOW_CITY;
    full_redraw = 1;
    warnResetSlots();
    started_ = true;
  }
  void TearDown() override {
    if (started_)
      sndShutdown();
    main_window = 0;
    KitUiTest::TearDown();
  }
  // One frame of the program with the mouse at (x, y) and the buttons held (bit 0 left, bit 1
  // right), ms virtual milliseconds after the last.
  void frame(int x, int y, int buttons, uint32_t ms = 20) {
    mouse_client_x = (int16_t)x;
    mouse_client_y = (int16_t)y;
    mouse_buttons = (uint8_t)buttons;
    platHeadlessAdvanceMs(ms);
    sysFrame();
  }
  // A click: a frame with the left button down, then one with it up.
  void click(int x, int y) {
    frame(x, y, 1);
    frame(x, y, 0);
  }
  void rightClick(int x, int y) {
    frame(x, y, 2);
    frame(x, y, 0);
  }
  bool started_ = false;
};

} // namespace uit
