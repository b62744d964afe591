// test_platform_display.cpp: display object, modes, surfaces, blits, lost surfaces, clippers
// and the screen text of the platform layer under the headless backend.
#include "plat_fixture.h"

#include <cstring>

// A window and a display object, full screen or windowed.
class PlatDisplayTest : public PlatTest {
protected:
  // The popup covers the whole 1280 x 1024 desktop of the headless backend. No cooperative level
  // is set here, so a test must choose one before it creates a primary surface; offscreen surfaces
  // work without it.
  void SetUp() override {
    PlatTest::SetUp();
    ASSERT_NE(open(PLAT_WS_POPUP | PLAT_WS_VISIBLE, 0, 0, 1280, 1024), 0u);
    ASSERT_EQ(platDisplayCreate(), PLAT_OK);
  }

  // Creates a surface and fails the test without stopping it, since an ASSERT cannot be used in a
  // function that returns a value. On failure the caller may get null.
  plat_surface* offscreen(int32_t w, int32_t h) {
    plat_surface* s = nullptr;
    EXPECT_EQ(platSurfaceCreateOffscreen(w, h, 1, &s), PLAT_OK);
    return s;
  }

  // Returns the pixel memory of a surface, and its pitch in bytes if asked. The lock is given back
  // before returning, so that later blits and fills are not refused as busy; the callers go on
  // using the pointer because the memory stays in place.
  static uint16_t* pixels(plat_surface* s, int32_t* pitch = nullptr) {
    uint16_t* p = nullptr;
    int32_t pb = 0;
    EXPECT_EQ(platSurfaceLock(s, &p, &pb), PLAT_OK);
    platSurfaceUnlock(s);
    if (pitch)
      *pitch = pb;
    return p;
  }
};

TEST_F(PlatDisplayTest, OffscreenPitchIsExactlyTwiceTheWidth) {
  // The odd widths matter: 3 must give a pitch of 6 and 1 a pitch of 2, with no padding to a
  // larger boundary. Other tests rely on this when they compare a whole surface with one memcmp.
  for (int32_t w : {640, 800, 1024, 3, 1}) {
    plat_surface* s = offscreen(w, 7);
    ASSERT_NE(s, nullptr);
    int32_t pitch = 0;
    uint16_t* p = pixels(s, &pitch);
    EXPECT_EQ(pitch, 2 * w);
    EXPECT_NE(p, nullptr);
    int32_t sw, sh;
    platSurfaceSize(s, &sw, &sh);
    EXPECT_EQ(sw, w);
    EXPECT_EQ(sh, 7);
    platSurfaceRelease(s);
  }
  plat_surface* s = nullptr;
  EXPECT_EQ(platSurfaceCreateOffscreen(0, 10, 1, &s), PLAT_E_INVALIDARG);
  EXPECT_EQ(platSurfaceCreateOffscreen(10, -1, 1, &s), PLAT_E_INVALIDARG);
  // The refused calls must not have written a handle.
  EXPECT_EQ(s, nullptr);
  platHeadlessSetFault(PLAT_FAULT_CREATE_OFFSCREEN, 1);
  EXPECT_EQ(platSurfaceCreateOffscreen(10, 10, 1, &s), PLAT_E_OUTOFMEMORY);
}

TEST_F(PlatDisplayTest, LockTwiceIsBusy) {
  plat_surface* s = offscreen(4, 4);
  uint16_t* p = nullptr;
  int32_t pitch;
  ASSERT_EQ(platSurfaceLock(s, &p, &pitch), PLAT_OK);
  // A lock does not nest. While it is held a second lock and a fill are both refused, and the
  // refused lock adds nothing to undo: one unlock makes the surface usable again.
  EXPECT_EQ(platSurfaceLock(s, &p, &pitch), PLAT_DDERR_SURFACEBUSY);
  EXPECT_EQ(platSurfaceFill(s, nullptr, 1), PLAT_DDERR_SURFACEBUSY);
  platSurfaceUnlock(s);
  EXPECT_EQ(platSurfaceLock(s, &p, &pitch), PLAT_OK);
  platSurfaceUnlock(s);
}

TEST_F(PlatDisplayTest, DisplayObjectAndCooperativeLevel) {
  EXPECT_NE(platDisplayCreate(), PLAT_OK); // twice
  plat_surface* s = nullptr;
  // The order is fixed: display object, cooperative level, then primary surface.
  EXPECT_EQ(platSurfaceCreatePrimary(&s), PLAT_DDERR_NOCOOPERATIVELEVELSET);
  EXPECT_EQ(platDisplaySetCooperative(win + 1, 1), PLAT_E_INVALIDARG);
  platHeadlessSetFault(PLAT_FAULT_COOPERATIVE, 1);
  EXPECT_EQ(platDisplaySetCooperative(win, 1), PLAT_DDERR_GENERIC);
  EXPECT_EQ(platDisplaySetCooperative(win, 1), PLAT_OK);
  platHeadlessSetFault(PLAT_FAULT_CREATE_PRIMARY, 1);
  EXPECT_EQ(platSurfaceCreatePrimary(&s), PLAT_DDERR_GENERIC);
  ASSERT_EQ(platSurfaceCreatePrimary(&s), PLAT_OK);
  plat_surface* second = nullptr;
  // There can be one primary at a time, so code that wants a new one must release the old one
  // first.
  EXPECT_EQ(platSurfaceCreatePrimary(&second), PLAT_DDERR_PRIMARYSURFACEALREADYEXISTS);
  platHeadlessSetFault(PLAT_FAULT_LOCK_PRIMARY, 1);
  uint16_t* p;
  int32_t pitch;
  EXPECT_EQ(platSurfaceLock(s, &p, &pitch), PLAT_DDERR_SURFACEBUSY);
  EXPECT_EQ(platSurfaceLock(s, &p, &pitch), PLAT_OK);
  platSurfaceUnlock(s);
  // Releasing the display object forgets its surfaces; their handles are refused after.
  platDisplayRelease();
  // Starting from -1 shows that the size call writes 0 for a forgotten handle and does not just
  // leave the values alone.
  int32_t w = -1, h = -1;
  platSurfaceSize(s, &w, &h);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(platSurfaceIsLost(s), PLAT_E_INVALIDARG);
  platSurfaceRelease(s); // harmless
  // Offscreen surfaces need no cooperative level but do need the display object, which is gone at
  // this point.
  EXPECT_EQ(platSurfaceCreateOffscreen(4, 4, 1, &s), PLAT_DDERR_NOTINITIALIZED);
  platHeadlessSetFault(PLAT_FAULT_DISPLAY_CREATE, 1);
  EXPECT_EQ(platDisplayCreate(), PLAT_DDERR_NODIRECTDRAWHW);
  EXPECT_EQ(platDisplayCreate(), PLAT_OK);
}

TEST_F(PlatDisplayTest, ModeChangeReportsTheModeAndCoversTheScreen) {
  int32_t w, h;
  platScreenSize(&w, &h);
  EXPECT_EQ(w, 1280);
  EXPECT_EQ(h, 1024);
  ASSERT_EQ(platDisplaySetCooperative(win, 1), PLAT_OK);
  // Clears the first paint and the creation messages, so that the log holds just what the mode
  // change sends from inside its call.
  drain();
  log.clear();
  ASSERT_EQ(platDisplaySetMode(800, 600, 16), PLAT_OK);
  // The new mode is announced first, with the colour depth in wparam and the size in lparam. The
  // size message follows because the window is made to cover the new screen.
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].message, PLAT_MSG_DISPLAYCHANGE);
  EXPECT_EQ(log[0].wparam, 16u);
  EXPECT_EQ(lo16(log[0].lparam), 800);
  EXPECT_EQ(hi16(log[0].lparam), 600);
  EXPECT_EQ(log[1].message, PLAT_MSG_SIZE);
  EXPECT_EQ(lo16(log[1].lparam), 800);
  platScreenSize(&w, &h);
  EXPECT_EQ(w, 800);
  EXPECT_EQ(h, 600);
  int32_t bpp, planes, colours;
  platScreenColours(&bpp, &planes, &colours);
  // The depth is the product of bits per pixel and planes, so neither is checked alone. The colour
  // count of -1 goes with a mode that has no palette.
  EXPECT_EQ(bpp * planes, 16);
  EXPECT_EQ(colours, -1);
  plat_surface* primary = nullptr;
  ASSERT_EQ(platSurfaceCreatePrimary(&primary), PLAT_OK);
  platSurfaceSize(primary, &w, &h);
  EXPECT_EQ(w, 800);
  EXPECT_EQ(h, 600);
  // Back to the desktop: the window hears of it, the primary made for the mode is lost
  // and cannot be restored in the desktop's mode.
  log.clear();
  ASSERT_EQ(platDisplayRestoreMode(), PLAT_OK);
  // Going back sends no size message: the window is told of the mode but is not resized to the
  // desktop.
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].message, PLAT_MSG_DISPLAYCHANGE);
  EXPECT_EQ(lo16(log[0].lparam), 1280);
  EXPECT_EQ(platSurfaceIsLost(primary), PLAT_DDERR_SURFACELOST);
  EXPECT_EQ(platSurfaceRestore(primary), PLAT_DDERR_WRONGMODE);
  platScreenSize(&w, &h);
  EXPECT_EQ(w, 1280);
}

// One mode request with its expected answer. The fault member is the number of injected refusals,
// 0 for none.
struct ModeCase {
  int fullscreen;
  int32_t w, h, bpp;
  const char* modes; // null: the default list
  int fault;
  plat_result want;
};

TEST_F(PlatDisplayTest, SetModeRefusals) {
  const ModeCase cases[] = {
      {1, 1024, 768, 16, nullptr, 0, PLAT_OK},
      {1, 1280, 1024, 16, nullptr, 0, PLAT_DDERR_UNSUPPORTEDMODE}, // not in the list
      {1, 800, 600, 8, nullptr, 0, PLAT_DDERR_UNSUPPORTEDMODE},    // 16 bits only
      {0, 800, 600, 16, nullptr, 0, PLAT_DDERR_NOEXCLUSIVEMODE},   // windowed
      {1, 800, 600, 16, nullptr, 1, PLAT_DDERR_UNSUPPORTEDMODE},   // injected refusal
      {1, 1024, 768, 16, "640x480,800x600", 0, PLAT_DDERR_UNSUPPORTEDMODE},
      {1, 1600, 1200, 16, "1600x1200", 0, PLAT_OK},
  };
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << "x" << c.bpp << " fullscreen " << c.fullscreen);
    platHeadlessSetModes(c.modes);
    ASSERT_EQ(platDisplaySetCooperative(win, c.fullscreen), PLAT_OK);
    platHeadlessSetFault(PLAT_FAULT_SET_MODE, c.fault);
    EXPECT_EQ(platDisplaySetMode(c.w, c.h, c.bpp), c.want);
    int32_t w, h;
    platScreenSize(&w, &h);
    // A refused request must leave the desktop width of 1280, while an accepted one shows its own,
    // such as 1600 for the last case.
    EXPECT_EQ(w, c.want == PLAT_OK ? c.w : 1280);
    // Puts the desktop back for the next case; otherwise a refusal after an accepted mode would
    // read the earlier mode's width here.
    platDisplayRestoreMode();
  }
  // A refusal leaves the previous mode standing.
  platHeadlessSetModes(nullptr);
  ASSERT_EQ(platDisplaySetCooperative(win, 1), PLAT_OK);
  ASSERT_EQ(platDisplaySetMode(800, 600, 16), PLAT_OK);
  EXPECT_EQ(platDisplaySetMode(1280, 1024, 16), PLAT_DDERR_UNSUPPORTEDMODE);
  int32_t w, h;
  platScreenSize(&w, &h);
  EXPECT_EQ(w, 800);
  // Going windowed gives the desktop back.
  ASSERT_EQ(platDisplaySetCooperative(win, 0), PLAT_OK);
  platScreenSize(&w, &h);
  EXPECT_EQ(w, 1280);
}

TEST_F(PlatDisplayTest, PixelMasksPerFormat) {
  // The hex digits of the code are the bit counts of red, green and blue, packed from the top
  // down. For 0x556 blue takes the low 6 bits (0x003F), green the 5 above them (0x07C0) and red
  // the 5 above those (0xF800).
  const struct {
    uint32_t code;
    uint32_t r, g, b;
  } cases[] = {
      {0x555, 0x7C00, 0x03E0, 0x001F},
      {0x565, 0xF800, 0x07E0, 0x001F},
      {0x556, 0xF800, 0x07C0, 0x003F},
      {0x655, 0xFC00, 0x03E0, 0x001F},
  };
  ASSERT_EQ(platDisplaySetCooperative(win, 1), PLAT_OK);
  for (auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.code);
    // The format has to be set before the surfaces are created, and offscreen surfaces must take
    // it as well as the primary, or a plain copy between them would change the colours.
    platHeadlessSetPixelFormat(c.code);
    plat_surface* primary = nullptr;
    ASSERT_EQ(platSurfaceCreatePrimary(&primary), PLAT_OK);
    plat_surface* back = offscreen(8, 8);
    for (plat_surface* s : {primary, back}) {
      uint32_t r, g, b;
      platSurfacePixelMasks(s, &r, &g, &b);
      EXPECT_EQ(r, c.r);
      EXPECT_EQ(g, c.g);
      EXPECT_EQ(b, c.b);
    }
    platSurfaceRelease(back);
    // Without this release the next round could not create its primary, as a second one is
    // refused.
    platSurfaceRelease(primary);
  }
}

TEST_F(PlatDisplayTest, PixelFormatFromTheEnvironment) {
  ScopedEnv format("QZ_PIXEL_FORMAT", "556");
  // The variable is read when the backend starts, so it must be set before this call. The restart
  // drops what SetUp made, and the class, window and display object are built again below.
  ASSERT_EQ(platInit("headless"), 1);
  ASSERT_EQ(platRegisterClass("TestClass", proc, 0), 1);
  ASSERT_NE(open(), 0u);
  ASSERT_EQ(platDisplayCreate(), PLAT_OK);
  ASSERT_EQ(platDisplaySetCooperative(win, 0), PLAT_OK);
  plat_surface* primary = nullptr;
  ASSERT_EQ(platSurfaceCreatePrimary(&primary), PLAT_OK);
  uint32_t r, g, b;
  platSurfacePixelMasks(primary, &r, &g, &b);
  EXPECT_EQ(r, 0xF800u);
  EXPECT_EQ(g, 0x07C0u);
  EXPECT_EQ(b, 0x003Fu);
}

TEST_F(PlatDisplayTest, StretchBlit) {
  plat_surface* src = offscreen(2, 2);
  uint16_t* sp = pixels(src);
  sp[0] = 1;
  sp[1] = 2;
  sp[2] = 3;
  sp[3] = 4;
  plat_surface* dst = offscreen(4, 4);
  // A null rectangle stands for the whole surface. Going from 2 x 2 to 4 x 4 turns each source
  // pixel into a 2 x 2 block, with no blending.
  ASSERT_EQ(platSurfaceBlit(dst, nullptr, src, nullptr), PLAT_OK);
  const uint16_t want_up[16] = {1, 1, 2, 2, 1, 1, 2, 2, 3, 3, 4, 4, 3, 3, 4, 4};
  EXPECT_EQ(std::memcmp(pixels(dst), want_up, sizeof want_up), 0);
  // Shrinking takes every other pixel.
  uint16_t* dp = pixels(dst);
  for (int i = 0; i < 16; i++)
    dp[i] = (uint16_t)(10 + i);
  // Columns 0 and 2 of rows 0 and 2 are taken, which are the indices 0, 2, 8 and 10 and so the
  // values 10, 12, 18 and 20.
  ASSERT_EQ(platSurfaceBlit(src, nullptr, dst, nullptr), PLAT_OK);
  const uint16_t want_down[4] = {10, 12, 18, 20};
  EXPECT_EQ(std::memcmp(pixels(src), want_down, sizeof want_down), 0);
  // A part onto a part, and a destination reaching past the edge is clipped.
  std::memset(dp, 0, 32);
  // The source is column 1 of src, holding 12 over 20. The scale comes from the full 2 x 4
  // destination before clipping, so rows 2 and 3 both take 12 and the 20 would fall on rows 4 and
  // 5, outside the surface. Clipping first and then stretching would wrongly put 20 in row 3.
  plat_rect s1{1, 0, 2, 2}, d1{3, 2, 5, 6};
  ASSERT_EQ(platSurfaceBlit(dst, &d1, src, &s1), PLAT_OK); // 1 x 2 stretched to 2 x 4
  const uint16_t want_part[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 12, 0, 0, 0, 12};
  EXPECT_EQ(std::memcmp(dp, want_part, sizeof want_part), 0);
  // A source rectangle outside the source, or inverted, is refused.
  plat_rect bad{0, 0, 3, 2}, inverted{2, 0, 1, 2};
  // A destination is clipped, but a source is not: its right edge of 3 on a surface 2 wide is an
  // error.
  EXPECT_EQ(platSurfaceBlit(dst, nullptr, src, &bad), PLAT_DDERR_INVALIDRECT);
  EXPECT_EQ(platSurfaceBlit(dst, &inverted, src, nullptr), PLAT_DDERR_INVALIDRECT);
  // Overlapping copy within one surface reads the source before writing.
  for (int i = 0; i < 16; i++)
    dp[i] = (uint16_t)i;
  // The ranges share columns 1 and 2. A plain left-to-right copy would read pixels it had just
  // written and spread the 0 along the row, instead of giving 0, 0, 1, 2.
  plat_rect from{0, 0, 3, 1}, to{1, 0, 4, 1};
  ASSERT_EQ(platSurfaceBlit(dst, &to, dst, &from), PLAT_OK);
  EXPECT_EQ(dp[0], 0);
  EXPECT_EQ(dp[1], 0);
  EXPECT_EQ(dp[2], 1);
  EXPECT_EQ(dp[3], 2);
}

TEST_F(PlatDisplayTest, FillRectangles) {
  plat_surface* s = offscreen(4, 3);
  ASSERT_EQ(platSurfaceFill(s, nullptr, 0x1234), PLAT_OK);
  plat_rect r{1, 1, 9, 2}; // clipped to the surface
  ASSERT_EQ(platSurfaceFill(s, &r, 7), PLAT_OK);
  // The right edge of 9 is cut to 4, so the 7s fill columns 1 to 3 of row 1, which are the indices
  // 5 to 7.
  const uint16_t want[12] = {0x1234, 0x1234, 0x1234, 0x1234, 0x1234, 7, 7, 7, 0x1234, 0x1234, 0x1234, 0x1234};
  EXPECT_EQ(std::memcmp(pixels(s), want, sizeof want), 0);
  // With a count of 2 exactly two fills fail, and the third works without the fault being cleared.
  platHeadlessSetFault(PLAT_FAULT_FILL, 2);
  EXPECT_EQ(platSurfaceFill(s, nullptr, 0), PLAT_DDERR_GENERIC);
  EXPECT_EQ(platSurfaceFill(s, nullptr, 0), PLAT_DDERR_GENERIC);
  EXPECT_EQ(platSurfaceFill(s, nullptr, 0), PLAT_OK);
}

TEST_F(PlatDisplayTest, LostSurfacesAndRestore) {
  ASSERT_EQ(platDisplaySetCooperative(win, 1), PLAT_OK);
  plat_surface* primary = nullptr;
  ASSERT_EQ(platSurfaceCreatePrimary(&primary), PLAT_OK);
  plat_surface* back = offscreen(16, 16);
  // The address and one marked pixel are kept to compare after the restore, since callers may hold
  // on to a pointer across a loss.
  uint16_t* memory = pixels(back);
  memory[5] = 0x4321;
  EXPECT_EQ(platSurfaceIsLost(back), PLAT_OK);
  platHeadlessLoseSurfaces();
  for (plat_surface* s : {primary, back}) {
    EXPECT_EQ(platSurfaceIsLost(s), PLAT_DDERR_SURFACELOST);
    uint16_t* p;
    int32_t pitch;
    EXPECT_EQ(platSurfaceLock(s, &p, &pitch), PLAT_DDERR_SURFACELOST);
    EXPECT_EQ(platSurfaceFill(s, nullptr, 0), PLAT_DDERR_SURFACELOST);
  }
  // Restoring has to come before drawing: a blit reports the loss and does not bring the surfaces
  // back by itself.
  EXPECT_EQ(platSurfaceBlit(primary, nullptr, back, nullptr), PLAT_DDERR_SURFACELOST);
  // A failing restore leaves the surface lost; the next one succeeds.
  platHeadlessSetFault(PLAT_FAULT_RESTORE, 1);
  EXPECT_EQ(platSurfaceRestore(back), PLAT_DDERR_WRONGMODE);
  EXPECT_EQ(platSurfaceIsLost(back), PLAT_DDERR_SURFACELOST);
  EXPECT_EQ(platSurfaceRestore(back), PLAT_OK);
  EXPECT_EQ(platSurfaceRestore(primary), PLAT_OK);
  EXPECT_EQ(platSurfaceRestore(primary), PLAT_OK); // not lost: nothing to do
  // The back surface kept its memory and contents.
  EXPECT_EQ(pixels(back), memory);
  EXPECT_EQ(memory[5], 0x4321);
  EXPECT_EQ(platSurfaceBlit(primary, nullptr, back, nullptr), PLAT_OK);
  // The script's "lose" does the same.
  ASSERT_EQ(platHeadlessScriptLine("1 lose"), 1);
  // The scripted loss happens when frame 1 runs, so the surface is not checked before this step.
  step();
  EXPECT_EQ(platSurfaceIsLost(back), PLAT_DDERR_SURFACELOST);
}

TEST_F(PlatDisplayTest, BlitOntoThePrimaryIsAPresentOfTheWindowArea) {
  // Windowed: the primary covers the desktop and the clipper keeps the blit in the client area.
  ASSERT_EQ(platDisplaySetCooperative(win, 0), PLAT_OK);
  platSetWindowStyle(win, PLAT_WS_OVERLAPPEDWINDOW | PLAT_WS_VISIBLE);
  plat_rect outer{0, 0, 64, 48};
  platAdjustWindowRect(&outer, PLAT_WS_OVERLAPPEDWINDOW);
  // This call does two jobs: it places the window and makes the style set above take effect. The
  // adjusted rectangle need not start at 0, so the outer size is taken as differences, 72 x 75 for
  // a client area of 64 x 48.
  ASSERT_EQ(platSetWindowPos(win, 100, 200, outer.right - outer.left, outer.bottom - outer.top, 0), 1);
  plat_surface* primary = nullptr;
  ASSERT_EQ(platSurfaceCreatePrimary(&primary), PLAT_OK);
  int32_t w, h;
  platSurfaceSize(primary, &w, &h);
  EXPECT_EQ(w, 1280);
  EXPECT_EQ(h, 1024);
  plat_clipper* clipper = nullptr;
  ASSERT_EQ(platClipperCreate(&clipper), PLAT_OK);
  ASSERT_EQ(platClipperSetWindow(clipper, win), PLAT_OK);
  ASSERT_EQ(platClipperAttach(clipper, primary), PLAT_OK);
  plat_surface* back = offscreen(64, 48);
  // One flat colour is enough here: the destination below is 74 pixels wide and the source 64, so
  // the blit also stretches, and that must not affect the expected pixels.
  ASSERT_EQ(platSurfaceFill(back, nullptr, 0xF800), PLAT_OK);
  int32_t cx = 0, cy = 0;
  platClientToScreen(win, &cx, &cy);
  // The destination reaches 10 pixels left of the client area: those are clipped away.
  plat_rect to{cx - 10, cy, cx + 64, cy + 48};
  EXPECT_EQ(platHeadlessPresentCount(), 0u);
  ASSERT_EQ(platSurfaceBlit(primary, &to, back, nullptr), PLAT_OK);
  EXPECT_EQ(platHeadlessPresentCount(), 1u);
  int32_t pw = 0, ph = 0;
  const uint16_t* pic = platHeadlessLastPresent(&pw, &ph);
  ASSERT_NE(pic, nullptr);
  // The picture handed over is the client area, not the whole 1280 x 1024 primary, so its first
  // and last pixels are the corners of the window's content.
  EXPECT_EQ(pw, 64);
  EXPECT_EQ(ph, 48);
  EXPECT_EQ(pic[0], 0xF800);
  EXPECT_EQ(pic[64 * 48 - 1], 0xF800);
  uint16_t* screen = pixels(primary);
  // The primary has 1280 pixels to a row, so a screen position is y * 1280 + x. With the window at
  // 100, 200 the client origin is 104, 223.
  EXPECT_EQ(screen[(size_t)cy * 1280 + cx - 1], 0); // left of the client area: untouched
  EXPECT_EQ(screen[(size_t)cy * 1280 + cx], 0xF800);
  // A fill is no present; a minimised window shows nothing.
  ASSERT_EQ(platSurfaceFill(primary, nullptr, 0), PLAT_OK);
  EXPECT_EQ(platHeadlessPresentCount(), 1u);
  ASSERT_EQ(platHeadlessScriptLine("1 minimize"), 1);
  step();
  // The blit still reports success while the window is minimised. Only the present count tells
  // that nothing was shown.
  ASSERT_EQ(platSurfaceBlit(primary, &to, back, nullptr), PLAT_OK);
  EXPECT_EQ(platHeadlessPresentCount(), 1u);
  platClipperRelease(clipper);
}

TEST_F(PlatDisplayTest, ScreenTextIsDrawnOnThePrimaryAndShown) {
  int32_t tw = 0, th = 0;
  // The text is measured in fixed cells of 12 x 16 pixels, so seven letters are 84 wide whatever
  // they are.
  platScreenTextExtent("Loading", &tw, &th);
  EXPECT_EQ(tw, 7 * 12);
  EXPECT_EQ(th, 16);
  ASSERT_EQ(platDisplaySetCooperative(win, 1), PLAT_OK);
  ASSERT_EQ(platDisplaySetMode(640, 480, 16), PLAT_OK);
  plat_surface* primary = nullptr;
  ASSERT_EQ(platSurfaceCreatePrimary(&primary), PLAT_OK);
  platScreenTextOut(100, 50, "I");
  int32_t x, y;
  EXPECT_STREQ(platHeadlessLastScreenText(&x, &y), "I");
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 50);
  // Drawing text presents the screen at once, without a blit, so a loading message appears even if
  // no frame follows.
  EXPECT_EQ(platHeadlessPresentCount(), 1u);
  int32_t pw, ph;
  const uint16_t* pic = platHeadlessLastPresent(&pw, &ph);
  // The pixel checks below index the picture with rows of 640, so a different width has to stop
  // the test here.
  ASSERT_EQ(pw, 640);
  // The cell is white with black ink; outside it the screen is untouched (black).
  int ink = 0, paper = 0;
  for (int32_t py = 50; py < 50 + th; py++)
    for (int32_t px = 100; px < 100 + 12; px++)
      (pic[py * 640 + px] == 0 ? ink : paper)++;
  // The cell has 12 * 16 = 192 pixels. The loose limits ask for a visible letter on a mostly white
  // cell without fixing the exact shape of the glyph.
  EXPECT_GT(ink, 10);
  EXPECT_GT(paper, 100);
  // The row just above the cell is still black, while the cell's top left pixel is white: the
  // given position is the top left corner of the cell, not a baseline.
  EXPECT_EQ(pic[49 * 640 + 100], 0);
  EXPECT_EQ(pic[50 * 640 + 100], 0xFFFF);
}
