// ui_empire.h: the empire map screen: the map with its cities, route markers and armies, the
// chosen object's panel, opening a trade route; the map drawing the empire editor shares.
#pragma once

#include <cstdint>

#include "ui/ui_button.h"

// The map view's margins on the screen: x 16 .. W - 16, y 16 .. H - 120; the panel lies below.
constexpr int32_t EMPIRE_MAP_LEFT = 16;
constexpr int32_t EMPIRE_MAP_TOP = 16;
constexpr int32_t EMPIRE_MAP_BOTTOM = 120;
constexpr int32_t EMPIRE_HELP_TOPIC = 32;
constexpr int32_t EMPIRE_TEXT_GROUP = 47;
constexpr int32_t EMPIRE_POPUP_OPEN_ROUTE = 2; // the question asked before a route opens

extern int32_t empire_selected_object; // 1-based index of the chosen object, 0 none
extern int32_t empire_selected_city;   // the trade city built from it (empCityOfObject), 0 none

extern image_button empire_help_button[1];
extern image_button empire_close_button[1];
extern image_button empire_trade_advisor_button[1];
extern const generic_button empire_open_route_button[1];

// ---- ui_empire.cpp ----

// Opens the empire screen (window 20); in the editor the empire editor (window 21) in layout
// mode with the scroll clamped.
void uiOpenEmpireMap();
// Back to the city; in the editor the view is first kept as the empire's start view.
void uiCloseEmpireMap();
// The route-opened dialog's way back: the empire screen.
void uiBackToEmpire();
// Help topic 32 over the empire screen.
void uiEmpireHelp();
// The chosen trade city's route: the question, then uiEmpireOpenRouteConfirmed.
void uiEmpireOpenRoute();
// The question's answer: on yes the cost is charged (the treasury may go below zero), the route
// opens, the build menus follow, and the popup leads to the route-opened dialog (window 38).
void uiEmpireOpenRouteConfirmed();

// The map view of windows 20 and 21, every frame: the picture at the scroll position, the
// objects, the announced invasions; clipped to the view.
void uiDrawEmpireMap();
// The frame pieces over the map's lower edge and the chosen city's name (window 20 only).
void uiDrawEmpireFrame();
// The borders and the bottom panel's background.
void uiDrawEmpireBorders();
// The next frame of an object's animation from frame f (high bit: running backward).
uint8_t uiEmpireAnimStep(int32_t image, uint8_t f);
// The object a left press in the view picks: its 1-based index, 0 when none is near enough,
// -1 when there was no press in the view this frame.
int32_t uiEmpireObjectAtMouse();
// The trade city of the chosen object when it offers a route not open yet, else 0.
int32_t uiEmpireOfferedCity();

// Window 20's routines (the window table names them).
void uiDrawEmpireInfoPanel(); // background: borders and the chosen object's panel
void uiDrawEmpireWindow();    // foreground: the map, frame, buttons and the offer's border
void uiHandleEmpireMouse();
