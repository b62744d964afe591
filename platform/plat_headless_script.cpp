// plat_headless_script.cpp: the headless backend's input script: parsing of its lines and
// the events it queues at the start of each frame.
#include "plat_backend.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include <strings.h>

// Turns text lines into input events and plays them at the start of their frames. platScriptParse
// looks the verb up in plat_script_verbs, checks its arguments and fills a plat_script_event,
// which waits in a multimap keyed by frame. platScriptRun takes out the events that are due, and
// platScriptApply posts input messages for them or calls the core. Held keys, held buttons and the
// cursor position are kept between events, because later messages carry them as flags and
// coordinates. platScriptReset empties all of this and so has to run before a script is loaded.
enum plat_script_verb : int {
  PLAT_SCRIPT_KEY = 0,
  PLAT_SCRIPT_KEYDOWN,
  PLAT_SCRIPT_KEYUP,
  PLAT_SCRIPT_ALT,
  PLAT_SCRIPT_TEXT,
  PLAT_SCRIPT_MOVE,
  PLAT_SCRIPT_LDOWN,
  PLAT_SCRIPT_LUP,
  PLAT_SCRIPT_RDOWN,
  PLAT_SCRIPT_RUP,
  PLAT_SCRIPT_CLICK,
  PLAT_SCRIPT_RCLICK,
  PLAT_SCRIPT_CURSOR,
  PLAT_SCRIPT_ANSWER,
  PLAT_SCRIPT_ACTIVATE,
  PLAT_SCRIPT_MINIMIZE,
  PLAT_SCRIPT_RESTORE,
  PLAT_SCRIPT_LOSE,
  PLAT_SCRIPT_FAULT,
  PLAT_SCRIPT_CLOSE,
  PLAT_SCRIPT_VERB_COUNT
};

// platScriptParse switches on this shape, not on the verb, so a new verb with a known shape needs
// an enum value, a table row and a case in platScriptApply, but no parsing code.
enum plat_script_args : int {
  PLAT_ARGS_NONE = 0, // nothing follows the verb
  PLAT_ARGS_KEY,      // a key name
  PLAT_ARGS_TEXT,     // the rest of the line, or a double-quoted string
  PLAT_ARGS_POINT,    // X Y
  PLAT_ARGS_ANSWER,   // yes | no
  PLAT_ARGS_FLAG,     // 0 | 1
  PLAT_ARGS_FAULT,    // NAME [N]
};

struct plat_script_verb_row {
  const char* name;
  plat_script_args args;
};

// The row number is the verb's enum value, so the rows must stand in the order of
// plat_script_verb.
static const plat_script_verb_row plat_script_verbs[] = {
    {"key", PLAT_ARGS_KEY},          // PLAT_SCRIPT_KEY
    {"keydown", PLAT_ARGS_KEY},      // PLAT_SCRIPT_KEYDOWN
    {"keyup", PLAT_ARGS_KEY},        // PLAT_SCRIPT_KEYUP
    {"alt", PLAT_ARGS_KEY},          // PLAT_SCRIPT_ALT
    {"text", PLAT_ARGS_TEXT},        // PLAT_SCRIPT_TEXT
    {"move", PLAT_ARGS_POINT},       // PLAT_SCRIPT_MOVE
    {"ldown", PLAT_ARGS_POINT},      // PLAT_SCRIPT_LDOWN
    {"lup", PLAT_ARGS_POINT},        // PLAT_SCRIPT_LUP
    {"rdown", PLAT_ARGS_POINT},      // PLAT_SCRIPT_RDOWN
    {"rup", PLAT_ARGS_POINT},        // PLAT_SCRIPT_RUP
    {"click", PLAT_ARGS_POINT},      // PLAT_SCRIPT_CLICK
    {"rclick", PLAT_ARGS_POINT},     // PLAT_SCRIPT_RCLICK
    {"cursor", PLAT_ARGS_POINT},     // PLAT_SCRIPT_CURSOR
    {"answer", PLAT_ARGS_ANSWER},    // PLAT_SCRIPT_ANSWER
    {"activate", PLAT_ARGS_FLAG},    // PLAT_SCRIPT_ACTIVATE
    {"minimize", PLAT_ARGS_NONE},    // PLAT_SCRIPT_MINIMIZE
    {"restore", PLAT_ARGS_NONE},     // PLAT_SCRIPT_RESTORE
    {"lose", PLAT_ARGS_NONE},        // PLAT_SCRIPT_LOSE
    {"fault", PLAT_ARGS_FAULT},      // PLAT_SCRIPT_FAULT
    {"close", PLAT_ARGS_NONE},       // PLAT_SCRIPT_CLOSE
};
// Catches a missing or extra row only; two swapped rows would still compile and exchange their
// verbs.
static_assert(sizeof(plat_script_verbs) / sizeof(plat_script_verbs[0]) == PLAT_SCRIPT_VERB_COUNT);

struct plat_script_key_row {
  const char* name;
  uint32_t vkey;
};

// Named keys; single letters and digits name themselves.
static const plat_script_key_row plat_script_keys[] = {
    {"ESC", PLAT_VK_ESCAPE}, {"ENTER", PLAT_VK_RETURN}, {"BACK", PLAT_VK_BACK},      {"TAB", PLAT_VK_TAB},
    {"SPACE", PLAT_VK_SPACE}, {"LEFT", PLAT_VK_LEFT},   {"RIGHT", PLAT_VK_RIGHT},    {"UP", PLAT_VK_UP},
    {"DOWN", PLAT_VK_DOWN},   {"HOME", PLAT_VK_HOME},   {"END", PLAT_VK_END},        {"INSERT", PLAT_VK_INSERT},
    {"DELETE", PLAT_VK_DELETE}, {"SHIFT", PLAT_VK_SHIFT}, {"CTRL", PLAT_VK_CONTROL}, {"[", PLAT_VK_OEM_4},
    {"]", PLAT_VK_OEM_6},     {"-", PLAT_VK_OEM_MINUS}, {"=", PLAT_VK_OEM_PLUS},
};

struct plat_script_event {
  int verb;
  uint32_t vkey;    // key verbs
  int32_t x, y;     // point verbs; x is the answer, flag or fault count of the others
  int fault;        // PLAT_SCRIPT_FAULT
  std::string text; // PLAT_SCRIPT_TEXT
};

// Events by frame; events of one frame keep the order of their lines.
static std::multimap<uint32_t, plat_script_event> plat_script_events;
// Indexed by the low byte of the key code. It decides whether a press counts as a repeat and
// whether SHIFT and CTRL apply to a typed character.
static uint8_t plat_script_down[256]; // keys held by the script
// Sent along with each mouse message, so it must be up to date before platScriptMouse is called.
static uint32_t plat_script_buttons;  // PLAT_MK_* held
// Screen coordinates, stored as given; platHlCursorPos clamps them when they are read.
static int32_t plat_script_cursor_x, plat_script_cursor_y;

void platScriptReset() {
  plat_script_events.clear();
  std::memset(plat_script_down, 0, sizeof plat_script_down);
  plat_script_buttons = 0;
  plat_script_cursor_x = plat_script_cursor_y = 0;
}

// Events of distant frames count too, so platHlWait steps through the empty frames before them
// instead of asking the window to close.
int platScriptPending() { return !plat_script_events.empty(); }

void platScriptCursor(int32_t* x, int32_t* y) {
  *x = plat_script_cursor_x;
  *y = plat_script_cursor_y;
}

void platScriptPlaceCursor(int32_t x, int32_t y) {
  plat_script_cursor_x = x;
  plat_script_cursor_y = y;
}

// ============================================================================
// Parsing
// ============================================================================

static int platScriptFail(char* error, size_t size, const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  // The buffer may be null or of size 0, and then only the result tells of the failure. Longer
  // messages are cut to fit and still terminated.
  if (error && size)
    std::vsnprintf(error, size, format, ap);
  va_end(ap);
  return 0;
}

// Returns 0 for an unknown name, which platScriptParse takes as failure.
static uint32_t platScriptKeyByName(const std::string& name) {
  if (name.size() == 1) {
    unsigned char c = (unsigned char)name[0];
    // Letters give their upper-case code whatever the case written: "a" and "A" are the same key,
    // and the character typed depends on SHIFT.
    if (std::isalpha(c))
      return (uint32_t)std::toupper(c);
    if (std::isdigit(c))
      return c;
  }
  // "F10" gives n = 10 and so PLAT_VK_F1 + 9. A lone "F" has been returned above as the letter.
  if (name.size() >= 2 && (name[0] == 'F' || name[0] == 'f')) {
    char* end = nullptr;
    long n = std::strtol(name.c_str() + 1, &end, 10);
    // The isdigit test refuses "F+5", whose sign strtol would accept.
    if (*end == 0 && n >= 1 && n <= 12 && std::isdigit((unsigned char)name[1]))
      return PLAT_VK_F1 + (uint32_t)(n - 1);
  }
  for (const plat_script_key_row& k : plat_script_keys)
    if (strcasecmp(k.name, name.c_str()) == 0)
      return k.vkey;
  return 0;
}

// The key that types a character, 0 for one that no key of the layout types.
static uint32_t platScriptKeyOfChar(unsigned char c) {
  if (std::isalpha(c))
    return (uint32_t)std::toupper(c);
  if (std::isdigit(c))
    return c;
  // Looks for the key by asking platKeyCharacter what each code types, first without and then with
  // shift; the first match wins.
  for (uint32_t vk = 0; vk < 256; vk++)
    for (int shift = 0; shift < 2; shift++)
      if (!(vk >= 'A' && vk <= 'Z') && platKeyCharacter(vk, shift, 0, 0) == c)
        return vk;
  return 0;
}

// The whole word must be a number within lo and hi. One too large for long comes back from strtol
// as its limit, which lies outside the ranges used in this file.
static int platScriptInt(const char* s, long lo, long hi, int32_t* out) {
  if (!s || !*s)
    return 0;
  char* end = nullptr;
  long v = std::strtol(s, &end, 10);
  if (*end || v < lo || v > hi)
    return 0;
  *out = (int32_t)v;
  return 1;
}

// Splits the rest of a line at blanks.
static int platScriptWords(const std::string& rest, std::string* words, int max) {
  int n = 0;
  size_t i = 0;
  while (i < rest.size()) {
    while (i < rest.size() && std::isspace((unsigned char)rest[i]))
      i++;
    if (i >= rest.size())
      break;
    size_t j = i;
    while (j < rest.size() && !std::isspace((unsigned char)rest[j]))
      j++;
    // One word too many is reported as max + 1 and not stored: "10 20 30" with max 2 returns 3, so
    // a caller that wants two words sees the excess.
    if (n == max)
      return max + 1;
    words[n++] = rest.substr(i, j - i);
    i = j;
  }
  return n;
}

// The line without its comment: '#' outside double quotes ends it.
static std::string platScriptStrip(const char* line) {
  std::string out;
  int quoted = 0;
  for (const char* p = line; *p && *p != '\n' && *p != '\r'; p++) {
    // The quotes stay in the result, as the text verb needs them. 5 text "a#b" # note becomes 5
    // text "a#b".
    if (*p == '"')
      quoted = !quoted;
    if (*p == '#' && !quoted)
      break;
    out += *p;
  }
  // Blanks at the end of the line go as well, so a text that ends in blanks has to be quoted.
  while (!out.empty() && std::isspace((unsigned char)out.back()))
    out.pop_back();
  size_t i = 0;
  while (i < out.size() && std::isspace((unsigned char)out[i]))
    i++;
  return out.substr(i);
}

// A blank or comment line returns 1 with *empty set and leaves the frame and event untouched. The
// frame is stored only when the whole line has passed.
static int platScriptParse(const char* line, uint32_t* frame_out, plat_script_event* ev, int* empty, char* error,
                           size_t error_size) {
  *empty = 0;
  std::string s = platScriptStrip(line ? line : "");
  if (s.empty()) {
    *empty = 1;
    return 1;
  }
  size_t i = 0;
  while (i < s.size() && std::isdigit((unsigned char)s[i]))
    i++;
  // Ten digits are enough for 4294967295, and with at most ten the number cannot overflow
  // strtoull. Counting digits by hand also refuses a sign.
  if (i == 0 || i > 10 || (i < s.size() && !std::isspace((unsigned char)s[i])))
    return platScriptFail(error, error_size, "a line starts with its frame number");
  unsigned long long frame = std::strtoull(s.substr(0, i).c_str(), nullptr, 10);
  if (frame > 0xFFFFFFFFull)
    return platScriptFail(error, error_size, "frame number too large");
  while (i < s.size() && std::isspace((unsigned char)s[i]))
    i++;
  size_t j = i;
  while (j < s.size() && !std::isspace((unsigned char)s[j]))
    j++;
  std::string verb = s.substr(i, j - i);
  // Keeps the blanks after the verb; the text case skips them itself. A line with only a frame
  // number has an empty verb and fails as unknown.
  std::string rest = s.substr(j);
  int v = -1;
  for (int k = 0; k < PLAT_SCRIPT_VERB_COUNT; k++)
    if (strcasecmp(plat_script_verbs[k].name, verb.c_str()) == 0)
      v = k;
  if (v < 0)
    return platScriptFail(error, error_size, "unknown verb \"%s\"", verb.c_str());
  *ev = plat_script_event{};
  ev->verb = v;
  std::string w[3];
  int n = 0;
  // A text argument is not split, because the blanks inside it must be kept.
  if (plat_script_verbs[v].args != PLAT_ARGS_TEXT)
    n = platScriptWords(rest, w, 2);
  switch (plat_script_verbs[v].args) {
  case PLAT_ARGS_NONE:
    if (n != 0)
      return platScriptFail(error, error_size, "%s takes nothing", verb.c_str());
    break;
  case PLAT_ARGS_KEY:
    // The assignment inside the test stores the key and checks it at once.
    if (n != 1 || !(ev->vkey = platScriptKeyByName(w[0])))
      return platScriptFail(error, error_size, "%s needs a key name", verb.c_str());
    break;
  case PLAT_ARGS_TEXT: {
    size_t k = 0;
    while (k < rest.size() && std::isspace((unsigned char)rest[k]))
      k++;
    std::string t = rest.substr(k);
    if (!t.empty() && t[0] == '"') {
      size_t close = t.find('"', 1);
      // The closing quote must be the last character. There is no escape, so a quoted string
      // cannot contain a quote itself. In "a b" the closing quote is at index 4, and substr(1, 3)
      // takes what lies between.
      if (close == std::string::npos || close + 1 != t.size())
        return platScriptFail(error, error_size, "text: unclosed or trailing quote");
      t = t.substr(1, close - 1);
    }
    // Also refuses an empty pair of quotes.
    if (t.empty())
      return platScriptFail(error, error_size, "text needs a string");
    ev->text = t;
    break;
  }
  case PLAT_ARGS_POINT:
    // The limits are those of a signed 16-bit number, since platScriptPoint packs each coordinate
    // into 16 bits.
    if (n != 2 || !platScriptInt(w[0].c_str(), -32768, 32767, &ev->x) ||
        !platScriptInt(w[1].c_str(), -32768, 32767, &ev->y))
      return platScriptFail(error, error_size, "%s needs X Y", verb.c_str());
    break;
  case PLAT_ARGS_ANSWER:
    if (n == 1 && strcasecmp(w[0].c_str(), "yes") == 0)
      ev->x = 1;
    else if (n == 1 && strcasecmp(w[0].c_str(), "no") == 0)
      ev->x = 0;
    else
      return platScriptFail(error, error_size, "answer needs yes or no");
    break;
  case PLAT_ARGS_FLAG:
    if (n != 1 || !platScriptInt(w[0].c_str(), 0, 1, &ev->x))
      return platScriptFail(error, error_size, "%s needs 0 or 1", verb.c_str());
    break;
  case PLAT_ARGS_FAULT:
    if (n < 1 || n > 2 || (ev->fault = platFaultByName(w[0].c_str())) < 0)
      return platScriptFail(error, error_size, "fault needs a fault name");
    // The default when no count follows; platScriptInt overwrites it when there is a second word.
    ev->x = 1;
    if (n == 2 && !platScriptInt(w[1].c_str(), -1, 1000000000, &ev->x))
      return platScriptFail(error, error_size, "fault count must be -1 or more");
    break;
  }
  *frame_out = (uint32_t)frame;
  return 1;
}

// A frame that has already passed is not refused; its event is played at the next platScriptRun.
// The error buffer is written only on failure.
int platScriptParseLine(const char* line, char* error, size_t error_size) {
  uint32_t frame = 0;
  plat_script_event ev;
  int empty = 0;
  if (!platScriptParse(line, &frame, &ev, &empty, error, error_size))
    return 0;
  if (!empty)
    plat_script_events.emplace(frame, ev);
  return 1;
}

int platHeadlessScriptLine(const char* line) {
  // Read only after a failure, when platScriptParse has put a message in it.
  char error[160];
  if (platScriptParseLine(line, error, sizeof error))
    return 1;
  std::fprintf(stderr, "platform: script line \"%s\": %s\n", line ? line : "", error);
  return 0;
}

// The whole file is read into a scratch list first, so a bad line queues nothing.
int platHeadlessLoadScript(const char* host_path) {
  FILE* f = host_path ? std::fopen(host_path, "rb") : nullptr;
  if (!f) {
    std::fprintf(stderr, "platform: cannot read the script \"%s\"\n", host_path ? host_path : "");
    return 0;
  }
  std::multimap<uint32_t, plat_script_event> scratch;
  std::string line;
  // c is an int so that a byte of 0xFF is not mistaken for EOF.
  int number = 0, ok = 1, c;
  do {
    c = std::fgetc(f);
    if (c != EOF && c != '\n') {
      line += (char)c;
      continue;
    }
    // A file that ends with a newline has no further line. Without that newline, the last line is
    // still parsed below before the loop ends.
    if (c == EOF && line.empty())
      break;
    number++;
    // The parser takes a C string, so a zero byte would hide the rest of the line without an
    // error.
    if (line.find('\0') != std::string::npos) {
      std::fprintf(stderr, "platform: %s:%d: not a text line\n", host_path, number);
      ok = 0;
      break;
    }
    uint32_t frame = 0;
    plat_script_event ev;
    int empty = 0;
    char error[160];
    if (!platScriptParse(line.c_str(), &frame, &ev, &empty, error, sizeof error)) {
      std::fprintf(stderr, "platform: %s:%d: %s\n", host_path, number, error);
      ok = 0;
      break;
    }
    if (!empty)
      scratch.emplace(frame, ev);
    line.clear();
  } while (c != EOF);
  std::fclose(f);
  // Adds to what is already queued. Emplacing puts an event after those of the same frame, so line
  // order is kept and earlier scripts go first.
  if (ok)
    for (auto& e : scratch)
      plat_script_events.emplace(e.first, e.second);
  return ok;
}

// ============================================================================
// Events
// ============================================================================

static intptr_t platScriptPoint(int32_t x, int32_t y) {
  // y goes into the upper 16 bits and x into the lower: 10, 20 gives 1310730. The uint16_t casts
  // keep a negative x from spilling into y, as -1 becomes 0xFFFF.
  return (intptr_t)(uint32_t)(((uint32_t)(uint16_t)(int16_t)y << 16) | (uint16_t)(int16_t)x);
}

static void platScriptKeyDown(uint32_t vkey, uint32_t ch) {
  uint32_t lp = 1 | PLAT_KEY_HAS_CHAR | ((ch & 0xFF) << PLAT_KEY_CHAR_SHIFT);
  // Tested before the key is marked as held, so only a second keydown without a keyup between them
  // carries PLAT_KEY_WAS_DOWN.
  if (plat_script_down[vkey & 0xFF])
    lp |= PLAT_KEY_WAS_DOWN;
  plat_script_down[vkey & 0xFF] = 1;
  platCorePostInput(PLAT_MSG_KEYDOWN, vkey, (intptr_t)lp);
}

// Posts the release even if the script never pressed the key.
static void platScriptKeyUp(uint32_t vkey) {
  plat_script_down[vkey & 0xFF] = 0;
  platCorePostInput(PLAT_MSG_KEYUP, vkey, (intptr_t)(uint32_t)(1 | PLAT_KEY_WAS_DOWN | PLAT_KEY_RELEASED));
}

// Worked out when the event is played, because the character depends on the SHIFT and CTRL held at
// that moment.
static uint32_t platScriptChar(uint32_t vkey) {
  return platKeyCharacter(vkey, plat_script_down[PLAT_VK_SHIFT], plat_script_down[PLAT_VK_CONTROL], 0);
}

static void platScriptMouse(uint32_t message, int32_t x, int32_t y) {
  plat_script_cursor_x = x;
  plat_script_cursor_y = y;
  // Converts the client position to the screen in place. The message itself carries the client
  // coordinates.
  platClientToScreen(plat_win.id, &plat_script_cursor_x, &plat_script_cursor_y);
  platCorePostInput(message, plat_script_buttons, platScriptPoint(x, y));
}

// frame is the frame now running, which can be later than the one the event was written for.
static void platScriptApply(uint32_t frame, const plat_script_event& e) {
  switch (e.verb) {
  case PLAT_SCRIPT_KEY:
    platScriptKeyDown(e.vkey, platScriptChar(e.vkey));
    platScriptKeyUp(e.vkey);
    break;
  case PLAT_SCRIPT_KEYDOWN:
    platScriptKeyDown(e.vkey, platScriptChar(e.vkey));
    break;
  case PLAT_SCRIPT_KEYUP:
    platScriptKeyUp(e.vkey);
    break;
  case PLAT_SCRIPT_ALT: {
    // The Alt press leaves plat_script_down alone, as both halves are posted here. SHIFT affects
    // the character; a held CTRL is not passed on.
    uint32_t ch = platKeyCharacter(e.vkey, plat_script_down[PLAT_VK_SHIFT], 0, 0);
    uint32_t down = 1 | PLAT_KEY_ALT | PLAT_KEY_HAS_CHAR | ((ch & 0xFF) << PLAT_KEY_CHAR_SHIFT);
    platCorePostInput(PLAT_MSG_SYSKEYDOWN, e.vkey, (intptr_t)down);
    platCorePostInput(PLAT_MSG_SYSKEYUP, e.vkey,
                      (intptr_t)(uint32_t)(1 | PLAT_KEY_ALT | PLAT_KEY_WAS_DOWN | PLAT_KEY_RELEASED));
    break;
  }
  case PLAT_SCRIPT_TEXT:
    for (unsigned char c : e.text) {
      // May be 0 for a character without a key; the message still carries the character itself.
      // "A" is sent with no SHIFT message, and the held keys are neither used nor changed.
      uint32_t vkey = platScriptKeyOfChar(c);
      platCorePostInput(PLAT_MSG_KEYDOWN, vkey,
                        (intptr_t)(uint32_t)(1 | PLAT_KEY_HAS_CHAR | ((uint32_t)c << PLAT_KEY_CHAR_SHIFT)));
      platCorePostInput(PLAT_MSG_KEYUP, vkey, (intptr_t)(uint32_t)(1 | PLAT_KEY_WAS_DOWN | PLAT_KEY_RELEASED));
    }
    break;
  case PLAT_SCRIPT_MOVE:
    platScriptMouse(PLAT_MSG_MOUSEMOVE, e.x, e.y);
    break;
  case PLAT_SCRIPT_LDOWN:
  case PLAT_SCRIPT_CLICK:
    // Set before the message is posted, so that a button press reports its own button as held.
    plat_script_buttons |= PLAT_MK_LBUTTON;
    platScriptMouse(PLAT_MSG_LBUTTONDOWN, e.x, e.y);
    if (e.verb == PLAT_SCRIPT_CLICK) {
      plat_script_event up = e;
      up.verb = PLAT_SCRIPT_LUP;
      // The release is queued for the frame after the current one, not after the scripted one: a
      // click for frame 5 played late in frame 9 is released in frame 10. Being later than frame,
      // it is not taken by the same platScriptRun.
      plat_script_events.emplace(frame + 1, up);
    }
    break;
  case PLAT_SCRIPT_LUP:
    // Cleared first, so the release message no longer lists this button, while the other button
    // stays if held.
    plat_script_buttons &= ~(uint32_t)PLAT_MK_LBUTTON;
    platScriptMouse(PLAT_MSG_LBUTTONUP, e.x, e.y);
    break;
  case PLAT_SCRIPT_RDOWN:
  case PLAT_SCRIPT_RCLICK:
    plat_script_buttons |= PLAT_MK_RBUTTON;
    platScriptMouse(PLAT_MSG_RBUTTONDOWN, e.x, e.y);
    if (e.verb == PLAT_SCRIPT_RCLICK) {
      plat_script_event up = e;
      up.verb = PLAT_SCRIPT_RUP;
      // Queued as for the left button, with the right release as its verb.
      plat_script_events.emplace(frame + 1, up);
    }
    break;
  case PLAT_SCRIPT_RUP:
    plat_script_buttons &= ~(uint32_t)PLAT_MK_RBUTTON;
    platScriptMouse(PLAT_MSG_RBUTTONUP, e.x, e.y);
    break;
  case PLAT_SCRIPT_CURSOR:
    // These are screen coordinates already, so nothing is converted and no message is posted.
    plat_script_cursor_x = e.x;
    plat_script_cursor_y = e.y;
    break;
  case PLAT_SCRIPT_ANSWER:
    platHeadlessPushAnswer(e.x);
    break;
  case PLAT_SCRIPT_ACTIVATE:
    platCoreActivate(e.x);
    break;
  case PLAT_SCRIPT_MINIMIZE:
    platCoreMinimize();
    break;
  case PLAT_SCRIPT_RESTORE:
    platCoreRestore();
    break;
  case PLAT_SCRIPT_LOSE:
    platLoseAllSurfaces();
    break;
  case PLAT_SCRIPT_FAULT:
    // x holds the fault count here.
    platHeadlessSetFault((plat_fault)e.fault, e.x);
    break;
  case PLAT_SCRIPT_CLOSE:
    platCorePostCloseRequest();
    break;
  default:
    break;
  }
}

void platScriptRun(uint32_t frame) {
  // The map is sorted by frame, so only its first entry needs checking. With <= events of earlier
  // frames are played too, in frame order and then line order.
  while (!plat_script_events.empty() && plat_script_events.begin()->first <= frame) {
    // Copied and erased before it is applied, because platScriptApply can insert into the map, and
    // the first entry may then be a different one.
    plat_script_event e = plat_script_events.begin()->second;
    plat_script_events.erase(plat_script_events.begin());
    platScriptApply(frame, e);
  }
}
