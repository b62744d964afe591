// plat_surface.cpp: the display object, cooperative level and display modes, the primary and
// off-screen 16-bit surfaces (lock, lost and restore, stretching blit, colour fill) and clippers.
#include "plat_backend.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

// Keeps 16-bit surfaces as plain pixel arrays and copies, stretches and fills them on the
// processor. A caller first creates the display object, then sets the cooperative level, may set a
// mode, and then makes the primary, which takes the size of the current screen. A blit onto the
// primary ends by handing the part under the window to the backend. A mode change can mark the
// live surfaces lost, and lock, blit and fill then refuse them until they are restored. The
// display state and the lists of live surfaces and clippers are static data that these calls
// share.
struct plat_surface {
  int32_t w, h;
  uint16_t* pixels; // w x h, rows exactly 2 x w bytes apart
  int primary;
  int system_memory;
  int locked;
  int lost;
  int32_t screen_w, screen_h; // the screen a primary was made for
  uint32_t layout;            // 0x555, 0x565, 0x556 or 0x655
  plat_clipper* clipper;
};

struct plat_clipper {
  plat_window window;
  // Paired with the surface's clipper field: each side points at the other, so whichever is
  // released first must clear the pointer held by the one that stays.
  plat_surface* attached;
};

constexpr int32_t PLAT_SURFACE_SIDE_MAX = 8192;

// The display object.
static int plat_display_created;
static int plat_cooperative; // 0 not set, 1 normal (windowed), 2 exclusive full screen
// While this is 1, the three values below replace the desktop's size and depth in
// platCurrentScreen.
static int plat_mode_set;
static int32_t plat_mode_w, plat_mode_h, plat_mode_bpp;

// Every live surface and clipper; pointers not in these lists are refused.
static std::vector<plat_surface*> plat_surfaces;
static std::vector<plat_clipper*> plat_clippers;

// Compares addresses without reading through the pointer, so a handle that was already released
// can be tested here. Null is refused as well.
static int platSurfaceKnown(const plat_surface* s) {
  return s && std::find(plat_surfaces.begin(), plat_surfaces.end(), s) != plat_surfaces.end();
}

static int platClipperKnown(const plat_clipper* c) {
  return c && std::find(plat_clippers.begin(), plat_clippers.end(), c) != plat_clippers.end();
}

// The three hex digits of a layout are the bit counts of red, green and blue from the top down:
// 0x556 gives red 5 bits (F800), green 5 (07C0) and blue 6 (003F). 0x555 leaves the top bit
// unused. Any other value gets the 5-6-5 masks, and each output may be null.
void platLayoutMasks(uint32_t layout, uint32_t* red, uint32_t* green, uint32_t* blue) {
  uint32_t r = 0xF800, g = 0x07E0, b = 0x001F; // 5-6-5
  if (layout == 0x555) {
    r = 0x7C00;
    g = 0x03E0;
    b = 0x001F;
  } else if (layout == 0x556) {
    r = 0xF800;
    g = 0x07C0;
    b = 0x003F;
  } else if (layout == 0x655) {
    r = 0xFC00;
    g = 0x03E0;
    b = 0x001F;
  }
  if (red)
    *red = r;
  if (green)
    *green = g;
  if (blue)
    *blue = b;
}

// Without a backend or a set mode the result is 0 x 0 at 16 bits; platSurfaceCreatePrimary refuses
// such a size.
void platCurrentScreen(int32_t* w, int32_t* h, int32_t* bpp) {
  int32_t dw = 0, dh = 0, db = 16;
  if (plat_be)
    plat_be->desktop(&dw, &dh, &db);
  if (plat_mode_set) {
    dw = plat_mode_w;
    dh = plat_mode_h;
    db = plat_mode_bpp;
  }
  if (w)
    *w = dw;
  if (h)
    *h = dh;
  if (bpp)
    *bpp = db;
}

// Only the flag changes: pixels, locks and clipper links stay as they are.
void platLoseAllSurfaces() {
  for (plat_surface* s : plat_surfaces)
    s->lost = 1;
}

static void platSendDisplayChange() {
  if (!plat_win.id)
    return;
  int32_t w, h, bpp;
  platCurrentScreen(&w, &h, &bpp);
  // Height goes in the upper 16 bits and width in the lower: 640 x 480 becomes 0x01E00280. The
  // casts keep one half from spilling into the other.
  uint32_t size = ((uint32_t)(uint16_t)h << 16) | (uint16_t)w;
  platSendMessage(plat_win.id, PLAT_MSG_DISPLAYCHANGE, (uintptr_t)bpp, (intptr_t)size);
}

// With a mode set, the program's screen is that mode whatever the desktop does, so there is no
// change to report.
void platCoreDesktopChanged() {
  if (!plat_mode_set)
    platSendDisplayChange();
}

// ============================================================================
// Display object, cooperative level, modes
// ============================================================================

plat_result platDisplayCreate() {
  if (!plat_be || plat_display_created)
    return PLAT_DDERR_GENERIC;
  if (platFault(PLAT_FAULT_DISPLAY_CREATE))
    return PLAT_DDERR_NODIRECTDRAWHW;
  plat_display_created = 1;
  plat_cooperative = 0;
  return PLAT_OK;
}

void platDisplayRelease() {
  if (!plat_display_created)
    return;
  // Each release erases its entry from the list, so the loops take the last one until none is left
  // instead of iterating. The mode is restored after that, when no surface remains to be marked
  // lost.
  while (!plat_clippers.empty())
    platClipperRelease(plat_clippers.back());
  while (!plat_surfaces.empty())
    platSurfaceRelease(plat_surfaces.back());
  platDisplayRestoreMode();
  plat_display_created = 0;
  plat_cooperative = 0;
}

plat_result platDisplaySetCooperative(plat_window window, int fullscreen) {
  if (!plat_display_created)
    return PLAT_DDERR_NOTINITIALIZED;
  if (!window || window != plat_win.id)
    return PLAT_E_INVALIDARG;
  if (platFault(PLAT_FAULT_COOPERATIVE))
    return PLAT_DDERR_GENERIC;
  // A set mode belongs to the exclusive level, so going windowed gives the desktop back before the
  // level drops.
  if (!fullscreen && plat_mode_set)
    platDisplayRestoreMode();
  plat_cooperative = fullscreen ? 2 : 1;
  return PLAT_OK;
}

plat_result platDisplaySetMode(int32_t w, int32_t h, int32_t bpp) {
  if (!plat_display_created)
    return PLAT_DDERR_NOTINITIALIZED;
  if (plat_cooperative != 2)
    return PLAT_DDERR_NOEXCLUSIVEMODE;
  if (platFault(PLAT_FAULT_SET_MODE) || bpp != 16 || !plat_be->mode_offered(w, h))
    return PLAT_DDERR_UNSUPPORTEDMODE;
  int32_t cw, ch, cb;
  platCurrentScreen(&cw, &ch, &cb);
  // Must be worked out before the mode variables are overwritten. The first mode set counts as a
  // change even at the desktop's own size; setting the same size again leaves the surfaces usable
  // and sends no message.
  int changed = !plat_mode_set || cw != w || ch != h;
  plat_mode_set = 1;
  plat_mode_w = w;
  plat_mode_h = h;
  plat_mode_bpp = bpp;
  plat_be->mode_set(w, h);
  if (changed) {
    // Surfaces are marked before the message goes out, so a handler that checks them already finds
    // them lost.
    platLoseAllSurfaces();
    platSendDisplayChange();
  }
  platCoreCoverScreen(w, h);
  return PLAT_OK;
}

plat_result platDisplayRestoreMode() {
  if (!plat_mode_set)
    return PLAT_OK;
  int32_t dw = 0, dh = 0, db = 16;
  plat_be->desktop(&dw, &dh, &db);
  int changed = dw != plat_mode_w || dh != plat_mode_h;
  // Cleared before the message is sent, because platSendDisplayChange asks platCurrentScreen,
  // which would otherwise still report the old mode.
  plat_mode_set = 0;
  plat_be->mode_restore();
  if (changed) {
    platLoseAllSurfaces();
    platSendDisplayChange();
  }
  return PLAT_OK;
}

// ============================================================================
// Surfaces
// ============================================================================

static plat_surface* platSurfaceNew(int32_t w, int32_t h) {
  plat_surface* s = new (std::nothrow) plat_surface{};
  if (!s)
    return nullptr;
  // The trailing parentheses zero the pixels, so a new surface is black in each layout. Widening
  // before the multiplication keeps the count in size_t; the largest off-screen surface, 8192 x
  // 8192, is 67,108,864 pixels.
  s->pixels = new (std::nothrow) uint16_t[(size_t)w * (size_t)h]();
  if (!s->pixels) {
    delete s;
    return nullptr;
  }
  s->w = w;
  s->h = h;
  s->layout = plat_be->pixel_format();
  plat_surfaces.push_back(s);
  return s;
}

plat_result platSurfaceCreatePrimary(plat_surface** out) {
  if (!out)
    return PLAT_E_INVALIDARG;
  *out = nullptr;
  if (!plat_display_created)
    return PLAT_DDERR_NOTINITIALIZED;
  if (!plat_cooperative)
    return PLAT_DDERR_NOCOOPERATIVELEVELSET;
  // A lost primary still counts, so it has to be released before one of another size can be made.
  for (plat_surface* s : plat_surfaces)
    if (s->primary)
      return PLAT_DDERR_PRIMARYSURFACEALREADYEXISTS;
  if (platFault(PLAT_FAULT_CREATE_PRIMARY))
    return PLAT_DDERR_GENERIC;
  int32_t w, h, bpp;
  platCurrentScreen(&w, &h, &bpp);
  if (w <= 0 || h <= 0)
    return PLAT_DDERR_GENERIC;
  plat_surface* s = platSurfaceNew(w, h);
  if (!s)
    return PLAT_E_OUTOFMEMORY;
  s->primary = 1;
  s->screen_w = w;
  s->screen_h = h;
  *out = s;
  return PLAT_OK;
}

plat_result platSurfaceCreateOffscreen(int32_t w, int32_t h, int system_memory, plat_surface** out) {
  if (!out)
    return PLAT_E_INVALIDARG;
  *out = nullptr;
  if (!plat_display_created)
    return PLAT_DDERR_NOTINITIALIZED;
  if (w <= 0 || h <= 0 || w > PLAT_SURFACE_SIDE_MAX || h > PLAT_SURFACE_SIDE_MAX)
    return PLAT_E_INVALIDARG;
  if (platFault(PLAT_FAULT_CREATE_OFFSCREEN))
    return PLAT_E_OUTOFMEMORY;
  plat_surface* s = platSurfaceNew(w, h);
  if (!s)
    return PLAT_E_OUTOFMEMORY;
  s->system_memory = system_memory ? 1 : 0;
  *out = s;
  return PLAT_OK;
}

void platSurfaceRelease(plat_surface* surface) {
  if (!platSurfaceKnown(surface))
    return;
  // Clippers outlive the surface, so their links are cleared before the memory goes;
  // platClipperAttach would otherwise write through a dangling pointer.
  for (plat_clipper* c : plat_clippers)
    if (c->attached == surface)
      c->attached = nullptr;
  plat_surfaces.erase(std::find(plat_surfaces.begin(), plat_surfaces.end(), surface));
  delete[] surface->pixels;
  delete surface;
}

// Drops everything directly, without the release calls: both lists go together, so no links need
// undoing. The backend is not asked to restore its mode and no message is sent; the state is
// simply forgotten.
void platSurfaceReset() {
  for (plat_clipper* c : plat_clippers)
    delete c;
  plat_clippers.clear();
  for (plat_surface* s : plat_surfaces) {
    delete[] s->pixels;
    delete s;
  }
  plat_surfaces.clear();
  plat_display_created = 0;
  plat_cooperative = 0;
  plat_mode_set = 0;
}

void platSurfaceSize(plat_surface* surface, int32_t* w, int32_t* h) {
  int known = platSurfaceKnown(surface);
  if (w)
    *w = known ? surface->w : 0;
  if (h)
    *h = known ? surface->h : 0;
}

// One lock at a time. The pointer is the surface's own memory, not a copy, so writes take effect
// at once, and blits and fills are refused until the unlock. A 640-pixel row gives a pitch of 1280
// bytes.
plat_result platSurfaceLock(plat_surface* surface, uint16_t** pixels, int32_t* pitch_bytes) {
  if (!platSurfaceKnown(surface) || !pixels)
    return PLAT_E_INVALIDARG;
  *pixels = nullptr;
  if (surface->lost)
    return PLAT_DDERR_SURFACELOST;
  if (surface->locked || (surface->primary && platFault(PLAT_FAULT_LOCK_PRIMARY)))
    return PLAT_DDERR_SURFACEBUSY;
  surface->locked = 1;
  *pixels = surface->pixels;
  if (pitch_bytes)
    *pitch_bytes = surface->w * 2;
  return PLAT_OK;
}

// Works on a lost surface too, which matters because losing or restoring a surface does not end
// its lock.
void platSurfaceUnlock(plat_surface* surface) {
  if (platSurfaceKnown(surface))
    surface->locked = 0;
}

plat_result platSurfaceIsLost(plat_surface* surface) {
  if (!platSurfaceKnown(surface))
    return PLAT_E_INVALIDARG;
  return surface->lost ? PLAT_DDERR_SURFACELOST : PLAT_OK;
}

// The memory stays where it is, so pointers taken from a lock remain valid.
plat_result platSurfaceRestore(plat_surface* surface) {
  if (!platSurfaceKnown(surface))
    return PLAT_E_INVALIDARG;
  if (!surface->lost)
    return PLAT_OK;
  if (platFault(PLAT_FAULT_RESTORE))
    return PLAT_DDERR_WRONGMODE;
  // A primary comes back only on a screen of the size it was made for. One made at 640 x 480 stays
  // lost on a 1920 x 1080 desktop and can be restored once 640 x 480 is set again. Off-screen
  // surfaces have no such condition.
  if (surface->primary) {
    int32_t w, h, bpp;
    platCurrentScreen(&w, &h, &bpp);
    if (w != surface->screen_w || h != surface->screen_h)
      return PLAT_DDERR_WRONGMODE;
  }
  surface->lost = 0;
  return PLAT_OK;
}

void platSurfacePixelMasks(plat_surface* surface, uint32_t* red, uint32_t* green, uint32_t* blue) {
  if (platSurfaceKnown(surface)) {
    platLayoutMasks(surface->layout, red, green, blue);
    return;
  }
  for (uint32_t* m : {red, green, blue})
    if (m)
      *m = 0;
}

plat_surface* platPrimarySurface() {
  for (auto it = plat_surfaces.rbegin(); it != plat_surfaces.rend(); ++it)
    if ((*it)->primary)
      return *it;
  return nullptr;
}

// For an unknown surface the outputs are left untouched, so the caller must test the result before
// using them. The three output pointers must not be null.
uint16_t* platSurfacePixels(plat_surface* s, int32_t* w, int32_t* h, uint32_t* layout) {
  if (!platSurfaceKnown(s))
    return nullptr;
  *w = s->w;
  *h = s->h;
  *layout = s->layout;
  return s->pixels;
}

// ============================================================================
// Presenting, blit, fill
// ============================================================================

static plat_rect platIntersect(plat_rect a, plat_rect b) {
  plat_rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
              std::min(a.bottom, b.bottom)};
  // Rectangles that do not meet collapse to zero width or height, so callers never see a negative
  // size.
  if (r.right < r.left)
    r.right = r.left;
  if (r.bottom < r.top)
    r.bottom = r.top;
  return r;
}

// The window's client area on the screen (the whole surface without a window).
plat_rect platWindowArea(const plat_surface* s) {
  plat_rect all{0, 0, s->w, s->h};
  if (!plat_win.id)
    return all;
  // The empty area makes a clipped blit draw nothing and platPresentPrimary return early.
  if (plat_win.iconic)
    return plat_rect{0, 0, 0, 0};
  int32_t cx, cy, cw, ch;
  platClientOrigin(&cx, &cy);
  platClientSize(&cw, &ch);
  return platIntersect(all, plat_rect{cx, cy, cx + cw, cy + ch});
}

void platPresentPrimary(plat_surface* primary) {
  if (!platSurfaceKnown(primary) || !plat_be)
    return;
  plat_rect a = platWindowArea(primary);
  if (a.right <= a.left || a.bottom <= a.top)
    return; // a minimised window shows nothing
  // Points at the first visible pixel while the pitch stays that of the full surface, so no copy
  // is made here. With a 1024-wide primary and the client area at (100, 50) the offset is 50 x
  // 1024 + 100 = 51,300 pixels.
  const uint16_t* p = primary->pixels + (size_t)a.top * primary->w + a.left;
  plat_be->present(p, a.right - a.left, a.bottom - a.top, primary->w * 2, primary->layout);
}

// Equal edges are not inverted: an empty rectangle is accepted and draws nothing. Null stands for
// the whole surface.
static int platRectInverted(const plat_rect* r) { return r && (r->right < r->left || r->bottom < r->top); }

plat_result platSurfaceBlit(plat_surface* dst, const plat_rect* dst_rect, plat_surface* src, const plat_rect* src_rect) {
  if (!platSurfaceKnown(dst) || !platSurfaceKnown(src))
    return PLAT_E_INVALIDARG;
  if (dst->lost || src->lost)
    return PLAT_DDERR_SURFACELOST;
  if (dst->locked || src->locked)
    return PLAT_DDERR_SURFACEBUSY;
  if (platRectInverted(dst_rect) || platRectInverted(src_rect))
    return PLAT_DDERR_INVALIDRECT;
  plat_rect sr = src_rect ? *src_rect : plat_rect{0, 0, src->w, src->h};
  plat_rect dr = dst_rect ? *dst_rect : plat_rect{0, 0, dst->w, dst->h};
  // The source must lie wholly inside its surface, since nothing clips it later. The destination
  // may stick out and is cut below.
  if (sr.left < 0 || sr.top < 0 || sr.right > src->w || sr.bottom > src->h)
    return PLAT_DDERR_INVALIDRECT;
  int32_t sw = sr.right - sr.left, sh = sr.bottom - sr.top;
  int32_t dw = dr.right - dr.left, dh = dr.bottom - dr.top;
  plat_rect clip{0, 0, dst->w, dst->h};
  // Only a primary with a clipper is limited to the window; without one, a blit may reach the
  // whole screen surface.
  if (dst->primary && dst->clipper)
    clip = platWindowArea(dst);
  plat_rect cr = platIntersect(dr, clip);
  if (sw > 0 && sh > 0 && dw > 0 && dh > 0 && cr.right > cr.left && cr.bottom > cr.top) {
    // A copy of the source when it overlaps the destination on the same surface.
    std::vector<uint16_t> copy;
    const uint16_t* sp = src->pixels;
    int32_t spitch = src->w;
    // Taken for every blit within one surface, overlapping or not. The copy holds just the source
    // rectangle, so the pitch becomes its width and the rectangle moves to the origin.
    if (src == dst) {
      copy.resize((size_t)sw * sh);
      for (int32_t y = 0; y < sh; y++)
        std::memcpy(&copy[(size_t)y * sw], src->pixels + (size_t)(sr.top + y) * src->w + sr.left, (size_t)sw * 2);
      sp = copy.data();
      spitch = sw;
      sr = plat_rect{0, 0, sw, sh};
    }
    if (sw == dw && sh == dh) {
      int32_t n = cr.right - cr.left;
      for (int32_t y = cr.top; y < cr.bottom; y++) {
        // Skips the source pixels whose destinations were clipped away: with dr.left at -10 and
        // cr.left at 0, each row starts 10 pixels into the source.
        const uint16_t* from = sp + (size_t)(sr.top + y - dr.top) * spitch + sr.left + (cr.left - dr.left);
        std::memcpy(dst->pixels + (size_t)y * dst->w + cr.left, from, (size_t)n * 2);
      }
    } else {
      // Nearest source pixel for each destination pixel, measured from the unclipped rectangle.
      std::vector<int32_t> cols((size_t)(cr.right - cr.left));
      // Columns are worked out once and reused for each row. Stretching 4 pixels to 8 gives 0, 0,
      // 1, 1, 2, 2, 3, 3; the quotient stays below sw because x - dr.left is below dw. The product
      // is taken in 64 bits as it can pass the 32-bit range.
      for (int32_t x = cr.left; x < cr.right; x++)
        cols[(size_t)(x - cr.left)] = sr.left + (int32_t)((int64_t)(x - dr.left) * sw / dw);
      for (int32_t y = cr.top; y < cr.bottom; y++) {
        int32_t sy = sr.top + (int32_t)((int64_t)(y - dr.top) * sh / dh);
        const uint16_t* row = sp + (size_t)sy * spitch;
        uint16_t* out = dst->pixels + (size_t)y * dst->w;
        for (int32_t x = cr.left; x < cr.right; x++)
          out[x] = row[cols[(size_t)(x - cr.left)]];
      }
    }
  }
  // Reached even when nothing was drawn, so an empty blit onto the primary still presents it.
  if (dst->primary)
    platPresentPrimary(dst);
  return PLAT_OK;
}

// Fills the part of the rectangle inside the surface, ignoring any clipper. It does not present,
// so a fill on the primary reaches the output with the next present.
plat_result platSurfaceFill(plat_surface* surface, const plat_rect* rect, uint16_t colour) {
  if (!platSurfaceKnown(surface))
    return PLAT_E_INVALIDARG;
  if (surface->lost)
    return PLAT_DDERR_SURFACELOST;
  if (surface->locked)
    return PLAT_DDERR_SURFACEBUSY;
  if (platRectInverted(rect))
    return PLAT_DDERR_INVALIDRECT;
  if (platFault(PLAT_FAULT_FILL))
    return PLAT_DDERR_GENERIC;
  plat_rect all{0, 0, surface->w, surface->h};
  plat_rect r = platIntersect(rect ? *rect : all, all);
  for (int32_t y = r.top; y < r.bottom; y++)
    std::fill(surface->pixels + (size_t)y * surface->w + r.left, surface->pixels + (size_t)y * surface->w + r.right,
              colour);
  return PLAT_OK;
}

// ============================================================================
// Clippers
// ============================================================================

plat_result platClipperCreate(plat_clipper** out) {
  if (!out)
    return PLAT_E_INVALIDARG;
  *out = nullptr;
  if (!plat_display_created)
    return PLAT_DDERR_NOTINITIALIZED;
  if (platFault(PLAT_FAULT_CLIPPER))
    return PLAT_DDERR_GENERIC;
  plat_clipper* c = new (std::nothrow) plat_clipper{};
  if (!c)
    return PLAT_E_OUTOFMEMORY;
  plat_clippers.push_back(c);
  *out = c;
  return PLAT_OK;
}

plat_result platClipperSetWindow(plat_clipper* clipper, plat_window window) {
  // The window must be the program's current one, so a clipper cannot be set before the window
  // exists.
  if (!platClipperKnown(clipper) || !window || window != plat_win.id)
    return PLAT_E_INVALIDARG;
  clipper->window = window;
  return PLAT_OK;
}

plat_result platClipperAttach(plat_clipper* clipper, plat_surface* primary) {
  if (!platClipperKnown(clipper) || !platSurfaceKnown(primary))
    return PLAT_E_INVALIDARG;
  // A clipper serves one surface at a time, so the previous one is let go first and is no longer
  // limited to the window.
  if (clipper->attached)
    clipper->attached->clipper = nullptr;
  clipper->attached = primary;
  primary->clipper = clipper;
  return PLAT_OK;
}

void platClipperRelease(plat_clipper* clipper) {
  if (!platClipperKnown(clipper))
    return;
  // The surface must forget the clipper before it is deleted. Later blits onto that surface are no
  // longer limited to the window.
  if (clipper->attached && platSurfaceKnown(clipper->attached))
    clipper->attached->clipper = nullptr;
  plat_clippers.erase(std::find(plat_clippers.begin(), plat_clippers.end(), clipper));
  delete clipper;
}
