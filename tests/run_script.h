// run_script.h: the input script of a headless run from start-up, written frame by frame: moves,
// clicks, presses that wait for an image button's hover, keys; and the clicks from the start-up
// videos through the main menu's custom scenario row to a map of the list started.
#pragma once

#include <string>
#include <vector>

namespace runs {

// At 800 x 600 the dialogs' area starts at (80, 60).
constexpr int OX = 80, OY = 60;
constexpr int PANEL_X = 598; // the expanded side panel
// The close button of a game message, whose window every message of the kit shares: its left
// part, which lies over the side panel's edge beside the panel's build buttons.
constexpr int MESSAGE_CLOSE_X = OX + 80 + 480 - 38 + 4, MESSAGE_CLOSE_Y = OY + 64 + 320 - 36 + 12;

struct Script {
  std::vector<std::string> lines;
  int frame = 0;
  void add(int at, const std::string& what) {
    frame = at;
    lines.push_back(std::to_string(at) + " " + what);
  }
  void then(int gap, const std::string& what) { add(frame + gap, what); }
  void move(int gap, int x, int y) { then(gap, "move " + std::to_string(x) + " " + std::to_string(y)); }
  // A click where an image button waits for the mouse to rest on it first.
  void press(int gap, int x, int y) {
    move(gap, x, y);
    then(4, "ldown " + std::to_string(x) + " " + std::to_string(y));
    then(3, "lup " + std::to_string(x) + " " + std::to_string(y));
  }
  void click(int gap, int x, int y) { then(gap, "click " + std::to_string(x) + " " + std::to_string(y)); }
  void rclick(int gap, int x, int y) { then(gap, "rclick " + std::to_string(x) + " " + std::to_string(y)); }
  void key(int gap, const std::string& name) { then(gap, "key " + name); }
  // At least `frames` frames in the city window with a press on a message's close button every
  // `every` frames: a message popping up meanwhile is closed, as a player would; with none shown
  // the press lands on the side panel's bare edge. Time stops while a message is shown, so a
  // wait past a date allows for the popups it may meet.
  void cityTime(int frames, int every = 100) {
    for (int waited = 0; waited < frames; waited += every)
      press(every - 7, MESSAGE_CLOSE_X, MESSAGE_CLOSE_Y);
  }
  std::string text() const {
    std::string s;
    for (const std::string& l : lines)
      s += l + "\n";
    return s;
  }
};

// From start-up to the city: the three videos, the setup picture, the main menu's custom
// scenario row and the list's row of the map (0-based among the map files by name), then its
// start button.
inline void startUp(Script* s, int map_row) {
  for (int f : {20, 40, 60, 80}) {
    s->add(f, "ldown 400 300");
    s->add(f + 2, "lup 400 300");
  }
  s->add(100, "click 400 252");
  const int y = OY + 220 + 16 * map_row + 8;
  s->add(120, "move 200 " + std::to_string(y));
  s->add(130, "click 200 " + std::to_string(y));
  s->press(20, 690, 510);
}

} // namespace runs
