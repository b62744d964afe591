// ui_run.h: the clicks of the tests that run the whole program headless from start-up to the
// city (the captures they take are read with capture_fixture.h).
#pragma once

#include <initializer_list>
#include <iterator>
#include <vector>

namespace uirun {

// Clicks only: through the start-up videos, the setup picture and the main menu's custom
// scenario row to the scenario list, the third file (coast60.map) and its start button; the
// city window is current from frame 162. A window that acts on a release or on an image
// button's press gets the button down and up a few frames apart.
inline const char* const TO_THE_CITY[] = {
    "20 ldown 400 300", "22 lup 400 300",    // the logo video ends
    "40 ldown 400 300", "42 lup 400 300",    // the introduction
    "60 ldown 400 300", "62 lup 400 300",    // the credits
    "80 ldown 400 300", "82 lup 400 300",    // the setup picture: the main menu
    "100 click 400 252",                     // its third row: the scenario list
    "120 move 200 320", "130 click 200 320", // coast60, the list's third file
    "150 move 690 510", "160 ldown 690 510", "163 lup 690 510", // the start button
};

// The clicks to the city, then the lines given.
inline std::vector<const char*> toTheCity(std::initializer_list<const char*> more) {
  std::vector<const char*> script(std::begin(TO_THE_CITY), std::end(TO_THE_CITY));
  script.insert(script.end(), more.begin(), more.end());
  return script;
}

} // namespace uirun
