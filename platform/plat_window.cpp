// plat_window.cpp: window classes, the one window, its message queue (peek without removal,
// paint synthesis, translation into characters, synchronous sends) and the default handling.
#include "plat_backend.h"

#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>

#include <strings.h>

// Window classes: slot 0 is never used.
constexpr int PLAT_CLASS_MAX = 8;
// Counts the terminating zero too, so a class name holds at most 63 characters; platRegisterClass
// refuses a longer one instead of cutting it.
constexpr int PLAT_CLASS_NAME_MAX = 64;

// Windows refer to their class by its index in plat_classes, and messages look the procedure up
// there at each delivery.
struct plat_class_rec {
  char name[PLAT_CLASS_NAME_MAX]; // "" for a free slot
  plat_window_proc proc;
  int icon_resource;
};

static plat_class_rec plat_classes[PLAT_CLASS_MAX];

// The window's whole state; an id of 0 means there is no window. A message handler may destroy the
// window, so code that sends a message must check the id again before relying on this record.
plat_window_rec plat_win;
plat_window plat_foreground;
uint32_t plat_send_count;

// Keeps counting across platWindowReset, so a handle kept from an earlier window does not match a
// newer one.
static plat_window plat_window_counter; // the last handle handed out
// Makes a platDestroyWindow call from inside the DESTROY handler return 0 instead of closing the
// window twice.
static int plat_destroying;             // inside platDestroyWindow

// The queue: every access under the mutex, so other threads may post.
static std::mutex plat_queue_mutex;
// Paint messages are not stored here: platTake makes them up from the window's state.
static std::deque<plat_msg> plat_queue;

// Packs x into the low and y into the high 16 bits. The casts to 16 bits keep a negative x from
// spilling into y: x = -1, y = 2 gives 0x0002FFFF. The uint32_t step leaves the upper half of a
// 64-bit intptr_t zero.
static intptr_t platPackPoint(int32_t x, int32_t y) {
  return (intptr_t)(uint32_t)(((uint32_t)(uint16_t)(int16_t)y << 16) | (uint16_t)(int16_t)x);
}

// ============================================================================
// Frame and client geometry
// ============================================================================

// Classic frame metrics: a caption of 19 pixels, a sizing frame of 4, a dialog frame of 3.
void platFrameInsets(uint32_t style, int32_t* l, int32_t* t, int32_t* r, int32_t* b) {
  // The sizing frame takes precedence over the dialog frame. A caption with a sizing frame gives 4
  // at the sides and bottom and 23 at the top; a caption alone gives 3 and 22; neither gives 0 all
  // round.
  int32_t border = 0, caption = 0;
  if (style & PLAT_WS_THICKFRAME)
    border = 4;
  else if ((style & PLAT_WS_CAPTION) == PLAT_WS_CAPTION)
    border = 3;
  // Compares against the full mask, so a style holding just part of PLAT_WS_CAPTION's bits gets no
  // caption.
  if ((style & PLAT_WS_CAPTION) == PLAT_WS_CAPTION)
    caption = 19;
  *l = border;
  *t = border + caption;
  *r = border;
  *b = border;
}

// Turns a wanted client rectangle into the outer one, in place. With a caption and no sizing
// frame, 0, 0, 640, 480 becomes -3, -22, 643, 483.
void platAdjustWindowRect(plat_rect* rect, uint32_t style) {
  if (!rect)
    return;
  int32_t l, t, r, b;
  platFrameInsets(style, &l, &t, &r, &b);
  rect->left -= l;
  rect->top -= t;
  rect->right += r;
  rect->bottom += b;
}

// Measures with frame_style, the style the frame was last laid out with, so a new style does not
// alter the client area until platSetWindowPos adopts it. A window smaller than its frame has a
// client size of 0, not a negative one.
void platClientSize(int32_t* w, int32_t* h) {
  int32_t l, t, r, b;
  platFrameInsets(plat_win.frame_style, &l, &t, &r, &b);
  int32_t cw = plat_win.w - l - r, ch = plat_win.h - t - b;
  *w = cw < 0 ? 0 : cw;
  *h = ch < 0 ? 0 : ch;
}

void platClientOrigin(int32_t* x, int32_t* y) {
  int32_t l, t, r, b;
  platFrameInsets(plat_win.frame_style, &l, &t, &r, &b);
  *x = plat_win.x + l;
  *y = plat_win.y + t;
}

// The test for 0 is needed because plat_win.id is itself 0 while no window exists.
static int platIsWindow(plat_window window) { return window != 0 && window == plat_win.id; }

// ============================================================================
// Classes and the window
// ============================================================================

int platRegisterClass(const char* class_name, plat_window_proc proc, int icon_resource) {
  // Returns 1 when the class is stored and 0 for any refusal; a refused call leaves the table as
  // it was.
  if (!class_name || !*class_name || !proc || std::strlen(class_name) >= PLAT_CLASS_NAME_MAX)
    return 0;
  if (platFault(PLAT_FAULT_REGISTER_CLASS))
    return 0;
  int free_slot = 0;
  // The search goes on after a free slot is found, because a later slot may already hold the name.
  // Names are compared without regard to case, so "Main" and "MAIN" clash.
  for (int i = 1; i < PLAT_CLASS_MAX; i++) {
    if (plat_classes[i].name[0] && strcasecmp(plat_classes[i].name, class_name) == 0)
      return 0;
    if (!plat_classes[i].name[0] && !free_slot)
      free_slot = i;
  }
  if (!free_slot)
    return 0;
  plat_class_rec& c = plat_classes[free_slot];
  std::snprintf(c.name, sizeof c.name, "%s", class_name);
  c.proc = proc;
  c.icon_resource = icon_resource;
  return 1;
}

// Returns 0 for an unknown class, which cannot be mistaken for a hit because slot 0 stays empty.
static int platFindClass(const char* class_name) {
  if (!class_name)
    return 0;
  for (int i = 1; i < PLAT_CLASS_MAX; i++)
    if (plat_classes[i].name[0] && strcasecmp(plat_classes[i].name, class_name) == 0)
      return i;
  return 0;
}

// Drops the messages addressed to the window together with its record, under one lock, so no other
// thread can post to the handle in between. Messages for window 0, such as a quit, stay queued.
static void platForgetWindow() {
  std::lock_guard<std::mutex> lock(plat_queue_mutex);
  plat_window id = plat_win.id;
  for (auto it = plat_queue.begin(); it != plat_queue.end();)
    it = it->window == id ? plat_queue.erase(it) : it + 1;
  plat_win = plat_window_rec{};
  if (plat_foreground == id)
    plat_foreground = 0;
}

plat_window platCreateWindow(const char* class_name, const char* caption, uint32_t style,
                             int32_t x, int32_t y, int32_t w, int32_t h) {
  // One window at a time: a second create fails until the first is destroyed.
  if (!plat_be || plat_win.id)
    return 0;
  int ci = platFindClass(class_name);
  if (!ci || platFault(PLAT_FAULT_CREATE_WINDOW))
    return 0;
  plat_window_rec rec{};
  rec.id = ++plat_window_counter;
  rec.class_index = ci;
  rec.style = style;
  rec.frame_style = style;
  std::snprintf(rec.caption, sizeof rec.caption, "%s", caption ? caption : "");
  rec.x = x;
  rec.y = y;
  rec.w = w < 0 ? 0 : w;
  rec.h = h < 0 ? 0 : h;
  rec.visible = (style & PLAT_WS_VISIBLE) != 0;
  // The backend opens the window from a local record, so a failure here leaves plat_win empty and
  // nothing to undo. The handle number is used up all the same.
  if (!plat_be->window_open(&rec))
    return 0;
  {
    // Posting threads compare their handle with plat_win.id under this mutex, so the record must
    // be published under it. The lock ends before CREATE is sent, since the handler may post
    // messages and the mutex is not recursive.
    std::lock_guard<std::mutex> lock(plat_queue_mutex);
    plat_win = rec;
  }
  plat_window id = rec.id;
  // A CREATE handler refuses the window by returning -1; the window is then destroyed in the
  // normal way, DESTROY message included.
  if (platSendMessage(id, PLAT_MSG_CREATE, 0, 0) == -1) {
    platDestroyWindow(id);
    return 0;
  }
  // The CREATE handler may have destroyed the window, hence the second check. A visible window is
  // told of its activation, then its client size, then its client position, and is marked invalid
  // last so that a first paint follows.
  if (platIsWindow(id) && plat_win.visible) {
    plat_foreground = id;
    platSendMessage(id, PLAT_MSG_ACTIVATEAPP, 1, 0);
    int32_t cw, ch, cx, cy;
    platClientSize(&cw, &ch);
    platSendMessage(id, PLAT_MSG_SIZE, PLAT_SIZE_RESTORED, platPackPoint(cw, ch));
    platClientOrigin(&cx, &cy);
    platSendMessage(id, PLAT_MSG_MOVE, 0, platPackPoint(cx, cy));
    plat_win.invalid = 1;
  }
  // The handlers above may have destroyed the window too; the caller then gets 0 rather than a
  // dead handle.
  return platIsWindow(id) ? id : 0;
}

int platDestroyWindow(plat_window window) {
  if (!platIsWindow(window) || plat_destroying)
    return 0;
  plat_destroying = 1;
  // Sent while the record still exists, so the handler can use the handle. Forgetting the window
  // first would make platSendMessage drop the message.
  platSendMessage(window, PLAT_MSG_DESTROY, 0, 0);
  if (plat_be)
    plat_be->window_close();
  platForgetWindow();
  plat_destroying = 0;
  return 1;
}

// For messages the program's procedure does not handle itself; the result is 0 in every case.
intptr_t platDefWindowProc(plat_window window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
  (void)lparam;
  switch (message) {
  case PLAT_MSG_CLOSE:
    platDestroyWindow(window);
    return 0;
  case PLAT_MSG_SYSKEYDOWN:
    // Goes through the window's own procedure as CLOSE, so a program that handles CLOSE also
    // decides about this key.
    if (wparam == PLAT_VK_F4)
      platSendMessage(window, PLAT_MSG_CLOSE, 0, 0);
    return 0;
  case PLAT_MSG_PAINT:
    // Without this an unhandled paint would leave the window invalid, and platTake would produce
    // paints endlessly.
    platValidateWindow(window);
    return 0;
  default:
    return 0;
  }
}

// Drops everything without sending DESTROY: the window, all queued messages including a quit, and
// the registered classes, which must be registered again before another window is created.
void platWindowReset() {
  if (plat_win.id && plat_be)
    plat_be->window_close();
  {
    std::lock_guard<std::mutex> lock(plat_queue_mutex);
    plat_queue.clear();
    plat_win = plat_window_rec{};
  }
  plat_foreground = 0;
  plat_destroying = 0;
  for (auto& c : plat_classes)
    c = plat_class_rec{};
}

// ============================================================================
// The queue
// ============================================================================

static int platPaintDue() { return plat_win.id && plat_win.visible && plat_win.invalid && !plat_win.iconic; }

// The first waiting message, or a paint when nothing waits and the window is invalid.
static int platTake(plat_msg* out, int remove) {
  // Returns 1 with a message, 0 when there is none. A paint comes only once the queue is empty, so
  // waiting input goes first. Since it is not queued, remove has no effect on it: it comes back
  // until the window is validated.
  std::lock_guard<std::mutex> lock(plat_queue_mutex);
  if (!plat_queue.empty()) {
    if (out)
      *out = plat_queue.front();
    if (remove)
      plat_queue.pop_front();
    return 1;
  }
  if (platPaintDue()) {
    if (out)
      *out = plat_msg{plat_win.id, PLAT_MSG_PAINT, 0, 0, platTimeMs()};
    return 1;
  }
  return 0;
}

int platCoreHasWaiting() { return platTake(nullptr, 0); }

int platCoreTakeMessage(plat_msg* out) { return platTake(out, 1); }

// Puts messages back ahead of those waiting, in their old order. Walking backwards does this: A, B
// returned to a queue holding C pushes B, then A, giving A, B, C.
void platCoreRequeue(const plat_msg* messages, size_t count) {
  std::lock_guard<std::mutex> lock(plat_queue_mutex);
  for (size_t i = count; i > 0; i--)
    plat_queue.push_front(messages[i - 1]);
}

// Copies the next message and leaves it in the queue, so repeated calls see the same one until
// platGetMessage takes it.
int platPeekMessage(plat_msg* out) {
  plat_msg m{};
  if (!platTake(&m, 0)) {
    if (!plat_be)
      return 0;
    // The backend is asked for events just once per call, and without the queue mutex held,
    // because posting an event locks it.
    plat_be->refill();
    if (!platTake(&m, 0)) {
      plat_idle_passes++;
      return 0;
    }
  }
  if (out)
    *out = m;
  return 1;
}

// Blocks until a message can be taken. The loop tests again after each wait, as a wait may end
// with nothing queued. Without a backend it reports a quit, so a message loop ends instead of
// hanging. The return value is 0 for a quit, 1 otherwise.
int platGetMessage(plat_msg* out) {
  plat_msg m{};
  while (!platTake(&m, 1)) {
    if (!plat_be) {
      m = plat_msg{0, PLAT_MSG_QUIT, 0, 0, 0};
      break;
    }
    plat_be->wait();
  }
  if (out)
    *out = m;
  return m.message == PLAT_MSG_QUIT ? 0 : 1;
}

void platWaitMessage() {
  if (platTake(nullptr, 0) || !plat_be)
    return;
  plat_be->wait();
}

static int platPushMessage(plat_window window, uint32_t message, uintptr_t wparam, intptr_t lparam, int front) {
  std::lock_guard<std::mutex> lock(plat_queue_mutex);
  // Checked under the same lock as the push, so a message cannot slip in for a window that has
  // just been forgotten. Window 0 is accepted for messages that belong to no window.
  if (window != 0 && window != plat_win.id)
    return 0;
  plat_msg m{window, message, wparam, lparam, platTimeMs()};
  if (front)
    plat_queue.push_front(m);
  else
    plat_queue.push_back(m);
  return 1;
}

int platPostMessage(plat_window window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
  if (!plat_be || !platPushMessage(window, message, wparam, lparam, 0))
    return 0;
  // A post from the main thread needs no wake, since that thread is running and not blocked in the
  // wait. The wake entry may be null in a backend.
  if (!platOnMainThread() && plat_be->wake)
    plat_be->wake();
  return 1;
}

void platPostQuitMessage(int exit_code) {
  if (!plat_be)
    return;
  // Queued at the back, so messages posted earlier are delivered first. The exit code travels in
  // wparam; going through intptr_t keeps the sign of a negative code.
  platPushMessage(0, PLAT_MSG_QUIT, (uintptr_t)(intptr_t)exit_code, 0, 0);
  if (!platOnMainThread() && plat_be->wake)
    plat_be->wake();
}

// Calls the window procedure directly, past the queue, and returns its result. It returns 0 when
// the handle is not the current window, so callers may send after the window has gone.
intptr_t platSendMessage(plat_window window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
  if (!platIsWindow(window))
    return 0;
  plat_window_proc proc = plat_classes[plat_win.class_index].proc;
  plat_send_count++;
  return proc ? proc(window, message, wparam, lparam) : 0;
}

// Delivers a message already taken from the queue. Unlike platSendMessage it leaves
// plat_send_count alone; a message for window 0 reaches no procedure.
intptr_t platDispatchMessage(const plat_msg* msg) {
  if (!msg || !platIsWindow(msg->window))
    return 0;
  plat_window_proc proc = plat_classes[plat_win.class_index].proc;
  return proc ? proc(msg->window, msg->message, msg->wparam, msg->lparam) : 0;
}

int platTranslateMessage(const plat_msg* msg) {
  if (!msg || (msg->message != PLAT_MSG_KEYDOWN && msg->message != PLAT_MSG_SYSKEYDOWN))
    return 0;
  uint32_t lp = (uint32_t)msg->lparam;
  // A character the backend stored in lparam wins. Otherwise it is derived from the key as if no
  // shift, ctrl or caps lock were held, so the A key gives 'a'.
  uint32_t ch = (lp & PLAT_KEY_HAS_CHAR) ? (lp >> PLAT_KEY_CHAR_SHIFT) & 0xFF
                                         : platKeyCharacter((uint32_t)msg->wparam, 0, 0, 0);
  if (!ch)
    return 0;
  uint32_t message = msg->message == PLAT_MSG_KEYDOWN ? PLAT_MSG_CHAR : PLAT_MSG_SYSCHAR;
  // Pushed to the front, so the character is taken right after its key and before keys that were
  // already waiting.
  return platPushMessage(msg->window, message, ch, msg->lparam, 1);
}

// ============================================================================
// Window state
// ============================================================================

uint32_t platGetWindowStyle(plat_window window) { return platIsWindow(window) ? plat_win.style : 0; }

// Records the style but does not lay out the frame again; that happens at the next
// platSetWindowPos. Setting PLAT_WS_VISIBLE shows the window, while leaving it out does not hide
// it.
void platSetWindowStyle(plat_window window, uint32_t style) {
  if (!platIsWindow(window))
    return;
  plat_win.style = style;
  if (style & PLAT_WS_VISIBLE)
    plat_win.visible = 1;
}

// Sends SIZE and MOVE for what changed since the given client rectangle.
static void platSendChanges(int32_t old_w, int32_t old_h, int32_t old_x, int32_t old_y) {
  // A minimized window gets no messages here; platCoreRestore sends its size when it comes back.
  if (!plat_win.id || plat_win.iconic)
    return;
  plat_window id = plat_win.id;
  int32_t cw, ch, cx, cy;
  platClientSize(&cw, &ch);
  platClientOrigin(&cx, &cy);
  if (cw != old_w || ch != old_h) {
    plat_win.invalid = 1;
    platSendMessage(id, PLAT_MSG_SIZE, plat_win.maximized ? PLAT_SIZE_MAXIMIZED : PLAT_SIZE_RESTORED,
                    platPackPoint(cw, ch));
  }
  // The SIZE handler may have destroyed the window, so the handle is checked again before MOVE.
  if (platIsWindow(id) && (cx != old_x || cy != old_y))
    platSendMessage(id, PLAT_MSG_MOVE, 0, platPackPoint(cx, cy));
}

int platSetWindowPos(plat_window window, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t flags) {
  if (!platIsWindow(window))
    return 0;
  // The old client rectangle must be measured before position, size or frame style change, as
  // platSendChanges compares against it.
  int32_t ow, oh, ox, oy;
  platClientSize(&ow, &oh);
  platClientOrigin(&ox, &oy);
  if (!(flags & PLAT_POS_NOMOVE)) {
    plat_win.x = x;
    plat_win.y = y;
  }
  if (!(flags & PLAT_POS_NOSIZE)) {
    plat_win.w = w < 0 ? 0 : w;
    plat_win.h = h < 0 ? 0 : h;
    plat_win.maximized = 0;
  }
  // Adopts the style set since the last call, so even a call that neither moves nor sizes can
  // change the client area. A 640 x 480 window losing a caption and dialog frame goes from a
  // client of 634 x 455 to 640 x 480 and gets SIZE and MOVE.
  plat_win.frame_style = plat_win.style;
  if (plat_be)
    plat_be->window_apply(&plat_win);
  platSendChanges(ow, oh, ox, oy);
  return 1;
}

int platGetClientRect(plat_window window, plat_rect* out) {
  if (!platIsWindow(window) || !out)
    return 0;
  int32_t cw = 0, ch = 0;
  // A minimized window reports an empty rectangle, and the call still succeeds.
  if (!plat_win.iconic)
    platClientSize(&cw, &ch);
  *out = plat_rect{0, 0, cw, ch};
  return 1;
}

void platClientToScreen(plat_window window, int32_t* x, int32_t* y) {
  if (!platIsWindow(window))
    return;
  int32_t cx, cy;
  platClientOrigin(&cx, &cy);
  if (x)
    *x += cx;
  if (y)
    *y += cy;
}

int platIsIconic(plat_window window) { return platIsWindow(window) && plat_win.iconic; }
plat_window platGetForegroundWindow() { return plat_foreground; }
void platSetFocus(plat_window window) { (void)window; }

void platUpdateWindow(plat_window window) {
  // Sends the paint at once, ahead of queued messages, and only if one is due.
  if (platIsWindow(window) && platPaintDue())
    platSendMessage(window, PLAT_MSG_PAINT, 0, 0);
}

void platInvalidateWindow(plat_window window, int erase) {
  (void)erase;
  if (platIsWindow(window))
    plat_win.invalid = 1;
}

void platValidateWindow(plat_window window) {
  if (platIsWindow(window))
    plat_win.invalid = 0;
}

// ============================================================================
// Events from the backends
// ============================================================================

void platCorePostCloseRequest() {
  // With a window the program can handle the request itself; without one there is nothing to ask,
  // so the message loop is told to quit.
  if (plat_win.id)
    platPostMessage(plat_win.id, PLAT_MSG_CLOSE, 0, 0);
  else
    platPostQuitMessage(0);
}

void platCorePostInput(uint32_t message, uintptr_t wparam, intptr_t lparam) {
  if (plat_win.id)
    platPostMessage(plat_win.id, message, wparam, lparam);
}

void platCoreActivate(int active) {
  if (!plat_win.id)
    return;
  plat_window want = active ? plat_win.id : 0;
  // Backends may report the same state repeatedly; only a real change reaches the program.
  if (plat_foreground == want)
    return;
  plat_foreground = want;
  platSendMessage(plat_win.id, PLAT_MSG_ACTIVATEAPP, active ? 1 : 0, 0);
}

void platCoreMinimize() {
  if (!plat_win.id || plat_win.iconic)
    return;
  // Set before the message, so a handler that asks for the client rectangle already sees it empty.
  // The deactivation follows and does nothing if the handler destroyed the window.
  plat_win.iconic = 1;
  platSendMessage(plat_win.id, PLAT_MSG_SIZE, PLAT_SIZE_MINIMIZED, 0);
  platCoreActivate(0);
}

void platCoreRestore() {
  if (!plat_win.id || !plat_win.iconic)
    return;
  plat_win.iconic = 0;
  plat_win.invalid = 1;
  // The activation comes before the size, the reverse of minimizing. Its handler may destroy the
  // window, hence the check that follows.
  platCoreActivate(1);
  if (!plat_win.id)
    return;
  int32_t cw, ch;
  platClientSize(&cw, &ch);
  platSendMessage(plat_win.id, PLAT_MSG_SIZE, plat_win.maximized ? PLAT_SIZE_MAXIMIZED : PLAT_SIZE_RESTORED,
                  platPackPoint(cw, ch));
}

void platCoreResized(int32_t client_w, int32_t client_h, int maximized) {
  if (!plat_win.id)
    return;
  int32_t ow, oh, ox, oy, l, t, r, b;
  platClientSize(&ow, &oh);
  platClientOrigin(&ox, &oy);
  platFrameInsets(plat_win.frame_style, &l, &t, &r, &b);
  // The backend reports the client area while the record holds the outer size, so the frame is
  // added back: a 640 x 480 client under a caption and dialog frame is stored as 646 x 505.
  plat_win.w = client_w + l + r;
  plat_win.h = client_h + t + b;
  int size_kind_changed = (plat_win.maximized != 0) != (maximized != 0);
  plat_win.maximized = maximized;
  // Maximizing or restoring without a change of size would go unnoticed in platSendChanges, so
  // SIZE is sent here with the new kind.
  if (size_kind_changed && ow == client_w && oh == client_h) {
    plat_win.invalid = 1;
    platSendMessage(plat_win.id, PLAT_MSG_SIZE, maximized ? PLAT_SIZE_MAXIMIZED : PLAT_SIZE_RESTORED,
                    platPackPoint(client_w, client_h));
    return;
  }
  platSendChanges(ow, oh, ox, oy);
}

void platCoreMoved(int32_t client_x, int32_t client_y) {
  if (!plat_win.id)
    return;
  int32_t ow, oh, ox, oy, l, t, r, b;
  platClientSize(&ow, &oh);
  platClientOrigin(&ox, &oy);
  platFrameInsets(plat_win.frame_style, &l, &t, &r, &b);
  // The record holds the outer corner, which lies left of and above the reported client corner by
  // the frame insets.
  plat_win.x = client_x - l;
  plat_win.y = client_y - t;
  platSendChanges(ow, oh, ox, oy);
}

void platCoreCoverScreen(int32_t w, int32_t h) {
  // w and h are the outer size, so the client area fills the screen only if the window's style has
  // no frame.
  if (plat_win.id)
    platSetWindowPos(plat_win.id, 0, 0, w, h, PLAT_POS_NOZORDER | PLAT_POS_NOACTIVATE);
}

// ============================================================================
// Characters of keys
// ============================================================================

uint32_t platKeyCharacter(uint32_t vkey, int shift, int ctrl, int caps_lock) {
  // With ctrl, A to Z give the control codes 1 to 26. Otherwise shift and caps lock cancel each
  // other: either one alone gives a capital, both together a small letter.
  if (vkey >= 'A' && vkey <= 'Z') {
    if (ctrl)
      return vkey - 'A' + 1;
    return (shift != 0) != (caps_lock != 0) ? vkey : vkey + ('a' - 'A');
  }
  switch (vkey) {
  case PLAT_VK_BACK:
    return 8;
  case PLAT_VK_TAB:
    return 9;
  case PLAT_VK_RETURN:
    return 13;
  case PLAT_VK_ESCAPE:
    return 27;
  default:
    break;
  }
  // The keys above give their codes with or without ctrl; the digits and punctuation below give no
  // character with it.
  if (ctrl)
    return 0;
  // The digit indexes the string of shifted signs, which starts at 0: '0' gives ')' and '1' gives
  // '!'.
  if (vkey >= '0' && vkey <= '9')
    return shift ? (uint32_t)")!@#$%^&*("[vkey - '0'] : vkey;
  struct pair {
    uint32_t vkey;
    char plain, shifted;
  };
  static const pair keys[] = {
      {PLAT_VK_SPACE, ' ', ' '},      {PLAT_VK_OEM_1, ';', ':'},     {PLAT_VK_OEM_PLUS, '=', '+'},
      {PLAT_VK_OEM_COMMA, ',', '<'},  {PLAT_VK_OEM_MINUS, '-', '_'}, {PLAT_VK_OEM_PERIOD, '.', '>'},
      {PLAT_VK_OEM_2, '/', '?'},      {PLAT_VK_OEM_3, '`', '~'},     {PLAT_VK_OEM_4, '[', '{'},
      {PLAT_VK_OEM_5, '\\', '|'},     {PLAT_VK_OEM_6, ']', '}'},     {PLAT_VK_OEM_7, '\'', '"'},
  };
  for (const pair& k : keys)
    if (k.vkey == vkey)
      return (uint32_t)(unsigned char)(shift ? k.shifted : k.plain);
  return 0;
}
