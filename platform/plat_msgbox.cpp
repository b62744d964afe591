// plat_msgbox.cpp: the yes-or-no message box, drawn over the window's picture in the system
// font (no server fonts, no toolkit), answered by the mouse or the keys.
#include "plat_backend.h"

#include <algorithm>
#include <cstring>
#include <vector>

// Colours of the box (0xRRGGBB).
constexpr uint32_t PLAT_BOX_FRAME = 0x2A2018;
constexpr uint32_t PLAT_BOX_CAPTION = 0x5A4630;
constexpr uint32_t PLAT_BOX_CAPTION_TEXT = 0xFFF4D8;
constexpr uint32_t PLAT_BOX_BODY = 0xEDE4D0;
constexpr uint32_t PLAT_BOX_TEXT = 0x1E160E;
constexpr uint32_t PLAT_BOX_BUTTON = 0xD9CBAE;
constexpr uint32_t PLAT_BOX_BUTTON_HOVER = 0xEADFC6;
constexpr uint32_t PLAT_BOX_BUTTON_PRESSED = 0xBFAE8C;
constexpr uint32_t PLAT_BOX_BUTTON_FRAME = 0x4A3A28;

constexpr int32_t PLAT_BOX_PAD = 14;        // around the text and the buttons
constexpr int32_t PLAT_BOX_GAP = 20;        // between the two buttons
constexpr int32_t PLAT_BOX_TEXT_MAX = 440;  // widest line of the question
constexpr int32_t PLAT_BOX_BUTTON_MIN = 84; // narrowest button

// ============================================================================
// Layout
// ============================================================================

// A character after which a line may break: a space, or any CJK character (Chinese breaks
// between any two characters).
static bool platBreaksAfter(uint32_t c) { return c == ' ' || c >= 0x2E80; }

// The question in lines of at most max_width pixels; a word wider than that stands alone.
static void platWrap(plat_message_box* box, const char* text, int32_t max_width) {
  // Builds each line one character at a time, measuring it with the next character added. Text
  // beyond PLAT_BOX_LINES lines is dropped, and a newline on an empty line gives a blank one.
  box->line_count = 0;
  const char* p = text ? text : "";
  while (*p && box->line_count < PLAT_BOX_LINES) {
    char* line = box->lines[box->line_count++];
    size_t used = 0, last_break = 0;
    const char* resume = p;   // where the next line starts after a break at last_break
    while (*p) {
      if (*p == '\n') {
        p++;
        last_break = 0;
        break;
      }
      const char* start = p;
      // Steps over a whole UTF-8 character, so a line is never cut inside one.
      uint32_t c = platUtf8Next(&p);
      size_t n = (size_t)(p - start);
      line[used] = 0;
      // The measured text is the line so far plus the new character; the line itself stays
      // untouched until the character is known to fit.
      char candidate[PLAT_BOX_LINE_BYTES];
      std::memcpy(candidate, line, used);
      std::memcpy(candidate + used, start, std::min(n, sizeof candidate - used - 1));
      candidate[std::min(used + n, sizeof candidate - 1)] = 0;
      // The test on used lets the first character onto a line even when it is too wide, otherwise
      // p would not move and the loop would yield only empty lines.
      if (used && (platTextWidth(candidate) > max_width || used + n >= PLAT_BOX_LINE_BYTES)) {
        if (last_break) { // back to the last break; the rest goes on the next line
          // If "Save the gam" is too wide, used falls from 11 to 9, just after "the ", and p
          // returns to the g of "game".
          used = last_break;
          p = resume;
        } else {
          // Without a break point the word is cut before the character that did not fit, and that
          // character starts the next line.
          p = start;
        }
        last_break = 0;
        break;
      }
      std::memcpy(line + used, start, n);
      used += n;
      if (platBreaksAfter(c)) {
        last_break = used;
        resume = p;
      }
    }
    // Spaces at a break are dropped from both sides, so they neither shift the centred line nor
    // indent the next.
    while (used && line[used - 1] == ' ')
      used--;
    line[used] = 0;
    while (*p == ' ')
      p++;
  }
}

void platMessageBoxLayout(plat_message_box* box, const char* text, const char* caption, const char* yes_label,
                          const char* no_label, int32_t client_w, int32_t client_h) {
  // Works out every rectangle in client coordinates. Caption and labels are kept as pointers, so
  // their strings must outlive the box, while the question is copied into its lines.
  std::memset(box, 0, sizeof *box);
  box->caption = caption ? caption : "";
  box->yes_label = yes_label && *yes_label ? yes_label : "Yes";
  box->no_label = no_label && *no_label ? no_label : "No";
  box->focus = 1;
  // Buttons are numbered 1 for yes and 0 for no, the same as the answers, and -1 means neither.
  // Focus starts on yes.
  box->hover = box->pressed = -1;
  const int32_t line = platTextLineHeight();
  // Leaves room for the padding and a margin: a client 320 wide gives 320 - 16 - 28 = 276, one 640
  // wide is held to 440, and a tiny one still gets 40.
  const int32_t max_text = std::max(40, std::min(PLAT_BOX_TEXT_MAX, client_w - 16 - 2 * PLAT_BOX_PAD));
  platWrap(box, text, max_text);
  int32_t text_w = 0;
  for (int32_t i = 0; i < box->line_count; i++)
    text_w = std::max(text_w, platTextWidth(box->lines[i]));
  // Both buttons share the width of the wider label, so they stay equal in any language.
  const int32_t button_w =
      std::max(PLAT_BOX_BUTTON_MIN, std::max(platTextWidth(box->yes_label), platTextWidth(box->no_label)) + 28);
  const int32_t button_h = line + 10, caption_h = line + 8;
  // The widest of text, caption and button row decides. With the narrowest buttons the row takes 2
  // * 84 + 20 = 188, which makes the box at least 216 wide if the client allows it.
  const int32_t inner = std::max({text_w, platTextWidth(box->caption) + 8, 2 * button_w + PLAT_BOX_GAP});
  const int32_t w = std::min(inner + 2 * PLAT_BOX_PAD, std::max(client_w - 8, 1));
  // With a line height of 16 and one line of text: 24 + 14 + 16 + 14 + 26 + 14 = 108.
  const int32_t h = caption_h + PLAT_BOX_PAD + box->line_count * line + PLAT_BOX_PAD + button_h + PLAT_BOX_PAD;
  // The box is centred, and x or y turns negative when it is larger than the client; drawing clips
  // what falls outside.
  const int32_t x = (client_w - w) / 2, y = (client_h - h) / 2;
  box->box = plat_rect{x, y, x + w, y + h};
  // The button row is centred in the box and measured up from its bottom edge, so it stays clear
  // of the text however many lines there are.
  const int32_t bx = x + (w - (2 * button_w + PLAT_BOX_GAP)) / 2, by = y + h - PLAT_BOX_PAD - button_h;
  box->yes = plat_rect{bx, by, bx + button_w, by + button_h};
  box->no = plat_rect{bx + button_w + PLAT_BOX_GAP, by, bx + 2 * button_w + PLAT_BOX_GAP, by + button_h};
}

// ============================================================================
// Drawing
// ============================================================================

struct plat_box_canvas {
  uint16_t* pixels;
  int32_t w, h, pitch;
  uint32_t layout;
  int32_t ox, oy; // the client area's top-left in the pixels
};

static void platBoxFill(const plat_box_canvas& c, plat_rect r, uint32_t rgb) {
  const uint16_t pixel = platRgbPixel(c.layout, rgb);
  // Moves the rectangle from client to surface coordinates and clips it there, so a box partly
  // outside the surface writes nothing beyond it. Right and bottom are exclusive.
  const int32_t left = std::max(0, r.left + c.ox), right = std::min(c.w, r.right + c.ox);
  const int32_t top = std::max(0, r.top + c.oy), bottom = std::min(c.h, r.bottom + c.oy);
  for (int32_t y = top; y < bottom; y++)
    for (int32_t x = left; x < right; x++)
      c.pixels[(size_t)y * c.pitch + x] = pixel;
}

// A frame of the given thickness inside the rectangle.
static void platBoxFrame(const plat_box_canvas& c, plat_rect r, int32_t t, uint32_t rgb) {
  platBoxFill(c, plat_rect{r.left, r.top, r.right, r.top + t}, rgb);
  platBoxFill(c, plat_rect{r.left, r.bottom - t, r.right, r.bottom}, rgb);
  platBoxFill(c, plat_rect{r.left, r.top, r.left + t, r.bottom}, rgb);
  platBoxFill(c, plat_rect{r.right - t, r.top, r.right, r.bottom}, rgb);
}

static void platBoxText(const plat_box_canvas& c, int32_t x, int32_t y, const char* text, uint32_t rgb) {
  // The text call takes its pitch in bytes, hence the doubling.
  platTextDraw(c.pixels, c.w, c.h, c.pitch * 2, c.layout, x + c.ox, y + c.oy, text, rgb, -1);
}

static void platBoxButton(const plat_box_canvas& c, const plat_message_box* box, plat_rect r, int which,
                          const char* label) {
  uint32_t fill = PLAT_BOX_BUTTON;
  // The pressed look shows only while the pointer is still on the button, which matches when a
  // release would count as an answer.
  if (box->pressed == which && box->hover == which)
    fill = PLAT_BOX_BUTTON_PRESSED;
  else if (box->hover == which)
    fill = PLAT_BOX_BUTTON_HOVER;
  platBoxFill(c, r, fill);
  // The thicker frame marks the button that Return and Space would choose.
  platBoxFrame(c, r, box->focus == which ? 2 : 1, PLAT_BOX_BUTTON_FRAME);
  const int32_t tx = r.left + (r.right - r.left - platTextWidth(label)) / 2;
  const int32_t ty = r.top + (r.bottom - r.top - platTextLineHeight()) / 2;
  platBoxText(c, tx, ty, label, PLAT_BOX_TEXT);
}

void platMessageBoxDraw(const plat_message_box* box, uint16_t* pixels, int32_t w, int32_t h, int32_t pitch_bytes,
                        uint32_t layout, int32_t ox, int32_t oy) {
  if (!pixels)
    return;
  const plat_box_canvas c{pixels, w, h, pitch_bytes / 2, layout, ox, oy};
  const plat_rect& b = box->box;
  // The caption height must be the one the layout used, or the text would not sit where room was
  // made for it.
  const int32_t line = platTextLineHeight(), caption_h = line + 8;
  // Painted from back to front: body, caption bar over it, then the frame over the edges of both.
  platBoxFill(c, b, PLAT_BOX_BODY);
  platBoxFill(c, plat_rect{b.left, b.top, b.right, b.top + caption_h}, PLAT_BOX_CAPTION);
  platBoxFrame(c, b, 1, PLAT_BOX_FRAME);
  platBoxText(c, b.left + PLAT_BOX_PAD, b.top + 4, box->caption, PLAT_BOX_CAPTION_TEXT);
  for (int32_t i = 0; i < box->line_count; i++) {
    const int32_t x = b.left + (b.right - b.left - platTextWidth(box->lines[i])) / 2;
    platBoxText(c, x, b.top + caption_h + PLAT_BOX_PAD + i * line, box->lines[i], PLAT_BOX_TEXT);
  }
  platBoxButton(c, box, box->yes, 1, box->yes_label);
  platBoxButton(c, box, box->no, 0, box->no_label);
}

// ============================================================================
// Input
// ============================================================================

static int platBoxHit(const plat_message_box* box, intptr_t lparam) {
  // Each half of lparam is a signed 16-bit coordinate; without the casts a pointer just left of
  // the client would read as 65535 instead of -1.
  const int32_t x = (int16_t)(lparam & 0xFFFF), y = (int16_t)((lparam >> 16) & 0xFFFF);
  auto in = [&](const plat_rect& r) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; };
  return in(box->yes) ? 1 : in(box->no) ? 0 : -1;
}

// Returns 1 for yes, 0 for no and -1 while undecided. It draws nothing; changed tells the caller
// whether the box now looks different.
int platMessageBoxInput(plat_message_box* box, const plat_msg* msg, int* changed) {
  const int before_hover = box->hover, before_pressed = box->pressed, before_focus = box->focus;
  int answer = -1;
  switch (msg->message) {
  case PLAT_MSG_MOUSEMOVE:
    box->hover = platBoxHit(box, msg->lparam);
    break;
  case PLAT_MSG_LBUTTONDOWN:
    // A press outside both buttons stores -1, so a release over a button afterwards does not
    // answer.
    box->hover = box->pressed = platBoxHit(box, msg->lparam);
    break;
  case PLAT_MSG_LBUTTONUP: {
    const int at = platBoxHit(box, msg->lparam);
    // Press and release must be on the same button, so sliding off before letting go cancels the
    // click.
    if (box->pressed >= 0 && at == box->pressed)
      answer = at;
    box->hover = at;
    box->pressed = -1;
    break;
  }
  case PLAT_MSG_KEYDOWN:
  case PLAT_MSG_SYSKEYDOWN:
    if ((uint32_t)msg->lparam & PLAT_KEY_WAS_DOWN)
      break; // a held key repeats: only its first press counts
    switch (msg->wparam) {
    case PLAT_VK_RETURN:
    case PLAT_VK_SPACE: answer = box->focus; break;
    case 'Y': answer = 1; break;
    case PLAT_VK_ESCAPE:
    case 'N': answer = 0; break;
    case PLAT_VK_TAB:
    case PLAT_VK_LEFT:
    // With two buttons, Tab and either arrow all do the same: switch focus between 1 and 0.
    case PLAT_VK_RIGHT: box->focus = !box->focus; break;
    default: break;
    }
    break;
  default:
    break;
  }
  if (changed)
    *changed = box->hover != before_hover || box->pressed != before_pressed || box->focus != before_focus;
  return answer;
}

// ============================================================================
// Showing the box
// ============================================================================

// The box takes the mouse and the keys; a key's release goes on to the window afterwards, so
// that a Shift or Ctrl let go meanwhile is not thought held.
static bool platIsBoxInput(uint32_t message) {
  switch (message) {
  case PLAT_MSG_MOUSEMOVE:
  case PLAT_MSG_LBUTTONDOWN:
  case PLAT_MSG_LBUTTONUP:
  // Right clicks and characters are listed so that they are swallowed; platMessageBoxInput does
  // nothing with them and they are not kept for the window.
  case PLAT_MSG_RBUTTONDOWN:
  case PLAT_MSG_RBUTTONUP:
  case PLAT_MSG_KEYDOWN:
  case PLAT_MSG_SYSKEYDOWN:
  case PLAT_MSG_CHAR:
  case PLAT_MSG_SYSCHAR:
    return true;
  default:
    return false;
  }
}

// Draws the box over the window's part of the primary surface and shows it; 0 without one.
static int platBoxShow(const plat_message_box* box, plat_surface* primary) {
  int32_t w, h;
  uint32_t layout;
  uint16_t* pixels = platSurfacePixels(primary, &w, &h, &layout);
  if (!pixels)
    return 0;
  // Without a window the origin stays at 0, 0 and the box is placed on the whole surface.
  int32_t cx = 0, cy = 0;
  if (plat_win.id)
    platClientOrigin(&cx, &cy);
  // The surface rows are packed, so the pitch is the width times two bytes.
  platMessageBoxDraw(box, pixels, w, h, w * 2, layout, cx, cy);
  platPresentPrimary(primary);
  return 1;
}

static void platBoxLayoutForWindow(plat_message_box* box, const char* text, const char* caption, const char* yes,
                                   const char* no, plat_surface* primary) {
  int32_t cw, ch;
  if (plat_win.id) {
    platClientSize(&cw, &ch);
  } else {
    // No window to measure, so the surface's own size stands in for the client area.
    uint32_t layout;
    platSurfacePixels(primary, &cw, &ch, &layout);
  }
  platMessageBoxLayout(box, text, caption, yes, no, cw, ch);
}

// Draws the box once and returns without waiting for an answer or saving what lies beneath.
void platShowMessageBox(const char* text, const char* caption, const char* yes_label, const char* no_label) {
  plat_surface* primary = platPrimarySurface();
  if (!primary)
    return;
  plat_message_box box;
  platBoxLayoutForWindow(&box, text, caption, yes_label, no_label, primary);
  platBoxShow(&box, primary);
}

// Runs its own message loop until the question is answered, then restores the picture and hands
// back the messages it held. Returns 1 for yes and 0 for no, and also 0 when there is no backend,
// window or primary surface.
int platRunMessageBox(const char* text, const char* caption, const char* yes_label, const char* no_label) {
  plat_surface* primary = platPrimarySurface();
  if (!plat_be || !plat_win.id || !primary)
    return 0;
  plat_message_box box;
  platBoxLayoutForWindow(&box, text, caption, yes_label, no_label, primary);
  // What the box covers, put back when it closes.
  int32_t w, h, cx, cy;
  uint32_t layout;
  uint16_t* pixels = platSurfacePixels(primary, &w, &h, &layout);
  platClientOrigin(&cx, &cy);
  // The covered area is clipped to the surface just as the drawing is, so exactly the pixels the
  // box can change are saved.
  const int32_t left = std::max(0, box.box.left + cx), right = std::min(w, box.box.right + cx);
  const int32_t top = std::max(0, box.box.top + cy), bottom = std::min(h, box.box.bottom + cy);
  // The surface and its size are remembered because the loop fetches primary anew and it may be
  // another one by the end.
  plat_surface* const first = primary;
  const int32_t first_w = w, first_h = h;
  std::vector<uint16_t> under;
  // Rows are stored one after another without gaps; this must happen before the box is first
  // drawn, or the box itself would be saved.
  for (int32_t y = top; pixels && y < bottom && left < right; y++)
    under.insert(under.end(), pixels + (size_t)y * w + left, pixels + (size_t)y * w + right);
  platBoxShow(&box, primary);
  std::vector<plat_msg> kept;
  int answer = -1;
  // Also ends when the window is gone, since no answer could come any more.
  while (answer < 0 && plat_win.id) {
    plat_msg m;
    if (!platCoreTakeMessage(&m)) {
      // The count is taken before the wait, so a change shows that messages were sent to the
      // window during it.
      const uint32_t sends = plat_send_count;
      plat_be->wait();
      // The window procedure may have shown the game's picture over the box meanwhile.
      if (plat_send_count != sends && (primary = platPrimarySurface()) != nullptr)
        platBoxShow(&box, primary);
      continue;
    }
    if (m.message == PLAT_MSG_PAINT) {
      // The paint is answered here by drawing the box again, and validating the window marks it as
      // done.
      platValidateWindow(plat_win.id);
      if ((primary = platPrimarySurface()) != nullptr)
        platBoxShow(&box, primary);
    } else if (m.message == PLAT_MSG_CLOSE || m.message == PLAT_MSG_QUIT) {
      // Closing counts as no, and the message is kept so that the program still sees it after the
      // box is gone.
      kept.push_back(m);
      answer = 0;
    } else if (m.message == PLAT_MSG_SYSKEYDOWN && m.wparam == PLAT_VK_F4) {
      kept.push_back(plat_msg{m.window, PLAT_MSG_CLOSE, 0, 0, m.time_ms}); // Alt+F4 closes after the no
      answer = 0;
    } else if (platIsBoxInput(m.message)) {
      int changed = 0;
      answer = platMessageBoxInput(&box, &m, &changed);
      if (answer < 0 && changed && (primary = platPrimarySurface()) != nullptr)
        platBoxShow(&box, primary);
    } else {
      // Everything else waits in order of arrival until the box has closed.
      kept.push_back(m);
    }
  }
  if (answer < 0)
    answer = 0;
  // Back as it was, unless the display was rebuilt meanwhile (the game draws it anew then).
  plat_surface* now = platPrimarySurface();
  // The saved pixels fit only the same surface at the same size. Comparing the count as well skips
  // the copy when nothing was saved, as when the surface gave no pixels at the start.
  if (now && now == first && (pixels = platSurfacePixels(now, &w, &h, &layout)) != nullptr && w == first_w &&
      h == first_h && left < right && top < bottom &&
      (size_t)(right - left) * (size_t)(bottom - top) == under.size()) {
    // Row y of the surface comes from row y - top of the saved block, whose rows are right - left
    // pixels long, two bytes each.
    for (int32_t y = top; y < bottom; y++)
      std::memcpy(pixels + (size_t)y * w + left, &under[(size_t)(y - top) * (size_t)(right - left)],
                  (size_t)(right - left) * 2);
    platPresentPrimary(now);
  }
  // Done on every way out of the loop, as these messages were already taken from the queue and
  // would otherwise be lost.
  platCoreRequeue(kept.data(), kept.size());
  return answer;
}
