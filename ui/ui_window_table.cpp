// ui_window_table.cpp: the window table: for every window id its background, foreground and
// mouse routines, in id order. Routines of windows whose owners are not built yet are least
// forms in the owners' files.
#include <iterator>

#include "editor/ed.h"
#include "info/adv.h"
#include "info/info.h"
#include "sim/msg.h"
#include "ui/front.h"
#include "ui/help.h"
#include "ui/opt.h"
#include "ui/opt_map.h"
#include "ui/side.h"
#include "ui/ui_button.h"
#include "ui/ui_empire.h"
#include "ui/ui_legion.h"
#include "ui/ui_popup.h"
#include "ui/ui_window.h"
#include "ui/ui_window_local.h"

// A row for an id that no window takes.
#define UNUSED_WINDOW(n)                                                                                            \
  {.id = n, .name = "unused", .background = uiNoAction, .foreground = uiNoAction, .mouse = uiNoAction,             \
   .buttons_every_frame = 0}

// An editor dialog over the city: the city background, its foreground and its mouse.
#define EDITOR_DIALOG(n, label, draw, handle)                                                                       \
  {.id = n, .name = label, .background = sideDrawCityBackground, .foreground = draw, .mouse = handle,              \
   .buttons_every_frame = 0}

// Binds each window id to the routines that run it, so a window's behaviour changes by editing one
// row of data. The rows carry no array index, so their position comes only from their order: the
// ids run from 0 to 69 and a filler row holds the place of an id without a window, as 18 does
// between the message list and the video. Dropping a filler would move every later row down by
// one. A routine a window does not need is uiNoAction, not a null pointer. Two windows may share a
// routine, as the briefing and its replay share their background.
const window_row window_table[WINDOW_COUNT] = {
    {.id = WINDOW_MAIN_MENU, .name = "WINDOW_MAIN_MENU", .background = frontDrawMainMenuBackground,
     .foreground = frontDrawMainMenu, .mouse = uiMainMenuMouse, .buttons_every_frame = 0}, // 0
    {.id = WINDOW_CITY, .name = "WINDOW_CITY", .background = sideDrawCityBackground, .foreground = uiCityForeground,
     .mouse = uiCityMouse, .buttons_every_frame = 0}, // 1
    {.id = WINDOW_SIDEBAR_SLIDE, .name = "WINDOW_SIDEBAR_SLIDE", .background = uiNoAction,
     .foreground = sideSlideStep, .mouse = uiSlideMouse, .buttons_every_frame = 0}, // 2
    {.id = WINDOW_TOP_MENU, .name = "WINDOW_TOP_MENU", .background = sideDrawCityBackground,
     .foreground = uiTopMenuForeground, .mouse = uiTopMenuMouse, .buttons_every_frame = 0}, // 3
    {.id = WINDOW_TIMED_PICTURE, .name = "WINDOW_TIMED_PICTURE", .background = frontDrawPictureBackground,
     .foreground = uiNoAction, .mouse = frontTickPicture, .buttons_every_frame = 0}, // 4
    {.id = WINDOW_MESSAGE, .name = "WINDOW_MESSAGE", .background = helpDrawWindow, .foreground = helpDrawButtons,
     .mouse = helpHandleMouse, .buttons_every_frame = 0}, // 5
    {.id = WINDOW_BUILD_MENU, .name = "WINDOW_BUILD_MENU", .background = sideDrawBuildMenuWindow,
     .foreground = uiBuildMenuForeground, .mouse = uiBuildMenuMouse, .buttons_every_frame = 0}, // 6
    {.id = WINDOW_ADVISORS, .name = "WINDOW_ADVISORS", .background = advDrawPage, .foreground = advDrawWindowButtons,
     .mouse = advHandleWindowMouse, .buttons_every_frame = 1}, // 7
    {.id = WINDOW_OVERLAY_MENU, .name = "WINDOW_OVERLAY_MENU", .background = sideDrawOverlayMenuWindow,
     .foreground = uiOverlayMenuForeground, .mouse = sideHandleOverlayMenuWindow, .buttons_every_frame = 0}, // 8
    {.id = WINDOW_BUILDING_INFO, .name = "WINDOW_BUILDING_INFO", .background = uiInfoBackground,
     .foreground = infoDrawForeground, .mouse = infoHandleMouse, .buttons_every_frame = 1}, // 9
    {.id = WINDOW_DISPLAY_OPTIONS, .name = "WINDOW_DISPLAY_OPTIONS", .background = optDrawCityUnderDialog,
     .foreground = optDrawDisplayOptions, .mouse = optHandleDisplayOptions, .buttons_every_frame = 0}, // 10
    {.id = WINDOW_SOUND_OPTIONS, .name = "WINDOW_SOUND_OPTIONS", .background = optDrawCityUnderDialog,
     .foreground = optDrawSoundOptions, .mouse = optHandleSoundOptions, .buttons_every_frame = 0}, // 11
    {.id = WINDOW_SPEED_OPTIONS, .name = "WINDOW_SPEED_OPTIONS", .background = optDrawCityUnderDialog,
     .foreground = optDrawSpeedOptions, .mouse = optHandleSpeedOptions, .buttons_every_frame = 0}, // 12
    {.id = WINDOW_GAME_FILE_DIALOG, .name = "WINDOW_GAME_FILE_DIALOG", .background = optDrawGameFileDialogBackground,
     .foreground = optDrawGameFileDialog, .mouse = optHandleGameFileDialog, .buttons_every_frame = 0}, // 13
    {.id = WINDOW_ED_KEYPAD, .name = "WINDOW_ED_KEYPAD", .background = edDrawPopupBackground, .foreground = edDrawKeypadWindow,
     .mouse = edHandleKeypad, .buttons_every_frame = 0}, // 14
    {.id = WINDOW_ED_LIST_CHOICE, .name = "WINDOW_ED_LIST_CHOICE", .background = edDrawPopupBackground,
     .foreground = edDrawListChoiceWindow, .mouse = edHandleListChoice, .buttons_every_frame = 0}, // 15
    {.id = WINDOW_ED_MAP_FILE, .name = "WINDOW_ED_MAP_FILE", .background = optDrawMapFileDialog,
     .foreground = optDrawMapFileDialog, .mouse = optHandleMapFileDialog, .buttons_every_frame = 0}, // 16
    {.id = WINDOW_MESSAGE_LIST, .name = "WINDOW_MESSAGE_LIST", .background = uiMessageListBackground,
     .foreground = msgListDrawForeground, .mouse = msgListHandleMouse, .buttons_every_frame = 0}, // 17
    UNUSED_WINDOW(18),
    {.id = WINDOW_VIDEO, .name = "WINDOW_VIDEO", .background = uiNoAction, .foreground = uiVideoForeground,
     .mouse = uiVideoMouse, .buttons_every_frame = 0}, // 19
    {.id = WINDOW_EMPIRE, .name = "WINDOW_EMPIRE", .background = uiDrawEmpireInfoPanel,
     .foreground = uiDrawEmpireWindow, .mouse = uiHandleEmpireMouse, .buttons_every_frame = 1}, // 20
    {.id = WINDOW_ED_EMPIRE, .name = "WINDOW_ED_EMPIRE", .background = uiNoAction, .foreground = edDrawEmpireWindow,
     .mouse = edHandleEmpireMouse, .buttons_every_frame = 0}, // 21
    EDITOR_DIALOG(WINDOW_ED_START_DATE, "WINDOW_ED_START_DATE", edDrawStartDate, edHandleStartDate),       // 22
    EDITOR_DIALOG(WINDOW_ED_REQUESTS, "WINDOW_ED_REQUESTS", edDrawRequests, edHandleRequests),             // 23
    EDITOR_DIALOG(WINDOW_ED_REQUEST, "WINDOW_ED_REQUEST", edDrawRequest, edHandleRequest),                 // 24
    EDITOR_DIALOG(WINDOW_ED_INVASIONS, "WINDOW_ED_INVASIONS", edDrawInvasions, edHandleInvasions),         // 25
    EDITOR_DIALOG(WINDOW_ED_INVASION, "WINDOW_ED_INVASION", edDrawInvasion, edHandleInvasion),             // 26
    EDITOR_DIALOG(WINDOW_ED_ALLOWED_BUILDINGS, "WINDOW_ED_ALLOWED_BUILDINGS", edDrawAllowedBuildings,
                  edHandleAllowedBuildings),                                                              // 27
    EDITOR_DIALOG(WINDOW_ED_WIN_CRITERIA, "WINDOW_ED_WIN_CRITERIA", edDrawWinCriteria, edHandleWinCriteria), // 28
    EDITOR_DIALOG(WINDOW_ED_SPECIAL_EVENTS, "WINDOW_ED_SPECIAL_EVENTS", edDrawSpecialEvents,
                  edHandleSpecialEvents),                                                                 // 29
    {.id = WINDOW_LEGION_TARGET, .name = "WINDOW_LEGION_TARGET", .background = sideDrawCityBackground,
     .foreground = uiLegionTargetForeground, .mouse = uiHandleLegionTarget, .buttons_every_frame = 0}, // 30
    EDITOR_DIALOG(WINDOW_ED_DEMAND_CHANGES, "WINDOW_ED_DEMAND_CHANGES", edDrawDemandChanges,
                  edHandleDemandChanges),                                                                 // 31
    EDITOR_DIALOG(WINDOW_ED_DEMAND_CHANGE, "WINDOW_ED_DEMAND_CHANGE", edDrawDemandChange, edHandleDemandChange), // 32
    EDITOR_DIALOG(WINDOW_ED_PRICE_CHANGES, "WINDOW_ED_PRICE_CHANGES", edDrawPriceChanges, edHandlePriceChanges), // 33
    EDITOR_DIALOG(WINDOW_ED_PRICE_CHANGE, "WINDOW_ED_PRICE_CHANGE", edDrawPriceChange, edHandlePriceChange),  // 34
    UNUSED_WINDOW(35),
    {.id = WINDOW_ED_CITY_TRADE, .name = "WINDOW_ED_CITY_TRADE", .background = uiNoAction,
     .foreground = edDrawCityTrade, .mouse = edHandleCityTrade, .buttons_every_frame = 0}, // 36
    EDITOR_DIALOG(WINDOW_ED_START_CONDITIONS, "WINDOW_ED_START_CONDITIONS", edDrawStartConditions,
                  edHandleStartConditions), // 37
    {.id = WINDOW_TRADE_ROUTE, .name = "WINDOW_TRADE_ROUTE", .background = advDrawRouteOpenedDialog,
     .foreground = advDrawRouteOpenedButtons, .mouse = advHandleRouteOpened, .buttons_every_frame = 1}, // 38
    UNUSED_WINDOW(39),
    {.id = WINDOW_TRADE_RESOURCE, .name = "WINDOW_TRADE_RESOURCE", .background = advDrawTradeResourceBackground,
     .foreground = advDrawTradeResourceButtons, .mouse = advHandleTradeResource, .buttons_every_frame = 1}, // 40
    {.id = WINDOW_TRADE_PRICES, .name = "WINDOW_TRADE_PRICES", .background = advDrawPricesDialog,
     .foreground = uiNoAction, .mouse = advHandlePricesDialog, .buttons_every_frame = 0}, // 41
    {.id = WINDOW_LABOR_PRIORITY, .name = "WINDOW_LABOR_PRIORITY", .background = advDrawPriorityBackground,
     .foreground = advDrawPriorityHover, .mouse = advHandlePriorityDialog, .buttons_every_frame = 0}, // 42
    {.id = WINDOW_FESTIVAL, .name = "WINDOW_FESTIVAL", .background = advDrawFestivalBackground,
     .foreground = advDrawFestivalOptions, .mouse = advHandleFestivalDialog, .buttons_every_frame = 1}, // 43
    {.id = WINDOW_SALARY, .name = "WINDOW_SALARY", .background = advDrawSalaryBackground,
     .foreground = advDrawSalaryDialog, .mouse = advHandleSalaryDialog, .buttons_every_frame = 1}, // 44
    {.id = WINDOW_DONATION, .name = "WINDOW_DONATION", .background = advDrawDonationBackground,
     .foreground = advDrawDonationButtons, .mouse = advHandleDonationDialog, .buttons_every_frame = 1}, // 45
    {.id = WINDOW_GIFT, .name = "WINDOW_GIFT", .background = advDrawGiftBackground, .foreground = advDrawGiftOptions,
     .mouse = advHandleGiftDialog, .buttons_every_frame = 1}, // 46
    UNUSED_WINDOW(47),
    UNUSED_WINDOW(48),
    UNUSED_WINDOW(49),
    UNUSED_WINDOW(50),
    {.id = WINDOW_MISSION_RESULT, .name = "WINDOW_MISSION_RESULT", .background = frontDrawMissionResultBackground,
     .foreground = frontDrawMissionResultForeground, .mouse = frontHandleMissionResult, .buttons_every_frame = 0}, // 51
    {.id = WINDOW_MISSION_CHOICE, .name = "WINDOW_MISSION_CHOICE", .background = frontDrawMissionChoiceBackground,
     .foreground = frontDrawMissionChoiceForeground, .mouse = frontHandleMissionChoiceWindow,
     .buttons_every_frame = 1}, // 52
    {.id = WINDOW_BRIEFING, .name = "WINDOW_BRIEFING", .background = frontDrawBriefingBackground,
     .foreground = frontDrawBriefingForeground, .mouse = frontHandleBriefing, .buttons_every_frame = 1}, // 53
    {.id = WINDOW_NAME_ENTRY, .name = "WINDOW_NAME_ENTRY", .background = frontDrawNameEntryBackground,
     .foreground = frontDrawNameEntryForeground, .mouse = frontHandleNameEntry, .buttons_every_frame = 1}, // 54
    UNUSED_WINDOW(55),
    UNUSED_WINDOW(56),
    UNUSED_WINDOW(57),
    UNUSED_WINDOW(58),
    {.id = WINDOW_BRIEFING_REPLAY, .name = "WINDOW_BRIEFING_REPLAY", .background = frontDrawBriefingBackground,
     .foreground = frontDrawBriefingReplayForeground, .mouse = frontHandleBriefingReplay,
     .buttons_every_frame = 1}, // 59
    {.id = WINDOW_SETUP_PICTURE, .name = "WINDOW_SETUP_PICTURE", .background = frontDrawCreditsPicture,
     .foreground = uiNoAction, .mouse = uiSetupPictureMouse, .buttons_every_frame = 0}, // 60
    {.id = WINDOW_SCENARIO_SELECT, .name = "WINDOW_SCENARIO_SELECT", .background = frontDrawScenarioListBackground,
     .foreground = frontDrawScenarioListForeground, .mouse = frontHandleScenarioListWindow,
     .buttons_every_frame = 1}, // 61
    {.id = WINDOW_KEEP_RESOLUTION, .name = "WINDOW_KEEP_RESOLUTION", .background = optDrawKeepResolutionBackground,
     .foreground = optDrawKeepResolution, .mouse = optHandleKeepResolution, .buttons_every_frame = 0}, // 62
    {.id = WINDOW_CONFIRM_POPUP, .name = "WINDOW_CONFIRM_POPUP", .background = uiDrawPopup,
     .foreground = uiDrawPopupButtons, .mouse = uiHandlePopup, .buttons_every_frame = 0}, // 63
    {.id = WINDOW_INTRO_VIDEO, .name = "WINDOW_INTRO_VIDEO", .background = uiNoAction, .foreground = uiNoAction,
     .mouse = uiIntroVideoMouse, .buttons_every_frame = 0}, // 64
    {.id = WINDOW_CREDITS_VIDEO, .name = "WINDOW_CREDITS_VIDEO", .background = uiNoAction, .foreground = uiNoAction,
     .mouse = uiCreditsVideoMouse, .buttons_every_frame = 0}, // 65
    {.id = WINDOW_MISSION_END, .name = "WINDOW_MISSION_END", .background = uiNoAction, .foreground = uiNoAction,
     .mouse = frontHandleMissionEnd, .buttons_every_frame = 0}, // 66
    {.id = WINDOW_MISSION_WON, .name = "WINDOW_MISSION_WON", .background = frontDrawMissionWonBackground,
     .foreground = frontDrawMissionResultButtons, .mouse = frontHandleMissionWon, .buttons_every_frame = 0}, // 67
    {.id = WINDOW_LOGO_VIDEO, .name = "WINDOW_LOGO_VIDEO", .background = uiNoAction, .foreground = uiNoAction,
     .mouse = uiLogoVideoMouse, .buttons_every_frame = 0}, // 68
    {.id = WINDOW_DIFFICULTY, .name = "WINDOW_DIFFICULTY", .background = optDrawCityUnderDialog,
     .foreground = optDrawDifficulty, .mouse = optHandleDifficulty, .buttons_every_frame = 0}, // 69
};
static_assert(std::size(window_table) == WINDOW_COUNT);
