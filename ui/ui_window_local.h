// ui_window_local.h: the window manager's own routines of the window table: the city window
// and the windows drawn over the city, the start-up videos and the main menu's routing.
#pragma once

#include <cstdint>

// ---- ui_window_city.cpp ----
void uiCityForeground();
void uiCityMouse();
void uiSlideMouse();          // 2: the view scrolls during the slide
void uiTopMenuForeground();   // 3: the city and the dropdown
void uiTopMenuMouse();        // 3: the open menu; a right release closes it
void uiBuildMenuForeground(); // 6: the city and the build menu's rows
void uiBuildMenuMouse();      // 6: the rows, else the side panel; a right release closes
void uiOverlayMenuForeground(); // 8: the city and the overlay menu
void uiInfoBackground();      // 9: the city background, then the panel
void uiMessageListBackground(); // 17: the city background, then the list
void uiLegionTargetForeground(); // 30: the city, the minimap frame, the city texts

// ---- ui_window.cpp ----
void uiVideoForeground();     // 19
void uiVideoMouse();          // 19: a release ends the video (or the message window's buttons)
void uiLogoVideoMouse();      // 68: starts "smk\logo.smk"
void uiIntroVideoMouse();     // 64: starts "smk\intro.smk"
void uiCreditsVideoMouse();   // 65: starts "smk\credits.smk"
void uiSetupPictureMouse();   // 60: a release goes to the main menu
void uiMainMenuMouse();       // 0: the first four rows of the main menu
